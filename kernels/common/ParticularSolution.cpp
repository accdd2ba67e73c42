#include "kernels/common/ParticularSolution.h"

#include <cmath>
#include <numbers>

namespace halfplane {

double polarAngle(double a, double b)
{
    constexpr double pi = std::numbers::pi;
    const double d = std::fabs(a);
    const double e = std::fabs(b);
    if (d == 0.0 && e == 0.0) return 0.0; // the origin has no angle
    const double f = (1e-6 * e > d) ? pi / 2.0 - d / e : std::atan(e / d);
    if (a >= 0.0) return (b >= 0.0) ? f : 2.0 * pi - f;
    return (b >= 0.0) ? pi - f : pi + f;
}

PartPotentials particularPotentials(PlanePoint z, double nu)
{
    constexpr double pi = std::numbers::pi;
    const double x = z.x, y = z.y;
    const double nup = 1.0 - nu;
    const double k2 = 1.0 / (2.0 * pi);        // 1/(2 pi)
    const double k4 = 1.0 / (4.0 * pi * nup);  // 1/(4 pi nu')
    const double k8 = 1.0 / (8.0 * pi * nup);  // 1/(8 pi nu')
    const double k2n = 1.0 / (2.0 * pi * nup); // 1/(2 pi nu')
    const double kappa = 3.0 - 4.0 * nu;
    const double w = 1.0 - 2.0 * nu;

    // Distances to the origin, to the mirror point (0, 1) and to the cavity
    // centre (0, -1), and the angles at which the point is seen from them.
    const double R0 = std::sqrt(x * x + y * y);
    const double Ru = std::sqrt(x * x + (y - 1.0) * (y - 1.0));
    const double Rc = std::sqrt(x * x + (y + 1.0) * (y + 1.0));
    const double A0 = polarAngle(x, -y);
    const double A = -polarAngle(x, 1.0 - y);
    const double C = polarAngle(-(y + 1.0), x) - pi / 2.0;

    const double Ru2 = Ru * Ru, Ru3 = Ru2 * Ru, Rc2 = Rc * Rc;
    const double cA = std::cos(A), sA = std::sin(A);
    const double cC = std::cos(C), sC = std::sin(C);
    const double c2A = std::cos(2.0 * A), s2A = std::sin(2.0 * A);
    const double c3A = std::cos(3.0 * A), s3A = std::sin(3.0 * A);
    const double c2C = std::cos(2.0 * C), s2C = std::sin(2.0 * C);
    const double c2AA0 = std::cos(2.0 * A + A0), s2AA0 = std::sin(2.0 * A + A0);
    const double c3AA0 = std::cos(3.0 * A + A0), s3AA0 = std::sin(3.0 * A + A0);
    const double c2CA0 = std::cos(2.0 * C + A0), s2CA0 = std::sin(2.0 * C + A0);
    const double lnRu = std::log(Ru);
    const double lnRuRc = std::log(Ru / Rc);

    PartPotentials p;
    p.phi.re = cA * k4 / Ru + (C - A) * k8 + A * k2;
    p.phi.im = lnRuRc * k8 - lnRu * k2 - sA * k4 / Ru;
    p.psi.re = R0 * c2AA0 * k4 / Ru2 + kappa * (C - A) * k8 + A * k2 - (cC / Rc + cA / Ru) * k8 - w * cA * k4 / Ru;
    p.psi.im = w * sA * k4 / Ru + (sC / Rc + sA / Ru) * k8 + kappa * lnRuRc * k8 - lnRu * k2 - R0 * s2AA0 * k4 / Ru2;
    p.F.re = (sA / Ru - sC / Rc) * k8 - sA * k2 / Ru - c2A * k4 / Ru2;
    p.F.im = s2A * k4 / Ru2 + (cA / Ru - cC / Rc) * k8 - cA * k2 / Ru;
    p.G.re = (sA / Ru - sC / Rc) * k2 - R0 * (s2AA0 / Ru2 - s2CA0 / Rc2) * k8 - R0 * s2AA0 * k2 / Ru2
             - R0 * c3AA0 * k2n / Ru3;
    p.G.im = R0 * s3AA0 * k2n / Ru3 + (cA / Ru - cC / Rc) * k2 - R0 * (c2AA0 / Ru2 - c2CA0 / Rc2) * k8
             - R0 * c2AA0 * k2 / Ru2;
    p.H.re = c3A * k2n / Ru3 + s2A * k2 / Ru2 - (s2A / Ru2 - s2C / Rc2) * k8;
    p.H.im = c2A * k2 / Ru2 - s3A * k2n / Ru3 - (c2A / Ru2 - c2C / Rc2) * k8;
    return p;
}

} // namespace halfplane
