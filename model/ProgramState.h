#pragma once
// The one record of process-wide state of a program.
//
// Every program shares the core below (parameters nu, r/h, the output point,
// the mapping constants, the view settings, file naming and flags). What only
// some programs have lives in the clearly named per-program blocks
// (TermControl for Merrow and Ovalization, TellurinData, OstrelData), so each
// program adds its own fields without copying the rest.

#include "model/PerProgramState.h"
#include "model/SeriesCoefficients.h"

#include <string>
#include <utility>
#include <vector>

namespace halfplane {

// Dimensionless input parameters (lengths divided by h). Admitted ranges are
// enforced by the input rows, not here.
struct ProblemParameters {
    double nu = 0.0;   // Poisson's ratio, 0 .. 0.5
    double rh = 0.5;   // r/h, 0.001 .. 0.999
    double eh = 0.01;  // e/h, ground loss: uniform radial boundary displacement, |eh| <= rh
    double dh = 0.0;   // d/h, ovalization amplitude, |dh| <= rh
    double xh = 0.0;   // output point x/h
    double yh = 0.0;   // output point y/h (<= 0, in the soil)
    TermControl terms; // Merrow, Ovalization
    TellurinParameters tellurin;
    OstrelParameters ostrel;
    EngineeringScales units;
};

// Constants derived from nu and r/h by updateDerived.
struct DerivedConstants {
    double kappa = 3.0;       // 3 - 4 nu (plane strain)
    double alpha = 0.0;       // inner radius of the image ring, 0 < alpha < 1
    double mapScale = 0.0;    // A = (1 - alpha^2)/(1 + alpha^2) = sqrt(1 - rh^2)
    double mapScaleInv = 0.0; // 1/A
    double pi = 3.14159265358979323846;
};

enum class WarningKind {
    NotConverged,     // a count search found no index: the series may be garbage
    PastDivergence,   // a user-fixed n lies past the point where the series blows up
    UndefinedValue,   // a quantity cannot be formed for these parameters
    BoundaryResidual, // a series meets its boundary conditions only roughly
    PointMoved,       // the output point lies inside the cavity: the exact values are of a boundary point
};

struct Warning {
    WarningKind kind;
    std::string text;
    bool operator==(const Warning&) const = default;
};

// How closely one part's truncated series meets the boundary conditions of its
// problem (kernels/common/BoundaryResidual.h), as fractions of the part's own
// amplitude; +infinity where its values overflow on a boundary.
struct PartResidual {
    std::string part;     // the series' name in the state report ("lossSeries")
    bool acts = false;    // false: the part has no amplitude and is not measured
    double cavity = 0.0;  // misfit of the condition on the cavity boundary
    double surface = 0.0; // misfit of the free ground surface
};

// What the kernel computes: coefficients, counts and far-field corrections.
struct SeriesState {
    SeriesCoefficients lossSeries; // ground-loss part
    SeriesCoefficients ovalSeries; // ovalization part
    int nLoss = maxTerms;          // terms of all ground-loss sums
    int nOval = maxTerms;          // terms of all ovalization sums, never above 1000
    int nShown = maxTerms;         // the value of input row "n"
    double uyInfinity = 0.0;       // uy of the ground-loss part at infinity, subtracted from its uy
    int sampleIntervals = 60;      // boundary intervals of tables and curves and of the far-field average
    TellurinSeries tellurin;
    OstrelSeries ostrel;
    std::vector<Warning> warnings;       // left by the last computeCoefficients
    std::vector<PartResidual> residuals; // one per part, left by the last computeCoefficients
};

struct ViewSettings {
    int contourVariable = 6; // 1..7: ux, uy, sxx, syy, sxy, s, t
    int contourResolution = 20;
    int blocks = 3;
    int squaresPerBlock = 10;
    double contourInterval = 0.01;
    double meshFactor = 1.0;
    int contourLabels = 0;          // 1: contour lines carry their levels, TeX files the legend
    int tablesSolution = 0;         // 0 exact, 1 approximate
    double tinyValue = 1e-6 * 1e-6; // stored as a product, as it always was
};

struct FileNaming {
    int texFileNumber = 0;
    std::string texFileStem = "Wex";
    int bmpFileNumber = 0;
    std::string bmpFileStem = "Wex";
};

struct WindowFlags {
    bool figuresShown = false;
    bool meshDialogShown = false;
    bool tablesShown = false;
    bool contourDialogShown = false;
    bool curvesShown = false;
    bool meshTextRequested = false;
    bool contoursRequested = false;
    bool contourPrintRequested = false;
    bool texRequested = false;
    bool bmpRequested = false;
    bool approxIncluded = false;
    bool meshRequested = false;
    bool meshPrintRequested = false;
    // Set by a negative r/h in the programs that know them.
    bool zeroContourMarking = false;
    bool negativeRadiusTyped = false;
    bool showApproximate = false;
};

// Which reference quantities a program's results are divided by, so that
// the engineering units know how to scale them back (model/EngineeringUnits.h).
enum class ResultScale {
    DepthAndShearModulus,         // lengths and displacements by h, stresses by G
    DepthAndShearModulusOfWeight, // the same, with G given as the ratio G/(ws h)
    SoilWeight,                   // displacements by w h^2/G, stresses by w h
};

// Who a program is and where it starts. The model knows no program: each
// program's home gives this record when a session starts.
struct ProgramStart {
    std::string name;     // the name every text of the program carries ("Arvello")
    std::string cliName;  // the lower-case name on the command line ("arvello")
    std::string fileStem; // the stem of the numbered figure file names ("Wex")
    ProblemParameters params;
    ViewSettings view;
    ResultScale resultScale = ResultScale::DepthAndShearModulus;
};

struct ProgramState {
    explicit ProgramState(ProgramStart startValues) : start(std::move(startValues)) { resetToDefaults(); }

    ProgramStart start;
    ProblemParameters params;
    DerivedConstants derived;
    SeriesState series;
    ViewSettings view;
    FileNaming files;
    WindowFlags flags;
    int currentInputRow = 1; // the grid row being edited (shared by all input grids)

    // Every field to the program's start values, then updateDerived.
    void resetToDefaults();
    // kappa, alpha, mapScale, mapScaleInv from nu and rh.
    void updateDerived();
    // nLoss, nOval, nShown (and the other programs' automatic counts) to 1000.
    void resetTermCounts();
    // The window and request flags to false, except approxIncluded and meshTextRequested.
    void clearWindowFlags();
};

// alpha of the conformal mapping for r/h: the root below 1 of alpha + 1/alpha = 2h/r.
double ringRadiusFor(double rh);

} // namespace halfplane
