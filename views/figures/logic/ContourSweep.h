#pragma once
// Contour lines of one field quantity, found cell by cell on a grid of the
// image ring of the conformal mapping: fine near the cavity, coarse far away.
// Every cell is contoured by linear interpolation along its four edges, in
// plane coordinates (units of h); the segments go to a sink that draws them.

#include "kernels/common/FieldSolver.h"
#include "model/Mapping.h"
#include "output/PlotSurface.h"
#include "views/figures/logic/FigureStyle.h"

#include <array>
#include <vector>

namespace halfplane {

// The chosen quantity of a result: ux, uy, sxx, syy, sxy, s = mean stress or
// t = sqrt(halfDifference^2 + sxy^2). NaN where the kernel could not form it,
// so that it fails every comparison and never yields a crossing.
double contourQuantity(const FieldValues& v, int variable);

// Whether the corner at (x, y) takes the approximation: with `approxIncluded`
// at x > 0 (the programs that show it on the right half), or everywhere in a
// column that the program gives to the approximation.
bool contourUsesApproximation(const FieldSolver& solver, const FigureStyle& style, double x, bool approximateColumn);

// The value at a ring point: the exact solution at (rho, theta), or the
// closed form at its plane point where the approximation applies.
double contourValue(const FieldSolver& solver, const FigureStyle& style, int variable, double rho, double theta,
                    bool approximateColumn = false);

// A corner of a cell: its plane point and its value.
struct ContourCorner {
    PlanePoint p;
    double v;
};

// The crossings of level L with the edges c1-c2, c2-c3, c3-c4, c4-c1 in this
// order, each edge tested in both directions with inclusive bounds and a
// strict difference (v_p <= L <= v_q and v_p < v_q): a level equal to a corner
// value counts on both edges that meet there; equal end values never cross.
// Returns how many were found (at most four) in `out`.
int levelCrossings(const std::array<ContourCorner, 4>& c, double level, std::array<PlanePoint, 4>& out);

// Clips the segment P-Q to the shown region |x| <= n, y >= -n (the soil lies
// below y = 0 anyway): false when both ends are outside (|x| > n or |y| > n).
bool clipToFigure(PlanePoint& P, PlanePoint& Q, double n);

// Colour of a contour level by the sign of its value L = k * interval: red
// above zero, blue below, black for the zero contour, whatever the sign of
// the interval (a negative interval numbers the same levels the other way
// round; the colour still tells the sign of the field).
PenColour levelColour(double level);

// One segment that the sweep draws.
struct ContourSegment {
    PlanePoint p, q; // clipped, in units of h
    int level;       // k of L_k = k * interval
    int pass;        // 0 or 1
    int column = 0;  // the cell it crosses
    int ring = 0;
    // The largest less the smallest defined corner value of that cell: how
    // far the field changes across it, against which the straight segment's
    // departure from the true level is measured (it is small against it).
    double cellSpread = 0.0;
};

// The smallest and the largest defined corner value of a whole sweep, inside
// the shown region |x| <= n, -n <= y <= 0 (units of h, model values).
struct ContourExtremes {
    bool found = false;
    ContourCorner low{}, high{};
    // Takes a corner into account (undefined values and corners outside are passed over).
    void note(const ContourCorner& c, double n);
};

class ContourSink {
public:
    virtual ~ContourSink() = default;
    virtual void segment(const ContourSegment& s) = 0;
    // After each column; false stops the drawing (nothing more is drawn).
    virtual bool columnDone(int pass, int column) = 0;
    // At the end of a whole sweep: how many corners had a value that cannot
    // be formed (no contour passes through them).
    virtual void undefinedCorners(int /*count*/) {}
    // At the end of a whole sweep: its extreme corner values.
    virtual void extremes(const ContourExtremes& /*found*/) {}
};

// What a sweep needs to know.
struct ContourSweepSettings {
    int variable = MeanStress;
    int blocks = 3;
    int resolution = 20;
    double interval = 0.01;
    double tinyValue = 1e-12;
};
ContourSweepSettings contourSweepSettingsOf(const ProgramState& state);

// The layout of the sampling grid: N = blocks * resolution columns per pass
// and N rings; the ring radii accumulated from alpha in steps of (1 - alpha)/N;
// per pass the N + 1 angles of the column boundaries.
struct ContourGrid {
    int N = 0;
    std::vector<double> radii;               // N + 1
    std::vector<std::vector<double>> passes; // per pass N + 1 angles
    // The outermost ring of the first and the last column of a pass ends
    // just inside the unit circle, away from the point at infinity.
    static constexpr double outerRadius = 1.0 - 1e-6;
    double outerRadiusOf(int column, int ring) const
    {
        return ring == N - 1 && (column == 0 || column == N - 1) ? outerRadius
                                                                 : radii[static_cast<std::size_t>(ring) + 1];
    }
};
ContourGrid contourGrid(ContourSweep sweep, double alpha, double pi, const ContourSweepSettings& settings);

// Whether a column uses the approximation in its own right: with
// `showApproximate`, the columns of the first half of a whole-ring sweep
// (those whose middle angle lies below pi: the right half of the figure).
bool isApproximateColumn(const FigureStyle& style, const ProgramState& state, int column, int N);

// The whole sweep, every pass, drawing into `sink`. The corners along a
// column boundary are evaluated once for the columns that share it, through
// the solver's batch entries with only the quantities of the variable, each
// boundary's sine and cosine and each corner's plane point once; a cell whose
// corners all lie between the same two levels is passed over, and any other
// tests only the levels that can lie between its smallest and largest corner
// value, in increasing k. Blocks of columns are evaluated on all cores, then
// handed to the sink column by column in order, so that the segments, their
// order and colours are those of evaluating every corner per cell and testing
// every level, and the sink's answer after each column still stops the
// drawing there.
void sweepContours(const FieldSolver& solver, const FigureStyle& style, const ContourSweepSettings& settings,
                   ContourSink& sink);

} // namespace halfplane
