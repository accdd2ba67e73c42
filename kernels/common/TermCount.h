#pragma once
#include "model/ProgramState.h"
#include "model/SeriesCoefficients.h"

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

// The count search, and where it finds no index (the measure m_J jumps past
// 0.01 in one step, or the coefficients stop decaying at a rounding floor
// near 1e-19 that alpha^-J magnifies for very small cavities), the series cut
// at its smallest term instead of at N, where its sums would overflow near
// the cavity. `found` tells which of the two it is.
TermCountResult findTermCountOrCut(const SeriesCoefficients& s, int N, double alpha);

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
