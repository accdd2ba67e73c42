/*
 * Evaluates the truncated sums of one part at a ring point and turns them into displacements and
 * stresses. A RingEvaluationPoint computes zeta, the plane point and the mapping factors once from
 * rho, theta and alpha. partPotentials reads those to sum phi, psi and their zeta-derivatives in
 * one pass, then converts the derivatives to z-derivatives. fieldOfPotentials combines those
 * potentials with the plane point into ux, uy and the stress components.
 */
#include "kernels/common/SeriesSums.h"

#include <cmath>

namespace halfplane {

RingEvaluationPoint::RingEvaluationPoint(double rho_, double theta_, double alpha) : rho(rho_), theta(theta_)
{
    // The cosine and sine are shared by zeta, pointOf and mappingFactors, so each point costs one
    // of each.
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    zeta = {rho * c, rho * s};
    z = pointOf(rho, c, s, alpha);
    map = mappingFactors(rho, c, s, alpha);
}

PartPotentials partPotentials(const SeriesCoefficients& s, int n, const RingEvaluationPoint& p)
{
    const ComplexNumber zeta = p.zeta;
    // zeta^-k is built by repeated multiplication with this reciprocal, so a point needs only one
    // complex division.
    const ComplexNumber zetaInv = reciprocal(zeta);
    ComplexNumber zk{1.0, 0.0};  // zeta^k
    ComplexNumber zik{1.0, 0.0}; // zeta^-k

    // P and Q start from the k = 0 terms a_0 and c_0; the derivative sums get no k = 0 term, since
    // a constant has no derivative.
    ComplexNumber P{s.a[0], 0.0}, P1, P2, Q{s.c[0], 0.0}, Q1;
    // Terms 1..n-1 enter every sum; term n all but P1.
    auto addTerm = [&](int k, bool withP1) {
        zk = zk * zeta;
        zik = zik * zetaInv;
        const double dk = k;
        const ComplexNumber az = s.a[k] * zk, bz = s.b[k] * zik;
        const ComplexNumber cz = s.c[k] * zk, dz = s.d[k] * zik;
        P = P + az + bz;
        // With n = 3, P1 takes terms 1 and 2 only, while P, P2, Q and Q1 take terms 1 to 3.
        if (withP1) P1 = P1 + dk * (az - bz);
        // The second derivative of zeta^k is k(k-1) zeta^(k-2) and of zeta^-k is (-k)(-k-1)
        // zeta^(-k-2) = k(k+1) zeta^(-k-2), so both weights enter with a plus sign.
        P2 = P2 + (dk * (dk - 1.0)) * az + (dk * (dk + 1.0)) * bz;
        Q = Q + cz + dz;
        Q1 = Q1 + dk * (cz - dz);
    };
    for (int k = 1; k < n; ++k) addTerm(k, true);
    // For n = 0 only a_0 and c_0 remain and every derivative sum stays zero.
    if (n >= 1) addTerm(n, false);
    // P1 and Q1 carry zeta^k in place of zeta^(k-1) (and zeta^-k for zeta^(-k-1)):
    // one factor 1/zeta; P2 two.
    P1 = P1 * zetaInv;
    Q1 = Q1 * zetaInv;
    P2 = P2 * (zetaInv * zetaInv);

    const ComplexNumber W{p.map.W1, p.map.W2};
    const ComplexNumber V{p.map.V1, p.map.V2};
    PartPotentials r;
    r.phi = timesI(P);
    r.psi = timesI(Q);
    const ComplexNumber dphi = timesI(P1);
    r.F = dphi * W;
    r.G = timesI(Q1) * W;
    // H uses r.F, so F has to be formed first.
    r.H = timesI(P2) * (W * W) - r.F * V;
    return r;
}

FieldValues fieldOfPotentials(const PartPotentials& p, PlanePoint z, double kappa, double m)
{
    const double Ps = p.phi.re, Pc = p.phi.im, Qs = p.psi.re, Qc = p.psi.im;
    const double Fs = p.F.re, Fc = p.F.im, Gs = p.G.re, Gc = p.G.im, Hs = p.H.re, Hc = p.H.im;
    const double x = z.x, y = z.y;
    FieldValues v;
    v.ux = m * (kappa * Ps - (x * Fs + y * Fc) - Qs);
    v.uyUncorrected = m * (x * Fc - y * Fs + kappa * Pc + Qc);
    v.uy = v.uyUncorrected;
    v.mean = 4.0 * m * Fs;
    v.halfDifference = 2.0 * m * (x * Hs + y * Hc + Gs);
    v.sxx = v.mean - v.halfDifference;
    v.syy = v.mean + v.halfDifference;
    v.sxy = 2.0 * m * (x * Hc - y * Hs + Gc);
    return v;
}

} // namespace halfplane
