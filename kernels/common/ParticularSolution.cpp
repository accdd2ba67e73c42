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

namespace {

// The angle terms the potentials read: cos and sin of A, C and of the
// multiples 2A, 3A, 2C, 2A + A0, 3A + A0, 2C + A0.
struct ParticularAngles {
    double cA, sA, cC, sC, c2A, s2A, c3A, s3A, c2C, s2C, c2AA0, s2AA0, c3AA0, s3AA0, c2CA0, s2CA0;
};

// The distances and the logarithms and angles themselves (only phi and psi
// read A, C and the logarithms).
struct ParticularGeometry {
    double R0, Ru, Rc, A, C, lnRu, lnRuRc;
};

PartPotentials assembleParticular(double nu, const ParticularGeometry& g, const ParticularAngles& t,
                                  bool withPotentials)
{
    constexpr double pi = std::numbers::pi;
    const double nup = 1.0 - nu;
    const double k2 = 1.0 / (2.0 * pi);        // 1/(2 pi)
    const double k4 = 1.0 / (4.0 * pi * nup);  // 1/(4 pi nu')
    const double k8 = 1.0 / (8.0 * pi * nup);  // 1/(8 pi nu')
    const double k2n = 1.0 / (2.0 * pi * nup); // 1/(2 pi nu')
    const double kappa = 3.0 - 4.0 * nu;
    const double w = 1.0 - 2.0 * nu;
    const double R0 = g.R0, Ru = g.Ru, Rc = g.Rc, A = g.A, C = g.C, lnRu = g.lnRu, lnRuRc = g.lnRuRc;
    const double Ru2 = Ru * Ru, Ru3 = Ru2 * Ru, Rc2 = Rc * Rc;
    const double cA = t.cA, sA = t.sA, cC = t.cC, sC = t.sC, c2A = t.c2A, s2A = t.s2A, c3A = t.c3A, s3A = t.s3A;
    const double c2C = t.c2C, s2C = t.s2C, c2AA0 = t.c2AA0, s2AA0 = t.s2AA0, c3AA0 = t.c3AA0, s3AA0 = t.s3AA0;
    const double c2CA0 = t.c2CA0, s2CA0 = t.s2CA0;

    PartPotentials p;
    if (withPotentials) {
        p.phi.re = cA * k4 / Ru + (C - A) * k8 + A * k2;
        p.phi.im = lnRuRc * k8 - lnRu * k2 - sA * k4 / Ru;
        p.psi.re = R0 * c2AA0 * k4 / Ru2 + kappa * (C - A) * k8 + A * k2 - (cC / Rc + cA / Ru) * k8 - w * cA * k4 / Ru;
        p.psi.im =
            w * sA * k4 / Ru + (sC / Rc + sA / Ru) * k8 + kappa * lnRuRc * k8 - lnRu * k2 - R0 * s2AA0 * k4 / Ru2;
    }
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

} // namespace

PartPotentials particularPotentials(PlanePoint z, double nu)
{
    constexpr double pi = std::numbers::pi;
    const double x = z.x, y = z.y;

    // Distances to the origin, to the mirror point (0, 1) and to the cavity
    // centre (0, -1), and the angles at which the point is seen from them.
    const double R0 = std::sqrt(x * x + y * y);
    const double Ru = std::sqrt(x * x + (y - 1.0) * (y - 1.0));
    const double Rc = std::sqrt(x * x + (y + 1.0) * (y + 1.0));
    const double A0 = polarAngle(x, -y);
    const double A = -polarAngle(x, 1.0 - y);
    const double C = polarAngle(-(y + 1.0), x) - pi / 2.0;

    const ParticularAngles t{std::cos(A),
                             std::sin(A),
                             std::cos(C),
                             std::sin(C),
                             std::cos(2.0 * A),
                             std::sin(2.0 * A),
                             std::cos(3.0 * A),
                             std::sin(3.0 * A),
                             std::cos(2.0 * C),
                             std::sin(2.0 * C),
                             std::cos(2.0 * A + A0),
                             std::sin(2.0 * A + A0),
                             std::cos(3.0 * A + A0),
                             std::sin(3.0 * A + A0),
                             std::cos(2.0 * C + A0),
                             std::sin(2.0 * C + A0)};
    return assembleParticular(nu, {R0, Ru, Rc, A, C, std::log(Ru), std::log(Ru / Rc)}, t, true);
}

PartPotentials particularPotentialsByMultiples(PlanePoint z, double nu, bool withPotentials)
{
    constexpr double pi = std::numbers::pi;
    const double x = z.x, y = z.y;
    const double R0 = std::sqrt(x * x + y * y);
    const double Ru = std::sqrt(x * x + (y - 1.0) * (y - 1.0));
    const double Rc = std::sqrt(x * x + (y + 1.0) * (y + 1.0));
    // e^(iA) = (x - i (1 - y))/Ru, e^(iC) = (x + i (y + 1))/Rc and
    // e^(i A0) = (x - i y)/R0 (angle 0 at the origin), read off the points;
    // the multiples by complex multiplication.
    const ComplexNumber eA{x / Ru, (y - 1.0) / Ru};
    const ComplexNumber eC{x / Rc, (y + 1.0) / Rc};
    const ComplexNumber eA0 = R0 == 0.0 ? ComplexNumber{1.0, 0.0} : ComplexNumber{x / R0, -y / R0};
    const ComplexNumber e2A = eA * eA, e3A = e2A * eA, e2C = eC * eC;
    const ComplexNumber e2AA0 = e2A * eA0, e3AA0 = e3A * eA0, e2CA0 = e2C * eA0;
    const ParticularAngles t{eA.re,  eA.im,  eC.re,    eC.im,    e2A.re,   e2A.im,   e3A.re,   e3A.im,
                             e2C.re, e2C.im, e2AA0.re, e2AA0.im, e3AA0.re, e3AA0.im, e2CA0.re, e2CA0.im};
    ParticularGeometry g{R0, Ru, Rc, 0.0, 0.0, 0.0, 0.0};
    if (withPotentials) {
        g.A = -polarAngle(x, 1.0 - y);
        g.C = polarAngle(-(y + 1.0), x) - pi / 2.0;
        g.lnRu = std::log(Ru);
        g.lnRuRc = std::log(Ru / Rc);
    }
    return assembleParticular(nu, g, t, withPotentials);
}

} // namespace halfplane
