#pragma once
#include "model/SeriesCoefficients.h"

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

} // namespace halfplane
