// Series coefficients, term counts and the far-field correction of Arvello.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "tests/support/ComputedArvello.h"
#include "kernels/boundary_deformation/Coefficients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace halfplane;

namespace {

using Computed = test_support::ComputedArvello;
using test_support::computeArvello;

} // namespace

TEST(ArvelloCoefficients, TermCounts)
{
    struct Case {
        double nu, rh;
        int nLoss, nOval;
    };
    for (const Case k : {Case{0.0, 0.5, 16, 18}, Case{0.5, 0.5, 16, 17}, Case{0.0, 0.999, 410, 469},
                         Case{0.0, 0.001, 4, 4}}) {
        const Computed c = computeArvello(k.nu, k.rh);
        EXPECT_EQ(c.state->series.nLoss, k.nLoss) << k.nu << " " << k.rh;
        EXPECT_EQ(c.state->series.nOval, k.nOval) << k.nu << " " << k.rh;
        EXPECT_EQ(c.state->series.nShown, std::max(k.nLoss, k.nOval));
        EXPECT_TRUE(c.state->series.warnings.empty());
    }
}

TEST(ArvelloCoefficients, QuotedCoefficientsAtDefaults)
{
    const Computed c = computeArvello(0.0, 0.5);
    const SeriesCoefficients& L = c.state->series.lossSeries;
    const SeriesCoefficients& O = c.state->series.ovalSeries;
    EXPECT_NEAR(L.a[0], -0.02048591, 5e-9);
    EXPECT_NEAR(L.a[1], 0.2127673, 5e-8);
    EXPECT_NEAR(L.b[1], -0.003739085, 5e-10);
    EXPECT_NEAR(L.c[0], -0.125, 5e-9);
    EXPECT_NEAR(L.d[1], 0.2128285, 5e-8);
    EXPECT_NEAR(O.a[0], -0.02600681, 5e-9);
    EXPECT_NEAR(O.a[1], 0.05291784, 5e-9);
    EXPECT_NEAR(O.b[1], 0.03737339, 5e-9);
    EXPECT_NEAR(O.c[0], -0.07115242, 5e-9);
    EXPECT_EQ(L.b[0], 0.0);
    EXPECT_EQ(L.d[0], 0.0);
    EXPECT_NEAR(computeArvello(0.5, 0.5).state->series.lossSeries.c[0], -0.1428571, 5e-8);
}

TEST(ArvelloCoefficients, ShootingMakesTheLastNegativeCoefficientVanish)
{
    // b_N is affine in the start value a_0; the final run sits at its root.
    for (auto part : {BoundaryDeformation::GroundLoss, BoundaryDeformation::Ovalization}) {
        SeriesCoefficients s;
        const double alpha = ringRadiusFor(0.5);
        const double b0 = trialRun(part, alpha, 3.0, 40, 0.0, s);
        const double b1 = trialRun(part, alpha, 3.0, 40, 1.0, s);
        const double bHalf = trialRun(part, alpha, 3.0, 40, 0.5, s);
        EXPECT_NEAR(bHalf, (b0 + b1) / 2.0, 1e-9 * std::fabs(b1 - b0));
        solveBoundarySeries(part, alpha, 3.0, 40, s);
        EXPECT_LT(std::fabs(s.b[40]), 1e-6 * std::fabs(b1 - b0));
    }
}

TEST(ArvelloCoefficients, IndependentOfAmplitudesAndFarFieldScalesWithGroundLoss)
{
    const Computed base = computeArvello(0.0, 0.5, 0.01, 0.0);
    EXPECT_NEAR(base.state->series.uyInfinity, 0.0084755, 5e-8);
    const Computed other = computeArvello(0.0, 0.5, 0.04, 0.3);
    EXPECT_EQ(other.state->series.lossSeries.a, base.state->series.lossSeries.a);
    EXPECT_EQ(other.state->series.ovalSeries.d, base.state->series.ovalSeries.d);
    EXPECT_NEAR(other.state->series.uyInfinity, 4.0 * base.state->series.uyInfinity, 1e-15);
    EXPECT_EQ(computeArvello(0.0, 0.5, 0.0, 0.1).state->series.uyInfinity, 0.0);
}

TEST(ArvelloCoefficients, EntriesBeyondTheRunKeepOlderValues)
{
    // After an input the ovalization part runs with N = 1000; a recalculation
    // without input runs with N = the count found (18) and must not touch
    // anything above: c_18 and d_18 are read from the earlier run.
    Computed c = computeArvello(0.0, 0.5);
    ProgramState& s = *c.state;
    const SeriesCoefficients before = s.series.ovalSeries;
    ASSERT_EQ(s.series.nOval, 18);
    s.series.ovalSeries.c[500] = 7.0; // a marker far above any index a run of 18 reaches
    c.solver->computeCoefficients();
    EXPECT_EQ(s.series.nOval, 18);
    EXPECT_EQ(s.series.ovalSeries.c[500], 7.0);
    EXPECT_EQ(s.series.ovalSeries.c[18], before.c[18]);
    EXPECT_EQ(s.series.ovalSeries.d[18], before.d[18]);
    EXPECT_EQ(s.series.ovalSeries.b[19], before.b[19]);
    for (int k = 0; k < 18; ++k) EXPECT_NEAR(s.series.ovalSeries.c[k], before.c[k], 1e-12) << k;
}

TEST(ArvelloCoefficients, SeriesAtTheRoundingFloorHaveConverged)
{
    // At r/h = 0.001 with nu = 0.5 the ovalization coefficients stop decaying
    // at a rounding floor near 1e-19 after four terms; m_J, which weighs them
    // with alpha^-J, jumps past 0.01 in one step, so no count qualifies. The
    // series has converged: it is cut before the floor (1000 terms would
    // overflow near the cavity), without a warning.
    Computed c = computeArvello(0.5, 0.001, 0.0005, 0.0);
    EXPECT_EQ(c.state->series.nOval, 4);
    EXPECT_TRUE(c.state->series.warnings.empty()); // d/h = 0: the part does not act

    c.state->params.dh = 0.0005;
    c.state->resetTermCounts();
    c.solver->computeCoefficients();
    EXPECT_EQ(c.state->series.nOval, 4);
    EXPECT_TRUE(c.state->series.warnings.empty());
    EXPECT_LT(c.state->series.residuals.at(1).cavity, 1e-5);
    // Near the cavity the cut series agrees with the closed form, which is
    // close to exact for so small a cavity (within about 1 %).
    for (const auto& [x, y] : {std::pair{0.0015, -1.0}, std::pair{0.0, -1.003}, std::pair{0.5, -0.5}}) {
        const RingPoint z = c.solver->zetaOf(x, y);
        const FieldValues exact = c.solver->exactAt(z.rho, z.theta);
        const FieldValues approx = c.solver->approxAt(x, y);
        EXPECT_EQ(exact.undefinedMask, 0u);
        EXPECT_NEAR(exact.syy, approx.syy, 0.02 * std::fabs(approx.syy) + 1e-6) << x << " " << y;
        EXPECT_NEAR(exact.mean, approx.mean, 0.02 * std::fabs(approx.mean) + 1e-6) << x << " " << y;
        EXPECT_NEAR(exact.sxx, approx.sxx, 0.02 * std::fabs(approx.sxx) + 1e-6) << x << " " << y;
    }
}
