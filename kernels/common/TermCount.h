#pragma once
#include "model/ProgramState.h"
#include "model/SeriesCoefficients.h"

#include <functional>
#include <string>

namespace halfplane {

struct TermCountResult {
    int count;  // where the series is cut
    bool found; // false when no index qualified and the count is the truncation N
};

// Where to cut a series fitted with truncation N. With
//   m_J = J (|b_J| + |d_J|) alpha^-J,
// the count is the first J >= 3 at which m grows from J to J + 1 while both
// values are below 0.01: the coefficients of negative powers, weighted by
// their size on the cavity boundary (rho = alpha), have started to rise again
// because of the truncation. If no J in 1..N-1 qualifies the count is N.
// Reads b and d up to index N (d_N may be left from an earlier run).
TermCountResult findTermCount(const SeriesCoefficients& s, int N, double alpha);

// How the terms of a fitted series behave up to index n, on the cavity
// boundary where they weigh most: m_J = J (|b_J| + |d_J|) alpha^-J, the
// measure of the count search, for J = 3..n.
struct SeriesGrowth {
    bool finite = true;   // every coefficient of index 0..n is a finite number
    int smallestTerm = 0; // the J of the smallest m_J (0 if no term is formed)
    // The largest ratio m_J / min over 3 <= J' <= J of m_J', as a natural
    // logarithm (0 when m never grows), and the J' of that minimum. In
    // logarithms because alpha^-J overflows for small r/h long before the
    // ratio means anything.
    double logRise = 0.0;
    int termBeforeRise = 0;
};
SeriesGrowth seriesGrowth(const SeriesCoefficients& series, int n, double alpha);

// The residual of a series cut at a count: the larger misfit of its boundary
// conditions, as BoundaryMisfit::worst (BoundaryResidual.h) gives it.
using ResidualAtCount = std::function<double(int count)>;

// A count whose residual is at most this is kept as the search found it.
// Every count of the documented cases lies far below (the largest,
// Ovalization's 469 terms at r/h = 0.999, leaves 6.3e-6 of the amplitude);
// a count stopped at a dip of m before its true minimum lies above
// (Ovalization at nu = 0.45, r/h = 0.8: 4.2e-3 at n = 12).
inline constexpr double residualSearchLevel = 1e-4;

// A term |b_J| + |d_J| below this fraction of the largest term before it
// lies at the rounding floor of the recurrence (about 1e-16 of the first
// terms) once it no longer decays on the cavity boundary: it and every later
// term are rounding noise, which alpha^-J magnifies there.
inline constexpr double roundingFloor = 1e-15;

// The last index before the first term at the rounding floor: the first
// J in 4..N-1 with |b_J| + |d_J| <= roundingFloor times the largest term
// before it and m_(J+1) >= m_J (or the term exactly zero). The count is then
// J - 1, at least 3; 0 if no term reaches the floor.
int countBeforeRoundingFloor(const SeriesCoefficients& s, int N, double alpha);

// The next local minimum of m_J after `from`: the first J in from+1..N-1
// with m_(J-1) > m_J < m_(J+1) and m_J, m_(J+1) below 0.01; 0 if none.
int nextLocalMinimum(const SeriesCoefficients& s, int from, int N, double alpha);

// The count search, checked by the residual of the series cut at the count.
//  1. findTermCount. Where it finds no index and the terms have reached the
//     rounding floor, the series has converged to machine precision: the
//     count is the last term above the floor (countBeforeRoundingFloor).
//     Where neither, the series is cut at its smallest term (where its
//     sums do not overflow near the cavity, as those of N terms may), and
//     `found` is false.
//  2. Where the residual at that count is at most residualSearchLevel, it is
//     the count. Otherwise the count stopped at a dip of m: the search goes
//     on to the next local minimum of m (and at last to N), as long as the
//     residual falls, and keeps the count with the smallest residual.
// So every count whose residual is small is the one findTermCount gives.
TermCountResult findCheckedTermCount(const SeriesCoefficients& s, int N, double alpha,
                                     const ResidualAtCount& residualAt);

// Takes t = b_n from a_k, b_k, c_k and d_k for k = 1..n, so that the series
// cut at n ends with a vanishing b_n. For a and b this is a shift along the
// constant solution of the recurrences (a_k = b_k = t); that solution has no
// c_k or d_k for k >= 1, so the shift of c and d is not part of it. Applied
// at a count, where b_n is small: the sums change at most by about the size
// of the last terms kept.
void shiftByLastNegativeCoefficient(SeriesCoefficients& series, int n);

// The warning for a series whose search over N terms found no count and that
// was cut at `count`.
Warning notConvergedWarning(const std::string& part, int N, int count);

} // namespace halfplane
