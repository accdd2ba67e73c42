#include "kernels/arvello/Coefficients.h"

#include <vector>

namespace halfplane {

namespace {

// The boundary data of the ovalization part, indexed 0..N:
//   U_0 = -alpha, U_1 = s alpha (2 - s),
//   U_k = ((k + 1)(1 - s) - 3) Q s^k  (k >= 2),  Q = (1 - s)^2/(2 alpha s),
//   V_k = (1 - s)^2/(2 alpha) for every k >= 1,
// with s = alpha^2. The ground-loss part has none (its load enters only the
// first terms).
struct BoundaryData {
    bool ovalization = false;
    std::vector<double> U;
    double V = 0.0;
};

BoundaryData boundaryData(BoundaryDeformation part, double alpha, int N)
{
    BoundaryData data;
    if (part != BoundaryDeformation::Ovalization) return data;
    const double s = alpha * alpha;
    data.ovalization = true;
    data.U.assign(static_cast<std::size_t>(N) + 2, 0.0);
    data.U[0] = -alpha;
    data.U[1] = s * alpha * (2.0 - s);
    const double Q = (1.0 - s) * (1.0 - s) / (2.0 * alpha * s);
    double sk = s; // s^k
    for (int k = 2; k <= N; ++k) {
        sk *= s;
        data.U[k] = ((k + 1) * (1.0 - s) - 3.0) * Q * sk;
    }
    data.V = (1.0 - s) * (1.0 - s) / (2.0 * alpha);
    return data;
}

// c_k and d_k of the second potential from the coefficients of the first
// around index k (k >= 1), given a_(k+1) and b_(k+1).
void formPsiCoefficients(SeriesCoefficients& sc, int k, double aNext, double bNext)
{
    sc.c[k] = sc.b[k] - (k + 1) * aNext / 2.0 + (k - 1) * sc.a[k - 1] / 2.0;
    sc.d[k] = sc.a[k] - (k + 1) * bNext / 2.0 + (k - 1) * sc.b[k - 1] / 2.0;
}

// The recurrence with a_0 = t. When `withPsi` is set it also forms c_k and d_k
// (the final run). Returns b_N.
double run(const BoundaryData& data, double alpha, double kappa, int N, double t, SeriesCoefficients& sc, bool withPsi)
{
    auto& a = sc.a;
    auto& b = sc.b;
    const double s = alpha * alpha;
    a[0] = t;
    b[0] = 0.0;
    if (!data.ovalization) {
        const double e0 = (kappa - 1.0) * s + 1.0 + s * s;
        a[1] = alpha / e0 + a[0];
        b[1] = alpha * s / e0 + a[0];
    } else {
        const double e1 = ((kappa - 1.0) * s + 1.0 + s * s) * (kappa + 1.0);
        const auto& U = data.U;
        a[1] = a[0] - ((1.0 - s) * U[0] - (kappa + s) * U[1]) / e1;
        b[1] = a[0] - ((kappa * s + 1.0) * U[0] + (1.0 - s) * U[1]) / e1;
    }
    if (withPsi) {
        sc.c[0] = a[0] - (a[1] + b[1]) / 2.0;
        sc.d[0] = 0.0;
    }
    double p = s; // s^k in step k
    for (int k = 1; k <= N - 1; ++k) {
        const double c1 = kappa * s * p + 1.0;
        const double c2 = -(1.0 - s) * (k + 1);
        const double c3 = (1.0 - s) * (k + 1) * p;
        const double c4 = s * p + kappa;
        double r1 = (kappa * s * p + s) * a[k] - (1.0 - s) * k * b[k];
        double r2 = (1.0 - s) * k * p * a[k] + (kappa + p) * b[k];
        if (data.ovalization) {
            r1 += data.U[k + 1];
            r2 -= data.V * p;
        }
        const double det = c1 * c4 - c3 * c2;
        a[k + 1] = (r1 * c4 - r2 * c2) / det;
        b[k + 1] = (r2 * c1 - r1 * c3) / det;
        if (withPsi) formPsiCoefficients(sc, k, a[k + 1], b[k + 1]);
        p = s * p;
    }
    return b[N];
}

} // namespace

void formPsiAtTruncation(SeriesCoefficients& series, int N)
{
    formPsiCoefficients(series, N, 0.0, 0.0);
}

double trialRun(BoundaryDeformation part, double alpha, double kappa, int N, double t, SeriesCoefficients& series)
{
    return run(boundaryData(part, alpha, N), alpha, kappa, N, t, series, false);
}

void solveBoundarySeries(BoundaryDeformation part, double alpha, double kappa, int N, SeriesCoefficients& series)
{
    const BoundaryData data = boundaryData(part, alpha, N);
    // b_N is affine in a_0: a secant through t = 0 and t = 1, then a second
    // secant over a step of 1e-12 around that root, which removes most of the
    // rounding of the first (b_N is huge at both ends of the first secant).
    const double B0 = run(data, alpha, kappa, N, 0.0, series, false);
    const double B1 = run(data, alpha, kappa, N, 1.0, series, false);
    const double tStar = B0 / (B0 - B1);
    const double eps = 1e-12;
    const double tMinus = tStar - eps / 2.0;
    const double tPlus = tMinus + eps;
    const double BMinus = run(data, alpha, kappa, N, tMinus, series, false);
    const double BPlus = run(data, alpha, kappa, N, tPlus, series, false);
    const double a0 = tMinus - (tPlus - tMinus) * BMinus / (BPlus - BMinus);
    run(data, alpha, kappa, N, a0, series, true);
}

} // namespace halfplane
