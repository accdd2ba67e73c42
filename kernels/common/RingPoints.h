#pragma once
// Points of the ring alpha <= |zeta| <= 1 handed to a batch evaluation:
// rho with either the angle theta or its cosine and sine. A caller that maps
// plane points to the ring gets cos theta and sin theta from the real and
// imaginary parts of zeta by one division each, which is far cheaper than the
// arctangent for theta and then its sine and cosine; the sums only need
// zeta = rho (cos theta + i sin theta).

#include <cmath>
#include <cstddef>
#include <numbers>

namespace halfplane {

// theta of the direction (c, s) in [0, 2 pi), by the quadrant rules of
// zetaThetaOf (Mapping.h) applied to the quotient s/c, which is im/re of zeta
// to rounding: the angle that function gives, to an ulp or two. NaN for
// (0, 0), as there.
inline double angleOfDirection(double c, double s)
{
    const double t = std::atan(s / c);
    if (c >= 0.0) return s >= 0.0 ? t : t + 2.0 * std::numbers::pi;
    return t + std::numbers::pi;
}

struct RingPoints {
    const double* rho = nullptr;
    // Either theta, or cosTheta and sinTheta (theta null); when all three are
    // given, they describe the same angles.
    const double* theta = nullptr;
    const double* cosTheta = nullptr;
    const double* sinTheta = nullptr;

    // The points from `first` on.
    RingPoints from(std::size_t first) const
    {
        auto at = [first](const double* p) { return p ? p + first : nullptr; };
        return {rho + first, at(theta), at(cosTheta), at(sinTheta)};
    }
    bool hasDirections() const { return cosTheta && sinTheta; }
    double thetaAt(std::size_t i) const { return theta ? theta[i] : angleOfDirection(cosTheta[i], sinTheta[i]); }
};

} // namespace halfplane
