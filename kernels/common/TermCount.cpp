/*
 * Chooses where to cut a fitted series and adjusts the coefficients there. Every search weighs a
 * negative-power term by m_J on the cavity boundary. findTermCount looks for the first small rise
 * of m. countBeforeRoundingFloor and seriesGrowth serve series without one. findCheckedTermCount
 * chains these and, through nextLocalMinimum, moves the cut further while a caller-supplied
 * residual keeps falling. shiftByLastNegativeCoefficient then edits the series in place at the
 * chosen count.
 */
#include "kernels/common/TermCount.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halfplane {

TermCountResult findTermCount(const SeriesCoefficients& s, int N, double alpha)
{
    // q is alpha^-J in step J, and q / alpha gives alpha^-(J+1) for the next term, so each step
    // divides once instead of raising a power.
    double q = 1.0 / alpha; // alpha^-J in step J
    for (int J = 1; J <= N - 1; ++J) {
        const double mNext = (std::fabs(s.b[J + 1]) + std::fabs(s.d[J + 1])) * (J + 1) * q / alpha;
        const double mThis = (std::fabs(s.b[J]) + std::fabs(s.d[J])) * J * q;
        // The first qualifying J ends the search; J >= 3 and the 0.01 bound keep early rises of
        // still-large terms from counting.
        if (mNext > mThis && J >= 3 && mThis < 0.01 && mNext < 0.01) return {J, true};
        q = q / alpha;
    }
    return {N, false};
}

SeriesGrowth seriesGrowth(const SeriesCoefficients& series, int n, double alpha)
{
    SeriesGrowth g;
    // Clamping keeps the reads inside the coefficient arrays for any n; index 0 is checked for
    // finiteness as well.
    const int last = std::clamp(n, 0, maxTerms);
    for (int k = 0; k <= last; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!std::isfinite(series.a[i]) || !std::isfinite(series.b[i]) || !std::isfinite(series.c[i]) ||
            !std::isfinite(series.d[i]))
            g.finite = false;
    }
    const double logAlpha = std::log(alpha);
    double logMin = std::numeric_limits<double>::infinity();
    int minJ = 0;
    for (int J = 3; J <= last; ++J) {
        const auto i = static_cast<std::size_t>(J);
        const double size = std::fabs(series.b[i]) + std::fabs(series.d[i]);
        // A term that is exactly zero says nothing about growth; an infinite
        // one is already reported as not finite.
        if (!(size > 0.0) || !std::isfinite(size)) continue;
        const double logM = std::log(double(J)) + std::log(size) - J * logAlpha;
        // A rise is measured from the smallest m seen so far: m = 1e-3, 1e-5, 1e-2 at J = 3, 4, 5
        // gives logRise = ln 1000 ≈ 6.9 with termBeforeRise = 4.
        if (logM < logMin) {
            logMin = logM;
            minJ = J;
        } else if (logM - logMin > g.logRise) {
            g.logRise = logM - logMin;
            g.termBeforeRise = minJ;
        }
    }
    g.smallestTerm = minJ;
    return g;
}

namespace {

// ln m_J = ln J + ln(|b_J| + |d_J|) - J ln alpha: alpha^-J overflows for
// small r/h long before m means anything. -infinity for a vanishing term.
double logMeasure(const SeriesCoefficients& s, int J, double logAlpha)
{
    const auto i = static_cast<std::size_t>(J);
    return std::log(double(J)) + std::log(std::fabs(s.b[i]) + std::fabs(s.d[i])) - J * logAlpha;
}

} // namespace

int countBeforeRoundingFloor(const SeriesCoefficients& s, int N, double alpha)
{
    const double logAlpha = std::log(alpha);
    double largest = 0.0;
    // largest is updated after the test, so each term is compared with the largest of the terms
    // before it only.
    for (int J = 1; J <= N - 1; ++J) {
        const auto i = static_cast<std::size_t>(J);
        const double size = std::fabs(s.b[i]) + std::fabs(s.d[i]);
        // A non-finite term ends the search with 0, so the caller falls back to the smallest term
        // instead.
        if (!std::isfinite(size)) return 0;
        // Small beside the largest term, and no longer decaying on the
        // cavity boundary (m does not fall from J to J + 1; a term that is
        // exactly zero has nothing left to decay).
        if (J >= 4 && size <= roundingFloor * largest &&
            (size == 0.0 || logMeasure(s, J + 1, logAlpha) >= logMeasure(s, J, logAlpha)))
            return J - 1;
        largest = std::max(largest, size);
    }
    return 0;
}

int nextLocalMinimum(const SeriesCoefficients& s, int from, int N, double alpha)
{
    const double logAlpha = std::log(alpha);
    const double logSmall = std::log(0.01);
    // Starting at 2 or later keeps J - 1 at least 1, where ln(J - 1) is defined.
    for (int J = std::max(from + 1, 2); J <= N - 1; ++J) {
        const double before = logMeasure(s, J - 1, logAlpha);
        const double here = logMeasure(s, J, logAlpha);
        const double after = logMeasure(s, J + 1, logAlpha);
        // A vanishing term's -infinity qualifies as a minimum here, provided the term before it
        // does not vanish.
        if (before > here && after > here && here < logSmall && after < logSmall) return J;
    }
    return 0;
}

TermCountResult findCheckedTermCount(const SeriesCoefficients& s, int N, double alpha,
                                     const ResidualAtCount& residualAt)
{
    TermCountResult r = findTermCount(s, N, alpha);
    if (!r.found) {
        const int floorCount = countBeforeRoundingFloor(s, N, alpha);
        if (floorCount == 0) {
            const int smallest = seriesGrowth(s, N, alpha).smallestTerm;
            // smallestTerm is 0 when no m was formed (N below 3 or all terms zero); the cut is
            // then N.
            return {smallest > 0 ? smallest : N, false};
        }
        r = {floorCount, true};
    }
    double best = residualAt(r.count);
    int from = r.count;
    // Each candidate lies beyond from (a minimum after it, or N), so the loop ends by N at the
    // latest.
    while (best > residualSearchLevel && from < N) {
        const int next = nextLocalMinimum(s, from, N, alpha);
        const int candidate = next > 0 ? next : N;
        const double residual = residualAt(candidate);
        // An equal or NaN residual stops the search too, so the earlier count is kept.
        if (!(residual < best)) break;
        best = residual;
        r.count = candidate;
        from = candidate;
    }
    return r;
}

void shiftByLastNegativeCoefficient(SeriesCoefficients& series, int n)
{
    // t is read before the loop, since b_n itself changes at k = n; afterwards b_n is exactly 0
    // and index 0 is untouched.
    const double t = series.b[n];
    for (int k = 1; k <= n; ++k) {
        series.a[k] -= t;
        series.b[k] -= t;
        series.c[k] -= t;
        series.d[k] -= t;
    }
}

Warning notConvergedWarning(const std::string& part, int N, int count)
{
    return {WarningKind::NotConverged, "the " + part + " series did not converge within " + std::to_string(N) +
                                           " terms; it is cut at n = " + std::to_string(count) +
                                           ", where its terms are smallest"};
}

} // namespace halfplane
