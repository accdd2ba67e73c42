#pragma once
// The conformal mapping of the soil onto the ring alpha <= |zeta| <= 1:
//   z = omega(zeta) = -i A (1 + zeta)/(1 - zeta),  A = (1 - alpha^2)/(1 + alpha^2).
// rho = 1 is the ground surface (theta = pi above the cavity centre, theta in
// (0, pi) for x > 0), rho = alpha the cavity boundary (theta = 0 its lowest
// point), zeta = 1 the point at infinity.
// All helpers are pure; those taking alpha form A from it themselves.

#include "model/ComplexNumber.h"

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
