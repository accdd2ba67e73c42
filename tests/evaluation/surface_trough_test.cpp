// The surface trough against brute force: every figure of every program's
// kind of trough compared with fine samples of the exact solution taken
// through the mapping's own inverse (zetaOf), V_s with a spectrally
// convergent rule on the image circle, the Arvello identity at nu = 0.5, the
// steps of the central differences, the Gaussian's definition and the units.

#include "model/EngineeringUnits.h"
#include "tests/support/ComputedProgram.h"
#include "views/curves/logic/CurvePlot.h"
#include "evaluation/SurfaceTrough.h"
#include "views/tables/logic/TroughTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace halfplane;
using test_support::ComputedProgram;
using test_support::computeProgram;

namespace {

constexpr double troughPi = 3.14159265358979323846;

struct TroughCase {
    const char* name;
    ProgramId program;
    std::function<void(ProblemParameters&)> set;
    TroughDatum datum;
    bool hasGaussian;
};

std::vector<TroughCase> troughCases()
{
    return {
        {"ArvelloDefaults", ProgramId::Arvello, {}, TroughDatum::Zero, true},
        {"ArvelloNu0Deep", ProgramId::Arvello,
         [](ProblemParameters& p) {
             p.nu = 0.0;
             p.rh = 0.2;
             p.eh = 0.002;
         },
         TroughDatum::Zero, true},
        {"ArvelloOvalized", ProgramId::Arvello,
         [](ProblemParameters& p) {
             p.nu = 0.3;
             p.dh = 0.01;
         },
         TroughDatum::FarConstant, true},
        {"MerrowShallow", ProgramId::Merrow,
         [](ProblemParameters& p) {
             p.nu = 0.25;
             p.rh = 0.8;
         },
         TroughDatum::Zero, true},
        {"OvalizationDefaults", ProgramId::Ovalization,
         [](ProblemParameters& p) {
             p.nu = 0.5;
             p.dh = 0.01;
         },
         TroughDatum::Zero, false},
        {"TellurinNeutral", ProgramId::Tellurin, [](ProblemParameters& p) { p.tellurin.wt = 1.0; },
         TroughDatum::FarConstant, true},
        {"TellurinBuoyant", ProgramId::Tellurin, [](ProblemParameters& p) { p.tellurin.wt = 0.5; },
         TroughDatum::RangeEnds, false},
        {"OstrelDefaults", ProgramId::Ostrel, {}, TroughDatum::RangeEnds, false},
    };
}

FieldValues brutePoint(const ComputedProgram& c, double x) { return c.at(x, 0.0); }

// The figures from samples of step `dx` over [0, span] through zetaOf: the
// extremes of the samples, first and second differences of the samples, the
// curvature's first sign change by linear interpolation.
struct BruteTrough {
    double smax = 0, xSmax = 0, maxSlope = 0, xMaxSlope = 0, inflection = -1;
    double tension = 0, xTension = 0, compression = 0, xCompression = 0, maxUx = 0;
};

BruteTrough bruteTrough(const ComputedProgram& c, double datum, double span, double dx)
{
    const int n = static_cast<int>(std::lround(span / dx));
    std::vector<double> u(static_cast<std::size_t>(n) + 2), ux(u.size());
    for (int k = 0; k <= n + 1; ++k) {
        const FieldValues v = brutePoint(c, k * dx);
        u[static_cast<std::size_t>(k)] = v.uy - datum;
        ux[static_cast<std::size_t>(k)] = v.ux;
    }
    BruteTrough b;
    double lastCurvature = 0.0;
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const double x = k * dx;
        if (u[i] < b.smax) {
            b.smax = u[i];
            b.xSmax = x;
        }
        const double slope = (u[i + 1] - u[i - 1]) / (2 * dx);
        if (std::fabs(slope) > std::fabs(b.maxSlope)) {
            b.maxSlope = slope;
            b.xMaxSlope = x;
        }
        const double strain = (ux[i + 1] - ux[i - 1]) / (2 * dx);
        if (strain > b.tension) {
            b.tension = strain;
            b.xTension = x;
        }
        if (strain < b.compression) {
            b.compression = strain;
            b.xCompression = x;
        }
        if (std::fabs(ux[i]) > std::fabs(b.maxUx)) b.maxUx = ux[i];
        const double curvature = (u[i + 1] - 2 * u[i] + u[i - 1]) / (dx * dx);
        if (b.inflection < 0 && k > 1 && (curvature < 0) != (lastCurvature < 0))
            b.inflection = x - dx * curvature / (curvature - lastCurvature);
        lastCurvature = curvature;
    }
    return b;
}

// V_s by Simpson's rule through zetaOf: steps of 1e-3 h to 10 h, 1e-2 h to
// 200 h, and past 200 h the tail of u = a + C/x^2 + D/x^4 fitted at 100, 200
// and 400 h (a the far value, which the truncated series miss by a few
// 1e-10 where it should vanish).
double bruteVolume(const ComputedProgram& c)
{
    auto uy = [&](double x) { return brutePoint(c, x).uy; };
    // With s = 1/x^2 at 100, 200, 400 h: u = a + C s + D s^2, solved by
    // divided differences.
    const double s1 = 1e-4, s2 = 0.25e-4, s3 = 0.0625e-4;
    const double u1 = uy(100.0), u2 = uy(200.0), u3 = uy(400.0);
    const double d12 = (u1 - u2) / (s1 - s2), d23 = (u2 - u3) / (s2 - s3);
    const double D = (d12 - d23) / (s1 - s3), C = d23 - D * (s2 + s3), a = u3 - C * s3 - D * s3 * s3;
    auto u = [&](double x) { return uy(x) - a; };
    auto simpson = [&](double from, double to, int n) {
        const double h = (to - from) / n;
        double sum = u(from) + u(to);
        for (int k = 1; k < n; ++k) sum += (k % 2 ? 4.0 : 2.0) * u(from + k * h);
        return sum * h / 3.0;
    };
    const double tail = C / 200.0 + D / (3.0 * 200.0 * 200.0 * 200.0);
    return 2.0 * (simpson(0.0, 10.0, 10000) + simpson(10.0, 200.0, 19000) + tail);
}

void expectClose(double expected, const std::optional<double>& actual, double relative, double scale,
                 const std::string& what)
{
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(*actual, expected, relative * scale) << what;
}

} // namespace

TEST(SurfaceTrough, EveryKindOfTroughAgreesWithBruteForce)
{
    for (const TroughCase& tc : troughCases()) {
        SCOPED_TRACE(tc.name);
        const ComputedProgram c = computeProgram(tc.program, tc.set);
        const SurfaceTrough t = computeSurfaceTrough(*c.solver, std::nullopt);
        ASSERT_EQ(t.datum, tc.datum);
        const double span = t.datum == TroughDatum::RangeEnds ? troughRange : 6.0;
        const BruteTrough b = bruteTrough(c, t.datumValue, span, 1e-4);
        const double du = std::fabs(b.smax);
        ASSERT_GT(du, 0.0);
        // Values to 1e-6 of their scale; positions to 1e-4 h (the samples'
        // step), the figures at them being stationary.
        expectClose(b.smax, t.smax, 1e-6, du, "smax");
        expectClose(b.xSmax, t.xSmax, 1.5e-4, 1.0, "xSmax");
        expectClose(b.maxSlope, t.maxSlope, 1e-6, std::fabs(b.maxSlope), "maxSlope");
        expectClose(b.xMaxSlope, t.xMaxSlope, 1.5e-4, 1.0, "xMaxSlope");
        expectClose(b.inflection, t.inflection, 1e-6, 1.0, "inflection");
        expectClose(b.maxUx, t.maxUx, 1e-6, std::fabs(b.maxUx), "maxUx");
        const double strainScale = std::max(b.tension, -b.compression);
        if (b.tension > 1e-9 * strainScale) {
            expectClose(b.tension, t.maxStrainTension, 1e-6, b.tension, "tension");
            expectClose(b.xTension, t.xMaxStrainTension, 1.5e-4, 1.0, "xTension");
        }
        if (b.compression < -1e-9 * strainScale) {
            expectClose(b.compression, t.maxStrainCompression, 1e-6, -b.compression, "compression");
            expectClose(b.xCompression, t.xMaxStrainCompression, 1.5e-4, 1.0, "xCompression");
        }
        if (t.datum == TroughDatum::RangeEnds) {
            EXPECT_FALSE(t.volume);
            EXPECT_FALSE(t.volumePercent);
        } else {
            const double volume = bruteVolume(c);
            // To 1e-6 of V_s, or of 10 |S_max| h where the net volume is
            // nearly nothing (an ovalization's).
            expectClose(volume, t.volume, 1e-6, std::max(std::fabs(volume), 10.0 * std::fabs(b.smax)), "volume");
        }
        EXPECT_EQ(t.gaussianI.has_value(), tc.hasGaussian);
    }
}

TEST(SurfaceTrough, ArvelloVolumeAgainstTheTunnelsLoss)
{
    // At nu = 0.5 the soil keeps its volume: V_s = -2 pi r e (met to 5e-7,
    // the series' own accuracy far out). Elsewhere the ratio of a brute-force
    // integral: 1.785208 and 1.335634, to which the far value's correction
    // adds some 6e-6 (1.7852185, 1.3356400).
    const struct {
        double nu, ratio, tolerance;
    } cases[] = {{0.5, 1.0, 3e-6}, {0.0, 1.785208, 1.2e-5}, {0.3, 1.335634, 8e-6}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.nu);
        const ComputedProgram c = computeProgram(ProgramId::Arvello, [&](ProblemParameters& p) {
            p.nu = k.nu;
            p.dh = 0.0;
        });
        const double rh = c.state->params.rh, eh = c.state->params.eh;
        const SurfaceTrough t = computeSurfaceTrough(*c.solver, volumeLossOf(eh, rh));
        ASSERT_TRUE(t.volume);
        EXPECT_NEAR(-*t.volume / (2 * troughPi * rh * eh), k.ratio, k.tolerance);
        EXPECT_NEAR(*t.volumePercent, 100 * *t.volume / (troughPi * rh * rh), 1e-12);
        EXPECT_DOUBLE_EQ(*t.lossPercent, 200 * eh / rh);
    }
}

TEST(SurfaceTrough, MerrowsRelativeGroundLossIsTheVolumeRatio)
{
    // The curves' Relative Ground Loss leaves out theta < 0.01 of the ring,
    // and so agrees with -V_s / (2 pi r e) only to 3e-3 of it.
    for (const double nu : {0.0, 0.3, 0.5}) {
        SCOPED_TRACE(nu);
        const ComputedProgram c = computeProgram(ProgramId::Merrow, [&](ProblemParameters& p) { p.nu = nu; });
        const SurfaceTrough t = computeSurfaceTrough(*c.solver, std::nullopt);
        const std::optional<double> rgl = relativeGroundLoss(*c.solver);
        ASSERT_TRUE(rgl && t.volume);
        const double ratio = -*t.volume / (2 * troughPi * c.state->params.rh * c.state->params.eh);
        EXPECT_NEAR(*rgl, ratio, 3e-3 * ratio);
    }
}

TEST(SurfaceTrough, CentralDifferenceStepsHaveConverged)
{
    // The figures from the series' central differences do not move when the
    // steps are halved: each step's truncation and rounding errors are below
    // 1e-8 of the figure.
    const ComputedProgram c = computeProgram(ProgramId::Arvello);
    const SurfaceTrough t = computeSurfaceTrough(*c.solver, std::nullopt);
    auto uy = [&](double x) { return surfaceValuesAt(*c.solver, x).uy; };
    auto ux = [&](double x) { return surfaceValuesAt(*c.solver, x).ux; };
    for (double s : {troughSlopeStep / 2, troughSlopeStep / 4}) {
        const double x = *t.xMaxSlope;
        EXPECT_NEAR((uy(x + s) - uy(x - s)) / (2 * s), *t.maxSlope, 1e-8 * std::fabs(*t.maxSlope));
        const double xt = *t.xMaxStrainTension;
        EXPECT_NEAR((ux(xt + s) - ux(xt - s)) / (2 * s), *t.maxStrainTension, 1e-8 * *t.maxStrainTension);
    }
    const double i = *t.inflection;
    for (double s : {troughCurvatureStep / 2, troughCurvatureStep / 4}) {
        const double curvature = (uy(i + s) - 2 * uy(i) + uy(i - s)) / (s * s);
        const double scale = std::fabs((uy(s) - 2 * uy(0) + uy(-s)) / (s * s));
        EXPECT_LT(std::fabs(curvature), 1e-6 * scale);
    }
}

TEST(SurfaceTrough, GaussianHasTheTroughsSettlementAndVolume)
{
    const ComputedProgram c = computeProgram(ProgramId::Merrow);
    const SurfaceTrough t = computeSurfaceTrough(*c.solver, std::nullopt);
    ASSERT_TRUE(t.gaussianI && t.smax && t.volume);
    EXPECT_DOUBLE_EQ(*t.gaussianI, std::fabs(*t.volume) / (std::sqrt(2 * troughPi) * std::fabs(*t.smax)));
    EXPECT_DOUBLE_EQ(*t.gaussianK, *t.gaussianI);
    // Its own integral is V_s, its value at the axis S_max.
    double integral = 0.0;
    const double dx = 1e-3 * *t.gaussianI;
    for (int k = -20000; k <= 20000; ++k) integral += gaussianSettlementAt(*t.smax, *t.gaussianI, k * dx) * dx;
    EXPECT_NEAR(integral, *t.volume, 1e-10 * std::fabs(*t.volume));
    EXPECT_DOUBLE_EQ(gaussianSettlementAt(*t.smax, *t.gaussianI, 0.0), *t.smax);
}

TEST(SurfaceTrough, FiguresInEngineeringUnits)
{
    ComputedProgram c = computeProgram(ProgramId::Arvello);
    const SurfaceTrough t = computeSurfaceTrough(*c.solver, 2.0);
    const std::vector<TroughFigure> plain = troughFigures(t, *c.state);
    c.state->params.units.engineering = true;
    c.state->params.units.H = 20.0;
    const std::vector<TroughFigure> eng = troughFigures(t, *c.state);
    ASSERT_EQ(plain.size(), eng.size());
    for (std::size_t k = 0; k < eng.size(); ++k) {
        SCOPED_TRACE(eng[k].key);
        ASSERT_EQ(plain[k].value.has_value(), eng[k].value.has_value());
        if (!eng[k].value) continue;
        const double factor = eng[k].unit == "mm"    ? 20000.0
                              : eng[k].unit == "m"   ? 20.0
                              : eng[k].unit == "m^2" ? 400.0
                                                     : 1.0;
        EXPECT_NEAR(*eng[k].value, *plain[k].value * factor, 1e-12 * std::fabs(*eng[k].value));
    }
    // The CSV holds every key, an empty field where a figure does not exist.
    const std::string csv = troughCsv(t, *c.state);
    EXPECT_NE(csv.find("gaussianK,"), std::string::npos);
    EXPECT_NE(csv.find("maxHeave,,mm\n"), std::string::npos);
}
