/*
 * Evaluates one series part's displacements and stresses at a ring point (rho, theta) by summing
 * every term afresh. Plain sine and cosine sums of the coefficient pairs (a, b) and (c, d) feed
 * the displacements. Their first- and second-derivative sums are rotated by the mapping factors in
 * fOf, gOf and hOf, which treat each pair (s, c) as the complex number c + i s and multiply it by
 * W1 - i W2. The public functions combine these with the mapped point z, kappa and the part's
 * amplitude. They share no state, so every call rebuilds its own sums.
 */
#include "tests/reference/LiteralFieldFormulas.h"

#include "model/Mapping.h"

#include <cmath>

namespace halfplane::literal {

namespace {

// sum over k of (b_k rho^-k - a_k rho^k) sin k theta, and the cos sums, for
// the first (a, b) or the second (c, d) potential.
double sumS(const std::array<double, 1001>& a, const std::array<double, 1001>& b, int n, double rho, double theta)
{
    // Powers come from running products: after the k-th pass rk is rho^k and rik is rho^-k, e.g.
    // rho = 0.5 and k = 3 give 0.125 and 8. Indices up to n are read, so n may not exceed 1000.
    double sum = 0.0, rk = 1.0, rik = 1.0;
    for (int k = 1; k <= n; ++k) {
        rk *= rho;
        rik /= rho;
        sum += (b[k] * rik - a[k] * rk) * std::sin(k * theta);
    }
    return sum;
}

double sumC(const std::array<double, 1001>& a, const std::array<double, 1001>& b, int n, double rho, double theta)
{
    // The k = 0 term enters as a[0] alone; sumS needs none because sin 0 is 0.
    double sum = a[0], rk = 1.0, rik = 1.0;
    for (int k = 1; k <= n; ++k) {
        rk *= rho;
        rik /= rho;
        sum += (a[k] * rk + b[k] * rik) * std::cos(k * theta);
    }
    return sum;
}

// - sum k (a_k rho^(k-1) sin (k-1) theta + b_k rho^(-k-1) sin (k+1) theta)
double sum1S(const std::array<double, 1001>& a, const std::array<double, 1001>& b, int last, double rho, double theta)
{
    // The first pass turns these into rho^0 and rho^-2 at k = 1, so each k gets its powers without
    // calling pow.
    double sum = 0.0, rk1 = 1.0 / rho, rik1 = 1.0 / rho; // rho^(k-1), rho^(-k-1) at k = 0
    for (int k = 1; k <= last; ++k) {
        rk1 *= rho;
        rik1 /= rho;
        sum -= k * (a[k] * rk1 * std::sin((k - 1) * theta) + b[k] * rik1 * std::sin((k + 1) * theta));
    }
    return sum;
}

double sum1C(const std::array<double, 1001>& a, const std::array<double, 1001>& b, int last, double rho, double theta)
{
    // Same powers as sum1S; here only the b terms are subtracted, where sum1S negates both.
    double sum = 0.0, rk1 = 1.0 / rho, rik1 = 1.0 / rho;
    for (int k = 1; k <= last; ++k) {
        rk1 *= rho;
        rik1 /= rho;
        sum += k * (a[k] * rk1 * std::cos((k - 1) * theta) - b[k] * rik1 * std::cos((k + 1) * theta));
    }
    return sum;
}

double sum2S(const SeriesCoefficients& s, int n, double rho, double theta)
{
    // The a sum starts at k = 2 because k(k-1) vanishes below it; rk2 stays 1 at k = 2 and gains
    // one rho per later k, giving rho^(k-2).
    double first = 0.0, rk2 = 1.0;
    for (int k = 2; k <= n; ++k) {
        if (k > 2) rk2 *= rho;
        first += k * (k - 1) * s.a[k] * rk2 * std::sin((k - 2) * theta);
    }
    // rik2 starts at rho^-2 and is divided before use, so k = 1 gets rho^-3, that is rho^(-k-2).
    double second = 0.0, rik2 = 1.0 / (rho * rho);
    for (int k = 1; k <= n; ++k) {
        rik2 /= rho;
        second += k * (k + 1) * s.b[k] * rik2 * std::sin((k + 2) * theta);
    }
    // Only the a part changes sign between the sine and cosine forms; sum2C adds both.
    return -first + second;
}

double sum2C(const SeriesCoefficients& s, int n, double rho, double theta)
{
    double first = 0.0, rk2 = 1.0;
    for (int k = 2; k <= n; ++k) {
        if (k > 2) rk2 *= rho;
        first += k * (k - 1) * s.a[k] * rk2 * std::cos((k - 2) * theta);
    }
    double second = 0.0, rik2 = 1.0 / (rho * rho);
    for (int k = 1; k <= n; ++k) {
        rik2 /= rho;
        second += k * (k + 1) * s.b[k] * rik2 * std::cos((k + 2) * theta);
    }
    return first + second;
}

// A pair kept as imaginary part s and real part c.
struct F {
    double s, c;
};
// The derivative sums run only up to n - 1 here, while gOf runs its (c, d) sums to n.
F fOf(const ProgramState& st, const Part& p, double rho, double theta)
{
    const auto& sc = *p.series;
    const double P1s = sum1S(sc.a, sc.b, p.n - 1, rho, theta);
    const double P1c = sum1C(sc.a, sc.b, p.n - 1, rho, theta);
    const MappingFactors m = mappingFactors(rho, theta, st.derived.alpha);
    return {P1s * m.W1 - P1c * m.W2, P1s * m.W2 + P1c * m.W1};
}

F gOf(const ProgramState& st, const Part& p, double rho, double theta)
{
    const auto& sc = *p.series;
    const double Q1s = sum1S(sc.c, sc.d, p.n, rho, theta);
    const double Q1c = sum1C(sc.c, sc.d, p.n, rho, theta);
    const MappingFactors m = mappingFactors(rho, theta, st.derived.alpha);
    return {Q1s * m.W1 - Q1c * m.W2, Q1s * m.W2 + Q1c * m.W1};
}

F hOf(const ProgramState& st, const Part& p, double rho, double theta)
{
    const double P2s = sum2S(*p.series, p.n, rho, theta);
    const double P2c = sum2C(*p.series, p.n, rho, theta);
    const F f = fOf(st, p, rho, theta);
    const MappingFactors m = mappingFactors(rho, theta, st.derived.alpha);
    const double W1 = m.W1, W2 = m.W2;
    // Read as c + i s, the result is (P2c + i P2s)(W1 - i W2)^2 - (f.c + i f.s)(V1 - i V2); the
    // inner brackets are the first multiplication by W1 - i W2.
    return {W1 * (W1 * P2s - W2 * P2c) - W2 * (W2 * P2s + W1 * P2c) - (f.s * m.V1 - f.c * m.V2),
            W2 * (W1 * P2s - W2 * P2c) + W1 * (W2 * P2s + W1 * P2c) - (f.s * m.V2 + f.c * m.V1)};
}

} // namespace

// With z = x + i y, x f.s + y f.c is the imaginary part of z times f; ux is kappa times the (a, b)
// sine sum, minus that and minus the (c, d) sine sum, all times the amplitude.
double exactUx(const ProgramState& s, const Part& p, double rho, double theta)
{
    const auto& sc = *p.series;
    const PlanePoint z = pointOf(rho, theta, s.derived.alpha);
    const F f = fOf(s, p, rho, theta);
    return p.amplitude * (s.derived.kappa * sumS(sc.a, sc.b, p.n, rho, theta) - (z.x * f.s + z.y * f.c) -
                          sumS(sc.c, sc.d, p.n, rho, theta));
}

// Uses the real part x f.c - y f.s of z times f and adds both cosine sums.
double exactUyUncorrected(const ProgramState& s, const Part& p, double rho, double theta)
{
    const auto& sc = *p.series;
    const PlanePoint z = pointOf(rho, theta, s.derived.alpha);
    const F f = fOf(s, p, rho, theta);
    return p.amplitude * (z.x * f.c - z.y * f.s + s.derived.kappa * sumC(sc.a, sc.b, p.n, rho, theta) +
                          sumC(sc.c, sc.d, p.n, rho, theta));
}

// The constant shifts uy equally at every point, e.g. uyInfinity 0.002 lowers every value by
// 0.002.
double exactUy(const ProgramState& s, const Part& p, double rho, double theta)
{
    return exactUyUncorrected(s, p, rho, theta) - p.uyInfinity;
}

// Only the imaginary part of f enters, times 4 and the amplitude.
double exactMeanStress(const ProgramState& s, const Part& p, double rho, double theta)
{
    return 4.0 * p.amplitude * fOf(s, p, rho, theta).s;
}

// The imaginary part of z times h plus that of g, times twice the amplitude.
double exactHalfDifference(const ProgramState& s, const Part& p, double rho, double theta)
{
    const PlanePoint z = pointOf(rho, theta, s.derived.alpha);
    const F h = hOf(s, p, rho, theta);
    return 2.0 * p.amplitude * (z.x * h.s + z.y * h.c + gOf(s, p, rho, theta).s);
}

// The two calls rebuild f separately, once directly and once inside hOf.
double exactSxx(const ProgramState& s, const Part& p, double rho, double theta)
{
    return exactMeanStress(s, p, rho, theta) - exactHalfDifference(s, p, rho, theta);
}

double exactSyy(const ProgramState& s, const Part& p, double rho, double theta)
{
    return exactMeanStress(s, p, rho, theta) + exactHalfDifference(s, p, rho, theta);
}

// Uses the real parts: x h.c - y h.s plus g.c.
double exactSxy(const ProgramState& s, const Part& p, double rho, double theta)
{
    const PlanePoint z = pointOf(rho, theta, s.derived.alpha);
    const F h = hOf(s, p, rho, theta);
    return 2.0 * p.amplitude * (z.x * h.c - z.y * h.s + gOf(s, p, rho, theta).c);
}

} // namespace halfplane::literal
