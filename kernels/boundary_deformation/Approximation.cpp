/*
 * Evaluates the closed-form ground-loss plus ovalization field at one point, with lengths divided
 * by h. The function first takes the squared distances to the cavity centre and to its mirror
 * image above the surface. It then builds ux, uy and the three stresses term by term from those
 * two sources, with E carrying the ground loss and D the ovalization. It keeps no state, so each
 * call stands alone.
 */
#include "kernels/boundary_deformation/Approximation.h"

#include <cmath>

namespace halfplane {

FieldValues groundLossOvalizationApprox(const ApproximationInputs& in, double x, double y)
{
    const double X = x;
    const double X2 = X * X;
    const double v = std::fabs(y);
    const double z1 = v - 1.0; // offset from the cavity centre
    const double z2 = v + 1.0; // offset from its mirror image above the surface
    // r1 and r2 are squared distances, not distances. For example, at the surface point (0, 0) we
    // have z1 = -1 and z2 = 1, so r1 = r2 = 1.
    const double r1 = X2 + z1 * z1;
    const double r2 = X2 + z2 * z2;
    const double R = in.rh;
    const double R2 = R * R;
    const double w = 1.0 - 2.0 * in.nu;
    // The ovalization amplitude is divided by 3 - 4 nu. For example, nu = 0.25 gives D = dh R / 2.
    const double E = in.eh * R;
    const double D = in.dh * R / (3.0 - 4.0 * in.nu);
    // Q1 and Q2 are X^4 - 6 X^2 z^2 + z^4, the real part of (X + i z)^4. The r^-4 terms of the
    // stresses use them.
    const double Q1 = X2 * X2 - 6.0 * X2 * z1 * z1 + z1 * z1 * z1 * z1;
    const double Q2 = X2 * X2 - 6.0 * X2 * z2 * z2 + z2 * z2 * z2 * z2;
    const double r1_2 = r1 * r1, r1_3 = r1_2 * r1, r1_4 = r1_2 * r1_2;
    const double r2_2 = r2 * r2, r2_3 = r2_2 * r2, r2_4 = r2_2 * r2_2;
    const double z1s = z1 * z1, z2s = z2 * z2;

    FieldValues f;
    f.ux = X * D * ((X2 - z2s) / r2_2 + w / r2 + R2 * w * (X2 - 3.0 * z2s) / r2_3)
         + X * D * ((X2 - z1s) / r1_2 + w / r1 + R2 * w * (X2 - 3.0 * z1s) / r1_3)
         - E * (X / r1 + X / r2)
         - 2.0 * E * X * (w / r2 - 2.0 * v * z2 / r2_2)
         - 4.0 * D * X * (w * z2 / r2_2 + v * (X2 - 3.0 * z2s) / r2_3);

    const double T1 = 2.0 * E * (2.0 * (1.0 - in.nu) * z2 / r2 - v * (X2 - z2s) / r2_2);
    const double T2 = E * (z1 / r1 + z2 / r2);
    const double T3 = D * (w * z1 / r1 - z1 * (X2 - z1s) / r1_2 + R2 * w * z1 * (z1s - 3.0 * X2) / r1_3);
    const double T4 = D * (w * z2 / r2 - z2 * (X2 - z2s) / r2_2 + R2 * w * z2 * (z2s - 3.0 * X2) / r2_3);
    const double T5 = 2.0 * D * (2.0 * (1.0 - in.nu) * (X2 - z2s) / r2_2 + 2.0 * v * z2 * (3.0 * X2 - z2s) / r2_3);
    f.uy = -(T1 - T2 - T3 - T4 - T5);
    // The approximation has no far-field term to subtract, so the corrected and uncorrected uy
    // agree.
    f.uyUncorrected = f.uy;

    const double Sx = 2.0 * E * ((X2 - z2s) / r2_2 - 2.0 * v * z2 * (3.0 * X2 - z2s) / r2_3)
                    + E * ((X2 - z1s) / r1_2 + (X2 - z2s) / r2_2)
                    - 2.0 * D * X2 * (X2 - 3.0 * z1s) / r1_3
                    - 3.0 * D * R2 * w * Q1 / r1_4
                    - 2.0 * D * X2 * (X2 - 3.0 * z2s) / r2_3;
    f.sxx = 2.0 * (4.0 * D * (z2 * (3.0 * X2 - z2s) / r2_3 + 3.0 * v * Q2 / r2_4) + Sx - 3.0 * D * R2 * w * Q2 / r2_4);

    const double Sy = 2.0 * D * z2s * (z2s - 3.0 * X2) / r2_3
                    + 3.0 * D * R2 * w * Q1 / r1_4
                    + 2.0 * D * z1s * (z1s - 3.0 * X2) / r1_3
                    + 2.0 * E * ((X2 - z2s) / r2_2 + 2.0 * v * z2 * (3.0 * X2 - z2s) / r2_3)
                    - E * ((X2 - z1s) / r1_2 + (X2 - z2s) / r2_2);
    f.syy = 2.0 * (4.0 * D * (z2 * (3.0 * X2 - z2s) / r2_3 - 3.0 * v * Q2 / r2_4) + 3.0 * D * R2 * w * Q2 / r2_4 + Sy);

    const double Sxy = 4.0 * E * v * X * (X2 - 3.0 * z2s) / r2_3
                     + 2.0 * E * X * (z1 / r1_2 + z2 / r2_2)
                     - 4.0 * D * X * z1 * (X2 - z1s) / r1_3
                     - 4.0 * D * X * z2 * (X2 - z2s) / r2_3
                     - 12.0 * D * R2 * w * X * z1 * (X2 - z1s) / r1_4;
    // The first term is 48 D v X z2 (X^2 - z2^2)/r2^4 without a factor
    // w = 1 - 2 nu: with that factor the stresses violate equilibrium whenever
    // nu != 0 and d != 0, without it they are an elastic field (as in the
    // ovalization program's own approximation).
    f.sxy = -2.0 * (48.0 * D * v * X * z2 * (X2 - z2s) / r2_4 + Sxy - 12.0 * D * R2 * w * X * z2 * (X2 - z2s) / r2_4);

    // halfDifference takes syy minus sxx, so it is positive where the vertical normal stress
    // exceeds the horizontal one.
    f.mean = (f.sxx + f.syy) / 2.0;
    f.halfDifference = (f.syy - f.sxx) / 2.0;
    // At the cavity centre or its image, r1 or r2 is zero and the divisions give non-finite values
    // before the result passes through settleUndefined.
    return f.settleUndefined();
}

} // namespace halfplane
