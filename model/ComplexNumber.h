#pragma once
// A complex number as a plain pair of doubles.
//
// The kernels evaluate Laurent series term by term; std::complex routes every
// product through the Annex G infinity/NaN recovery (__muldc3), which costs a
// function call per product. These inline operations are the textbook formulas
// and nothing more.

#include <cmath>

namespace halfplane {

struct ComplexNumber {
    double re = 0.0;
    double im = 0.0;
};

inline constexpr ComplexNumber operator+(ComplexNumber a, ComplexNumber b) { return {a.re + b.re, a.im + b.im}; }
inline constexpr ComplexNumber operator-(ComplexNumber a, ComplexNumber b) { return {a.re - b.re, a.im - b.im}; }
inline constexpr ComplexNumber operator*(ComplexNumber a, ComplexNumber b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
inline constexpr ComplexNumber operator*(double s, ComplexNumber a) { return {s * a.re, s * a.im}; }
inline constexpr ComplexNumber conj(ComplexNumber a) { return {a.re, -a.im}; }
inline ComplexNumber reciprocal(ComplexNumber a)
{
    const double n = a.re * a.re + a.im * a.im;
    return {a.re / n, -a.im / n};
}
inline ComplexNumber fromPolar(double rho, double theta) { return {rho * std::cos(theta), rho * std::sin(theta)}; }
// Multiplication by i.
inline constexpr ComplexNumber timesI(ComplexNumber a) { return {-a.im, a.re}; }

} // namespace halfplane
