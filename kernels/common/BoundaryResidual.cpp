#include "kernels/common/BoundaryResidual.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

namespace halfplane {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// |v| / scale, +infinity for a value that is not finite.
double ratio(double v, double scale)
{
    if (!std::isfinite(v)) return infinity;
    return v / scale;
}

struct CavitySample {
    double cosBeta, sinBeta; // the direction from the cavity centre (0, -1)
    double arc;              // |omega'(zeta)|: the arc length of the boundary per unit of theta
    FieldValues v;
};

} // namespace

BoundaryMisfit boundaryMisfit(const PartBoundaryProblem& problem)
{
    const int points = 2 * problem.sampleIntervals;
    const double step = std::numbers::pi / problem.sampleIntervals;
    BoundaryMisfit misfit;

    // The ground surface: syy = sxy = 0.
    double surface = 0.0;
    for (int i = 1; i < points; ++i) {
        const RingEvaluationPoint p(1.0, i * step, problem.alpha);
        const FieldValues v = problem.field(p);
        surface = std::fmax(surface, ratio(std::hypot(v.syy, v.sxy), problem.surfaceScale));
        if (std::isinf(surface)) break;
    }
    misfit.surface = surface;

    // The cavity boundary.
    std::vector<CavitySample> samples;
    samples.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i < points; ++i) {
        const RingEvaluationPoint p(problem.alpha, i * step, problem.alpha);
        const double dx = p.z.x, dy = p.z.y + 1.0;
        const double R = std::hypot(dx, dy);
        samples.push_back({dx / R, dy / R, 1.0 / std::hypot(p.map.W1, p.map.W2), problem.field(p)});
    }
    // The translation: the mean displacement along the boundary. The points
    // lie evenly in theta, not along the circle, hence the weights.
    double meanUx = 0.0, meanUy = 0.0;
    if (problem.cavity.condition == CavityCondition::RigidTranslation) {
        double length = 0.0;
        for (const CavitySample& s : samples) {
            meanUx += s.arc * s.v.ux;
            meanUy += s.arc * s.v.uyUncorrected;
            length += s.arc;
        }
        meanUx /= length;
        meanUy /= length;
    }
    double cavity = 0.0;
    for (const CavitySample& s : samples) {
        const double c = s.cosBeta, sn = s.sinBeta;
        double ex = 0.0, ey = 0.0;
        switch (problem.cavity.condition) {
        case CavityCondition::Displacement: {
            const double cos2 = (c - sn) * (c + sn);
            const double ur = problem.cavity.constant + problem.cavity.cos2Beta * cos2;
            ex = s.v.ux - ur * c;
            ey = s.v.uyUncorrected - ur * sn;
            break;
        }
        case CavityCondition::RigidTranslation:
            ex = s.v.ux - meanUx;
            ey = s.v.uyUncorrected - meanUy;
            break;
        case CavityCondition::FreeOfTractions:
            // The traction sigma n with the outward normal of the soil, which
            // points to the centre: the sign does not enter the size.
            ex = s.v.sxx * c + s.v.sxy * sn;
            ey = s.v.sxy * c + s.v.syy * sn;
            break;
        }
        cavity = std::fmax(cavity, ratio(std::hypot(ex, ey), problem.cavityScale));
    }
    // fmax drops a NaN; a value that was not finite has been turned into
    // +infinity by ratio, and the hypot of a NaN and an infinity is infinite.
    misfit.cavity = cavity;
    return misfit;
}

PartResidual partResidual(const std::string& name, bool acts, const PartBoundaryProblem& problem)
{
    PartResidual r{name, acts, 0.0, 0.0};
    if (!acts) return r;
    const BoundaryMisfit m = boundaryMisfit(problem);
    r.cavity = m.cavity;
    r.surface = m.surface;
    return r;
}

double displacementStressScale(double amplitude, double rh) { return 2.0 * std::fabs(amplitude) / rh; }

Warning residualWarning(const std::string& prefix, bool atCavity, bool cavityIsDisplacement, double residual)
{
    const std::string where = atCavity ? "at the cavity" : "at the ground surface";
    const std::string scale = atCavity && cavityIsDisplacement ? "the amplitude" : "the stress scale";
    if (!std::isfinite(residual))
        return {WarningKind::BoundaryResidual,
                prefix + "series does not meet its boundary condition " + where + ": its values there overflow"};
    char number[32];
    std::snprintf(number, sizeof number, "%.1e", residual);
    return {WarningKind::BoundaryResidual,
            prefix + "series meets its boundary condition " + where + " only to " + number + " of " + scale};
}

void warnAboutResidual(const PartResidual& r, const std::string& prefix, bool cavityIsDisplacement, bool alreadyWarned,
                       std::vector<Warning>& warnings)
{
    if (!r.acts || alreadyWarned) return;
    if (!(r.cavity <= residualWarningLevel))
        warnings.push_back(residualWarning(prefix, true, cavityIsDisplacement, r.cavity));
    if (!(r.surface <= residualWarningLevel))
        warnings.push_back(residualWarning(prefix, false, cavityIsDisplacement, r.surface));
}

} // namespace halfplane
