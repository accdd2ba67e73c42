#include "kernels/ostrel/ExcavationSeries.h"

#include <cmath>
#include <numbers>

namespace halfplane {

void fillExcavationLoad(double Ko, double nu, double alpha, ExcavationLoad& load)
{
    constexpr double pi = std::numbers::pi;
    constexpr int N = maxTerms;
    const double s = alpha * alpha;
    const double G8 = 8.0 * pi * (1.0 - nu);
    const double H8 = 8.0 * pi * s;

    // Terms of g_j in alpha^j (k1..k6) and alpha^3j (k7, k8), of h_j in
    // alpha^j (m1..m4) and alpha^3j (m5..m7); each grouped by its power of j.
    const double k1 = 1.0 / (2.0 * pi);
    const double k2 = (1.0 + Ko) * (1.0 - s * s) / H8;
    const double k3 = (1.0 + Ko) * (1.0 - s) * (1.0 - s) / H8;
    const double k4 = -(7.0 - 8.0 * nu) / G8;
    const double k5 = (1.0 - s * s) / (s * G8) - (1.0 - s) / (2.0 * pi * (1.0 + s));
    const double k6 = -(1.0 - s) * (1.0 - s) / (s * G8);
    const double k7 = (3.0 - 4.0 * nu) / G8;
    const double k8 = -(1.0 - s * s) / (s * G8);
    const double m1 = -1.0 / (2.0 * pi);
    const double m2 = -(1.0 - Ko) * (1.0 - s * s) / H8;
    const double m3 = -(1.0 - Ko) * (1.0 - s) * (1.0 - s) / H8;
    const double m4 = (5.0 - 4.0 * nu) / G8;
    const double m5 = -1.0 / G8;
    const double m6 = -(1.0 - s) / (2.0 * pi * (1.0 + s));
    const double m7 = (1.0 - s) * (1.0 - s) / (s * G8);

    load = ExcavationLoad{};
    double P = 1.0, T = 1.0; // alpha^j and alpha^3j
    for (int j = 1; j <= N; ++j) {
        P *= alpha;
        T *= alpha * alpha * alpha;
        const double dj = j;
        load.g[j] = -(k1 / dj + k2 + dj * k3 + k4 / dj + k5 + dj * k6) * P - (k7 / dj + k8) * T;
        load.h[j] = -(m1 / dj + m2 + dj * m3 + m4 / dj) * P - (m5 / dj + m6 + dj * m7) * T;
    }
    // (1 - alpha sigma) times sum (g_j sigma^j + h_j sigma^-j): sigma^0 takes
    // g_0 and -alpha h_1, sigma^j g_j and -alpha g_(j-1), sigma^-j h_j and
    // -alpha h_(j+1).
    load.e[0] = load.g[0] - alpha * load.h[1];
    for (int j = 1; j <= N; ++j) load.e[j] = load.g[j] - alpha * load.g[j - 1];
    for (int j = 1; j <= N - 1; ++j) load.f[j] = load.h[j] - alpha * load.h[j + 1];
}

namespace {

// One pass of the recurrence for the start value a_1 (a_0 = b_0 = d_0 = 0).
//
// The traction-free ground surface |zeta| = 1 holds term by term when
//   Q(zeta) = P(1/zeta) - (1 - zeta^2) P'(zeta)/2,
// whose powers zeta^k and zeta^-k give c_k and d_k (c_0 its constant). With
// psi eliminated so, the resultant-force function
// phi + omega conj(phi')/conj(omega') + conj(psi) of the series on the cavity
// zeta = alpha sigma (conj(zeta) = s/zeta) is i times
//   P(zeta) - P(zeta/s) + (1 - s)(1 - s/zeta)/(1 - zeta) P'(s/zeta),
// and this must equal g(sigma) + v, g = sum (g_j sigma^j + h_j sigma^-j),
// v the free constant of the force function on the cavity. That is the
// displacement equation of the boundary deformations
// (boundary_deformation/Coefficients.cpp) with kappa = -1 and data of the
// opposite sign. Multiplied by 1 - zeta it is balanced power by power: step k
// takes sigma^(k+1) times alpha^(k+1) (c1, c2, r1) and sigma^-k times
// -alpha^k (c3, c4, r2) and solves for a_(k+1), b_(k+1) by Cramer's rule.
void excavationPass(const ExcavationLoad& load, double alpha, double a1, SeriesCoefficients& x)
{
    constexpr int N = maxTerms;
    const double s = alpha * alpha;
    const auto& e = load.e;
    const auto& f = load.f;
    auto& a = x.a;
    auto& b = x.b;

    a[0] = 0.0;
    b[0] = 0.0;
    a[1] = a1;
    // With kappa = -1 the balances at sigma^1 and sigma^0 both fix only
    // a_1 - b_1:  (1 - s)(a_1 - b_1) = s v - alpha e_1 = v + e_0.
    // Together they give the cavity constant v and a_1 - b_1; a_1 stays
    // free. a_0 enters with the factor kappa + 1 = 0 and is taken as 0 (a
    // constant in both potentials only translates the soil).
    const double v = -(alpha * e[1] + e[0]) / (1.0 - s);
    b[1] = a[1] - (v + e[0]) / (1.0 - s);
    x.c[0] = a[0] - (a[1] + b[1]) / 2.0;
    x.d[0] = 0.0;

    double p = s, q = alpha; // s^k and alpha^k in step k
    for (int k = 1; k <= N - 1; ++k) {
        const double dk = k;
        const double c1 = 1.0 - s * p;
        const double c2 = -(1.0 - s) * (dk + 1.0);
        const double c3 = (1.0 - s) * (dk + 1.0) * p;
        const double c4 = s * p - 1.0;
        const double r1 = (1.0 - p) * s * a[k] - alpha * q * e[k + 1] - (1.0 - s) * dk * b[k];
        const double r2 = (1.0 - s) * p * dk * a[k] + q * f[k] - (1.0 - p) * b[k];
        const double det = c1 * c4 - c3 * c2;
        a[k + 1] = (r1 * c4 - r2 * c2) / det;
        b[k + 1] = (r2 * c1 - r1 * c3) / det;
        x.c[k] = b[k] - (dk + 1.0) * a[k + 1] / 2.0 + (dk - 1.0) * a[k - 1] / 2.0;
        x.d[k] = a[k] - (dk + 1.0) * b[k + 1] / 2.0 + (dk - 1.0) * b[k - 1] / 2.0;
        p = s * p;
        q = alpha * q;
    }
}

} // namespace

void fitExcavationSeries(const ExcavationLoad& load, double alpha, SeriesCoefficients& series)
{
    constexpr int N = maxTerms;
    series = SeriesCoefficients{};

    // a_1 adds the constant solution a_k = b_k = a_1 (k >= 1), c_0 = -a_1,
    // so b_N moves one for one with it. Only the a_1 that makes b_N vanish
    // at the far end of the truncated series leaves coefficients that die
    // away, as a series converging on the ring must: pass 2 starts from it.
    excavationPass(load, alpha, 0.0, series);
    excavationPass(load, alpha, -series.b[N], series);

    // What the second pass left of b_N is removed with the constant solution
    // (a_k and b_k less it, c_0 plus it).
    const double residual = series.b[N];
    for (int k = 1; k <= N; ++k) {
        series.a[k] -= residual;
        series.b[k] -= residual;
    }
    series.c[0] += residual;
}

TermCountResult solveExcavationSeries(const ExcavationLoad& load, double alpha, SeriesCoefficients& series,
                                      const ResidualAtCount& residualAt)
{
    fitExcavationSeries(load, alpha, series);
    const TermCountResult count = findCheckedTermCount(series, maxTerms, alpha, residualAt);

    // A shift by b_n once more, so that b vanishes at the count n; this one
    // takes b_n from c_k and d_k (k = 1..n) as well and leaves c_0.
    shiftByLastNegativeCoefficient(series, count.count);
    return count;
}

} // namespace halfplane
