#include "kernels/tellurin/BuoyancySeries.h"

#include <algorithm>
#include <cmath>

namespace halfplane {

void computeBuoyancyLoad(double alpha, double nu, int N, BuoyancyLoad& load)
{
    load.U.fill(0.0);
    load.V.fill(0.0);
    load.X.fill(0.0);
    load.Y.fill(0.0);

    const double pi = 4.0 * std::atan(1.0);
    const double s = alpha * alpha;
    const double pi8 = 8.0 * pi * (1.0 - nu);
    const double kappa = 3.0 - 4.0 * nu;
    const double c1 = kappa * kappa / pi8;
    const double c2 = 1.0 / pi8;
    const double c3 = -(1.0 - s) * (1.0 - s) / (pi8 * s);
    const double g1 = kappa * (1.0 - s * s) / (pi8 * s);
    const double g2 = (1.0 - s * s) / (pi8 * s);
    const double g3 = (1.0 - s) / (2.0 * pi * (1.0 + s));

    auto& U = load.U;
    auto& V = load.V;
    const double alpha3 = alpha * alpha * alpha;
    double P1 = 1.0; // alpha^k
    double P3 = 1.0; // alpha^3k
    for (int k = 1; k <= N; ++k) {
        P1 *= alpha;
        P3 *= alpha3;
        const double dk = k;
        U[k] = (c1 / dk + g2 - g3 + dk * c3) * P1 + (-c1 / dk + g1) * P3;
        V[k] = (c2 / dk) * P1 + (-c2 / dk - g3 - dk * c3) * P3;
    }

    // (1 - alpha sigma) times sum (U_k sigma^k + V_k sigma^-k): sigma^0 takes
    // U_0 and -alpha V_1, sigma^k (k >= 1) U_k and -alpha U_(k-1), sigma^-k
    // V_k and -alpha V_(k+1). Entries of U and V above N are zero.
    load.X[0] = U[0] - alpha * V[1];
    for (int k = 1; k <= maxTerms; ++k) load.X[k] = U[k] - alpha * U[k - 1];
    load.Y[0] = 0.0;
    for (int k = 1; k <= maxTerms - 1; ++k) load.Y[k] = V[k] - alpha * V[k + 1];
}

namespace {

// One pass of the recurrence from the given a_0. The equations are those of
// the boundary deformations (boundary_deformation/Coefficients.cpp) with other
// data: on the cavity zeta = alpha sigma the series displacement, with psi
// eliminated by the surface relation, must be minus that of the particular
// field up to a constant,
//   kappa P(zeta) + P(zeta/s) - (1 - s)(1 - s/zeta)/(1 - zeta) P'(s/zeta)
//     = sum (U_k sigma^k + V_k sigma^-k),
// and X_k, Y_k are the coefficients of (1 - zeta) times the right side. The
// first terms balance sigma^1 and sigma^0 (determinant D0); step k, for
// k = 1..N-1, balances sigma^(k+1) times alpha^(k+1) (e1, e2, r1) and
// sigma^-k times -alpha^k (e3, e4, r2) and solves the pair for a_(k+1),
// b_(k+1) by Cramer's rule. c_k and d_k of the second potential come from the
// traction-free ground surface |zeta| = 1,
//   Q(zeta) = P(1/zeta) - (1 - zeta^2) P'(zeta)/2,
// at the powers zeta^k and zeta^-k (c_0 its constant). Returns b_N.
double buoyancyPass(const BuoyancyLoad& load, double alpha, double kappa, int N, double a0, SeriesCoefficients& sc)
{
    auto& a = sc.a;
    auto& b = sc.b;
    auto& c = sc.c;
    auto& d = sc.d;
    const auto& X = load.X;
    const auto& Y = load.Y;
    const double s = alpha * alpha;
    const double D0 = (kappa + 1.0) * (s * s + (kappa - 1.0) * s + 1.0);

    a[0] = a0;
    a[1] = a[0] - ((1.0 - s) * X[0] - (kappa + s) * alpha * X[1]) / D0;
    b[1] = a[0] - ((1.0 - s) * alpha * X[1] + (kappa * s + 1.0) * X[0]) / D0;
    c[0] = a[0] - (a[1] + b[1]) / 2.0;
    d[0] = 0.0;

    double p = s;     // s^k in step k
    double q = alpha; // alpha^k in step k
    for (int k = 1; k <= N - 1; ++k) {
        const double e1 = kappa * s * p + 1.0;
        const double e2 = -(k + 1) * (1.0 - s);
        const double e3 = (k + 1) * (1.0 - s) * p;
        const double e4 = s * p + kappa;
        const double r1 = alpha * q * X[k + 1] + (kappa * p + 1.0) * s * a[k] - k * (1.0 - s) * b[k];
        const double r2 = (kappa + p) * b[k] - q * Y[k] + k * (1.0 - s) * p * a[k];
        const double det = e1 * e4 - e3 * e2;
        a[k + 1] = (r1 * e4 - r2 * e2) / det;
        b[k + 1] = (r2 * e1 - r1 * e3) / det;
        c[k] = (k - 1) * a[k - 1] / 2.0 + b[k] - (k + 1) * a[k + 1] / 2.0;
        d[k] = (k - 1) * b[k - 1] / 2.0 + a[k] - (k + 1) * b[k + 1] / 2.0;
        p = s * p;
        q = alpha * q;
    }
    return b[N];
}

} // namespace


TermCountResult solveBuoyancySeries(const BuoyancyLoad& load, double alpha, double kappa, int N,
                                    SeriesCoefficients& series)
{
    auto& a = series.a;
    auto& b = series.b;
    auto& c = series.c;
    std::fill(a.begin(), a.begin() + N + 1, 0.0);
    std::fill(b.begin(), b.begin() + N + 1, 0.0);
    std::fill(c.begin(), c.begin() + N + 1, 0.0);
    std::fill(series.d.begin(), series.d.begin() + N + 1, 0.0);

    // a_0 is left free by the equations: it adds the constant sequence
    // a_k = b_k = a_0, whose c and d vanish, so b_N moves one for one with it.
    // Only the a_0 that makes b_N vanish at the far end of the truncated series
    // leaves coefficients that die away, as a series converging on the ring
    // must.
    const double bN1 = buoyancyPass(load, alpha, kappa, N, 0.0, series);
    const double t = buoyancyPass(load, alpha, kappa, N, a[0] - bN1, series);
    for (int k = 1; k <= N; ++k) {
        a[k] -= t;
        b[k] -= t;
    }
    a[0] -= t;
    // The constant solution would leave c_0 as it is; t is of rounding size,
    // and so is this change of c_0.
    c[0] += t;

    // The series is cut where the coefficients of the positive powers of
    // both potentials have fallen below 1e-24 together.
    const double smallCoefficient = (1e-6 * 1e-6) * (1e-6 * 1e-6);
    TermCountResult result{N, false};
    for (int J = 1; J <= N - 1; ++J) {
        if (std::fabs(a[J]) < smallCoefficient && std::fabs(c[J]) < smallCoefficient) {
            result = {J, true};
            break;
        }
    }
    result.count = std::min(result.count, maxTerms);
    shiftByLastNegativeCoefficient(series, result.count);
    return result;
}

} // namespace halfplane
