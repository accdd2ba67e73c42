// The SIMD evaluation of SeriesBatch.h. Highway compiles the part between
// HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE once per target (this file
// includes itself through foreach_target.h); the dispatcher at the end picks
// the best the processor offers, once.

// clang-format off
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "kernels/common/SeriesBatch.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/highway.h>
#include <hwy/contrib/math/math-inl.h>
// clang-format on

#include "kernels/common/SeriesBatch.h"
#include "model/Mapping.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

HWY_BEFORE_NAMESPACE();
namespace halfplane {
namespace HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

// The ring points of one vector and the constants of the mapping.
struct MappingConstants {
    double A, B; // mapScale (1 - alpha^2)/(1 + alpha^2) and its inverse
};

// The sums and the field of one vector of points. kDisplacements forms the
// polynomials of phi and psi, kStresses those of phi'' and psi'; those of
// phi' are always formed.
template <bool kDisplacements, bool kStresses, class D, class V = hn::Vec<D>>
HWY_INLINE void FieldOfVector(D d, const SeriesTable& t, const MappingConstants& mc, double kappa, double m, V rho,
                              V ct, V st, double* ux, double* uyU, double* mean, double* hd, double* sxy, double* px,
                              double* py)
{
    const V zero = hn::Zero(d);
    const V one = hn::Set(d, 1.0);
    const V zr = hn::Mul(rho, ct);
    const V zi = hn::Mul(rho, st);
    // w = 1/zeta as the scalar sums form it: conj(zeta)/|zeta|^2.
    const V nz = hn::MulAdd(zr, zr, hn::Mul(zi, zi));
    const V wr = hn::Div(zr, nz);
    const V wi = hn::Neg(hn::Div(zi, nz));
    const V rz = hn::Add(zr, zr), sz = nz;
    const V rw = hn::Add(wr, wr), sw = hn::MulAdd(wr, wr, hn::Mul(wi, wi));

    // Recurrence state per polynomial: v1 = v_(j+1), v2 = v_(j+2).
    V a0v1 = zero, a0v2 = zero, c0v1 = zero, c0v2 = zero, b0v1 = zero, b0v2 = zero, d0v1 = zero, d0v2 = zero;
    V a1v1 = zero, a1v2 = zero, b1v1 = zero, b1v2 = zero;
    V a2v1 = zero, a2v2 = zero, c1v1 = zero, c1v2 = zero, b2v1 = zero, b2v2 = zero, d1v1 = zero, d1v2 = zero;

    const int n = t.terms();
    // Polynomial values (re, im); zero without terms.
    V hA0r = zero, hA0i = zero, hC0r = zero, hC0i = zero, hB0r = zero, hB0i = zero, hD0r = zero, hD0i = zero;
    V hA1r = zero, hA1i = zero, hB1r = zero, hB1i = zero;
    V hA2r = zero, hA2i = zero, hC1r = zero, hC1i = zero, hB2r = zero, hB2i = zero, hD1r = zero, hD1i = zero;
    if (n >= 1) {
        const double* h = t.data() + static_cast<std::size_t>(n - 1) * SeriesTable::slots;
#define HP_STEP(v1, v2, r, s, slot)                                                                                    \
    do {                                                                                                               \
        const V u_ = hn::MulAdd(r, v1, hn::NegMulAdd(s, v2, hn::Set(d, h[SeriesTable::slot])));                        \
        v2 = v1;                                                                                                       \
        v1 = u_;                                                                                                       \
    } while (0)
        for (int k = n; k >= 2; --k, h -= SeriesTable::slots) {
            if constexpr (kDisplacements) {
                HP_STEP(a0v1, a0v2, rz, sz, A0);
                HP_STEP(c0v1, c0v2, rz, sz, C0);
                HP_STEP(b0v1, b0v2, rw, sw, B0);
                HP_STEP(d0v1, d0v2, rw, sw, D0);
            }
            HP_STEP(a1v1, a1v2, rz, sz, A1);
            HP_STEP(b1v1, b1v2, rw, sw, B1);
            if constexpr (kStresses) {
                HP_STEP(a2v1, a2v2, rz, sz, A2);
                HP_STEP(c1v1, c1v2, rz, sz, C1);
                HP_STEP(b2v1, b2v2, rw, sw, B2);
                HP_STEP(d1v1, d1v2, rw, sw, D1);
            }
        }
#undef HP_STEP
        // The last step, at k = 1, closes each polynomial: u_0 + z v_1 - |z|^2 v_2.
#define HP_CLOSE(re, im, v1, v2, zre, zim, s, slot)                                                                    \
    do {                                                                                                               \
        re = hn::MulAdd(zre, v1, hn::NegMulAdd(s, v2, hn::Set(d, h[SeriesTable::slot])));                              \
        im = hn::Mul(zim, v1);                                                                                         \
    } while (0)
        if constexpr (kDisplacements) {
            HP_CLOSE(hA0r, hA0i, a0v1, a0v2, zr, zi, sz, A0);
            HP_CLOSE(hC0r, hC0i, c0v1, c0v2, zr, zi, sz, C0);
            HP_CLOSE(hB0r, hB0i, b0v1, b0v2, wr, wi, sw, B0);
            HP_CLOSE(hD0r, hD0i, d0v1, d0v2, wr, wi, sw, D0);
        }
        HP_CLOSE(hA1r, hA1i, a1v1, a1v2, zr, zi, sz, A1);
        HP_CLOSE(hB1r, hB1i, b1v1, b1v2, wr, wi, sw, B1);
        if constexpr (kStresses) {
            HP_CLOSE(hA2r, hA2i, a2v1, a2v2, zr, zi, sz, A2);
            HP_CLOSE(hC1r, hC1i, c1v1, c1v2, zr, zi, sz, C1);
            HP_CLOSE(hB2r, hB2i, b2v1, b2v2, wr, wi, sw, B2);
            HP_CLOSE(hD1r, hD1i, d1v1, d1v2, wr, wi, sw, D1);
        }
#undef HP_CLOSE
    }

    // w^2 = (w2r, w2i), w^3 = (w3r, w3i).
    const V w2r = hn::MulSub(wr, wr, hn::Mul(wi, wi));
    const V w2i = hn::Mul(hn::Add(wr, wr), wi);

    // phi' = i P' with P' = hA1 - w^2 hB1: P1s = -Im P', P1c = Re P'.
    const V P1c = hn::Sub(hA1r, hn::MulSub(w2r, hB1r, hn::Mul(w2i, hB1i)));
    const V P1s = hn::Neg(hn::Sub(hA1i, hn::MulAdd(w2r, hB1i, hn::Mul(w2i, hB1r))));

    // The mapping, as model/Mapping.cpp forms it from rho, cos and sin.
    const V B = hn::Set(d, mc.B);
    const V rc = hn::Mul(rho, ct);
    const V omrc = hn::Sub(one, rc); // 1 - rho cos
    const V rs = hn::Mul(rho, st);
    const V rho2 = hn::Mul(rho, rho);
    const V W1 = hn::Mul(B, hn::Mul(rs, omrc));
    const V c2 = hn::Mul(hn::Sub(ct, st), hn::Add(ct, st));
    const V W2 = hn::Mul(hn::Mul(B, hn::MulAdd(rho2, c2, hn::Sub(one, hn::Add(rc, rc)))), hn::Set(d, 0.5));
    const V V1 = hn::Mul(B, rs);
    const V V2 = hn::Mul(B, omrc);
    const V den = hn::Sub(hn::Add(one, rho2), hn::Add(rc, rc)); // |1 - zeta|^2
    const V x = hn::Div(hn::Mul(hn::Set(d, 2.0 * mc.A), rs), den);
    const V y = hn::Div(hn::Mul(hn::Set(d, -mc.A), hn::Sub(one, rho2)), den);
    if (px) hn::StoreU(x, d, px);
    if (py) hn::StoreU(y, d, py);

    // F = (P1s + i P1c)(W1 + i W2).
    const V Fs = hn::MulSub(P1s, W1, hn::Mul(P1c, W2));
    const V Fc = hn::MulAdd(P1s, W2, hn::Mul(P1c, W1));
    if (mean) hn::StoreU(hn::Mul(hn::Set(d, 4.0 * m), Fs), d, mean);

    if constexpr (kDisplacements) {
        // P = a_0 + zeta hA0 + w hB0, Q likewise; phi = i P: Ps = -Im P, Pc = Re P.
        const V Pc = hn::Add(hn::Set(d, t.a0()),
                             hn::Add(hn::MulSub(zr, hA0r, hn::Mul(zi, hA0i)), hn::MulSub(wr, hB0r, hn::Mul(wi, hB0i))));
        const V Ps = hn::Neg(hn::Add(hn::MulAdd(zr, hA0i, hn::Mul(zi, hA0r)), hn::MulAdd(wr, hB0i, hn::Mul(wi, hB0r))));
        const V Qc = hn::Add(hn::Set(d, t.c0()),
                             hn::Add(hn::MulSub(zr, hC0r, hn::Mul(zi, hC0i)), hn::MulSub(wr, hD0r, hn::Mul(wi, hD0i))));
        const V Qs = hn::Neg(hn::Add(hn::MulAdd(zr, hC0i, hn::Mul(zi, hC0r)), hn::MulAdd(wr, hD0i, hn::Mul(wi, hD0r))));
        const V kap = hn::Set(d, kappa);
        const V mv = hn::Set(d, m);
        // ux = m (kappa Ps - (x Fs + y Fc) - Qs), uy = m (x Fc - y Fs + kappa Pc + Qc).
        const V uxv = hn::Mul(mv, hn::Sub(hn::MulSub(kap, Ps, hn::MulAdd(x, Fs, hn::Mul(y, Fc))), Qs));
        const V uyv = hn::Mul(mv, hn::Add(hn::MulAdd(kap, Pc, hn::MulSub(x, Fc, hn::Mul(y, Fs))), Qc));
        if (ux) hn::StoreU(uxv, d, ux);
        if (uyU) hn::StoreU(uyv, d, uyU);
    }
    if constexpr (kStresses) {
        // P'' = hA2 + w^3 hB2, Q' = hC1 - w^2 hD1.
        const V w3r = hn::MulSub(w2r, wr, hn::Mul(w2i, wi));
        const V w3i = hn::MulAdd(w2r, wi, hn::Mul(w2i, wr));
        const V P2c = hn::Add(hA2r, hn::MulSub(w3r, hB2r, hn::Mul(w3i, hB2i)));
        const V P2s = hn::Neg(hn::Add(hA2i, hn::MulAdd(w3r, hB2i, hn::Mul(w3i, hB2r))));
        const V Q1c = hn::Sub(hC1r, hn::MulSub(w2r, hD1r, hn::Mul(w2i, hD1i)));
        const V Q1s = hn::Neg(hn::Sub(hC1i, hn::MulAdd(w2r, hD1i, hn::Mul(w2i, hD1r))));
        // G = (Q1s + i Q1c) W, H = (P2s + i P2c) W^2 - F V.
        const V Gs = hn::MulSub(Q1s, W1, hn::Mul(Q1c, W2));
        const V Gc = hn::MulAdd(Q1s, W2, hn::Mul(Q1c, W1));
        const V WWr = hn::MulSub(W1, W1, hn::Mul(W2, W2));
        const V WWi = hn::Mul(hn::Add(W1, W1), W2);
        const V Hs = hn::Sub(hn::MulSub(P2s, WWr, hn::Mul(P2c, WWi)), hn::MulSub(Fs, V1, hn::Mul(Fc, V2)));
        const V Hc = hn::Sub(hn::MulAdd(P2s, WWi, hn::Mul(P2c, WWr)), hn::MulAdd(Fs, V2, hn::Mul(Fc, V1)));
        const V m2 = hn::Set(d, 2.0 * m);
        // halfDifference = 2m (x Hs + y Hc + Gs), sxy = 2m (x Hc - y Hs + Gc).
        if (hd) hn::StoreU(hn::Mul(m2, hn::Add(hn::MulAdd(x, Hs, hn::Mul(y, Hc)), Gs)), d, hd);
        if (sxy) hn::StoreU(hn::Mul(m2, hn::Add(hn::MulSub(x, Hc, hn::Mul(y, Hs)), Gc)), d, sxy);
    }
}

template <bool kDisplacements, bool kStresses>
void EvaluateAll(const SeriesTable& t, const MappingConstants& mc, double kappa, double m, const RingPoints& p,
                 std::size_t count, const SeriesBatchOutput& out)
{
    const hn::ScalableTag<double> d;
    const std::size_t N = hn::Lanes(d);
    const double* rho = p.rho;
    // Without the directions: cos and sin of each point as the scalar path
    // takes them (std::cos, std::sin), so that zeta is the same to the last
    // bit. Points along a ray (a column of a contour sweep) share theta: its
    // cos and sin are taken once for the run.
    const bool directions = p.hasDirections();
    HWY_ALIGN double c[HWY_LANES(double)], s[HWY_LANES(double)], r[HWY_LANES(double)];
    HWY_ALIGN double o[7][HWY_LANES(double)];
    // Compared bit for bit: -0 and +0 have sines of different signs.
    std::uint64_t lastBits = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
    double lastCos = std::cos(std::numeric_limits<double>::quiet_NaN()), lastSin = lastCos;
    for (std::size_t i = 0; i < count; i += N) {
        const std::size_t lanes = std::min(N, count - i);
        const bool full = lanes == N;
        hn::Vec<decltype(d)> rv, cv, sv;
        if (directions && full) {
            rv = hn::LoadU(d, rho + i);
            cv = hn::LoadU(d, p.cosTheta + i);
            sv = hn::LoadU(d, p.sinTheta + i);
        } else {
            for (std::size_t l = 0; l < N; ++l) {
                // A short last vector repeats its last point.
                const std::size_t j = i + std::min(l, lanes - 1);
                if (directions) {
                    c[l] = p.cosTheta[j];
                    s[l] = p.sinTheta[j];
                } else {
                    if (std::bit_cast<std::uint64_t>(p.theta[j]) != lastBits) {
                        lastBits = std::bit_cast<std::uint64_t>(p.theta[j]);
                        lastCos = std::cos(p.theta[j]);
                        lastSin = std::sin(p.theta[j]);
                    }
                    c[l] = lastCos;
                    s[l] = lastSin;
                }
                r[l] = rho[j];
            }
            rv = hn::Load(d, r);
            cv = hn::Load(d, c);
            sv = hn::Load(d, s);
        }
        auto dst = [&](double* q, int k) -> double* { return q ? (full ? q + i : o[k]) : nullptr; };
        FieldOfVector<kDisplacements, kStresses>(
            d, t, mc, kappa, m, rv, cv, sv, dst(out.ux, 0), dst(out.uyUncorrected, 1), dst(out.mean, 2),
            dst(out.halfDifference, 3), dst(out.sxy, 4), dst(out.x, 5), dst(out.y, 6));
        if (!full) {
            double* ps[7] = {out.ux, out.uyUncorrected, out.mean, out.halfDifference, out.sxy, out.x, out.y};
            for (int k = 0; k < 7; ++k)
                if (ps[k]) std::copy(o[k], o[k] + lanes, ps[k] + i);
        }
    }
}

void EvaluateSeriesBatch(const SeriesTable& t, double alpha, double kappa, double m, const RingPoints& p,
                         std::size_t count, const SeriesBatchOutput& out)
{
    const double s = alpha * alpha;
    const MappingConstants mc{(1.0 - s) / (1.0 + s), (1.0 + s) / (1.0 - s)};
    const bool displacements = out.ux || out.uyUncorrected;
    const bool stresses = out.halfDifference || out.sxy;
    if (displacements && stresses) EvaluateAll<true, true>(t, mc, kappa, m, p, count, out);
    else if (displacements) EvaluateAll<true, false>(t, mc, kappa, m, p, count, out);
    else if (stresses) EvaluateAll<false, true>(t, mc, kappa, m, p, count, out);
    else EvaluateAll<false, false>(t, mc, kappa, m, p, count, out);
}

// polarAngle of ParticularSolution.cpp on lanes: the angle of (a, b) in
// [0, 2 pi), pi/2 - |a|/|b| close to the vertical axis, 0 at the origin.
template <class D, class V = hn::Vec<D>>
HWY_INLINE V PolarAngle(D d, V a, V b)
{
    const V pi = hn::Set(d, std::numbers::pi);
    const V zero = hn::Zero(d);
    const V dd = hn::Abs(a), e = hn::Abs(b);
    const V nearAxis = hn::Sub(hn::Set(d, std::numbers::pi / 2.0), hn::Div(dd, e));
    const V f = hn::IfThenElse(hn::Gt(hn::Mul(hn::Set(d, 1e-6), e), dd), nearAxis, hn::Atan(d, hn::Div(e, dd)));
    const auto bUp = hn::Ge(b, zero);
    const V right = hn::IfThenElse(bUp, f, hn::Sub(hn::Add(pi, pi), f));
    const V left = hn::IfThenElse(bUp, hn::Sub(pi, f), hn::Add(pi, f));
    const V angle = hn::IfThenElse(hn::Ge(a, zero), right, left);
    return hn::IfThenElseZero(hn::Not(hn::And(hn::Eq(dd, zero), hn::Eq(e, zero))), angle);
}

// The particular field of one vector of plane points, added to the outputs:
// particularPotentialsByMultiples and fieldOfPotentials on lanes, with the
// stresses scaled by mStress and the displacements by mDisplacement.
template <bool kDisplacements, class D, class V = hn::Vec<D>>
HWY_INLINE void ParticularOfVector(D d, double nu, double kappa, double mStress, double mDisplacement, V x, V y,
                                   double* ux, double* uyU, double* mean, double* hd, double* sxy)
{
    constexpr double pi = std::numbers::pi;
    const double nup = 1.0 - nu;
    const V k2 = hn::Set(d, 1.0 / (2.0 * pi));
    const V k4 = hn::Set(d, 1.0 / (4.0 * pi * nup));
    const V k8 = hn::Set(d, 1.0 / (8.0 * pi * nup));
    const V k2n = hn::Set(d, 1.0 / (2.0 * pi * nup));
    const V one = hn::Set(d, 1.0), zero = hn::Zero(d);

    const V x2 = hn::Mul(x, x);
    const V ym = hn::Sub(y, one), yp = hn::Add(y, one);
    const V R0 = hn::Sqrt(hn::MulAdd(y, y, x2));
    const V Ru = hn::Sqrt(hn::MulAdd(ym, ym, x2));
    const V Rc = hn::Sqrt(hn::MulAdd(yp, yp, x2));
    const V iRu = hn::Div(one, Ru), iRc = hn::Div(one, Rc);
    const V iRu2 = hn::Mul(iRu, iRu), iRu3 = hn::Mul(iRu2, iRu), iRc2 = hn::Mul(iRc, iRc);
    // e^(iA), e^(iC), e^(i A0) read off the point; multiples by complex multiplication.
    const V cA = hn::Mul(x, iRu), sA = hn::Mul(ym, iRu);
    const V cC = hn::Mul(x, iRc), sC = hn::Mul(yp, iRc);
    const auto atOrigin = hn::Eq(R0, zero);
    const V iR0 = hn::Div(one, R0);
    const V c0 = hn::IfThenElse(atOrigin, one, hn::Mul(x, iR0));
    const V s0 = hn::IfThenElseZero(hn::Not(atOrigin), hn::Neg(hn::Mul(y, iR0)));
    auto mulRe = [](V ar, V ai, V br, V bi) { return hn::MulSub(ar, br, hn::Mul(ai, bi)); };
    auto mulIm = [](V ar, V ai, V br, V bi) { return hn::MulAdd(ar, bi, hn::Mul(ai, br)); };
    const V c2A = mulRe(cA, sA, cA, sA), s2A = mulIm(cA, sA, cA, sA);
    const V c3A = mulRe(c2A, s2A, cA, sA), s3A = mulIm(c2A, s2A, cA, sA);
    const V c2C = mulRe(cC, sC, cC, sC), s2C = mulIm(cC, sC, cC, sC);
    const V c2AA0 = mulRe(c2A, s2A, c0, s0), s2AA0 = mulIm(c2A, s2A, c0, s0);
    const V c3AA0 = mulRe(c3A, s3A, c0, s0), s3AA0 = mulIm(c3A, s3A, c0, s0);
    const V c2CA0 = mulRe(c2C, s2C, c0, s0), s2CA0 = mulIm(c2C, s2C, c0, s0);

    // phi', psi', phi'' (assembleParticular's formulas).
    const V sAu = hn::Mul(sA, iRu), sCc = hn::Mul(sC, iRc), cAu = hn::Mul(cA, iRu), cCc = hn::Mul(cC, iRc);
    const V Fs = hn::Sub(hn::MulSub(hn::Sub(sAu, sCc), k8, hn::Mul(sAu, k2)), hn::Mul(hn::Mul(c2A, iRu2), k4));
    const V Fc = hn::Sub(hn::MulAdd(hn::Mul(s2A, iRu2), k4, hn::Mul(hn::Sub(cAu, cCc), k8)), hn::Mul(cAu, k2));
    const V s2AAu = hn::Mul(s2AA0, iRu2), c2AAu = hn::Mul(c2AA0, iRu2);
    const V Gs =
        hn::Sub(hn::Sub(hn::MulSub(hn::Sub(sAu, sCc), k2, hn::Mul(hn::Mul(R0, hn::NegMulAdd(s2CA0, iRc2, s2AAu)), k8)),
                        hn::Mul(hn::Mul(R0, s2AAu), k2)),
                hn::Mul(hn::Mul(R0, hn::Mul(c3AA0, iRu3)), k2n));
    const V Gc = hn::Sub(hn::Sub(hn::MulAdd(hn::Mul(R0, hn::Mul(s3AA0, iRu3)), k2n, hn::Mul(hn::Sub(cAu, cCc), k2)),
                                 hn::Mul(hn::Mul(R0, hn::NegMulAdd(c2CA0, iRc2, c2AAu)), k8)),
                         hn::Mul(hn::Mul(R0, c2AAu), k2));
    const V Hs = hn::Sub(hn::MulAdd(hn::Mul(c3A, iRu3), k2n, hn::Mul(hn::Mul(s2A, iRu2), k2)),
                         hn::Mul(hn::NegMulAdd(s2C, iRc2, hn::Mul(s2A, iRu2)), k8));
    const V Hc = hn::Sub(hn::MulSub(hn::Mul(c2A, iRu2), k2, hn::Mul(hn::Mul(s3A, iRu3), k2n)),
                         hn::Mul(hn::NegMulAdd(c2C, iRc2, hn::Mul(c2A, iRu2)), k8));

    const V ms2 = hn::Set(d, 2.0 * mStress);
    if (mean) hn::StoreU(hn::MulAdd(hn::Set(d, 4.0 * mStress), Fs, hn::LoadU(d, mean)), d, mean);
    if (hd) hn::StoreU(hn::MulAdd(ms2, hn::Add(hn::MulAdd(x, Hs, hn::Mul(y, Hc)), Gs), hn::LoadU(d, hd)), d, hd);
    if (sxy) hn::StoreU(hn::MulAdd(ms2, hn::Add(hn::MulSub(x, Hc, hn::Mul(y, Hs)), Gc), hn::LoadU(d, sxy)), d, sxy);

    if constexpr (kDisplacements) {
        const V pi2 = hn::Set(d, pi / 2.0);
        const V A = hn::Neg(PolarAngle(d, x, hn::Sub(one, y)));
        const V C = hn::Sub(PolarAngle(d, hn::Neg(yp), x), pi2);
        const V lnRu = hn::Log(d, Ru);
        const V lnRuRc = hn::Log(d, hn::Div(Ru, Rc));
        const V kap = hn::Set(d, kappa);
        const V w = hn::Set(d, 1.0 - 2.0 * nu);
        const V CA = hn::Sub(C, A);
        // phi = Ps + i Pc, psi = Qs + i Qc.
        const V Ps = hn::MulAdd(cAu, k4, hn::MulAdd(CA, k8, hn::Mul(A, k2)));
        const V Pc = hn::Sub(hn::MulSub(lnRuRc, k8, hn::Mul(lnRu, k2)), hn::Mul(sAu, k4));
        const V Qs =
            hn::Sub(hn::Sub(hn::MulAdd(hn::Mul(R0, c2AAu), k4, hn::MulAdd(hn::Mul(kap, CA), k8, hn::Mul(A, k2))),
                            hn::Mul(hn::Add(cCc, cAu), k8)),
                    hn::Mul(hn::Mul(w, cAu), k4));
        const V Qt =
            hn::MulAdd(hn::Mul(w, sAu), k4,
                       hn::MulAdd(hn::Add(sCc, sAu), k8, hn::MulSub(hn::Mul(kap, lnRuRc), k8, hn::Mul(lnRu, k2))));
        const V Qc = hn::Sub(Qt, hn::Mul(hn::Mul(R0, s2AAu), k4));
        const V md = hn::Set(d, mDisplacement);
        // ux = m (kappa Ps - (x Fs + y Fc) - Qs), uy = m (x Fc - y Fs + kappa Pc + Qc).
        if (ux)
            hn::StoreU(
                hn::MulAdd(md, hn::Sub(hn::MulSub(kap, Ps, hn::MulAdd(x, Fs, hn::Mul(y, Fc))), Qs), hn::LoadU(d, ux)),
                d, ux);
        if (uyU)
            hn::StoreU(
                hn::MulAdd(md, hn::Add(hn::MulAdd(kap, Pc, hn::MulSub(x, Fc, hn::Mul(y, Fs))), Qc), hn::LoadU(d, uyU)),
                d, uyU);
    }
}

template <bool kDisplacements>
void AddParticularAll(double nu, double kappa, double mStress, double mDisplacement, const double* x, const double* y,
                      std::size_t count, const SeriesBatchOutput& out)
{
    const hn::ScalableTag<double> d;
    const std::size_t N = hn::Lanes(d);
    HWY_ALIGN double px[HWY_LANES(double)], py[HWY_LANES(double)];
    HWY_ALIGN double o[5][HWY_LANES(double)];
    double* ps[5] = {out.ux, out.uyUncorrected, out.mean, out.halfDifference, out.sxy};
    for (std::size_t i = 0; i < count; i += N) {
        const std::size_t lanes = std::min(N, count - i);
        if (lanes == N) {
            auto at = [i](double* p) { return p ? p + i : nullptr; };
            ParticularOfVector<kDisplacements>(d, nu, kappa, mStress, mDisplacement, hn::LoadU(d, x + i),
                                               hn::LoadU(d, y + i), at(ps[0]), at(ps[1]), at(ps[2]), at(ps[3]),
                                               at(ps[4]));
            continue;
        }
        // A short last vector: padded with its last point.
        for (std::size_t l = 0; l < N; ++l) {
            const std::size_t j = i + std::min(l, lanes - 1);
            px[l] = x[j];
            py[l] = y[j];
            for (int k = 0; k < 5; ++k) o[k][l] = ps[k] ? ps[k][j] : 0.0;
        }
        auto at = [&](int k) { return ps[k] ? o[k] : nullptr; };
        ParticularOfVector<kDisplacements>(d, nu, kappa, mStress, mDisplacement, hn::Load(d, px), hn::Load(d, py),
                                           at(0), at(1), at(2), at(3), at(4));
        for (int k = 0; k < 5; ++k)
            if (ps[k]) std::copy(o[k], o[k] + lanes, ps[k] + i);
    }
}

void AddParticularBatch(double nu, double kappa, double mStress, double mDisplacement, const double* x, const double* y,
                        std::size_t count, const SeriesBatchOutput& out)
{
    if (out.ux || out.uyUncorrected) AddParticularAll<true>(nu, kappa, mStress, mDisplacement, x, y, count, out);
    else AddParticularAll<false>(nu, kappa, mStress, mDisplacement, x, y, count, out);
}

// ringDirectionOf on the lanes: zetaPartsOf's re and im, |zeta|, its clamp
// and the quotients, so that the ring points agree with the scalar
// mapping's to rounding.
void RingDirectionsOfPlanePoints(const double* x, const double* y, std::size_t count, double alpha, double* rho,
                                 double* cosTheta, double* sinTheta)
{
    const hn::ScalableTag<double> d;
    const std::size_t N = hn::Lanes(d);
    const double A = mapScaleOf(alpha);
    const auto vA = hn::Set(d, A), vAA = hn::Set(d, A * A), v2A = hn::Set(d, 2.0 * A);
    const auto vAlpha = hn::Set(d, alpha), one = hn::Set(d, 1.0);
    auto mapVector = [&](auto px, auto py, double* r, double* c, double* s) {
        // A point with a coordinate that is no number is mapped as the origin.
        const auto finite = hn::And(hn::IsFinite(px), hn::IsFinite(py));
        px = hn::IfThenElseZero(finite, px);
        py = hn::IfThenElseZero(finite, py);
        const auto sum = hn::Add(hn::Mul(px, px), hn::Mul(py, py));
        // N = |z - iA|^2 as x^2 + (y - A)^2: the compiler may fuse the
        // products with the sums, and this form still vanishes exactly at
        // the pole (0, A) above the surface (zetaPartsOf's x^2 + y^2 + A^2 -
        // 2Ay would leave a rounding residue there when fused).
        const auto yA = hn::Sub(py, vA);
        const auto n = hn::Add(hn::Mul(px, px), hn::Mul(yA, yA));
        const auto re = hn::Div(hn::Sub(sum, vAA), n);
        const auto im = hn::Div(hn::Mul(v2A, px), n);
        const auto modulus = hn::Sqrt(hn::Add(hn::Mul(re, re), hn::Mul(im, im)));
        // modulus < alpha ? alpha : (modulus > 1 ? 1 : modulus), a NaN kept
        // (at the pole of the mapping above the surface; not every target's
        // comparison is false for NaN).
        const auto clamped =
            hn::IfThenElse(hn::Lt(modulus, vAlpha), vAlpha, hn::IfThenElse(hn::Gt(modulus, one), one, modulus));
        hn::StoreU(hn::IfThenElse(hn::IsNaN(modulus), modulus, clamped), d, r);
        hn::StoreU(hn::Div(re, modulus), d, c);
        hn::StoreU(hn::Div(im, modulus), d, s);
    };
    std::size_t i = 0;
    for (; i + N <= count; i += N)
        mapVector(hn::LoadU(d, x + i), hn::LoadU(d, y + i), rho + i, cosTheta + i, sinTheta + i);
    if (i < count) {
        // The last points padded with copies of the last one.
        HWY_ALIGN double lx[HWY_LANES(double)], ly[HWY_LANES(double)];
        HWY_ALIGN double lr[HWY_LANES(double)], lc[HWY_LANES(double)], ls[HWY_LANES(double)];
        const std::size_t lanes = count - i;
        for (std::size_t l = 0; l < N; ++l) {
            lx[l] = x[i + std::min(l, lanes - 1)];
            ly[l] = y[i + std::min(l, lanes - 1)];
        }
        mapVector(hn::Load(d, lx), hn::Load(d, ly), lr, lc, ls);
        std::copy(lr, lr + lanes, rho + i);
        std::copy(lc, lc + lanes, cosTheta + i);
        std::copy(ls, ls + lanes, sinTheta + i);
    }
}

std::size_t ValuesInUnitOrNaN(const double* values, const std::uint32_t* undefinedMask, std::uint32_t bits,
                              double factor, std::size_t count, double* out)
{
    const hn::ScalableTag<double> d;
    const hn::RebindToUnsigned<decltype(d)> du;
    const hn::Rebind<std::uint32_t, decltype(d)> d32;
    const std::size_t N = hn::Lanes(d);
    const auto vFactor = hn::Set(d, factor), nan = hn::Set(d, std::numeric_limits<double>::quiet_NaN());
    const auto vBits = hn::Set(du, bits), none = hn::Zero(du);
    std::size_t i = 0, lost = 0;
    for (; i + N <= count; i += N) {
        const auto v = hn::Mul(hn::LoadU(d, values + i), vFactor);
        const auto marked = hn::And(hn::PromoteTo(du, hn::LoadU(d32, undefinedMask + i)), vBits);
        const auto unmarked = hn::RebindMask(d, hn::Eq(marked, none));
        const auto finite = hn::IsFinite(v);
        lost += hn::CountTrue(d, hn::AndNot(finite, unmarked));
        hn::StoreU(hn::IfThenElse(hn::And(unmarked, finite), v, nan), d, out + i);
    }
    for (; i < count; ++i) {
        const double v = values[i] * factor;
        const bool unmarked = (undefinedMask[i] & bits) == 0, finite = std::isfinite(v);
        lost += unmarked && !finite;
        out[i] = unmarked && finite ? v : std::numeric_limits<double>::quiet_NaN();
    }
    return lost;
}

const char* TargetName() { return hwy::TargetName(HWY_TARGET); }

} // namespace HWY_NAMESPACE
} // namespace halfplane
HWY_AFTER_NAMESPACE();

#if HWY_ONCE

namespace halfplane {

HWY_EXPORT(EvaluateSeriesBatch);
HWY_EXPORT(TargetName);
HWY_EXPORT(AddParticularBatch);
HWY_EXPORT(RingDirectionsOfPlanePoints);
HWY_EXPORT(ValuesInUnitOrNaN);

std::size_t valuesInUnitOrNaN(const double* values, const std::uint32_t* undefinedMask, std::uint32_t bits,
                              double factor, std::size_t count, double* out)
{
    return HWY_DYNAMIC_DISPATCH(ValuesInUnitOrNaN)(values, undefinedMask, bits, factor, count, out);
}

void ringDirectionsOfPlanePoints(const double* x, const double* y, std::size_t count, double alpha, double* rho,
                                 double* cosTheta, double* sinTheta)
{
    HWY_DYNAMIC_DISPATCH(RingDirectionsOfPlanePoints)(x, y, count, alpha, rho, cosTheta, sinTheta);
}

void addParticularBatch(double nu, double kappa, double mStress, double mDisplacement, const double* x, const double* y,
                        std::size_t count, const SeriesBatchOutput& out)
{
    HWY_DYNAMIC_DISPATCH(AddParticularBatch)(nu, kappa, mStress, mDisplacement, x, y, count, out);
}

void evaluateSeriesBatch(const SeriesTable& table, double alpha, double kappa, double m, const RingPoints& points,
                         std::size_t count, const SeriesBatchOutput& out)
{
    HWY_DYNAMIC_DISPATCH(EvaluateSeriesBatch)(table, alpha, kappa, m, points, count, out);
}

const char* seriesBatchTarget() { return HWY_DYNAMIC_DISPATCH(TargetName)(); }

std::vector<std::string> seriesBatchTargets()
{
    std::vector<std::string> names;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) names.push_back(hwy::TargetName(target));
    return names;
}

bool useOnlySeriesBatchTarget(const std::string& name)
{
    hwy::SetSupportedTargetsForTest(0);
    if (name.empty()) return true;
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        if (name == hwy::TargetName(target)) {
            hwy::SetSupportedTargetsForTest(target);
            return true;
        }
    }
    return false;
}

void SeriesTable::clear()
{
    n_ = 0;
    a0_ = c0_ = 0.0;
    h_.clear();
}

void SeriesTable::add(const SeriesCoefficients& sc, int count, double weight)
{
    const int n = std::clamp(count, 0, maxTerms);
    if (n > n_) {
        h_.resize(static_cast<std::size_t>(n) * slots, 0.0);
        n_ = n;
    }
    a0_ += weight * sc.a[0];
    c0_ += weight * sc.c[0];
    for (int k = 1; k <= n; ++k) {
        double* h = h_.data() + static_cast<std::size_t>(k - 1) * slots;
        const double dk = k;
        h[A0] += weight * sc.a[k];
        h[C0] += weight * sc.c[k];
        h[B0] += weight * sc.b[k];
        h[D0] += weight * sc.d[k];
        // The first derivative of phi stops at n - 1; phi'' takes a_(k+1)
        // (k + 1) k for k <= n - 1, that is a_2 .. a_n.
        if (k < n) {
            h[A1] += weight * (dk * sc.a[k]);
            h[B1] += weight * (dk * sc.b[k]);
            h[A2] += weight * ((dk + 1.0) * dk * sc.a[k + 1]);
        }
        h[C1] += weight * (dk * sc.c[k]);
        h[B2] += weight * (dk * (dk + 1.0) * sc.b[k]);
        h[D1] += weight * (dk * sc.d[k]);
    }
}

bool SeriesTable::boundedOnRing(double alpha) const
{
    constexpr double limit = 1e250;
    if (!(std::fabs(a0_) < limit && std::fabs(c0_) < limit)) return false;
    const double inverse = 1.0 / alpha; // the largest |w| = 1/|zeta| on the ring
    double wPower = inverse * inverse;  // |w|^(k+2) at most, for term k
    for (int k = 1; k <= n_; ++k) {
        wPower *= inverse;
        const double* h = h_.data() + static_cast<std::size_t>(k - 1) * slots;
        for (const Slot z : {A0, C0, A1, A2, C1})
            if (!(std::fabs(h[z]) < limit)) return false;
        for (const Slot w : {B0, D0, B1, B2, D1})
            if (h[w] != 0.0 && !(std::fabs(h[w]) * wPower < limit)) return false;
    }
    return true;
}

void evaluateOffRingPoints(const FieldSolver& solver, const RingPoints& points, std::size_t first, std::size_t count,
                           FieldBatch& out)
{
    const double alpha = solver.state().derived.alpha;
    for (std::size_t i = first; i < first + count; ++i)
        if (!onRing(points.rho[i], alpha)) out.store(i, solver.exactAt(points.rho[i], points.thetaAt(i)));
}

SeriesBatchOutput SeriesBlock::outputFor(std::uint32_t wanted)
{
    using Q = FieldValues::Quantity;
    SeriesBatchOutput o;
    if (wanted & Q::Ux) o.ux = ux;
    if (wanted & (Q::Uy | Q::UyUncorrected)) o.uyUncorrected = uyUncorrected;
    if (wanted & (Q::Mean | Q::Sxx | Q::Syy)) o.mean = mean;
    if (wanted & (Q::HalfDifference | Q::Sxx | Q::Syy)) o.halfDifference = halfDifference;
    if (wanted & Q::Sxy) o.sxy = sxy;
    o.x = x;
    o.y = y;
    // What is not formed reads 0 (the values pass through storeSettledBlock).
    for (auto [used, a] : {std::pair{o.ux, ux}, std::pair{o.uyUncorrected, uyUncorrected}, std::pair{o.mean, mean},
                           std::pair{o.halfDifference, halfDifference}, std::pair{o.sxy, sxy}})
        if (!used) std::fill(a, a + seriesBlockSize, 0.0);
    return o;
}

void storeSettledBlock(FieldBatch& out, std::size_t first, std::size_t count, const SeriesBlock& block,
                       double uyCorrection, std::uint32_t extraUndefined)
{
    using Q = FieldValues::Quantity;
    const std::uint32_t wanted = out.wanted;
    std::uint32_t* mask = out.undefinedMask.data() + first;
    std::fill(mask, mask + count, extraUndefined & wanted);
    // One quantity at a time: a value that is not finite is marked and
    // stored as 0, a marked one is stored as 0.
    auto put = [&](std::vector<double>& a, std::uint32_t q, auto value) {
        if (!(wanted & q)) return;
        double* dst = a.data() + first;
        if (extraUndefined & q) {
            std::fill(dst, dst + count, 0.0);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const double v = value(i);
            const bool finite = std::isfinite(v);
            dst[i] = finite ? v : 0.0;
            mask[i] |= finite ? 0u : q;
        }
    };
    const SeriesBlock& b = block;
    put(out.ux, Q::Ux, [&](std::size_t i) { return b.ux[i]; });
    put(out.uy, Q::Uy, [&](std::size_t i) { return b.uyUncorrected[i] - uyCorrection; });
    put(out.uyUncorrected, Q::UyUncorrected, [&](std::size_t i) { return b.uyUncorrected[i]; });
    put(out.sxx, Q::Sxx, [&](std::size_t i) { return b.mean[i] - b.halfDifference[i]; });
    put(out.syy, Q::Syy, [&](std::size_t i) { return b.mean[i] + b.halfDifference[i]; });
    put(out.sxy, Q::Sxy, [&](std::size_t i) { return b.sxy[i]; });
    put(out.mean, Q::Mean, [&](std::size_t i) { return b.mean[i]; });
    put(out.halfDifference, Q::HalfDifference, [&](std::size_t i) { return b.halfDifference[i]; });
}

} // namespace halfplane
#endif // HWY_ONCE
