#include "kernels/boundary_deformation/Coefficients.h"

#include <vector>

namespace halfplane {

namespace {

// The equations, with s = alpha^2, phi = i P and psi = i Q (P, Q the Laurent
// series of SeriesSums.h, real coefficients).
//
// The traction-free ground surface |zeta| = 1 holds term by term when
//   Q(zeta) = P(1/zeta) - (1 - zeta^2) P'(zeta)/2
// (its free constant taken as zero): the powers zeta^k and zeta^-k of this
// give c_k and d_k, the constant c_0.
//
// With psi eliminated so, the prescribed displacement of the cavity
// zeta = alpha sigma, sigma = e^(i theta), where conj(zeta) = s/zeta, reads
//   kappa P(zeta) + P(zeta/s) - (1 - s)(1 - s/zeta)/(1 - zeta) P'(s/zeta) = D,
//   D = -i (ux + i uy) for unit amplitude.
// Multiplied by 1 - zeta both sides are Laurent series in sigma. Step k of the
// recurrence balances sigma^(k+1) (the first equation, times alpha^(k+1)) and
// sigma^-k (the second, times -alpha^k); the same balances at sigma^1 and
// sigma^0 give the first terms. A constant sequence a_k = b_k (k >= 0) solves
// the equations without data, and its c and d vanish.
//
// The data, (1 - zeta) D:
//  - ground loss, the boundary moving by 1 towards the centre: sigma - alpha,
//    so the load enters only the first terms;
//  - ovalization, the radial displacement cos 2 beta with beta the polar
//    angle about the cavity centre (the ends of the horizontal diameter move
//    out, the highest and lowest points in), no tangential displacement:
//    alpha^k times its coefficient of sigma^k is U_k (k >= 0), alpha^k times
//    that of sigma^-k is V s^k (k >= 1).

// The boundary data of the ovalization part, indexed 0..N:
//   U_0 = -alpha, U_1 = s alpha (2 - s),
//   U_k = ((k + 1)(1 - s) - 3) Q s^k  (k >= 2),  Q = (1 - s)^2/(2 alpha s),
//   V_k = (1 - s)^2/(2 alpha) for every k >= 1,
// with s = alpha^2 (this Q is a constant, not the series of psi). U_0 and
// U_1 do not follow the form of k >= 2. The ground-loss part has none (its
// load enters only the first terms).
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
// around index k (k >= 1), given a_(k+1) and b_(k+1): the powers zeta^k and
// zeta^-k of the traction-free surface relation above.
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
    // First terms: the cavity condition at sigma^1 and sigma^0,
    //   (kappa s + 1) a_1 - (1 - s) b_1 = (kappa + 1) s a_0 + alpha R_1,
    //   (1 - s) a_1 + (kappa + s) b_1 = (kappa + 1) a_0 - R_0,
    // R_j the coefficients of sigma^j in (1 - zeta) D; the determinant is
    // (kappa + 1)((kappa - 1) s + 1 + s^2). a_1 = b_1 = a_0 solves the pair
    // without data, hence a_0 in both results.
    // Ground loss: alpha R_1 = -R_0 = alpha; ovalization: alpha R_1 = U_1,
    // R_0 = U_0.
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
        // The constant of the surface relation.
        sc.c[0] = a[0] - (a[1] + b[1]) / 2.0;
        sc.d[0] = 0.0;
    }
    double p = s; // s^k in step k
    // Step k (1 <= k <= N - 1): the cavity condition at sigma^(k+1) times
    // alpha^(k+1) (c1, c2, r1) and at sigma^-k times -alpha^k (c3, c4, r2),
    // solved by Cramer's rule. The ovalization data enter as U_(k+1) in r1
    // and -V s^k in r2.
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
    // a_0 is the one value the equations leave free: it adds the constant
    // sequence a_k = b_k = a_0, so b_N is affine in a_0 with slope one. From
    // a_0 = 0 the run settles to a constant; only the a_0 that cancels it
    // leaves coefficients that die away, as the series of negative powers
    // must to converge on the ring. b_N = 0 asks exactly that at the far end
    // of the truncated series. A secant through t = 0 and t = 1 finds the
    // root; a second secant over 1e-12 around it, where b_N is close to zero,
    // refines it against the rounding of the first.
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
