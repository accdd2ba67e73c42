/*
 * Evaluates the closed-form approximation at one point. The point is first taken relative to the
 * cavity centre. polarStresses forms the polar stresses from that centred point. excavationApprox
 * rotates them to the x and y axes and adds the closed-form displacements. Both public functions
 * go through centred and polarStresses, so their results rest on the same centre and radius ratio.
 */
#include "kernels/ostrel/Approximation.h"

#include <cmath>

namespace halfplane {

namespace {

// The point relative to the cavity centre: X = x, E = -(y + 1) the depth
// below the centre, r^2 = X^2 + E^2, o = (r/h)/r.
struct CentredPoint {
    // o is the cavity radius over the distance from the centre, both in units of h: 1 on the
    // cavity boundary and below 1 outside it. With rh = 0.5 at (0, -2), X = 0, E = 1, r = 1 and o
    // = 0.5.
    double X, E, r2, r, o;
};

CentredPoint centred(double rh, double x, double y)
{
    CentredPoint c;
    c.X = x;
    // E is positive below the centre: y = -2 gives E = 1.
    c.E = -(y + 1.0);
    c.r2 = c.X * c.X + c.E * c.E;
    c.r = std::sqrt(c.r2);
    c.o = rh / c.r;
    return c;
}

PolarStresses polarStresses(const ExcavationApproxInputs& in, const CentredPoint& c)
{
    const double K = in.Ko, nu = in.nu;
    const double X = c.X, E = c.E, r2 = c.r2;
    const double o2 = c.o * c.o, o4 = o2 * o2, o6 = o4 * o2;
    const double nn = nu / (1.0 - nu);
    const double w = 1.0 - 2.0 * nu;
    const double E2 = E * E, X2 = X * X;
    PolarStresses p;
    // Every term of srr, like every term of srt below, carries 1 - o^2, so both vanish on the
    // cavity boundary o = 1: the cavity wall carries no traction.
    p.srr = -(1.0 + K) * (1.0 - o2) / 2.0 - (1.0 - o2) * (E / 4.0) * (K * (o2 + 1.0) + 3.0 - o2 * nn)
            - (1.0 - o2) * (1.0 - K) * (1.0 - 3.0 * o2) * (E2 - X2) / (2.0 * r2)
            - (1.0 - o2) * (1.0 - K) * (E / 4.0) * (o2 + 1.0 - 4.0 * o4) * (E2 - 3.0 * X2) / r2;
    p.stt = (1.0 - K) * (E / 4.0) * (1.0 - o4 + 4.0 * o6) * (E2 - 3.0 * X2) / r2
            + (1.0 - K) * (3.0 * o4 + 1.0) * (E2 - X2) / (2.0 * r2) - (1.0 + K) * (o2 + 1.0) / 2.0
            - (E / 4.0) * (3.0 * K + 1.0 + o2 * w / (1.0 - nu) - o4 * (nn - K));
    p.srt = (1.0 - o2) * (1.0 - K) * (X / 4.0) * (o2 + 1.0 - 4.0 * o4) * (3.0 * E2 - X2) / r2
            + (1.0 - o2) * (1.0 - K) * (3.0 * o2 + 1.0) * E * X / r2
            + (1.0 - o2) * (X / 4.0) * (o2 * nn + 1.0 - K * (o2 + 1.0));
    return p;
}

} // namespace

PolarStresses excavationApproxPolarStresses(const ExcavationApproxInputs& in, double x, double y)
{
    return polarStresses(in, centred(in.rh, x, y));
}

FieldValues excavationApprox(const ExcavationApproxInputs& in, double x, double y)
{
    const CentredPoint c = centred(in.rh, x, y);
    const PolarStresses p = polarStresses(in, c);
    const double K = in.Ko, nu = in.nu, rh = in.rh;
    const double X = c.X, E = c.E, r = c.r, r2 = c.r2;
    const double r3 = r2 * r;
    const double o = c.o, o2 = o * o, o3 = o2 * o;
    const double E2 = E * E, X2 = X * X;
    const double nn = nu / (1.0 - nu);
    // uy's logarithmic term is zero at r equal to fixedDepth; a fixedDepth of zero or below makes
    // L non-finite.
    const double L = std::log(r / in.fixedDepth);

    FieldValues v;
    // The polar components turned to the x and y axes.
    v.sxx = (X2 * p.srr + E2 * p.stt + 2.0 * E * X * p.srt) / r2;
    v.syy = (E2 * p.srr + X2 * p.stt - 2.0 * E * X * p.srt) / r2;
    v.sxy = (E * X * p.stt - E * X * p.srr + (X2 - E2) * p.srt) / r2;
    // mean and halfDifference come from the rotated stresses, in the same form as
    // fieldOfPotentials gives them.
    v.mean = (v.sxx + v.syy) / 2.0;
    v.halfDifference = (v.syy - v.sxx) / 2.0;

    v.ux = (1.0 - K) * o3 * E * X * (-2.0 * (E2 - 3.0 * X2) + (1.0 - 4.0 * nu) * (E2 - X2) + 4.0 * o2 * (E2 - X2))
               / (8.0 * r3)
           + (1.0 - K) * o2 * X * (4.0 * (X2 - nu * r2) + o2 * (3.0 * E2 - X2)) / (4.0 * r2)
           - (1.0 + K) * o2 * X / 4.0 + o3 * E * X * (nn - K) / (8.0 * r) - o2 * X * E / (8.0 * (1.0 - nu) * r2);
    // Only this first term holds the logarithm; it scales with rh^2 rather than with powers of o.
    v.uy = -rh * rh * (L * (3.0 - 4.0 * nu) + X2 / r2) / (8.0 * (1.0 - nu))
           - o3 * (E2 - X2) * (nn - K) / (16.0 * r) + (1.0 + K) * o2 * E / 4.0
           - (1.0 - K) * o2 * E * (4.0 * (nu * r2 - E2) + o2 * (E2 - 3.0 * X2)) / (4.0 * r2)
           - (1.0 - K) * o3
                 * (4.0 * E2 * (3.0 * X2 - E2) + (1.0 - 4.0 * nu) * (X2 * X2 - E2 * E2)
                    + 2.0 * o2 * (E2 * E2 + X2 * X2 - 6.0 * X2 * E2))
                 / (16.0 * r3);
    v.uyUncorrected = v.uy;
    return v;
}

} // namespace halfplane
