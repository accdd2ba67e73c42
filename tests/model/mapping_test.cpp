// The conformal mapping and the derived constants.

#include "model/Mapping.h"
#include "model/ProgramState.h"
#include "programs/Registry.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace halfplane;

namespace {
using std::numbers::pi;
}

// Starts from the Arvello program's start state, whose constants agree with rh = 0.5: mapScale =
// sqrt(1 - 0.25) = sqrt(3)/2 by the rule the loop below checks, and its reciprocal 2/sqrt(3) ≈
// 1.1547005 is checked only to the seven decimals written.
TEST(DerivedConstants, DefaultsAndExtremeRadii)
{
    ProgramState s(programOf(ProgramId::Arvello).main.start);
    EXPECT_EQ(s.derived.kappa, 3.0);
    EXPECT_NEAR(s.derived.alpha, 2.0 - std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(s.derived.mapScale, std::sqrt(3.0) / 2.0, 1e-15);
    EXPECT_NEAR(s.derived.mapScaleInv, 1.1547005, 1e-7);

    struct Case {
        double rh, alpha, tolerance;
    };
    // The expected alpha values agree with alpha = (1 - sqrt(1 - rh²))/rh, as does the default 2 -
    // sqrt(3) at rh = 0.5. For rh = 0.999, sqrt(0.001999) ≈ 0.04471 gives 0.95529/0.999 ≈ 0.9563.
    // The tolerance shrinks with alpha, so the tiny case is still tested relative to its size.
    for (const Case c : {Case{0.999, 0.9563, 1e-4}, Case{0.001, 0.0005, 1e-6}}) {
        s.params.rh = c.rh;
        s.updateDerived();
        EXPECT_NEAR(s.derived.alpha, c.alpha, c.tolerance) << c.rh;
        EXPECT_NEAR(s.derived.mapScale, std::sqrt(1.0 - c.rh * c.rh), 1e-12) << c.rh;
        // Both extremes keep alpha strictly between 0 and 1, so the ring alpha < rho < 1 never
        // collapses.
        EXPECT_GT(s.derived.alpha, 0.0);
        EXPECT_LT(s.derived.alpha, 1.0);
    }
    // Only nu changes here; rh keeps the 0.001 of the last loop case.
    s.params.nu = 0.5;
    s.updateDerived();
    EXPECT_EQ(s.derived.kappa, 1.0);
}

TEST(Mapping, KnownPointsAtDefaultRadius)
{
    const double alpha = 2.0 - std::sqrt(3.0);
    const double A = std::sqrt(3.0) / 2.0;
    struct Case {
        double rho, theta, x, y;
    };
    // The first two cases are the bottom and top of a cavity of radius 0.5 about (0, -1); the last
    // two lie on the surface y = 0. With omega = -iA(1 + zeta)/(1 - zeta), zeta = -1 gives the
    // origin, and zeta = i gives (1 + i)/(1 - i) = i, so x = A.
    for (const Case c : {Case{alpha, 0.0, 0.0, -1.5}, Case{alpha, pi, 0.0, -0.5}, Case{1.0, pi, 0.0, 0.0},
                         Case{1.0, pi / 2, A, 0.0}}) {
        const PlanePoint p = pointOf(c.rho, c.theta, alpha);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.rho << " " << c.theta;
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.rho << " " << c.theta;
    }
}

TEST(Mapping, ZetaOfClampsAndRegionTest)
{
    // The origin is the image of zeta = -1, hence rho 1 and angle pi. The cavity centre and a
    // point above the surface have no image in the ring: zetaRhoOf returns exactly alpha or
    // exactly 1 for them, and isInElasticRegion rejects both.
    ProgramState s(programOf(ProgramId::Arvello).main.start);
    const double alpha = s.derived.alpha;
    EXPECT_EQ(zetaRhoOf(0.0, -1.0, alpha), alpha); // the cavity centre clamps to the boundary
    EXPECT_FALSE(isInElasticRegion(s, 0.0, -1.0));
    EXPECT_NEAR(zetaRhoOf(0.0, 0.0, alpha), 1.0, 1e-15);
    EXPECT_NEAR(zetaThetaOf(0.0, 0.0, alpha), pi, 1e-15);
    EXPECT_TRUE(isInElasticRegion(s, 0.0, 0.0));
    EXPECT_EQ(zetaRhoOf(0.3, 0.5, alpha), 1.0); // above the surface clamps to rho = 1
    EXPECT_FALSE(isInElasticRegion(s, 0.3, 0.5));
}

TEST(Mapping, RoundTripOverTheRing)
{
    for (double rh : {0.001, 0.5, 0.999}) {
        const double alpha = ringRadiusFor(rh);
        for (double t : {0.0, 0.1, 0.5, 0.999}) {
            // t runs up to 0.999, and the extra factor 0.999 keeps rho below 1, about 0.998 when
            // alpha is near zero. theta takes 17 steps of 0.37, from 0.05 to about 5.97, all
            // inside (0, 2π).
            const double rho = alpha + t * (1.0 - alpha) * 0.999;
            for (double theta = 0.05; theta < 2 * pi; theta += 0.37) {
                const PlanePoint p = pointOf(rho, theta, alpha);
                // Near rho = 1 the image moves far out, since 1 - zeta divides the mapping. The
                // rho tolerance is therefore widened by 1/(1 - rho), giving 5e-7 at rho = 0.998.
                EXPECT_NEAR(zetaRhoOf(p.x, p.y, alpha), rho, 1e-9 * std::max(1.0, 1.0 / (1.0 - rho))) << rh;
                EXPECT_NEAR(zetaThetaOf(p.x, p.y, alpha), theta, 1e-9) << rh << " " << rho;
            }
        }
    }
}

TEST(Mapping, FactorsAreTheDerivativesOfTheMapping)
{
    // W1 + i W2 = 1/omega', V1 + i V2 = omega''/omega'^2; check against a
    // difference quotient of omega along the real direction of zeta.
    const double alpha = 0.3;
    const double A = mapScaleOf(alpha);
    // Evaluates omega through q = (1 + zeta)/(1 - zeta), found by complex division; -i·A·q then
    // has real part A·qi and imaginary part -A·qr.
    auto omega = [&](double re, double im) {
        // -i A (1 + zeta)/(1 - zeta)
        const double nr = 1 + re, ni = im, dr = 1 - re, di = -im;
        const double den = dr * dr + di * di;
        const double qr = (nr * dr + ni * di) / den, qi = (ni * dr - nr * di) / den;
        return std::pair<double, double>{A * qi, -A * qr};
    };
    const double rho = 0.6, theta = 1.1, h = 1e-6;
    const double re = rho * std::cos(theta), im = rho * std::sin(theta);
    const auto [x1, y1] = omega(re + h, im);
    const auto [x0, y0] = omega(re - h, im);
    // omega is analytic, so the central difference along Re zeta is omega' itself. Its error is of
    // order h² plus rounding near 1e-10, far inside the 1e-7 checked.
    const double dr = (x1 - x0) / (2 * h), di = (y1 - y0) / (2 * h); // omega'
    const double n = dr * dr + di * di;
    const MappingFactors m = mappingFactors(rho, theta, alpha);
    // 1/omega' = conj(omega')/|omega'|², hence W1 = dr/n and W2 = -di/n; V1 and V2 are not checked
    // here.
    EXPECT_NEAR(m.W1, dr / n, 1e-7);
    EXPECT_NEAR(m.W2, -di / n, 1e-7);
}

TEST(Mapping, PointsOnTheBoundariesBelongToTheSoil)
{
    // A point typed on the cavity boundary or on the surface is in the soil,
    // even when rounding puts its image a hair outside the ring.
    ProgramState s(programOf(ProgramId::Arvello).main.start);
    for (double rh : {0.001, 0.1, 0.5, 0.75, 0.999}) {
        s.params.rh = rh;
        s.updateDerived();
        const double alpha = s.derived.alpha;
        // The cavity has radius rh about (0, -1), so these are its side and bottom points, typed
        // directly rather than mapped.
        EXPECT_TRUE(isInElasticRegion(s, rh, -1.0)) << rh; // the side of the cavity
        EXPECT_TRUE(isInElasticRegion(s, -rh, -1.0)) << rh;
        EXPECT_TRUE(isInElasticRegion(s, 0.0, -1.0 - rh)) << rh; // its lowest point
        for (double theta = 0.05; theta < 2 * pi; theta += 0.37) {
            const PlanePoint cavity = pointOf(alpha, theta, alpha);
            EXPECT_TRUE(isInElasticRegion(s, cavity.x, cavity.y)) << rh << " " << theta;
            const PlanePoint surface = pointOf(1.0, theta, alpha);
            EXPECT_TRUE(isInElasticRegion(s, surface.x, surface.y)) << rh << " " << theta;
            // A step of one part in 1e9 inside the cavity must still be rejected, so the allowance
            // for rounding at the boundary is smaller than that.
            const PlanePoint inside = pointOf(alpha * (1.0 - 1e-9), theta, alpha);
            EXPECT_FALSE(isInElasticRegion(s, inside.x, inside.y)) << rh << " " << theta;
        }
    }
}

TEST(Mapping, OstrelKeepsAPointTypedOnTheCavitySide)
{
    // Ko = 1 at (0.5, -1): exact syy -2.068898, approximate -2 (the deep
    // tunnel under a hydrostatic initial stress of -1).
    ProgramSession s = test_support::startedSession(ProgramId::Ostrel);
    test_support::commit(s, "Ko", "1");
    test_support::commit(s, "xh", "0.5");
    test_support::commit(s, "yh", "-1");
    // The typed point keeps exactly the coordinates entered. Both results in the fourth row are
    // twelve-character fixed cells with six decimals.
    EXPECT_EQ(s.state().params.xh, 0.5);
    EXPECT_EQ(s.state().params.yh, -1.0);
    const auto out = s.outputGridCells(true);
    EXPECT_EQ(out[4][1], "   -2.068898");
    EXPECT_EQ(out[4][2], "   -2.000000");
}
