#pragma once
// The figures by which design offices describe a tunnel's surface trough:
// the largest settlement S_max, the trough width i (the inflection point
// nearest the axis), the trough volume V_s, the largest slope and horizontal
// strain, and the Gaussian trough S_max exp(-x^2 / 2 i_G^2) with the same
// S_max and V_s. All of them come from the exact series at the ground surface
// (rho = 1 of the image ring), never from a drawing.
//
// Every program's problem is symmetric about the tunnel's axis (uy even, ux
// odd in x), so the figures are found on x >= 0 and V_s is twice the integral
// over x >= 0.
//
// Three kinds of far field occur:
//  - the trough decays like 1/x^2 to zero (ground loss, ovalization): every
//    figure exists;
//  - it decays like 1/x^2 to a constant (a surface measured from fixed points
//    at finite distance): the figures are taken relative to that constant,
//    which is reported as the datum;
//  - it grows like log |x| (a vertical resultant on a heavy half-plane): there
//    is no volume; the datum-free figures (slope, strain, inflection, ux) are
//    taken over |x| <= troughRange and S_max relative to the ends of that
//    range.

#include "kernels/common/FieldSolver.h"
#include "model/EngineeringUnits.h"

#include <optional>
#include <string>
#include <vector>

namespace halfplane {

// Where the settlements of the trough are measured from.
enum class TroughDatum {
    Zero,        // uy vanishes far away
    FarConstant, // uy tends to a constant far away: the datum
    RangeEnds,   // uy grows like log |x|: uy at |x| = troughRange
};

// The half-width of the range of a trough without volume, in units of h.
inline constexpr double troughRange = 5.0;
// Past this |x| (units of h) V_s takes the tail's asymptotic form.
inline constexpr double troughTailStart = 50.0;
// The steps of the central differences (units of h) of the slope and strain
// (first derivatives) and of the curvature (second derivative): their
// truncation errors are of order step^2, their rounding errors of order
// 1e-16 / step and 1e-16 / step^2 of the displacement, both far below 1e-6
// of the figures (the tests halve them and find the figures unchanged).
inline constexpr double troughSlopeStep = 1e-4;
inline constexpr double troughCurvatureStep = 1e-3;

// The figures in the program's own dimensionless units (lengths by h,
// displacements in the program's unit); a figure that does not exist is
// empty. Signs: uy upwards, so a settlement and a settlement trough's volume
// are negative; strain dux/dx, tension positive.
struct SurfaceTrough {
    TroughDatum datum = TroughDatum::Zero;
    double datumValue = 0.0; // uy of the datum (0 for TroughDatum::Zero)
    std::optional<double> smax, xSmax, maxHeave, inflection;
    std::optional<double> volume, volumePercent, lossPercent;
    std::optional<double> maxSlope, xMaxSlope, maxUx, xMaxUx;
    std::optional<double> maxStrainTension, xMaxStrainTension, maxStrainCompression, xMaxStrainCompression;
    std::optional<double> gaussianI, gaussianK;
};

// The surface displacements at x (units of h) from the exact series.
FieldValues surfaceValuesAt(const FieldSolver& solver, double x);

// The trough of the solver's current solution. `lossPercent` is the tunnel's
// own volume loss V_L (per cent of its area), empty where it has none.
SurfaceTrough computeSurfaceTrough(const FieldSolver& solver, std::optional<double> lossPercent);

// The Gaussian trough with the given S_max and V_s: i = |V_s| / (sqrt(2 pi)
// |S_max|), and its settlement at x.
double gaussianWidthOf(double volume, double smax);
double gaussianSettlementAt(double smax, double width, double x);

// One figure of a trough in the unit system of the state, for the table, the
// CSV file and JSON.
struct TroughFigure {
    std::string key;   // the JSON key ("smax")
    std::string label; // the table's label ("S_max, largest settlement")
    std::string unit;  // "mm", "m", "m^2", "%", "" (a ratio)
    std::optional<double> value;
};

// The figures in the order of the table, in engineering units when the state
// shows them (lengths in m, displacements in mm, V_s in m^2 per metre of
// tunnel, slope and strain as ratios).
std::vector<TroughFigure> troughFigures(const SurfaceTrough& trough, const ProgramState& state);

// The uy subtracted from every settlement (SurfaceTrough::datumValue), in
// the state's units (mm in engineering units): what --json and Python
// report as the datum.
double troughDatumInUnits(const SurfaceTrough& trough, const ProgramState& state);

// A line that says what the figures are measured from ("Settlements relative
// to uy far away = ..."), empty for TroughDatum::Zero.
std::string troughDatumText(const SurfaceTrough& trough, const ProgramState& state);

} // namespace halfplane
