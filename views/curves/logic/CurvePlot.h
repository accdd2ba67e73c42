#pragma once
// Curves of boundary quantities: one quantity of the solution drawn either as
// a profile along the ground surface (x/h on the horizontal axis) or as a
// polar diagram around the cavity, where the value at each boundary point is
// a radial offset from a base circle of radius 100 picture units.
//
// The data side needs no window: buildCurvePlot samples the boundary through
// the FieldSolver, finds the extreme value and chooses the scale and its
// labels. The drawings (CurveDrawing.h) only place what it returns.

#include "kernels/common/FieldSolver.h"
#include "model/EngineeringUnits.h"
#include "views/curves/logic/CurveOptions.h"

#include <optional>
#include <string>
#include <vector>

namespace halfplane {

// The Gaussian troughs a picture lays over the surface settlement and its
// normalised form: the one with the same S_max and V_s, and, with a K, the
// one of width i = K h (K H in engineering units) and the same S_max. The
// window's choice, or the command line's --gaussian, for its files and pages
// as for its screen.
struct GaussianOverlay {
    bool sameVolume = false;
    std::optional<double> k;
};

// How densely and where a drawing samples the boundary.
struct CurveSampling {
    int samplesPerHalf = 180;   // M: profile samples on each side of the axis
    double surfaceRadius = 1.0; // ring radius at which exact profile values are taken
    // The normalised-trough scale also steps to 10 and 100 for small values
    // (printer and PiCTeX); the screen keeps 1.
    bool finerNormalisedSteps = false;
    GaussianOverlay gaussian; // none unless asked for
};

// Screen: M = 3N on the ground surface itself.
CurveSampling screenCurveSampling(const ProgramState& state);
// Printer: M = min(4N, 180).
CurveSampling printerCurveSampling(const ProgramState& state);
// PiCTeX: M = 4N, exact values just inside the ring (1 - tinyValue).
CurveSampling picTexCurveSampling(const ProgramState& state);

// One sample as drawn: position x/h (profiles) or direction phi (polar, the
// angle at the cavity centre from the positive x axis), and the value.
// An undefined value is never drawn; the line breaks there.
struct CurvePoint {
    double position = 0.0;
    double value = 0.0;
    bool defined = true;
};

struct CurvePlot {
    int option = 0;
    CurveKind kind = CurveKind::Profile;

    // Profiles: right half from x = +0 outwards, left half from x = -0
    // outwards. Polar diagrams (half-circle programs): the right half from the
    // bottom of the cavity counter-clockwise to its top, and the left half as
    // the mirror image of the exact right half. Whole-circle programs: every
    // direction in `rightValues`, `leftValues` empty.
    std::vector<CurvePoint> rightValues;
    std::vector<CurvePoint> leftValues;
    bool approximateRight = false; // the right half shows the approximate solution

    // The comparison trough of the normalised settlement (Tellurin), at the
    // same positions as the curve; empty when not shown.
    std::vector<CurvePoint> comparisonRight;
    std::vector<CurvePoint> comparisonLeft;

    // The Gaussian troughs of the overlay (CurveSampling::gaussian), in
    // the curve's quantity and at its positions, and their legends; empty
    // where the trough has no Gaussian.
    std::vector<CurvePoint> gaussianRight, gaussianLeft;
    std::vector<CurvePoint> gaussianKRight, gaussianKLeft;
    std::string gaussianLegend, gaussianKLegend;
    std::string gaussianLegendTeX, gaussianKLegendTeX; // the same in TeX

    // The exact value of largest magnitude (first of equal ones), with its sign.
    double extreme = 0.0;
    double maxAbs = 0.0;
    // A value v is drawn 100 scale v screen pixels from its zero line
    // (200 scale v picture units on printer and PiCTeX profiles). Negative
    // for a profile whose extreme is negative, so that it points upwards.
    double scale = 1.0;
    std::string labelPlus;  // +1/scale
    std::string labelMinus; // -1/scale
    // Profiles: the label at the scale tick, the value that 100 pixels above
    // the axis stands for.
    std::string scaleLabel;

    // Polar diagrams: the dotted reference circles, radii in units of the base
    // circle, and the values they stand for as texts.
    double referenceLevel = 0.0; // continuous scale: 1, 0.1 or 0.01
    double outerRadius = 1.5;
    double innerRadius = 0.5;
    std::string outerLabel;
    std::string innerLabel;
    // Radial lines drawn per half (from the first sample on).
    int radialLines = 0;

    // Merrow's relative ground loss, shown with the vertical surface
    // displacement; empty elsewhere or where it is undefined (e/h = 0).
    bool showsRelativeGroundLoss = false;
    std::optional<double> relativeGroundLoss;
    // Engineering units: metres per unit of h, the step of the profile
    // axis's ticks, which are then labelled in m; 0: labelled in units of h.
    double metresPerTick = 0.0;
};

// The label of profile tick m (m h from the axis): "m", or m H in metres.
std::string profileTickLabel(const CurvePlot& plot, int m);

// What a curve quantity's numbers stand for (uy/u0 is a ratio in either system).
QuantityUnit unitOfCurveQuantity(CurveQuantity q);

// The definition with its texts in engineering units whenever the state is:
// titles, captions, items and TeX axis titles with "[mm]" or "[kPa]" in place
// of the division by h, G or w h (model/EngineeringUnits.h). Values stay as
// computed; buildCurvePlot labels the scale in the unit.
CurvesDefinition withEngineeringUnits(CurvesDefinition curves);

// The curve of `option` (an index into the options `curves` gives for the
// state; out of range is clamped) sampled as `sampling` says. Reads the state
// through the solver and changes nothing.
CurvePlot buildCurvePlot(const FieldSolver& solver, const CurvesDefinition& curves, int option,
                         const CurveSampling& sampling);

// The scale rules, also used on their own by the tests.
struct CurveScale {
    double scale = 1.0;
    std::string labelPlus, labelMinus;
    double referenceLevel = 0.0;
};
// Decades from 0.001 (maxAbs >= 100) to 1000 (maxAbs < 0.001); labels +-1/scale.
CurveScale steppedCurveScale(double maxAbs);
// 1/(2 maxAbs), or 75 for values below 1/150; reference level 1, 0.1 or 0.01.
CurveScale continuousCurveScale(double maxAbs);
// 1, with 10 and 100 below 0.1 and 0.01 when `finerSteps`.
CurveScale normalisedCurveScale(double maxAbs, bool finerSteps);
// 1, 10, 100 (and 1000 when finestScale is 1000) below 0.1, 0.01, 0.001.
CurveScale decimalCurveScale(double maxAbs, int finestScale);
// 0.5/maxAbs, at most 0.5; labels +-1 at 100 (1 +- scale).
CurveScale halfExtremeCurveScale(double maxAbs);

// Merrow: the area of the settlement trough divided by the area lost at the
// cavity, the trough integrated in the ring angle by Simpson's rule on 1000
// panels. Empty when e/h = 0 (nothing lost) or a value is undefined.
std::optional<double> relativeGroundLoss(const FieldSolver& solver);
// "Relative Ground Loss : %5.3f", with "-" for an undefined value.
std::string relativeGroundLossText(const std::optional<double>& rgl, std::string_view separator = " : ");

} // namespace halfplane
