#include "evaluation/SurfaceTrough.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace halfplane {

namespace {

constexpr double pi = 3.14159265358979323846;

// The grid on which extrema and sign changes are bracketed before the exact
// functions refine them: 20000 intervals over [0, 50 h].
constexpr double gridStep = 0.0025;

// The image of the surface point x: rho = 1 and, from z = A cot(theta/2) on
// |zeta| = 1, theta = 2 atan2(A, x) (theta in (0, 2 pi), pi above the axis).
double surfaceThetaOf(const FieldSolver& solver, double x)
{
    return 2.0 * std::atan2(solver.state().derived.mapScale, x);
}

double uyAt(const FieldSolver& solver, double x) { return surfaceValuesAt(solver, x).uy; }

// Central differences of the exact series: f'(x) = (f(x+s) - f(x-s)) / 2s
// + O(s^2), f''(x) = (f(x+s) - 2 f(x) + f(x-s)) / s^2 + O(s^2).
double slopeAt(const FieldSolver& solver, double x)
{
    const double s = troughSlopeStep;
    return (uyAt(solver, x + s) - uyAt(solver, x - s)) / (2.0 * s);
}
double curvatureAt(const FieldSolver& solver, double x)
{
    const double s = troughCurvatureStep;
    return (uyAt(solver, x + s) - 2.0 * uyAt(solver, x) + uyAt(solver, x - s)) / (s * s);
}
double strainAt(const FieldSolver& solver, double x)
{
    const double s = troughSlopeStep;
    return (surfaceValuesAt(solver, x + s).ux - surfaceValuesAt(solver, x - s).ux) / (2.0 * s);
}

// The largest f on [a, b] by golden-section search (f unimodal there: the
// bracket of a grid maximum), to a width of 1e-11 h.
double goldenMaximum(const std::function<double(double)>& f, double a, double b)
{
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = f(c), fd = f(d);
    for (int k = 0; k < 200 && b - a > 1e-11; ++k) {
        if (fc >= fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = f(d);
        }
    }
    return 0.5 * (a + b);
}

// A root of f in [a, b] with f(a) f(b) <= 0, by bisection.
double bisectRoot(const std::function<double(double)>& f, double a, double b)
{
    double fa = f(a);
    for (int k = 0; k < 200 && b - a > 1e-12; ++k) {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if ((fm <= 0.0) == (fa <= 0.0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// The position of the largest of values[k] on the grid x_k = k dx, refined on
// the exact function f between the neighbouring grid points.
double refinedMaximum(const std::vector<double>& values, double dx, const std::function<double(double)>& f)
{
    const std::size_t k = static_cast<std::size_t>(std::max_element(values.begin(), values.end()) - values.begin());
    const double a = k == 0 ? 0.0 : (static_cast<double>(k) - 1.0) * dx;
    const double b = (static_cast<double>(std::min(k + 1, values.size() - 1))) * dx;
    if (b <= a) return a;
    const double x = goldenMaximum(f, a, b);
    // A largest value at the axis (where the search can only come close).
    return a == 0.0 && f(0.0) >= f(x) ? 0.0 : x;
}

bool allFinite(const std::vector<double>& v)
{
    return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
}

} // namespace

FieldValues surfaceValuesAt(const FieldSolver& solver, double x)
{
    return solver.exactAt(1.0, surfaceThetaOf(solver, x));
}

double gaussianWidthOf(double volume, double smax)
{
    return std::fabs(volume) / (std::sqrt(2.0 * pi) * std::fabs(smax));
}

double gaussianSettlementAt(double smax, double width, double x)
{
    return smax * std::exp(-x * x / (2.0 * width * width));
}

SurfaceTrough computeSurfaceTrough(const FieldSolver& solver, std::optional<double> lossPercent)
{
    SurfaceTrough t;
    t.lossPercent = lossPercent;
    const double rh = solver.state().params.rh;

    // The far field. Ground loss and ovalization leave uy ~ a + b/x^2; a
    // vertical resultant on a heavy half-plane leaves uy ~ k ln x + c. Three
    // decades tell them apart: the log's steps per decade stay equal, the
    // 1/x^2 tail's shrink a hundredfold.
    // Where the surface displacements cannot be formed (the solution is
    // undefined) or the surface does not move, no figure exists.
    double peak = 0.0, peakUx = 0.0;
    for (int k = 0; k <= 100; ++k) {
        const FieldValues v = surfaceValuesAt(solver, 0.05 * k);
        if (!v.isDefined(FieldValues::Uy) || !v.isDefined(FieldValues::Ux) || !std::isfinite(v.uy) ||
            !std::isfinite(v.ux))
            return t;
        peak = std::max(peak, std::fabs(v.uy));
        peakUx = std::max(peakUx, std::fabs(v.ux));
    }
    if (peak == 0.0 && peakUx == 0.0) return t;
    const double u2 = uyAt(solver, 1e2), u3 = uyAt(solver, 1e3), u4 = uyAt(solver, 1e4);
    const bool growsLikeLog = std::fabs(u4 - u3) > 0.5 * std::fabs(u3 - u2) && std::fabs(u4 - u3) > 1e-9 * peak;
    double span = troughTailStart;
    if (growsLikeLog) {
        t.datum = TroughDatum::RangeEnds;
        span = troughRange;
        t.datumValue = uyAt(solver, troughRange);
    } else {
        // a from uy(X) = a + b/X^2 and uy(X/2) = a + 4b/X^2 at X = 200 h,
        // where the truncated series still give uy to about 1e-12 (far
        // beyond 1000 h their rounding reaches 1e-10 and more).
        const double far = uyAt(solver, 200.0), half = uyAt(solver, 100.0);
        // The settlements are always taken from a: the series' own far value
        // differs from zero by a few 1e-10 where it should vanish, which over
        // the 100 h of the integral would shift V_s by some 1e-7 relative. A
        // constant of the solution (1e-6 of the peak and more) is stated.
        const double a = far - (half - far) / 3.0;
        t.datumValue = a;
        if (std::fabs(a) > 1e-6 * peak) t.datum = TroughDatum::FarConstant;
    }
    const double datum = t.datumValue;
    auto settlement = [&](double x) { return uyAt(solver, x) - datum; };

    // The grid on [0, span].
    const std::size_t n = static_cast<std::size_t>(std::lround(span / gridStep));
    const double dx = span / static_cast<double>(n);
    std::vector<double> rho(n + 1, 1.0), theta(n + 1);
    for (std::size_t k = 0; k <= n; ++k) theta[k] = surfaceThetaOf(solver, static_cast<double>(k) * dx);
    FieldBatch batch;
    solver.exactBatch(rho.data(), theta.data(), n + 1, FieldValues::Ux | FieldValues::Uy, batch);
    std::vector<double> u(n + 1), ux = batch.ux;
    for (std::size_t k = 0; k <= n; ++k) u[k] = batch.uy[k] - datum;
    const bool undefined = std::any_of(batch.undefinedMask.begin(), batch.undefinedMask.end(),
                                       [](std::uint32_t m) { return (m & (FieldValues::Ux | FieldValues::Uy)) != 0; });
    if (undefined || !allFinite(u) || !allFinite(ux)) return t;

    // S_max and the largest heave: the grid's extremes refined on the series.
    std::vector<double> neg(n + 1);
    std::transform(u.begin(), u.end(), neg.begin(), [](double v) { return -v; });
    if (*std::min_element(u.begin(), u.end()) < 0.0) {
        const double x = refinedMaximum(neg, dx, [&](double s) { return -settlement(s); });
        t.xSmax = x;
        t.smax = settlement(x);
    }
    if (*std::max_element(u.begin(), u.end()) > 0.0) {
        const double x = refinedMaximum(u, dx, settlement);
        t.maxHeave = settlement(x);
    }

    // The inflection point nearest the axis: the first sign change of the
    // curvature (bracketed by the grid's second differences, then the root of
    // the series' curvature).
    for (std::size_t k = 1; k + 2 <= n; ++k) {
        const double c0 = u[k - 1] - 2.0 * u[k] + u[k + 1];
        const double c1 = u[k] - 2.0 * u[k + 1] + u[k + 2];
        if (c0 != 0.0 && c1 != 0.0 && (c0 < 0.0) != (c1 < 0.0)) {
            const double a = static_cast<double>(k) * dx, b = static_cast<double>(k + 1) * dx;
            const double ca = curvatureAt(solver, a), cb = curvatureAt(solver, b);
            t.inflection = (ca < 0.0) != (cb < 0.0) ? bisectRoot([&](double s) { return curvatureAt(solver, s); }, a, b)
                                                    : 0.5 * (a + b);
            break;
        }
    }

    // The largest slope |duy/dx| and horizontal displacement |ux| on x >= 0,
    // reported with their signs.
    std::vector<double> slope(n + 1, 0.0), strain(n + 1, 0.0);
    for (std::size_t k = 1; k < n; ++k) {
        slope[k] = std::fabs(u[k + 1] - u[k - 1]) / (2.0 * dx);
        strain[k] = (ux[k + 1] - ux[k - 1]) / (2.0 * dx);
    }
    strain[0] = strain[1];
    strain[n] = strain[n - 1];
    {
        const double x = refinedMaximum(slope, dx, [&](double s) { return std::fabs(slopeAt(solver, s)); });
        t.xMaxSlope = x;
        t.maxSlope = slopeAt(solver, x);
    }
    {
        std::vector<double> absUx(n + 1);
        std::transform(ux.begin(), ux.end(), absUx.begin(), [](double v) { return std::fabs(v); });
        const double x = refinedMaximum(absUx, dx, [&](double s) { return std::fabs(surfaceValuesAt(solver, s).ux); });
        t.xMaxUx = x;
        t.maxUx = surfaceValuesAt(solver, x).ux;
    }
    // Horizontal strain dux/dx: the largest extension and compression.
    if (*std::max_element(strain.begin(), strain.end()) > 0.0) {
        const double x = refinedMaximum(strain, dx, [&](double s) { return strainAt(solver, s); });
        t.xMaxStrainTension = x;
        t.maxStrainTension = strainAt(solver, x);
    }
    if (*std::min_element(strain.begin(), strain.end()) < 0.0) {
        std::vector<double> negStrain(n + 1);
        std::transform(strain.begin(), strain.end(), negStrain.begin(), [](double v) { return -v; });
        const double x = refinedMaximum(negStrain, dx, [&](double s) { return -strainAt(solver, s); });
        t.xMaxStrainCompression = x;
        t.maxStrainCompression = strainAt(solver, x);
    }

    if (growsLikeLog) return t;

    // V_s = 2 (integral over [0, X] + tail), X = 50 h. Simpson's rule on the
    // grid (error of order dx^4); past X, uy - a = C/x^2 + D/x^4 fitted to
    // uy(X) and uy(2X): with p = (uy(X) - a) X^2 and q = (uy(2X) - a) 4 X^2,
    // C = (4q - p)/3 and D = 4 (p - q) X^2 / 3, so the tail holds
    // C/X + D/(3 X^3).
    double simpson = u[0] + u[n], gross = std::fabs(u[0]) + std::fabs(u[n]);
    for (std::size_t k = 1; k < n; ++k) {
        simpson += (k % 2 ? 4.0 : 2.0) * u[k];
        gross += (k % 2 ? 4.0 : 2.0) * std::fabs(u[k]);
    }
    simpson *= dx / 3.0;
    gross *= dx / 3.0;
    const double X = span;
    const double p = u[n] * X * X, q = settlement(2.0 * X) * 4.0 * X * X;
    const double C = (4.0 * q - p) / 3.0, D = 4.0 * (p - q) * X * X / 3.0;
    const double tail = C / X + D / (3.0 * X * X * X);
    const double volume = 2.0 * (simpson + tail);
    if (!std::isfinite(volume)) return t;
    t.volume = volume;
    t.volumePercent = 100.0 * volume / (pi * rh * rh);

    // The Gaussian of the same S_max and V_s, where the trough is one of
    // settlement that holds a volume: V_s negative and more than 1e-3 of the
    // volume between the surface and its datum, and no heave beyond 1% of
    // S_max. An ovalization's trough, settling above the tunnel and heaving
    // beside it, holds almost none and is no Gaussian.
    const bool settlementTrough = t.smax && volume < 0.0 && (!t.maxHeave || *t.maxHeave < 0.01 * -*t.smax);
    if (settlementTrough && -volume > 1e-3 * 2.0 * (gross + std::fabs(tail))) {
        t.gaussianI = gaussianWidthOf(volume, *t.smax);
        t.gaussianK = t.gaussianI;
    }
    return t;
}

std::vector<TroughFigure> troughFigures(const SurfaceTrough& t, const ProgramState& state)
{
    const bool eng = showsEngineeringUnits(state);
    const double len = eng ? unitFactor(state, QuantityUnit::Length) : 1.0;
    const double disp = eng ? unitFactor(state, QuantityUnit::Displacement) : 1.0;
    // mm over m: slope and strain are ratios, V_s in m^2 (mm m / 1000).
    const double ratio = eng ? disp / (millimetresPerMetre * len) : 1.0;
    const double area = eng ? disp * len / millimetresPerMetre : 1.0;
    const std::string lu = eng ? "m" : "h", du = eng ? "mm" : "", au = eng ? "m^2" : "h^2";
    auto scaled = [](const std::optional<double>& v, double f) {
        return v ? std::optional<double>(*v * f) : std::nullopt;
    };
    return {
        {"smax", "S_max, largest settlement", du, scaled(t.smax, disp)},
        {"xSmax", "x of S_max", lu, scaled(t.xSmax, len)},
        {"maxHeave", "Largest heave", du, scaled(t.maxHeave, disp)},
        {"inflection", "Trough width i (inflection)", lu, scaled(t.inflection, len)},
        {"volume", "V_s, trough volume", au, scaled(t.volume, area)},
        {"volumePercent", "V_s / tunnel area", "%", t.volumePercent},
        {"lossPercent", "V_L, the tunnel's loss", "%", t.lossPercent},
        {"maxSlope", "Largest slope", "", scaled(t.maxSlope, ratio)},
        {"xMaxSlope", "x of largest slope", lu, scaled(t.xMaxSlope, len)},
        {"maxUx", "Largest ux", du, scaled(t.maxUx, disp)},
        {"xMaxUx", "x of largest ux", lu, scaled(t.xMaxUx, len)},
        {"maxStrainTension", "Largest tensile strain", "", scaled(t.maxStrainTension, ratio)},
        {"xMaxStrainTension", "x of tensile strain", lu, scaled(t.xMaxStrainTension, len)},
        {"maxStrainCompression", "Largest compressive strain", "", scaled(t.maxStrainCompression, ratio)},
        {"xMaxStrainCompression", "x of compressive strain", lu, scaled(t.xMaxStrainCompression, len)},
        {"gaussianI", "Gaussian width i_G", lu, scaled(t.gaussianI, len)},
        {"gaussianK", eng ? "Gaussian K = i_G / H" : "Gaussian K = i_G / h", "", t.gaussianK},
    };
}

double troughDatumInUnits(const SurfaceTrough& t, const ProgramState& state)
{
    return t.datumValue * (showsEngineeringUnits(state) ? unitFactor(state, QuantityUnit::Displacement) : 1.0);
}

std::string troughDatumText(const SurfaceTrough& t, const ProgramState& state)
{
    const bool eng = showsEngineeringUnits(state);
    const double disp = eng ? unitFactor(state, QuantityUnit::Displacement) : 1.0;
    const std::string value = formatGeneral(t.datumValue * disp) + (eng ? " mm" : "");
    switch (t.datum) {
    case TroughDatum::Zero: return {};
    case TroughDatum::FarConstant: return "Settlements relative to uy far away = " + value;
    case TroughDatum::RangeEnds:
        return "No volume (uy grows like log |x|): figures over |x| <= " + formatGeneral(troughRange) +
               (eng ? " H" : " h") + ", settlements relative to uy there = " + value;
    }
    return {};
}

} // namespace halfplane
