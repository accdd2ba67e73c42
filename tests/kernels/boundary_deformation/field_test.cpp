// The exact field of Arvello: quoted values, boundary conditions, and the
// one-pass evaluation against the term-by-term formulas.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "tests/support/ComputedArvello.h"
#include "tests/reference/LiteralFieldFormulas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using namespace halfplane;

namespace {

using std::numbers::pi;

using Computed = test_support::ComputedArvello;
using test_support::computeArvello;

} // namespace

TEST(ArvelloField, QuotedValuesAtDefaults)
{
    // The arguments are nu, r/h, eh and dh, as in the Case fields below. The tolerance of 5e-7 is
    // half a unit in the sixth decimal, the precision to which the expected values are quoted.
    const Computed c = computeArvello(0.0, 0.5, 0.01, 0.0);
    struct Case {
        double x, y, ux, uy, sxx, syy, sxy;
    };
    // The point (0, 0) lies on the surface, on the axis above the cavity. There ux, syy and sxy
    // are expected to be exactly zero, while uy and sxx are not.
    for (const Case k : {Case{0, 0, 0, -0.016858, -0.032851, 0, 0},
                         Case{1, -1, -0.005976, -0.006511, 0.006821, -0.010602, 0.001908}}) {
        const FieldValues v = c.at(k.x, k.y);
        EXPECT_NEAR(v.ux, k.ux, 5e-7);
        EXPECT_NEAR(v.uy, k.uy, 5e-7);
        EXPECT_NEAR(v.sxx, k.sxx, 5e-7);
        EXPECT_NEAR(v.syy, k.syy, 5e-7);
        EXPECT_NEAR(v.sxy, k.sxy, 5e-7);
    }
    // Ring coordinate rho = 1 lies on the ground surface. The second check quotes only the part of
    // uy that is added to uyUncorrected.
    const FieldValues top = c.solver->exactAt(1.0, pi);
    EXPECT_NEAR(top.mean, -0.016425, 5e-7);
    EXPECT_NEAR(top.uy - top.uyUncorrected, -0.008475, 5e-7);
}

TEST(ArvelloField, ZeroAmplitudesGiveZeroField)
{
    // With both amplitudes zero, every quantity, and also uyInfinity, must be exactly zero, not
    // just near it. So each contribution has to scale with eh or dh.
    const Computed c = computeArvello(0.3, 0.4, 0.0, 0.0);
    const FieldValues v = c.at(0.7, -1.2);
    for (double q : {v.ux, v.uy, v.sxx, v.syy, v.sxy, v.mean, v.halfDifference}) EXPECT_EQ(q, 0.0);
    EXPECT_EQ(c.state->series.uyInfinity, 0.0);
}

TEST(ArvelloField, BoundaryConditionsHold)
{
    for (double nu : {0.0, 0.3, 0.5}) {
        for (double rh : {0.2, 0.5, 0.9}) {
            const double eh = 0.01, dh = 0.004;
            // Loss alone and ovalization alone are solved separately, so each boundary condition
            // is checked on its own part. The alpha taken from loss also serves oval, since both
            // share nu and r/h.
            const Computed loss = computeArvello(nu, rh, eh, 0.0);
            const Computed oval = computeArvello(nu, rh, 0.0, dh);
            const double alpha = loss.state->derived.alpha;
            for (double theta = 0.1; theta < 2 * pi; theta += 0.4) {
                // The cavity boundary: radial displacement about the centre (0, -1).
                const PlanePoint p = pointOf(alpha, theta, alpha);
                // The cavity has radius rh about (0, -1). Dividing the offset from the centre by
                // rh gives a unit vector.
                const double nx = p.x / rh, ny = (p.y + 1.0) / rh; // outward normal
                const FieldValues l = loss.solver->exactAt(alpha, theta);
                // Radial and tangential components are projections onto the normal and its
                // perpendicular. Loss must move every boundary point inwards by eh, with no
                // tangential slip, to 1e-5 of eh.
                EXPECT_NEAR(l.ux * nx + l.uyUncorrected * ny, -eh, 1e-5 * eh) << nu << " " << rh << " " << theta;
                EXPECT_NEAR(-l.ux * ny + l.uyUncorrected * nx, 0.0, 1e-5 * eh);
                // The ground surface is free of traction.
                const FieldValues s = loss.solver->exactAt(1.0, theta);
                const FieldValues so = oval.solver->exactAt(1.0, theta);
                EXPECT_NEAR(s.syy, 0.0, 1e-9);
                EXPECT_NEAR(s.sxy, 0.0, 1e-9);
                EXPECT_NEAR(so.syy, 0.0, 1e-9);
                EXPECT_NEAR(so.sxy, 0.0, 1e-9);
                // Mean stress is half the sum of the normal stresses, and this holds to rounding.
                EXPECT_NEAR(s.sxx + s.syy, 2.0 * s.mean, 1e-15 * std::fabs(s.mean));
            }
            // Ovalization: the highest and lowest points move inwards by d,
            // the ends of the horizontal diameter outwards.
            const FieldValues bottom = oval.solver->exactAt(alpha, 0.0);
            const FieldValues top = oval.solver->exactAt(alpha, pi);
            EXPECT_NEAR(bottom.uy, dh, 1e-5 * dh); // lowest point moves up: inwards
            EXPECT_NEAR(top.uy, -dh, 1e-5 * dh);
            // The right end (rh, -1) of the horizontal diameter, through its image.
            const RingPoint r = oval.solver->zetaOf(rh, -1.0);
            EXPECT_NEAR(r.rho, alpha, 1e-12);
            EXPECT_NEAR(oval.solver->exactAt(alpha, r.theta).ux, dh, 1e-5 * dh);
        }
    }
}

TEST(ArvelloField, OnePassEqualsPerOperationFormulas)
{
    // Within 1e-10 of the largest value of the same kind at the point.
    struct Case {
        double nu, rh, eh, dh;
    };
    // The cases include r/h near 0 and near 1, negative amplitudes, and nu = 0.5.
    for (const Case k : {Case{0.0, 0.5, 0.01, 0.0}, Case{0.3, 0.4, 0.01, 0.005}, Case{0.5, 0.999, -0.2, 0.3},
                         Case{0.2, 0.001, 0.001, -0.0005}, Case{0.1, 0.9, 0.05, 0.02}}) {
        const Computed c = computeArvello(k.nu, k.rh, k.eh, k.dh);
        const ProgramState& s = *c.state;
        // Each part pairs a series, its term count and its amplitude. Only the loss part carries
        // uyInfinity, so the reference is the sum of both parts' term-by-term values.
        const literal::Part parts[] = {{&s.series.lossSeries, s.series.nLoss, k.eh, s.series.uyInfinity},
                                       {&s.series.ovalSeries, s.series.nOval, k.dh, 0.0}};
        const double alpha = s.derived.alpha;
        for (double t : {0.0, 0.3, 0.7, 1.0}) {
            // t = 0 gives the cavity boundary, and t = 1 gives the surface.
            const double rho = alpha + t * (1.0 - alpha);
            for (double theta = 0.2; theta < 2 * pi; theta += 0.55) {
                double ref[8] = {};
                for (const auto& p : parts) {
                    ref[0] += literal::exactUx(s, p, rho, theta);
                    ref[1] += literal::exactUy(s, p, rho, theta);
                    ref[2] += literal::exactUyUncorrected(s, p, rho, theta);
                    ref[3] += literal::exactSxx(s, p, rho, theta);
                    ref[4] += literal::exactSyy(s, p, rho, theta);
                    ref[5] += literal::exactSxy(s, p, rho, theta);
                    ref[6] += literal::exactMeanStress(s, p, rho, theta);
                    ref[7] += literal::exactHalfDifference(s, p, rho, theta);
                }
                const FieldValues v = c.solver->exactAt(rho, theta);
                const double got[8] = {v.ux, v.uy, v.uyUncorrected, v.sxx, v.syy, v.sxy, v.mean, v.halfDifference};
                // Displacements (indices 0 to 2) and stresses (indices 3 to 7) get separate
                // scales. A small stress is therefore judged against the largest stress at that
                // point, not against a displacement.
                const double dispScale = std::max({std::fabs(ref[0]), std::fabs(ref[1]), std::fabs(ref[2])});
                double stressScale = 0.0;
                for (int i = 3; i < 8; ++i) stressScale = std::max(stressScale, std::fabs(ref[i]));
                for (int i = 0; i < 8; ++i) {
                    const double scale = i < 3 ? dispScale : stressScale;
                    // The 1e-300 keeps the allowed error above zero when every reference value of
                    // that kind is zero.
                    EXPECT_NEAR(got[i], ref[i], 1e-10 * scale + 1e-300)
                        << "quantity " << i << " rh " << k.rh << " rho " << rho << " theta " << theta;
                }
            }
        }
    }
}
