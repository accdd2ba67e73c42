// The particular solution of the removed cavity weight, shared by Ostrel and
// Tellurin: the polar angle and the consistency of its potentials.

#include "kernels/common/ParticularSolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace halfplane;

namespace {
using std::numbers::pi;
}

TEST(PolarAngle, QuadrantsAxesAndOrigin)
{
    struct Case {
        double a, b, angle;
    };
    const Case cases[] = {
        {1.0, 0.0, 0.0},
        {0.0, 2.0, pi / 2},
        {-3.0, 0.0, pi},
        {0.0, -1.0, 3 * pi / 2},
        {1.0, 1.0, pi / 4},
        {-1.0, 1.0, 3 * pi / 4},
        {-1.0, -1.0, 5 * pi / 4},
        {1.0, -1.0, 7 * pi / 4},
        {2.0, -2.0 * std::sqrt(3.0), 2 * pi - pi / 3},
        // Close to the vertical axis: pi/2 - |a|/|b| instead of arctan of a
        // huge quotient, on either side of either half-axis.
        {1e-8, 1.0, pi / 2 - 1e-8},
        {-1e-8, 1.0, pi / 2 + 1e-8},
        {1e-8, -1.0, 3 * pi / 2 + 1e-8},
        {-1e-8, -1.0, 3 * pi / 2 - 1e-8},
        // The origin has no angle; 0 is taken.
        {0.0, 0.0, 0.0},
        {-0.0, -0.0, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(polarAngle(c.a, c.b), c.angle, 1e-15) << c.a << " " << c.b;
}

// F, G and H are the z-derivatives of phi, psi and F: each potential is
// analytic, so its derivative is d/dx and also -i d/dy (Cauchy-Riemann).
// Central differences check every term of the ten formulas against the
// others, for several points and Poisson's ratios. (The angle C, and with it
// phi and psi, jumps by a constant across the axis below the cavity centre,
// the cut of the logarithm of the point force; kappa phi - conj(psi) does not,
// so the points avoid only that cut.)
TEST(ParticularPotentials, DerivativesAreConsistent)
{
    const double h = 1e-5;
    const PlanePoint points[] = {{0.7, -0.4}, {-1.3, -2.5}, {0.2, -0.05}, {0.0, -0.5}, {4.0, -0.01}, {-0.3, -1.6}};
    for (const double nu : {0.0, 0.3, 0.5}) {
        for (const PlanePoint z : points) {
            const PartPotentials p = particularPotentials(z, nu);
            const PartPotentials px = particularPotentials({z.x + h, z.y}, nu);
            const PartPotentials mx = particularPotentials({z.x - h, z.y}, nu);
            const PartPotentials py = particularPotentials({z.x, z.y + h}, nu);
            const PartPotentials my = particularPotentials({z.x, z.y - h}, nu);
            auto check = [&](const char* what, ComplexNumber derivative, ComplexNumber fxp, ComplexNumber fxm,
                             ComplexNumber fyp, ComplexNumber fym) {
                const ComplexNumber dx{(fxp.re - fxm.re) / (2 * h), (fxp.im - fxm.im) / (2 * h)};
                const ComplexNumber dy{(fyp.re - fym.re) / (2 * h), (fyp.im - fym.im) / (2 * h)};
                const double tol = 1e-7 * (1.0 + std::hypot(derivative.re, derivative.im));
                EXPECT_NEAR(derivative.re, dx.re, tol) << what << " at " << z.x << "," << z.y << " nu " << nu;
                EXPECT_NEAR(derivative.im, dx.im, tol) << what << " at " << z.x << "," << z.y << " nu " << nu;
                EXPECT_NEAR(derivative.re, dy.im, tol) << what << " at " << z.x << "," << z.y << " nu " << nu;
                EXPECT_NEAR(derivative.im, -dy.re, tol) << what << " at " << z.x << "," << z.y << " nu " << nu;
            };
            check("F", p.F, px.phi, mx.phi, py.phi, my.phi);
            check("G", p.G, px.psi, mx.psi, py.psi, my.psi);
            check("H", p.H, px.F, mx.F, py.F, my.F);
        }
    }
}

// At the origin the angle A0 of the point itself does not exist; it enters
// only multiplied by the distance from the origin, so the potentials there
// must be finite and equal to their limit along the surface from either side.
TEST(ParticularPotentials, OriginGivesTheSurfaceLimit)
{
    const PartPotentials o = particularPotentials({0.0, 0.0}, 0.2);
    for (const double x : {1e-9, -1e-9}) {
        const PartPotentials n = particularPotentials({x, 0.0}, 0.2);
        const std::pair<ComplexNumber, ComplexNumber> pairs[] = {
            {o.phi, n.phi}, {o.psi, n.psi}, {o.F, n.F}, {o.G, n.G}, {o.H, n.H}};
        for (const auto& [at, near] : pairs) {
            ASSERT_TRUE(std::isfinite(at.re) && std::isfinite(at.im));
            EXPECT_NEAR(at.re, near.re, 1e-7);
            EXPECT_NEAR(at.im, near.im, 1e-7);
        }
    }
}
