// The Tellurin kernel: counts, fixed points and quoted values; the boundary
// conditions that the buoyancy part must meet; symmetry; G/(ws*h) = 0; and
// a sweep over extreme admitted inputs.

#include "kernels/tellurin/TellurinSolver.h"
#include "programs/Registry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <random>
#include <string>

using namespace halfplane;

namespace {

constexpr double notQuoted = std::numeric_limits<double>::quiet_NaN();

struct Inputs {
    double Ko = 0.0, nu = 0.0, rh = 0.5, fh = 5.0, eh = 0.01, dh = 0.0, Gwsh = 50.0, wt = 1.0;
    bool initialStresses = false;
};

std::string describe(const Inputs& s)
{
    return "Ko=" + std::to_string(s.Ko) + " nu=" + std::to_string(s.nu) + " rh=" + std::to_string(s.rh) +
           " fh=" + std::to_string(s.fh) + " eh=" + std::to_string(s.eh) + " dh=" + std::to_string(s.dh) +
           " Gwsh=" + std::to_string(s.Gwsh) + " wt=" + std::to_string(s.wt) +
           (s.initialStresses ? " with initial stresses" : "");
}

// A kernel computed as after an input: counts reset to 1000 first.
struct Computed {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>(programOf(ProgramId::Tellurin).main.start);
    std::unique_ptr<TellurinSolver> solver = std::make_unique<TellurinSolver>(*state);

    explicit Computed(const Inputs& s)
    {
        ProblemParameters& p = state->params;
        p.nu = s.nu;
        p.rh = s.rh;
        p.eh = s.eh;
        p.dh = s.dh;
        p.tellurin.Ko = s.Ko;
        p.tellurin.fh = s.fh;
        p.tellurin.Gwsh = s.Gwsh;
        p.tellurin.wt = s.wt;
        p.tellurin.initialStressesIncluded = s.initialStresses;
        state->updateDerived();
        state->resetTermCounts();
        solver->computeCoefficients();
    }
    FieldValues at(double x, double y) const
    {
        const RingPoint z = solver->zetaOf(x, y);
        return solver->exactAt(z.rho, z.theta);
    }
    const TellurinSeries& tellurin() const { return state->series.tellurin; }
};

bool hasWarning(const ProgramState& s, WarningKind kind)
{
    for (const Warning& w : s.series.warnings)
        if (w.kind == kind) return true;
    return false;
}

} // namespace

TEST(TellurinCounts, QuotedCases)
{
    struct Case {
        Inputs setup;
        int nLoss, nBuoyancy, nOval, nShown;
    };
    const Case cases[] = {
        {{}, 16, 24, 18, 18},
        {{.rh = 0.999}, 410, 648, 469, 469},
        {{.rh = 0.001}, 4, 6, 4, 4},
        {{.nu = 0.5}, 16, 25, 17, 17},
    };
    for (const Case& c : cases) {
        const Computed k(c.setup);
        const SeriesState& s = k.state->series;
        EXPECT_EQ(s.nLoss, c.nLoss) << describe(c.setup);
        EXPECT_EQ(s.tellurin.nBuoyancy, c.nBuoyancy) << describe(c.setup);
        EXPECT_EQ(s.nOval, c.nOval) << describe(c.setup);
        EXPECT_EQ(s.nShown, c.nShown) << describe(c.setup);
        EXPECT_TRUE(s.warnings.empty()) << describe(c.setup);
    }
}

TEST(TellurinCounts, RecalculationWithoutInputStartsFromThePreviousOvalizationCount)
{
    Computed k({.dh = 0.1, .wt = 0.0});
    const FieldValues before = k.at(1.0, -1.0);
    k.solver->computeCoefficients(); // no resetTermCounts: the ovalization runs with N = 18
    EXPECT_EQ(k.state->series.nOval, 18);
    EXPECT_EQ(k.state->series.tellurin.nBuoyancy, 24);
    EXPECT_EQ(k.state->series.nShown, 18);
    EXPECT_TRUE(k.state->series.warnings.empty()); // a count equal to the truncation is expected here
    const FieldValues after = k.at(1.0, -1.0);
    EXPECT_NEAR(after.ux, before.ux, 1e-12);
    EXPECT_NEAR(after.uy, before.uy, 1e-12);
    EXPECT_NEAR(after.sxx, before.sxx, 1e-12);
    EXPECT_NEAR(after.sxy, before.sxy, 1e-12);
}

TEST(TellurinFixedPoints, QuotedValues)
{
    struct Case {
        Inputs setup;
        double ux, uy, tolerance;
    };
    const Case cases[] = {
        {{}, 0.0, 0.0077566, 5e-8},
        {{.wt = 0.0}, -0.003927, -0.000684, 5e-7},
    };
    for (const Case& c : cases) {
        const Computed k(c.setup);
        EXPECT_NEAR(k.tellurin().fixedPointUx, c.ux, c.tolerance) << describe(c.setup);
        EXPECT_NEAR(k.tellurin().fixedPointUy, c.uy, c.tolerance) << describe(c.setup);
    }
}

TEST(TellurinFixedPoints, MeanDisplacementOfTheTwoPointsIsZeroAndTheAxisDoesNotMoveSideways)
{
    const Inputs setups[] = {{}, {.wt = 0.0}, {.nu = 0.3, .fh = 2.0, .dh = 0.1, .wt = 2.5}, {.rh = 0.9, .wt = 0.3}};
    for (const Inputs& s : setups) {
        const Computed k(s);
        // fixedPointUx is far from 0 whenever wt != 1, although the points lie symmetrically.
        if (s.wt == 1.0) EXPECT_NEAR(k.tellurin().fixedPointUx, 0.0, 1e-15) << describe(s);
        else EXPECT_GT(std::fabs(k.tellurin().fixedPointUx), 1e-3) << describe(s);

        const FieldValues right = k.at(s.fh, -fixedPointDepth), left = k.at(-s.fh, -fixedPointDepth);
        EXPECT_NEAR(right.ux + left.ux, 0.0, 1e-12) << describe(s);
        EXPECT_NEAR(right.uy + left.uy, 0.0, 1e-12) << describe(s);
        for (const double y : {0.0, (s.rh - 1.0) / 2.0, -1.0 - s.rh, -3.0})
            EXPECT_NEAR(k.at(0.0, y).ux, 0.0, 1e-12) << describe(s) << " y=" << y;
    }
}

TEST(TellurinValues, QuotedPoints)
{
    struct Case {
        Inputs setup;
        double x, y;
        double ux, uy, sxx, syy, sxy, s, t;
    };
    const double n = notQuoted;
    const Case cases[] = {
        {{}, 0, 0, 0, -0.016139, -0.032851, 0, 0, -0.016425, 0.032851},
        {{}, 1, -1, -0.005976, -0.005792, 0.006821, -0.010602, 0.001908, -0.001891, 0.017527},
        {{.initialStresses = true}, 1, -1, -0.005976, -0.005792, 0.006821, -0.030602, 0.001908, -0.011891, 0.037472},
        // The buoyancy part in units of h and G: its displacements are a
        // twentieth and its stresses a thousandth (1/(20 G/(ws*h))) of what
        // a factor 20 (1 - wt) pi (r/h)^2 without 1/(G/(ws*h)) on the stresses
        // made of them; that older form balanced neither the weight
        // difference nor Hooke's law.
        {{.wt = 0.0}, 0, 0, 0, -0.007143, -0.026830, 0, 0, -0.013415, 0.026830},
        {{.wt = 0.0}, 1, -1, -0.005318, 0.001096, 0.008972, -0.009527, -0.000170, n, n},
        {{.eh = 0.0, .wt = 0.0}, 0, 0, 0, 0.008996, 0.006021, 0, 0, 0.003010, 0.006021},
    };
    for (const Case& c : cases) {
        const Computed k(c.setup);
        const FieldValues v = k.at(c.x, c.y);
        EXPECT_EQ(v.undefinedMask, 0u);
        const double t = std::sqrt((v.syy - v.sxx) * (v.syy - v.sxx) + v.sxy * v.sxy);
        const std::pair<double, double> quantities[] = {{v.ux, c.ux},   {v.uy, c.uy},  {v.sxx, c.sxx}, {v.syy, c.syy},
                                                        {v.sxy, c.sxy}, {v.mean, c.s}, {t, c.t}};
        for (std::size_t i = 0; i < std::size(quantities); ++i)
            if (!std::isnan(quantities[i].second)) {
                EXPECT_NEAR(quantities[i].first, quantities[i].second, 5e-7)
                    << describe(c.setup) << " at (" << c.x << ", " << c.y << "), quantity " << i;
            }
    }
}

TEST(TellurinValues, InitialStressesAloneWithoutGroundLossOvalizationOrBuoyancy)
{
    struct Case {
        double Ko, Gwsh;
        bool included;
    };
    for (const Case c : {Case{0.0, 50.0, false}, Case{0.0, 50.0, true}, Case{0.7, 20.0, true}, Case{-3.0, 5.0, true}}) {
        const Computed k({.Ko = c.Ko, .eh = 0.0, .dh = 0.0, .Gwsh = c.Gwsh, .wt = 1.0, .initialStresses = c.included});
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, -1.0}, {-0.3, -2.5}, {4.0, -0.2}}) {
            const FieldValues v = k.at(x, y);
            const double syy = c.included ? y / c.Gwsh : 0.0;
            EXPECT_NEAR(v.ux, 0.0, 1e-15);
            EXPECT_NEAR(v.uy, 0.0, 1e-15);
            EXPECT_NEAR(v.sxy, 0.0, 1e-15);
            EXPECT_NEAR(v.syy, syy, 1e-15) << c.Ko << " at " << x << ", " << y;
            EXPECT_NEAR(v.sxx, c.Ko * syy, 1e-15) << c.Ko << " at " << x << ", " << y;
        }
    }
}

TEST(TellurinValues, InitialStressesChangeOnlyTheNormalStressesAndNothingAtTheSurface)
{
    for (const double Ko : {0.0, 0.5}) {
        const Computed off({.Ko = Ko, .dh = 0.05, .wt = 0.5});
        const Computed on({.Ko = Ko, .dh = 0.05, .wt = 0.5, .initialStresses = true});
        EXPECT_EQ(on.tellurin().nBuoyancy, off.tellurin().nBuoyancy);
        EXPECT_EQ(on.tellurin().fixedPointUy, off.tellurin().fixedPointUy);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {1.0, -1.0}}) {
            const FieldValues a = off.at(x, y), b = on.at(x, y);
            EXPECT_EQ(a.ux, b.ux);
            EXPECT_EQ(a.uy, b.uy);
            EXPECT_EQ(a.sxy, b.sxy);
            EXPECT_NEAR(b.syy - a.syy, y / 50.0, 1e-15);
            EXPECT_NEAR(b.sxx - a.sxx, Ko * y / 50.0, 1e-15);
        }
    }
}

TEST(TellurinBuoyancy, TunnelMovesRigidlyAndTheSurfaceStaysFreeOfTraction)
{
    // The tunnel is a rigid inclusion: the buoyancy part displaces every
    // point of the cavity boundary by the same vector. The ground surface
    // carries no traction: syy = sxy = 0 there.
    const Inputs setups[] = {{.wt = 0.0}, {.nu = 0.3, .rh = 0.2, .wt = 3.0}, {.nu = 0.5, .rh = 0.9, .wt = 0.0}};
    for (const Inputs& s : setups) {
        const Computed k(s);
        const double alpha = k.state->derived.alpha;
        const FieldValues bottom = buoyancyPartAt(*k.state, RingEvaluationPoint(alpha, 0.0, alpha));
        const double scale = std::fabs(bottom.ux) + std::fabs(bottom.uy);
        for (const double theta : {0.4, 1.3, 2.2, 3.1, 4.0, 5.5}) {
            const FieldValues v = buoyancyPartAt(*k.state, RingEvaluationPoint(alpha, theta, alpha));
            EXPECT_NEAR(v.ux, bottom.ux, 1e-8 * scale) << describe(s) << " theta=" << theta;
            EXPECT_NEAR(v.uy, bottom.uy, 1e-8 * scale) << describe(s) << " theta=" << theta;
        }
        const double stressScale = std::fabs(buoyancyFactor(*k.state));
        for (const double theta : {0.3, 1.0, 2.0, 3.0, 3.5, 5.0}) {
            const FieldValues v = buoyancyPartAt(*k.state, RingEvaluationPoint(1.0, theta, alpha));
            EXPECT_NEAR(v.syy, 0.0, 1e-12 * stressScale) << describe(s) << " theta=" << theta;
            EXPECT_NEAR(v.sxy, 0.0, 1e-12 * stressScale) << describe(s) << " theta=" << theta;
        }
    }
}

TEST(TellurinBuoyancy, TractionsAroundTheCavityBalanceTheWeightDifference)
{
    // Replacing the soil of the cavity (weight ws pi r^2 per unit length) by
    // the tunnel (wt ws pi r^2) changes the load on the region inside any
    // closed curve around the cavity by the upward force (1 - wt) ws pi r^2;
    // in units of G h that is (1 - wt) pi (r/h)^2 / E, E = G/(ws*h). The
    // incremental stresses on the curve (normal away from the cavity) must
    // balance it: the integral of (sxx nx + sxy ny) ds is 0 and that of
    // (sxy nx + syy ny) ds is -(1 - wt) pi (r/h)^2 / E. Ground loss and
    // ovalization are self-equilibrated and add nothing. The curves are the
    // images of |zeta| = rho, circles around the cavity for every r/h; the
    // integrand is smooth and periodic in theta, so the trapezoid rule
    // converges spectrally. Random sets from a fixed seed, one with wt = 1.
    std::mt19937_64 engine(22);
    auto uniform = [&engine](double a, double b) { return a + (b - a) * double(engine() >> 11) * 0x1.0p-53; };
    constexpr int sets = 6;
    constexpr int intervals = 4096;
    const double pi = std::numbers::pi;
    for (int set = 0; set < sets; ++set) {
        Inputs s;
        s.nu = uniform(0.0, 0.5);
        s.rh = set == 0 ? 0.999 : uniform(0.01, 0.999);
        s.Ko = uniform(-1.0, 2.0);
        s.Gwsh = std::exp(uniform(std::log(0.5), std::log(200.0)));
        s.wt = set == 1 ? 1.0 : uniform(0.0, 2.0);
        s.eh = uniform(-0.1, 0.1) * s.rh;
        s.dh = uniform(-0.1, 0.1) * s.rh;
        const Computed k(s);
        const std::string what = describe(s);
        ASSERT_TRUE(k.state->series.warnings.empty()) << what;
        const double alpha = k.state->derived.alpha, A = k.state->derived.mapScale;
        const double force = pi * s.rh * s.rh / s.Gwsh; // the weight of the soil removed, in units of G h
        for (const double fraction : {0.3, 0.8}) {
            const double rho = alpha + fraction * (1.0 - alpha);
            double fx = 0.0, fy = 0.0;
            for (int j = 0; j < intervals; ++j) {
                const double theta = 2.0 * pi * j / intervals;
                const std::complex<double> zeta = std::polar(rho, theta);
                // dz/dtheta = omega'(zeta) i zeta with omega = -i A (1 + zeta)/(1 - zeta); the
                // curve runs counter-clockwise, so n ds = (dy, -dx).
                const std::complex<double> dz = 2.0 * A * zeta / ((1.0 - zeta) * (1.0 - zeta));
                const FieldValues v = k.solver->exactAt(rho, theta);
                fx += v.sxx * dz.imag() - v.sxy * dz.real();
                fy += v.sxy * dz.imag() - v.syy * dz.real();
            }
            fx *= 2.0 * pi / intervals;
            fy *= 2.0 * pi / intervals;
            EXPECT_NEAR(fx, 0.0, 1e-6 * force) << what << " rho=" << rho;
            EXPECT_NEAR(fy, -(1.0 - s.wt) * force, 1e-6 * force) << what << " rho=" << rho;
        }
    }
}

TEST(TellurinValues, SymmetryAboutTheVerticalAxis)
{
    // ux and sxy odd in x, uy, sxx and syy even: the fixed-point subtraction
    // removes the constant by which the buoyancy ux is otherwise off.
    const Computed k({.nu = 0.3, .dh = 0.1, .wt = 0.0});
    for (const auto& [x, y] : {std::pair{1.0, -1.0}, {0.3, -2.0}, {2.0, -0.2}, {7.0, 0.0}}) {
        const FieldValues r = k.at(x, y), l = k.at(-x, y);
        EXPECT_NEAR(r.ux + l.ux, 0.0, 1e-12) << x << ", " << y;
        EXPECT_NEAR(r.sxy + l.sxy, 0.0, 1e-12) << x << ", " << y;
        EXPECT_NEAR(r.uy - l.uy, 0.0, 1e-12) << x << ", " << y;
        EXPECT_NEAR(r.sxx - l.sxx, 0.0, 1e-12) << x << ", " << y;
        EXPECT_NEAR(r.syy - l.syy, 0.0, 1e-12) << x << ", " << y;
    }
}

TEST(TellurinValues, OriginHasTheLimitOfItsNeighbourhood)
{
    // The particular solution takes the polar angle of the origin, which does
    // not exist; there it is multiplied by the distance 0.
    const Computed k({.eh = 0.0, .wt = 0.0});
    const FieldValues at = k.at(0.0, 0.0), near = k.at(1e-7, -1e-7);
    EXPECT_EQ(at.undefinedMask, 0u);
    EXPECT_NEAR(at.uy, near.uy, 1e-6);
    EXPECT_NEAR(at.sxx, near.sxx, 1e-5);
    EXPECT_NEAR(at.syy, 0.0, 1e-12);
    EXPECT_NEAR(at.sxy, 0.0, 1e-12);
}

TEST(TellurinUndefined, ZeroShearModulus)
{
    // With G/(ws*h) = 0 the buoyancy displacements and stresses carry P/0,
    // which is 0 for wt = 1 (P = 0) and undefined otherwise; the initial
    // stresses carry y/0.
    using Q = FieldValues::Quantity;
    const std::uint32_t normalStresses = Q::Sxx | Q::Syy | Q::Mean | Q::HalfDifference;
    const std::uint32_t everything = Q::Displacements | Q::Stresses;
    struct Case {
        double wt;
        bool initialStresses;
        std::uint32_t undefined;
    };
    const Case cases[] = {
        {1.0, false, 0u},
        {1.0, true, normalStresses},
        {0.0, false, everything},
        {2.0, true, everything},
    };
    for (const Case& c : cases) {
        const Inputs zero{.dh = 0.05, .Gwsh = 0.0, .wt = c.wt, .initialStresses = c.initialStresses};
        const Computed k(zero);
        Inputs soft = zero;
        soft.Gwsh = 50.0;
        soft.initialStresses = false;
        const Computed reference(soft);
        const std::string what = describe(zero);
        EXPECT_EQ(hasWarning(*k.state, WarningKind::UndefinedValue), c.undefined != 0u) << what;
        EXPECT_EQ(k.tellurin().displacementsDefined, (c.undefined & Q::Ux) == 0u) << what;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1.0, -1.0}, {-2.0, -0.3}}) {
            const FieldValues v = k.at(x, y), r = reference.at(x, y);
            EXPECT_EQ(v.undefinedMask, c.undefined) << what;
            for (const double q : {v.ux, v.uy, v.sxx, v.syy, v.sxy, v.mean, v.halfDifference})
                EXPECT_TRUE(std::isfinite(q)) << what;
            // What stays defined (wt = 1: no buoyancy part) does not depend on
            // G/(ws*h).
            if (v.isDefined(Q::Ux)) {
                EXPECT_NEAR(v.ux, r.ux, 1e-15) << what;
            }
            if (v.isDefined(Q::Uy)) {
                EXPECT_NEAR(v.uy, r.uy, 1e-15) << what;
            }
            if (v.isDefined(Q::Sxx)) {
                EXPECT_NEAR(v.sxx, r.sxx, 1e-12) << what;
            }
            if (v.isDefined(Q::Sxy)) {
                EXPECT_NEAR(v.sxy, r.sxy, 1e-12) << what;
            }
        }
    }
}

TEST(TellurinSweep, ExtremeAdmittedInputsGiveNoNaNOrInfinity)
{
    struct Unbounded {
        double Ko, fh, Gwsh, wt;
    };
    const Unbounded unbounded[] = {
        {0.0, 5.0, 50.0, 1.0}, {1e6, 1e6, 1e6, 1e6},   {-1e6, 0.0, 1e-6, 0.0},
        {-1e6, 1e6, 0.0, 1.0}, {1e6, 0.001, 0.0, 0.0}, {0.0, 1e6, 1e6, 0.0},
    };
    const double eta = 1e-9;
    for (const double rh : {0.001, 0.5, 0.999})
        for (const double nu : {0.0, 0.5})
            for (const Unbounded& u : unbounded)
                for (const bool initial : {false, true}) {
                    const Inputs s{.Ko = u.Ko,
                                   .nu = nu,
                                   .rh = rh,
                                   .fh = u.fh,
                                   .eh = rh,
                                   .dh = -rh,
                                   .Gwsh = u.Gwsh,
                                   .wt = u.wt,
                                   .initialStresses = initial};
                    const Computed k(s);
                    const std::string what = describe(s);
                    const SeriesState& st = k.state->series;
                    const bool converged = !hasWarning(*k.state, WarningKind::NotConverged);
                    // G/(ws*h) = 0 leaves the buoyancy part without a value
                    // when it acts, and the initial stresses when included.
                    const bool buoyancyUndefined = u.Gwsh == 0.0 && u.wt != 1.0;
                    const bool initialStressesUndefined = u.Gwsh == 0.0 && initial;
                    EXPECT_EQ(hasWarning(*k.state, WarningKind::UndefinedValue),
                              buoyancyUndefined || initialStressesUndefined)
                        << what;
                    EXPECT_TRUE(std::isfinite(st.tellurin.fixedPointUx) && std::isfinite(st.tellurin.fixedPointUy))
                        << what;
                    // Surface, far field, cavity boundary (top, side, bottom), the
                    // axis, and points inside the cavity and above the surface
                    // (zetaOf moves them onto the nearer boundary).
                    const std::pair<double, double> points[] = {
                        {0.0, 0.0},       {1e6, 0.0},
                        {-1e6, -1e6},     {0.0, -1.0 + rh - eta},
                        {rh + eta, -1.0}, {0.0, -1.0 - rh - eta},
                        {0.0, -1.0},      {0.0, -2.0},
                        {0.3, 5.0},       {-3.0, -0.5},
                    };
                    for (const auto& [x, y] : points) {
                        const FieldValues v = k.at(x, y);
                        for (const double q :
                             {v.ux, v.uy, v.uyUncorrected, v.sxx, v.syy, v.sxy, v.mean, v.halfDifference})
                            EXPECT_TRUE(std::isfinite(q)) << what << " at " << x << ", " << y;
                        if (!converged) continue; // values near the cavity may be undefined then
                        if (buoyancyUndefined) {
                            EXPECT_EQ(v.undefinedMask, FieldValues::Displacements | FieldValues::Stresses)
                                << what << " at " << x << ", " << y;
                            continue;
                        }
                        EXPECT_TRUE(v.isDefined(FieldValues::Ux) && v.isDefined(FieldValues::Uy))
                            << what << " at " << x << ", " << y;
                        EXPECT_TRUE(v.isDefined(FieldValues::Sxy)) << what << " at " << x << ", " << y;
                    }
                }
}

TEST(TellurinSweep, SmallCavityOvalizationConvergesAtTheRoundingFloor)
{
    // At r/h = 0.001 and nu = 0.5 the ovalization coefficients level off at
    // rounding size after four terms, so its count search finds no index; the
    // series has converged and is cut before the floor (1000 terms would
    // overflow near the cavity), without a warning, and every value is
    // defined.
    struct Case {
        double dh;
        bool acts;
    };
    for (const Case c : {Case{0.0005, true}, Case{0.0, false}}) {
        const Computed k({.nu = 0.5, .rh = 0.001, .dh = c.dh, .wt = 0.0});
        EXPECT_EQ(k.state->series.nOval, 4);
        EXPECT_TRUE(k.state->series.warnings.empty()) << c.dh;
        EXPECT_EQ(k.state->series.residuals.at(1).acts, c.acts);
        EXPECT_LT(k.state->series.residuals.at(1).cavity, 1e-5);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {0.0, -2.0}, {0.0, -1.0011}}) {
            const FieldValues v = k.at(x, y);
            for (const double q : {v.ux, v.uy, v.sxx, v.syy, v.sxy, v.mean}) EXPECT_TRUE(std::isfinite(q));
            EXPECT_EQ(v.undefinedMask, 0u) << x << ", " << y;
        }
        EXPECT_TRUE(k.tellurin().displacementsDefined); // the fixed points lie where the sums stay finite
    }
}
