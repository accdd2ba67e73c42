#pragma once
#include <array>

namespace halfplane {

// Highest index of a series; counts never exceed it.
inline constexpr int maxTerms = 1000;

// Coefficients of the two complex potentials of one part of an exact solution
//   phi(zeta) = i (a_0 + sum_k a_k zeta^k + sum_k b_k zeta^-k)
//   psi(zeta) = i (c_0 + sum_k c_k zeta^k + sum_k d_k zeta^-k)
// Zero at start and never cleared: a computation overwrites entries only up to
// the index it reaches, and entries beyond keep the values of earlier runs
// (the stale c_N, d_N of a count that equals the truncation are read).
struct SeriesCoefficients {
    std::array<double, maxTerms + 1> a{};
    std::array<double, maxTerms + 1> b{};
    std::array<double, maxTerms + 1> c{};
    std::array<double, maxTerms + 1> d{};
};

} // namespace halfplane
