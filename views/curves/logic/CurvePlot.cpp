#include "views/curves/logic/CurvePlot.h"

#include "model/NumberText.h"
#include "evaluation/SurfaceTrough.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

namespace halfplane {

namespace {

constexpr double pi = std::numbers::pi;

int intervalsOf(const ProgramState& s) { return std::max(s.series.sampleIntervals, 1); }

// A value and whether it could be formed.
struct Value {
    double v = 0.0;
    bool defined = true;
};

using Fv = FieldValues;

bool has(const FieldValues& f, std::uint32_t q) { return (f.undefinedMask & q) == 0; }

double signOf(double x) { return x < 0.0 ? -1.0 : 1.0; }

// The value of a surface quantity at (x, 0). u0 normalises the trough.
Value surfaceValue(CurveQuantity q, const FieldValues& f, double x, double u0)
{
    switch (q) {
    case CurveQuantity::SurfaceSxx: return {f.sxx, has(f, Fv::Sxx)};
    case CurveQuantity::SurfaceUxSigned: return {f.ux * signOf(x), has(f, Fv::Ux)};
    case CurveQuantity::SurfaceUx: return {f.ux, has(f, Fv::Ux)};
    case CurveQuantity::SurfaceUy: return {f.uy, has(f, Fv::Uy)};
    case CurveQuantity::SurfaceUyNormalised: return {f.uy / u0, has(f, Fv::Uy)};
    default: return {0.0, false};
    }
}

// The value of a cavity quantity at the boundary point (x, y) in direction
// (cp, sp) from the cavity centre. `uyShift` is subtracted from the vertical
// displacement about the centre (the approximate solution's mean).
Value cavityValue(CurveQuantity q, const FieldValues& f, double x, double y, double cp, double sp, bool exact,
                  double uyShift)
{
    const double m = f.mean;
    const double d = f.halfDifference;
    const double c2s2 = cp * cp - sp * sp;
    switch (q) {
    case CurveQuantity::TractionXSigned: return {-(f.sxx * cp + f.sxy * sp) * signOf(x), has(f, Fv::Sxx | Fv::Sxy)};
    case CurveQuantity::TractionY: return {-(f.sxy * cp + f.syy * sp), has(f, Fv::Syy | Fv::Sxy)};
    case CurveQuantity::RadialStress:
        return {-(m - c2s2 * d + 2.0 * f.sxy * sp * cp), has(f, Fv::Mean | Fv::HalfDifference | Fv::Sxy)};
    case CurveQuantity::TangentialStress:
        return {-(f.syy * cp * cp + f.sxx * sp * sp - 2.0 * f.sxy * sp * cp), has(f, Fv::Sxx | Fv::Syy | Fv::Sxy)};
    case CurveQuantity::ShearStressSigned:
        return {-(2.0 * d * sp * cp + c2s2 * f.sxy) * signOf(x), has(f, Fv::HalfDifference | Fv::Sxy)};
    case CurveQuantity::CavityUxSigned: return {f.ux * signOf(x), has(f, Fv::Ux)};
    case CurveQuantity::CavityUy: return {f.uy, has(f, Fv::Uy)};
    case CurveQuantity::CavityRadialFromCentre: {
        // About the cavity centre: the exact solution without the far-field
        // correction, the approximate one less its mean vertical shift.
        const double uy = exact ? f.uyUncorrected : f.uy - uyShift;
        const double R = std::sqrt(x * x + (y + 1.0) * (y + 1.0));
        const bool ok = has(f, exact ? Fv::Ux | Fv::UyUncorrected : Fv::Ux | Fv::Uy) && R > 0.0;
        return {ok ? (f.ux * x + uy * (y + 1.0)) / R : 0.0, ok};
    }
    case CurveQuantity::CavityTangentialStressOwnSign:
        return {2.0 * m - (m - c2s2 * d + 2.0 * f.sxy * sp * cp), has(f, Fv::Mean | Fv::HalfDifference | Fv::Sxy)};
    case CurveQuantity::CavityRadialDisplacement: return {f.ux * cp + f.uy * sp, has(f, Fv::Ux | Fv::Uy)};
    case CurveQuantity::CavityTangentialDisplacement: return {f.uy * cp - f.ux * sp, has(f, Fv::Ux | Fv::Uy)};
    default: return {0.0, false};
    }
}

// The mean of the approximate uy over 2N points of the cavity circle.
double approxCavityMeanUy(const FieldSolver& solver)
{
    const ProgramState& s = solver.state();
    const int K = 2 * intervalsOf(s);
    const double r = s.params.rh;
    double sum = 0.0;
    for (int i = 1; i <= K; ++i) {
        const double a = 2.0 * pi * i / K;
        sum += solver.approxAt(r * std::cos(a), r * std::sin(a) - 1.0).uy;
    }
    return sum / K;
}

// The extreme of a run of values: the first of largest magnitude among the defined ones.
void takeExtreme(CurvePlot& plot, const Value& v)
{
    if (v.defined && std::isfinite(v.v) && std::fabs(v.v) > plot.maxAbs) {
        plot.maxAbs = std::fabs(v.v);
        plot.extreme = v.v;
    }
}

CurvePoint point(double position, const Value& v)
{
    const bool ok = v.defined && std::isfinite(v.v);
    return {position, ok ? v.v : 0.0, ok};
}

void sampleProfile(CurvePlot& plot, const FieldSolver& solver, const CurveOption& option, const CurveSampling& sampling)
{
    const ProgramState& s = solver.state();
    const int M = std::max(sampling.samplesPerHalf, 1);
    const double tiny = s.view.tinyValue;
    const bool approx = plot.approximateRight;

    double u0 = 1.0;
    if (option.quantity == CurveQuantity::SurfaceUyNormalised) {
        // The surface point above the cavity centre; never below 1e-6.
        const FieldValues top = solver.exactAt(1.0, pi);
        u0 = std::max(std::fabs(top.uy), 1e-6);
    }
    // The normalised trough searches from the axis on; the others leave out
    // the first sample, which sits on the axis itself.
    const int firstSearched = option.quantity == CurveQuantity::SurfaceUyNormalised ? 0 : 1;

    for (int side = 0; side < 2; ++side) {
        const bool rightSide = side == 0;
        std::vector<CurvePoint>& out = rightSide ? plot.rightValues : plot.leftValues;
        out.reserve(static_cast<std::size_t>(M));
        for (int i = 0; i < M; ++i) {
            const double theta = rightSide ? pi - pi * i / M : pi + pi * i / M;
            // The first sample of each half sits just beside the axis, so the
            // halves meet at x = 0.
            const double x = i == 0 ? (rightSide ? tiny : -tiny) : solver.pointOf(1.0, theta).x;
            const Value exact = surfaceValue(option.quantity, solver.exactAt(sampling.surfaceRadius, theta), x, u0);
            if (rightSide && i >= firstSearched) takeExtreme(plot, exact);
            Value shown = exact;
            if (approx && x > 0.0) shown = surfaceValue(option.quantity, solver.approxAt(x, 0.0), x, u0);
            out.push_back(point(x, shown));
        }
    }
}

// The Gaussian troughs over the surface settlement: datum + S_max
// exp(-x^2 / 2 i^2), with i from the trough's S_max and V_s
// (evaluation/SurfaceTrough.h) and i = K h for the user's K; divided
// by u0 on the normalised trough, as the curve is.
void addGaussianOverlay(CurvePlot& plot, const FieldSolver& solver, const CurveOption& option,
                        const CurveSampling& sampling)
{
    if (option.quantity != CurveQuantity::SurfaceUy && option.quantity != CurveQuantity::SurfaceUyNormalised) return;
    const SurfaceTrough trough = computeSurfaceTrough(solver, std::nullopt);
    if (!trough.smax) return;
    const ProgramState& s = solver.state();
    const double u0 = option.quantity == CurveQuantity::SurfaceUyNormalised
                          ? std::max(std::fabs(solver.exactAt(1.0, pi).uy), 1e-6)
                          : 1.0;
    const bool eng = showsEngineeringUnits(s);
    const double H = eng ? unitFactor(s, QuantityUnit::Length) : 1.0;
    auto fill = [&](double width, std::vector<CurvePoint>& right, std::vector<CurvePoint>& left) {
        for (const CurvePoint& p : plot.rightValues)
            right.push_back(
                {p.position, (trough.datumValue + gaussianSettlementAt(*trough.smax, width, p.position)) / u0, true});
        for (const CurvePoint& p : plot.leftValues)
            left.push_back(
                {p.position, (trough.datumValue + gaussianSettlementAt(*trough.smax, width, p.position)) / u0, true});
    };
    if (trough.gaussianI) {
        fill(*trough.gaussianI, plot.gaussianRight, plot.gaussianLeft);
        plot.gaussianLegend = "Gaussian, same S_max, V_s: K = " + formatGeneral(*trough.gaussianK, 3) +
                              (eng ? ", i = " + formatGeneral(*trough.gaussianI * H, 3) + " m" : "");
        plot.gaussianLegendTeX = "Gaussian, same $S_{\\max}$, $V_s$: $K = " + formatGeneral(*trough.gaussianK, 3) +
                                 "$" + (eng ? ", $i = " + formatGeneral(*trough.gaussianI * H, 3) + "$ m" : "");
    }
    if (sampling.gaussian.k && std::isfinite(*sampling.gaussian.k) && *sampling.gaussian.k > 0.0) {
        fill(*sampling.gaussian.k, plot.gaussianKRight, plot.gaussianKLeft);
        plot.gaussianKLegend = "Gaussian, K = " + formatGeneral(*sampling.gaussian.k, 3) +
                               (eng ? ", i = " + formatGeneral(*sampling.gaussian.k * H, 3) + " m" : "");
        plot.gaussianKLegendTeX = "Gaussian, $K = " + formatGeneral(*sampling.gaussian.k, 3) + "$" +
                                  (eng ? ", $i = " + formatGeneral(*sampling.gaussian.k * H, 3) + "$ m" : "");
    }
}

void samplePolar(CurvePlot& plot, const FieldSolver& solver, const CurveOption& option, const CurveProgram& program)
{
    const ProgramState& s = solver.state();
    const int N = intervalsOf(s);
    const int K = 2 * N;
    const double r = s.params.rh;
    const double alpha = s.derived.alpha;
    const bool approx = plot.approximateRight;
    const double uyShift =
        approx && option.quantity == CurveQuantity::CavityRadialFromCentre ? approxCavityMeanUy(solver) : 0.0;

    // Whole-circle programs start at phi = 0; the others at the bottom of the
    // cavity, so that samples 0..N make the right half.
    const double start = program.wholeCircle ? 0.0 : -pi / 2.0;
    std::vector<CurvePoint> exactRight;
    for (int i = 0; i <= K; ++i) {
        const double phi = start + 2.0 * pi * i / K;
        const double cp = std::cos(phi);
        const double sp = std::sin(phi);
        const double x = r * cp;
        const double y = r * sp - 1.0;
        const double theta = solver.zetaOf(x, y).theta;
        const Value exact = cavityValue(option.quantity, solver.exactAt(alpha, theta), x, y, cp, sp, true, 0.0);
        takeExtreme(plot, exact);
        if (program.wholeCircle) {
            plot.rightValues.push_back(point(phi, exact));
        } else if (i <= N) {
            exactRight.push_back(point(phi, exact));
            Value shown = exact;
            if (approx) shown = cavityValue(option.quantity, solver.approxAt(x, y), x, y, cp, sp, false, uyShift);
            plot.rightValues.push_back(point(phi, shown));
        }
    }
    if (!program.wholeCircle) {
        // The left half is the mirror image of the exact right half.
        for (const CurvePoint& p : exactRight) plot.leftValues.push_back({-pi - p.position, p.value, p.defined});
    }
}

CurveScale scaleWithLabels(double scale, int precision)
{
    CurveScale c;
    c.scale = scale;
    c.labelPlus = formatFixed(1.0 / scale, 0, precision);
    c.labelMinus = formatFixed(-1.0 / scale, 0, precision);
    return c;
}

// The number of decimals that show 1/scale of a decade scale exactly.
int decimalsOf(double scale) { return scale <= 1.0 ? 1 : static_cast<int>(std::lround(std::log10(scale))); }

} // namespace

CurveSampling screenCurveSampling(const ProgramState& s) { return {3 * intervalsOf(s), 1.0, false, {}}; }

CurveSampling printerCurveSampling(const ProgramState& s) { return {std::min(4 * intervalsOf(s), 180), 1.0, true, {}}; }

CurveSampling picTexCurveSampling(const ProgramState& s)
{
    return {4 * intervalsOf(s), 1.0 - s.view.tinyValue, true, {}};
}

CurveScale steppedCurveScale(double maxAbs)
{
    double scale = 0.001;
    if (maxAbs < 100) scale = 0.01;
    if (maxAbs < 10) scale = 0.1;
    if (maxAbs < 1) scale = 1;
    if (maxAbs < 0.1) scale = 10;
    if (maxAbs < 0.01) scale = 100;
    if (maxAbs < 0.001) scale = 1000;
    return scaleWithLabels(scale, decimalsOf(scale));
}

CurveScale continuousCurveScale(double maxAbs)
{
    CurveScale c;
    c.scale = 150.0 * maxAbs >= 1.0 ? 1.0 / (2.0 * maxAbs) : 75.0;
    c.referenceLevel = c.scale < 0.75 ? 1.0 : c.scale < 7.5 ? 0.1 : 0.01;
    if (c.referenceLevel == 1.0) c.labelPlus = "1.0", c.labelMinus = "-1.0";
    else if (c.referenceLevel == 0.1) c.labelPlus = "0.1", c.labelMinus = "-0.1";
    else c.labelPlus = "0.01", c.labelMinus = "-0.01";
    return c;
}

CurveScale normalisedCurveScale(double maxAbs, bool finerSteps)
{
    double scale = 1.0;
    if (finerSteps && maxAbs < 0.1) scale = 10.0;
    if (finerSteps && maxAbs < 0.01) scale = 100.0;
    return scaleWithLabels(scale, decimalsOf(scale));
}

CurveScale decimalCurveScale(double maxAbs, int finestScale)
{
    double scale = 1.0;
    if (maxAbs < 0.1) scale = 10.0;
    if (maxAbs < 0.01) scale = 100.0;
    if (finestScale >= 1000 && maxAbs < 0.001) scale = 1000.0;
    return scaleWithLabels(scale, decimalsOf(scale));
}

CurveScale halfExtremeCurveScale(double maxAbs)
{
    CurveScale c;
    c.scale = maxAbs >= 1.0 ? 0.5 / maxAbs : 0.5;
    c.labelPlus = "1.0";
    c.labelMinus = "-1.0";
    c.referenceLevel = 1.0;
    return c;
}

CurvePlot buildCurvePlot(const FieldSolver& solver, const CurvesDefinition& curves, int option,
                         const CurveSampling& sampling)
{
    const ProgramState& s = solver.state();
    const CurveProgram program = curves.program(s);
    option = std::clamp(option, 0, static_cast<int>(program.options.size()) - 1);
    const CurveOption& o = program.options[static_cast<std::size_t>(option)];

    CurvePlot plot;
    plot.option = option;
    plot.kind = o.kind;
    plot.approximateRight = program.rightHalfApproximation && s.flags.approxIncluded && solver.hasApproximation();

    if (o.kind == CurveKind::Profile) sampleProfile(plot, solver, o, sampling);
    else samplePolar(plot, solver, o, program);

    CurveScale c;
    switch (o.scaleRule) {
    case CurveScaleRule::Stepped: c = steppedCurveScale(plot.maxAbs); break;
    case CurveScaleRule::Normalised: c = normalisedCurveScale(plot.maxAbs, sampling.finerNormalisedSteps); break;
    case CurveScaleRule::Continuous: c = continuousCurveScale(plot.maxAbs); break;
    case CurveScaleRule::Decimal: c = decimalCurveScale(plot.maxAbs, o.finestScale); break;
    case CurveScaleRule::HalfExtreme: c = halfExtremeCurveScale(plot.maxAbs); break;
    }
    plot.scale = c.scale;
    plot.labelPlus = c.labelPlus;
    plot.labelMinus = c.labelMinus;
    plot.referenceLevel = c.referenceLevel;

    if (o.kind == CurveKind::Profile) {
        plot.scaleLabel = plot.labelPlus;
        // A negative extreme (a settlement trough) is turned upwards, and the
        // tick then stands for the negative value. A curve that is zero
        // throughout keeps the positive scale and its positive label, so the
        // label always tells the value drawn at the tick.
        if (program.extremeUpwards && plot.extreme < 0.0) {
            plot.scale = -plot.scale;
            plot.scaleLabel = plot.labelMinus;
        }
        if (sampling.gaussian.sameVolume) addGaussianOverlay(plot, solver, o, sampling);
        if (option == program.comparisonOption && s.flags.negativeRadiusTyped) {
            // The trough 1/(1 + (x/h)^2) of a line sink at depth h, with the
            // sign of the computed trough so that the two lie over each other.
            const double sign = plot.scale < 0.0 ? -1.0 : 1.0;
            for (const CurvePoint& p : plot.rightValues)
                plot.comparisonRight.push_back({p.position, sign / (1.0 + p.position * p.position), true});
            for (const CurvePoint& p : plot.leftValues)
                plot.comparisonLeft.push_back({p.position, sign / (1.0 + p.position * p.position), true});
        }
    } else {
        const int N = intervalsOf(s);
        if (o.scaleRule == CurveScaleRule::Stepped) {
            // The dotted circles lie 50 pixels off the base circle, where the
            // value 0.5/scale is drawn; they are labelled with that value.
            plot.outerRadius = 1.5;
            plot.innerRadius = 0.5;
            const int precision = plot.scale <= 1.0 ? 1 : decimalsOf(plot.scale) + 1;
            plot.outerLabel = formatFixed(0.5 / plot.scale, 0, precision);
            plot.innerLabel = formatFixed(-0.5 / plot.scale, 0, precision);
        } else {
            plot.outerRadius = 1.0 + plot.referenceLevel * plot.scale;
            plot.innerRadius = 1.0 - plot.referenceLevel * plot.scale;
            plot.outerLabel = plot.labelPlus;
            plot.innerLabel = plot.labelMinus;
        }
        if (program.wholeCircle) plot.radialLines = 2 * N;
        else plot.radialLines = o.scaleRule == CurveScaleRule::Continuous ? N : N + 1;
    }

    if (option == program.relativeGroundLossOption) {
        plot.showsRelativeGroundLoss = true;
        plot.relativeGroundLoss = relativeGroundLoss(solver);
    }
    if (showsEngineeringUnits(s)) {
        // The picture stays as drawn; its labels tell the values in the unit.
        plot.metresPerTick = s.params.units.H;
        const double factor = unitFactor(s, unitOfCurveQuantity(o.quantity));
        for (std::string* label :
             {&plot.labelPlus, &plot.labelMinus, &plot.scaleLabel, &plot.outerLabel, &plot.innerLabel})
            if (!label->empty()) *label = formatGeneral(readCellNumber(*label) * factor, 4);
    }
    return plot;
}

std::string profileTickLabel(const CurvePlot& plot, int m)
{
    return plot.metresPerTick > 0.0 ? formatGeneral(m * plot.metresPerTick, 4) : std::to_string(m);
}

QuantityUnit unitOfCurveQuantity(CurveQuantity q)
{
    switch (q) {
    case CurveQuantity::SurfaceSxx:
    case CurveQuantity::TractionXSigned:
    case CurveQuantity::TractionY:
    case CurveQuantity::RadialStress:
    case CurveQuantity::TangentialStress:
    case CurveQuantity::ShearStressSigned:
    case CurveQuantity::CavityTangentialStressOwnSign: return QuantityUnit::Stress;
    case CurveQuantity::SurfaceUyNormalised: return QuantityUnit::Ratio;
    default: return QuantityUnit::Displacement;
    }
}

namespace {

void replaceEvery(std::string& s, std::string_view from, std::string_view to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// The division by the program's unit replaced by the engineering unit, the
// longer forms first ("ux*G/w*h*h" before "/w*h" before "/h").
void toEngineeringTexts(CurveOption& o)
{
    const QuantityUnit unit = unitOfCurveQuantity(o.quantity);
    if (unit == QuantityUnit::Ratio) return;
    const std::string plain = " [" + unitName(unit) + "]";
    const std::string tex = "\\,[{\\rm " + unitName(unit) + "}]";
    for (std::string* text : {&o.item, &o.screenTitle, &o.screenTitleFine, &o.printTitle}) {
        if (text->find("/u0") != std::string::npos) continue;
        for (std::string_view from : {"*G/w*h*h", "/w*h", "/G", "/h"}) replaceEvery(*text, from, plain);
        // Ostrel's short titles name no unit: "Radial displacement (ur)".
        if (text->find(plain) == std::string::npos && !text->empty()) *text += plain;
    }
    for (std::string* text : {&o.caption, &o.texAxisTitle})
        for (std::string_view from : {"G/wh^{2}", "/wh", "/G", "/h"}) replaceEvery(*text, from, tex);
}

} // namespace

CurvesDefinition withEngineeringUnits(CurvesDefinition curves)
{
    curves.program = [program = curves.program](const ProgramState& s) {
        CurveProgram p = program(s);
        if (showsEngineeringUnits(s))
            for (CurveOption& o : p.options) toEngineeringTexts(o);
        return p;
    };
    return curves;
}

std::optional<double> relativeGroundLoss(const FieldSolver& solver)
{
    const ProgramState& s = solver.state();
    const double alpha = s.derived.alpha;
    const double a2 = alpha * alpha;
    const double lostArea = 4.0 * pi * alpha * s.params.eh / (1.0 + a2);
    if (lostArea == 0.0 || !std::isfinite(lostArea)) return std::nullopt;

    // The trough integral of uy dx along the surface, in the ring angle:
    // x = A cot(theta/2) gives dx = -A dtheta/(1 - cos theta), A = (1 - alpha^2)/(1 + alpha^2).
    // The panels keep 0.01 away from theta = 0 and 2 pi, the point at infinity.
    bool defined = true;
    auto f = [&](double theta) {
        const FieldValues v = solver.exactAt(1.0, theta);
        if (!v.isDefined(FieldValues::Uy)) defined = false;
        return v.uy * (1.0 - a2) / ((1.0 + a2) * (1.0 - std::cos(theta)));
    };
    const int panels = 1000;
    const double width = 2.0 * pi / panels;
    double sum = 0.0;
    for (int j = 1; j <= panels; ++j) {
        const double ta = std::max((j - 1) * width, 0.01);
        const double tb = std::min(ta + width, 2.0 * pi - 0.01);
        const double tm = 0.5 * (ta + tb);
        sum -= (f(ta) + 4.0 * f(tm) + f(tb)) * (tb - ta) / 6.0;
    }
    const double rgl = sum / lostArea;
    if (!defined || !std::isfinite(rgl)) return std::nullopt;
    return rgl;
}

std::string relativeGroundLossText(const std::optional<double>& rgl, std::string_view separator)
{
    return "Relative Ground Loss" + std::string(separator) + (rgl ? formatFixed(*rgl, 5, 3) : std::string("-"));
}

} // namespace halfplane
