#include "kernels/common/TermCount.h"

#include <cmath>

namespace halfplane {

TermCountResult findTermCount(const SeriesCoefficients& s, int N, double alpha)
{
    double q = 1.0 / alpha; // alpha^-J in step J
    for (int J = 1; J <= N - 1; ++J) {
        const double mNext = (std::fabs(s.b[J + 1]) + std::fabs(s.d[J + 1])) * (J + 1) * q / alpha;
        const double mThis = (std::fabs(s.b[J]) + std::fabs(s.d[J])) * J * q;
        if (mNext > mThis && J >= 3 && mThis < 0.01 && mNext < 0.01) return {J, true};
        q = q / alpha;
    }
    return {N, false};
}

} // namespace halfplane
