#pragma once
// The conformal mapping of the soil onto the ring alpha <= |zeta| <= 1:
//   z = omega(zeta) = -i A (1 + zeta)/(1 - zeta),  A = (1 - alpha^2)/(1 + alpha^2).
// rho = 1 is the ground surface (theta = pi above the cavity centre, theta in
// (0, pi) for x > 0), rho = alpha the cavity boundary (theta = 0 its lowest
// point), zeta = 1 the point at infinity.
// All helpers are pure; those taking alpha form A from it themselves.

#include "model/ComplexNumber.h"

#include <cmath>

namespace halfplane {

struct ProgramState;

struct PlanePoint {
    double x = 0.0;
    double y = 0.0;
};

struct RingPoint {
    double rho = 0.0;
    double theta = 0.0;
};

inline double mapScaleOf(double alpha) { return (1.0 - alpha * alpha) / (1.0 + alpha * alpha); }

// (x, y) = omega(rho e^(i theta)). Undefined at zeta = 1 (infinity).
PlanePoint pointOf(double rho, double theta, double alpha);
// The same from cos theta and sin theta.
PlanePoint pointOf(double rho, double cosTheta, double sinTheta, double alpha);

// |zeta| of the image of (x, y), clamped into [alpha, 1]: a point inside the
// cavity or above the surface moves onto the nearer boundary circle.
double zetaRhoOf(double x, double y, double alpha);
// arg zeta of the image of (x, y), in [0, 2 pi); never clamped.
double zetaThetaOf(double x, double y, double alpha);
// Both of the above.
inline RingPoint zetaOf(double x, double y, double alpha) { return {zetaRhoOf(x, y, alpha), zetaThetaOf(x, y, alpha)}; }

// zeta = (z - iA)/(z + iA) of z = x + iy, written out (A = mapScaleOf(alpha)):
// re and im of zeta. N = |z - iA|^2 vanishes only at (0, A), above the
// surface, where both come out NaN.
struct ZetaParts {
    double re, im;
};
inline ZetaParts zetaPartsOf(double x, double y, double A)
{
    const double N = x * x + y * y + A * A - 2.0 * A * y;
    return {(x * x + y * y - A * A) / N, 2.0 * A * x / N};
}

// The image of (x, y) on the ring as zetaOf gives it, with the direction of
// zeta in place of its angle: rho as zetaRhoOf (clamped into [alpha, 1]),
// cosTheta = Re zeta/|zeta| and sinTheta = Im zeta/|zeta| of the unclamped
// zeta. These equal cos and sin of zetaThetaOf's angle up to rounding (a few
// units in the last place: the angle itself carries an absolute rounding
// error of some 1e-16, which the sine near theta = 0 or pi and the cosine
// near pi/2 show as a relative one; the quotients have none of it). Clamping
// moves a point along its ray, so the direction is that of the clamped
// point too. Valid at every point of the soil and its boundaries, on the
// surface (|zeta| = 1) and on the cavity boundary (|zeta| = alpha > 0) alike:
// |zeta| vanishes only at (0, -A), inside the cavity, where theta is
// undefined in both forms (0/0 here, atan(0/0) there: NaN).
struct RingDirection {
    double rho, cosTheta, sinTheta;
};
inline RingDirection ringDirectionOf(double x, double y, double alpha)
{
    const ZetaParts z = zetaPartsOf(x, y, mapScaleOf(alpha));
    const double r = std::sqrt(z.re * z.re + z.im * z.im);
    const double rho = r < alpha ? alpha : (r > 1.0 ? 1.0 : r);
    return {rho, z.re / r, z.im / r};
}

// True when alpha <= |zeta(x, y)| <= 1 (both bounds included, each within
// 1e-12 relative for rounding): the point lies in the soil or on its
// boundaries. Uses alpha and mapScale of the state.
bool isInElasticRegion(const ProgramState& state, double x, double y);

// W1 + i W2 = 1/omega'(zeta) and V1 + i V2 = omega''(zeta)/omega'(zeta)^2,
// which turn derivatives with respect to zeta into derivatives with respect to z.
struct MappingFactors {
    double W1, W2, V1, V2;
};
MappingFactors mappingFactors(double rho, double theta, double alpha);
// The same from cos theta and sin theta, for callers that already have them.
MappingFactors mappingFactors(double rho, double cosTheta, double sinTheta, double alpha);

} // namespace halfplane
