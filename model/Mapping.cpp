#include "model/Mapping.h"

#include "model/ProgramState.h"

#include <cmath>
#include <numbers>

namespace halfplane {

PlanePoint pointOf(double rho, double theta, double alpha)
{
    return pointOf(rho, std::cos(theta), std::sin(theta), alpha);
}

PlanePoint pointOf(double rho, double cosTheta, double sinTheta, double alpha)
{
    const double A = mapScaleOf(alpha);
    const double D = 1.0 + rho * rho - 2.0 * rho * cosTheta; // |1 - zeta|^2
    return {2.0 * A * rho * sinTheta / D, -A * (1.0 - rho * rho) / D};
}

double zetaRhoOf(double x, double y, double alpha)
{
    const ZetaParts z = zetaPartsOf(x, y, mapScaleOf(alpha));
    double rho = std::sqrt(z.re * z.re + z.im * z.im);
    if (rho < alpha) rho = alpha;
    if (rho > 1.0) rho = 1.0;
    return rho;
}

double zetaThetaOf(double x, double y, double alpha)
{
    const ZetaParts z = zetaPartsOf(x, y, mapScaleOf(alpha));
    // arctan of the quotient, then the quadrant; re = 0 gives +-pi/2 through an
    // infinite quotient and the same rules apply.
    const double t = std::atan(z.im / z.re);
    if (z.re >= 0.0) return z.im >= 0.0 ? t : t + 2.0 * std::numbers::pi;
    return t + std::numbers::pi;
}

bool isInElasticRegion(const ProgramState& state, double x, double y)
{
    const ZetaParts z = zetaPartsOf(x, y, state.derived.mapScale);
    const double rho = std::sqrt(z.re * z.re + z.im * z.im);
    // A point typed on the cavity boundary or on the surface has its image on
    // a bound up to rounding (a few units in the last place, some 1e-13 of
    // rho for the smallest radii); within 1e-12 of a bound, relative, it is
    // on it. zetaOf clamps such an image onto the bound.
    constexpr double tolerance = 1e-12;
    return state.derived.alpha * (1.0 - tolerance) <= rho && rho <= 1.0 + tolerance;
}

MappingFactors mappingFactors(double rho, double theta, double alpha)
{
    return mappingFactors(rho, std::cos(theta), std::sin(theta), alpha);
}

MappingFactors mappingFactors(double rho, double cosTheta, double sinTheta, double alpha)
{
    const double B = (1.0 + alpha * alpha) / (1.0 - alpha * alpha);
    const double c = cosTheta;
    const double s = sinTheta;
    const double c2 = (c - s) * (c + s); // cos 2 theta
    return {B * rho * s * (1.0 - rho * c), B * (1.0 - 2.0 * rho * c + rho * rho * c2) / 2.0, B * rho * s,
            B * (1.0 - rho * c)};
}

} // namespace halfplane
