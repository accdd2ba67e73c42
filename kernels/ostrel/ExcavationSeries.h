#pragma once
// The series part of Ostrel's excavation solution: its boundary data and its
// coefficients.
//
// Removing the cavity material loads the cavity boundary with the initial
// stresses (vertical w y, horizontal Ko w y) taken with opposite sign; the
// closed-form particular solution for the removed weight (ParticularSolution.h)
// leaves the ground surface free but puts tractions of its own on the cavity.
// The series phi = i P, psi = i Q (SeriesCoefficients.h), itself free of
// tractions on the surface |zeta| = 1, cancels both on the cavity
// |zeta| = alpha, which is then free of tractions. The load data below are
// the coefficients, in powers of sigma = zeta/alpha, of the resultant-force
// function that the series must take on the cavity for that, scaled by the
// amplitude S = pi (r/h)^2 / 2 that the field evaluation applies.

#include "kernels/common/TermCount.h"
#include "model/PerProgramState.h"
#include "model/SeriesCoefficients.h"

namespace halfplane {

// g_j, h_j (j = 1..1000, g_0 = h_0 = 0) from Ko, nu and alpha: the
// coefficients of sigma^j and sigma^-j of that force function (its constant
// is free and settled with the series). The recurrence reads the
// coefficients e_j, f_j of sigma^j, sigma^-j of (1 - zeta) times it:
// e_j = g_j - alpha g_(j-1) (e_0 = -alpha h_1) and
// f_j = h_j - alpha h_(j+1) (f_0 = f_1000 = 0).
// Every entry is overwritten.
void fillExcavationLoad(double Ko, double nu, double alpha, ExcavationLoad& load);

// The coefficients of the excavation series before it is cut.
//
// Both boundaries carry prescribed tractions, so the recurrence has no kappa
// and a constant sequence a_k = b_k = t (k >= 1, with c_0 = -t) solves its
// homogeneous form:
// the free start value a_1 is fixed by two passes (the second started from
// -b_N of the first) and a residual shift that brings b_N to zero
// (N = 1000). The whole series is cleared first.
void fitExcavationSeries(const ExcavationLoad& load, double alpha, SeriesCoefficients& series);

// The coefficients of the excavation series and where to cut it: the fit
// above, the count search of TermCount.h (checked by `residualAt`, which is
// called while `series` holds the uncut fit) and a final shift that brings
// b_n to zero at the count n.
TermCountResult solveExcavationSeries(const ExcavationLoad& load, double alpha, SeriesCoefficients& series,
                                      const ResidualAtCount& residualAt);

} // namespace halfplane
