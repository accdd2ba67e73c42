#pragma once
// The closed-form particular solution of a heavy half-plane from which the
// weight of a circular cavity has been removed (a vertical point force at the
// cavity centre (0, -1), made free of tractions at the surface y = 0 with its
// mirror image at (0, 1)). Ostrel adds it to its excavation series, Tellurin to
// its buoyancy series. The field leaves the ground surface free of tractions;
// both series restore only the condition on the cavity that it violates
// (Ostrel: no tractions there; Tellurin: the boundary moves without changing
// its shape).
//
// The terms come in the "s + i c" form of the series sums (SeriesSums.h), so
// that each one is added to the series quantity of the same name:
//   phi0 = Ps0 + i Pc0,  psi0 = Qs0 + i Qc0,
//   F0 = Fs0 + i Fc0 = dphi0/dz,  G0 = Gs0 + i Gc0 = dpsi0/dz,
//   H0 = Hs0 + i Hc0 = d2phi0/dz2.
// The amplitude (Ostrel's S = pi (r/h)^2 / 2, Tellurin's buoyancy factor) is
// applied by the caller together with that of the series.

#include "kernels/common/SeriesSums.h"
#include "model/Mapping.h"

namespace halfplane {

// The polar angle of the point (a, b), in [0, 2 pi). Close to the vertical
// axis (|a| < 1e-6 |b|) the angle is formed as pi/2 - |a|/|b|, the first term
// of arctan's expansion about infinity, instead of arctan of a huge quotient.
// The angle of the origin does not exist; 0 is returned there, which is what
// every caller needs: at (0, 0) the angle only enters multiplied by the
// distance from the origin, which is then 0.
double polarAngle(double a, double b);

// The particular potentials at the physical point z for Poisson's ratio nu.
// Undefined (non-finite) only at the cavity centre (0, -1) and its mirror
// (0, 1), which are no points of the soil; the callers settle such values.
PartPotentials particularPotentials(PlanePoint z, double nu);

// The same with the cosines and sines of the angles read off the point (the
// direction from the mirror point, from the cavity centre and from the
// origin) and their multiples formed by complex multiplication, instead of a
// sine and cosine per multiple; equal to particularPotentials within
// rounding. Without `withPotentials` phi and psi are left 0 (they alone need
// the angles and logarithms themselves): what the stresses need costs three
// square roots and a few divisions. The batch path's form.
PartPotentials particularPotentialsByMultiples(PlanePoint z, double nu, bool withPotentials);

// The sum of two sets of potentials (series sums plus particular terms).
inline PartPotentials operator+(const PartPotentials& p, const PartPotentials& q)
{
    return {p.phi + q.phi, p.psi + q.psi, p.F + q.F, p.G + q.G, p.H + q.H};
}

} // namespace halfplane
