#pragma once
// The series part of Ostrel's excavation solution: its boundary data and its
// coefficients.
//
// Removing the cavity material loads the cavity boundary with the initial
// stresses (vertical w y, horizontal Ko w y) taken with opposite sign; the
// closed-form particular solution for the removed weight (ParticularSolution.h)
// leaves tractions of its own on the cavity and the surface. The series
// phi = i P, psi = i Q (SeriesCoefficients.h) cancels both: the load data
// below are the Fourier coefficients of these tractions on the ring, scaled
// by the amplitude S = pi (r/h)^2 / 2 that the field evaluation applies.

#include "kernels/common/TermCount.h"
#include "model/PerProgramState.h"
#include "model/SeriesCoefficients.h"

namespace halfplane {

// g_j, h_j (j = 1..1000, g_0 = h_0 = 0) from Ko, nu and alpha, and the
// combinations e_j = g_j - alpha g_(j-1) (e_0 = -alpha h_1) and
// f_j = h_j - alpha h_(j+1) (f_0 = f_1000 = 0) that the recurrence reads.
// Every entry is overwritten.
void fillExcavationLoad(double Ko, double nu, double alpha, ExcavationLoad& load);

// The coefficients of the excavation series and where to cut it.
//
// Both boundaries carry prescribed tractions, so the recurrence has no kappa
// and a constant sequence a_k = b_k = t (k >= 1) solves its homogeneous form:
// the free start value a_1 is fixed by two passes (the second started from
// -b_N of the first), a residual shift that brings b_N to zero, the count
// search of TermCount.h and a final shift that brings b_n to zero at the
// count n. The whole series is cleared first.
TermCountResult solveExcavationSeries(const ExcavationLoad& load, double alpha, SeriesCoefficients& series);

} // namespace halfplane
