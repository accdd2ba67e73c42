// The closed-form approximation of ground loss and ovalization.

#include "kernels/boundary_deformation/Approximation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace halfplane;

TEST(ArvelloApproximation, QuotedValues)
{
    const ApproximationInputs defaults{0.0, 0.5, 0.01, 0.0};
    struct Case {
        double x, y, ux, uy, sxx, syy, sxy;
    };
    for (const Case k : {Case{0, 0, 0, -0.02, -0.04, 0, 0}, Case{1, -1, -0.0064, -0.0072, 0.00704, -0.01184, 0.00192}}) {
        const FieldValues v = groundLossOvalizationApprox(defaults, k.x, k.y);
        EXPECT_NEAR(v.ux, k.ux, 1e-12);
        EXPECT_NEAR(v.uy, k.uy, 1e-12);
        EXPECT_NEAR(v.sxx, k.sxx, 1e-12);
        EXPECT_NEAR(v.syy, k.syy, 1e-12);
        EXPECT_NEAR(v.sxy, k.sxy, 1e-12);
    }
    // uy(0, 0) = -4 (1 - nu) e r with ground loss alone.
    EXPECT_NEAR(groundLossOvalizationApprox({0.3, 0.4, 0.02, 0.0}, 0, 0).uy, -4 * 0.7 * 0.02 * 0.4, 1e-15);
    // With ovalization the surface keeps a small normal stress.
    EXPECT_NEAR(groundLossOvalizationApprox({0.3, 0.4, 0.01, 0.005}, 0, 0).syy, 0.000853, 5e-7);
}

TEST(ArvelloApproximation, SurfaceFreeWithoutOvalizationAndSymmetries)
{
    const ApproximationInputs in{0.3, 0.4, 0.01, 0.005};
    for (double x : {-3.0, -0.5, 0.0, 0.2, 1.7}) {
        const FieldValues s = groundLossOvalizationApprox({0.3, 0.4, 0.01, 0.0}, x, 0.0);
        EXPECT_NEAR(s.syy, 0.0, 1e-15);
        EXPECT_NEAR(s.sxy, 0.0, 1e-15);
        for (double y : {-0.2, -1.9, -3.0}) {
            const FieldValues v = groundLossOvalizationApprox(in, x, y);
            const FieldValues mirrorUp = groundLossOvalizationApprox(in, x, -y);
            const FieldValues mirrorX = groundLossOvalizationApprox(in, -x, y);
            EXPECT_EQ(v.uy, mirrorUp.uy);
            EXPECT_EQ(v.sxy, mirrorUp.sxy);
            EXPECT_NEAR(v.ux, -mirrorX.ux, 1e-15);
            EXPECT_NEAR(v.sxy, -mirrorX.sxy, 1e-15);
            EXPECT_NEAR(v.uy, mirrorX.uy, 1e-15);
            EXPECT_NEAR(v.sxx, mirrorX.sxx, 1e-15);
        }
    }
}

TEST(ArvelloApproximation, StressesAreInEquilibrium)
{
    // d sxx/dx + d sxy/dy = 0 and d sxy/dx + d syy/dy = 0 by central
    // differences, with nu and d both non-zero (a factor 1 - 2 nu in the first
    // term of sxy would break this by several percent).
    const ApproximationInputs in{0.3, 0.4, 0.01, 0.005};
    const double h = 1e-5;
    for (const auto& [x, y] : {std::pair{0.7, -1.2}, std::pair{-0.4, -0.5}, std::pair{1.5, -2.5}, std::pair{0.3, -0.3}}) {
        auto f = [&, x = x, y = y](double dx, double dy) { return groundLossOvalizationApprox(in, x + dx, y + dy); };
        const double dsxx_dx = (f(h, 0).sxx - f(-h, 0).sxx) / (2 * h);
        const double dsxy_dy = (f(0, h).sxy - f(0, -h).sxy) / (2 * h);
        const double dsxy_dx = (f(h, 0).sxy - f(-h, 0).sxy) / (2 * h);
        const double dsyy_dy = (f(0, h).syy - f(0, -h).syy) / (2 * h);
        const double scale = std::fabs(dsxx_dx) + std::fabs(dsxy_dy) + std::fabs(dsxy_dx) + std::fabs(dsyy_dy);
        EXPECT_NEAR(dsxx_dx + dsxy_dy, 0.0, 1e-6 * scale) << x << " " << y;
        EXPECT_NEAR(dsxy_dx + dsyy_dy, 0.0, 1e-6 * scale) << x << " " << y;
    }
}
