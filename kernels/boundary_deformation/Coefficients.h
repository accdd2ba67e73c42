#pragma once
// Series coefficients of the two boundary deformations of a circular cavity in
// a half-plane, for unit amplitude:
//   ground loss  - a uniform radial displacement of the cavity boundary,
//                  towards the centre for a positive amplitude,
//   ovalization  - an elliptical deformation: the radial displacement
//                  cos 2 beta, beta the polar angle about the centre from the
//                  horizontal (the highest and lowest points move in).
// The ground surface stays free of tractions in both.
// Both parts are shared with Merrow, Ovalization and Tellurin.

#include "kernels/common/TermCount.h"
#include "model/SeriesCoefficients.h"

namespace halfplane {

enum class BoundaryDeformation { GroundLoss, Ovalization };

// Solves the recurrence of the boundary conditions with truncation N
// (1 <= N <= 1000) and fixes the free start value a_0 by shooting so that
// b_N vanishes, which keeps only the solution whose coefficients die away.
// Writes a_k, b_k for k <= N and c_k, d_k for k <= N - 1; entries above keep
// their old values.
void solveBoundarySeries(BoundaryDeformation part, double alpha, double kappa, int N, SeriesCoefficients& series);

// c_N and d_N of a series solved with truncation N, which the run leaves
// unformed because they need a_(N+1) and b_(N+1): formed with those taken as
// zero, as the truncation implies. Without this the sums, which run to the
// count, would read c_N and d_N left by an earlier run, possibly of other
// parameters, whenever the count equals the truncation.
void formPsiAtTruncation(SeriesCoefficients& series, int N);

// One trial run with a_0 = t: fills a_0..a_N and b_0..b_N and returns b_N.
// Exposed for tests of the shooting.
double trialRun(BoundaryDeformation part, double alpha, double kappa, int N, double t, SeriesCoefficients& series);

} // namespace halfplane
