#pragma once
// The buoyancy part of Tellurin: a tunnel lighter (or heavier) than the soil
// it replaces pushes the soil up (or down) with the weight difference.
//
// The field is a closed-form particular solution (ParticularSolution.h: the
// removed weight as a point force at the cavity centre, with its mirror image
// above the surface, which leaves the surface free of tractions) plus a
// Laurent series that is free of tractions on the surface as well and whose
// displacement on the cavity |zeta| = alpha cancels that of the particular
// field up to a constant: the cavity boundary keeps its shape and only
// translates. The displacement of the particular field on the cavity,
// expanded in powers of sigma = zeta/alpha, is the load data U, V; the data
// X, Y of the recurrence are formed from them.

#include "kernels/common/TermCount.h"
#include "model/PerProgramState.h"
#include "model/SeriesCoefficients.h"

namespace halfplane {

// The load data for truncation N (1 <= N <= 1000). U_k and V_k are the
// coefficients of sigma^k and sigma^-k of i (kappa phi0 - z conj(phi0') -
// conj(psi0)) on the cavity, phi0 and psi0 the particular potentials (the
// displacement for unit amplitude, times i); its constant term is left out,
// which leaves the cavity free to translate. X_k and Y_k are the coefficients
// of sigma^k and sigma^-k of (1 - zeta) times that series. With s = alpha^2
// and the constants of the expansion (pi8 = 8 pi (1 - nu)):
//   c1 = (3 - 4 nu)^2/pi8, c2 = 1/pi8, c3 = -(1 - s)^2/(pi8 s),
//   g1 = (3 - 4 nu)(1 - s^2)/(pi8 s), g2 = (1 - s^2)/(pi8 s), g3 = (1 - s)/(2 pi (1 + s));
//   U_k = (c1/k + g2 - g3 + k c3) alpha^k + (g1 - c1/k) alpha^3k,
//   V_k = (c2/k) alpha^k - (c2/k + g3 + k c3) alpha^3k       (k = 1..N, U_0 = V_0 = 0),
//   X_0 = -alpha V_1, X_k = U_k - alpha U_(k-1)              (k = 1..1000),
//   Y_k = V_k - alpha V_(k+1)                                 (k = 1..999; Y_0 = Y_1000 = 0).
// Every entry is cleared first. The lateral stress coefficient Ko does not
// enter: the particular field carries only the removed weight.
void computeBuoyancyLoad(double alpha, double nu, int N, BuoyancyLoad& load);

// The buoyancy coefficients with truncation N (2 <= N <= 1000). Clears a, b,
// c, d up to N, then
//  - pass 1 runs the recurrence with a_0 = 0; b_N then measures how far the
//    free constant is off. Adding a constant to a_0 adds it to every a_k and
//    b_k, so pass 2 starts from a_0 = -b_N of pass 1;
//  - the rounding left in b_N of pass 2 is taken from every a_k and b_k
//    (k = 0..N) and added to c_0;
//  - the count is the first J in 1..N-1 at which both |a_J| and |c_J| have
//    fallen below 1e-24 (N when there is none, never above 1000);
//  - b_count is taken from a_k, b_k, c_k and d_k for k = 1..count, so the
//    cut series ends with a vanishing b.
// The search result tells whether an index qualified.
TermCountResult solveBuoyancySeries(const BuoyancyLoad& load, double alpha, double kappa, int N,
                                    SeriesCoefficients& series);


} // namespace halfplane
