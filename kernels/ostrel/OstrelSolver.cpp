#include "kernels/ostrel/OstrelSolver.h"

#include "kernels/common/ParticularSolution.h"
#include "kernels/ostrel/Approximation.h"
#include "kernels/ostrel/ExcavationSeries.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace halfplane {

double excavationAmplitude(double rh) { return std::numbers::pi * rh * rh / 2.0; }

FieldValues excavationFieldAt(const ProgramState& state, const RingEvaluationPoint& p)
{
    const OstrelSeries& o = state.series.ostrel;
    return excavationFieldAt(state, o.excavationSeries, o.nTerms, p);
}

FieldValues excavationFieldAt(const ProgramState& state, const SeriesCoefficients& series, int n,
                              const RingEvaluationPoint& p)
{
    const double Ko = state.params.ostrel.Ko;
    const PartPotentials potentials = partPotentials(series, n, p) + particularPotentials(p.z, state.params.nu);
    FieldValues v = fieldOfPotentials(potentials, p.z, state.derived.kappa, excavationAmplitude(state.params.rh));
    // The initial stresses syy = y, sxx = Ko y (in units of w h), no shear.
    const double y = p.z.y;
    v.mean += (1.0 + Ko) * y / 2.0;
    v.halfDifference += (1.0 - Ko) * y / 2.0;
    v.sxx = v.mean - v.halfDifference;
    v.syy = v.mean + v.halfDifference;
    return v;
}

PartBoundaryProblem excavationBoundaryProblem(const ProgramState& state, const SeriesCoefficients& series, int n)
{
    PartBoundaryProblem problem;
    problem.alpha = state.derived.alpha;
    problem.sampleIntervals = state.series.sampleIntervals;
    problem.cavity.condition = CavityCondition::FreeOfTractions;
    // The load: the traction of the field without the series (zero
    // coefficients cut at 0 terms) on the cavity boundary.
    static const SeriesCoefficients none{};
    problem.field = [&state](const RingEvaluationPoint& p) { return excavationFieldAt(state, none, 0, p); };
    const double load = boundaryMisfit(problem).cavity;
    problem.cavityScale = load;
    problem.surfaceScale = load;
    problem.field = [&state, &series, n](const RingEvaluationPoint& p) {
        return excavationFieldAt(state, series, n, p);
    };
    return problem;
}

FieldValues excavationApproxAt(const ProgramState& state, double x, double y)
{
    const ProblemParameters& q = state.params;
    return excavationApprox({q.ostrel.Ko, q.nu, q.rh, q.ostrel.fixedDepth}, x, y);
}

PlanePoint fixedPointInSoil(const ProgramState& state)
{
    const double alpha = state.derived.alpha;
    const RingPoint z = zetaOf(0.0, state.params.ostrel.fixedPointY, alpha);
    // On the axis theta is 0 or pi; x is 0 up to the rounding of sin pi.
    return {0.0, pointOf(z.rho, z.theta, alpha).y};
}

void OstrelSolver::computeCoefficients()
{
    SeriesState& s = state_.series;
    OstrelSeries& o = s.ostrel;
    const double alpha = state_.derived.alpha;
    s.warnings.clear();

    o.nTerms = maxTerms;
    fillExcavationLoad(state_.params.ostrel.Ko, state_.params.nu, alpha, o.excavationLoad);
    // The residual of a count: the fit cut there, after the final shift at it.
    const SeriesCoefficients& fit = o.excavationSeries;
    const ResidualAtCount residualAt = [&](int n) {
        auto cut = std::make_unique<SeriesCoefficients>(fit);
        shiftByLastNegativeCoefficient(*cut, n);
        return boundaryMisfit(excavationBoundaryProblem(state_, *cut, n)).worst();
    };
    const TermCountResult count = solveExcavationSeries(o.excavationLoad, alpha, o.excavationSeries, residualAt);
    o.nTerms = count.count;
    if (!count.found)
        s.warnings.push_back(
            {WarningKind::NotConverged,
             "Ostrel: the series did not converge within 1000 terms; it is cut at n = " + std::to_string(o.nTerms) +
                 ", where its terms are smallest, and its values "
                 "are not meaningful"});

    // The exact displacements are referred to the image of the fixed point in
    // the ring, which zetaOf clamps onto the cavity boundary when the point
    // lies in the cavity; the approximate ones to the same point, so that
    // both columns are measured from one place (inside the cavity the
    // approximation would be referred to a point outside the soil, and at
    // the cavity centre it has no value at all).
    const RingPoint z = zetaOf(0.0, state_.params.ostrel.fixedPointY);
    const FieldValues exact = excavationFieldAt(state_, RingEvaluationPoint(z.rho, z.theta, alpha));
    o.fixedPointUx = exact.ux;
    o.fixedPointUy = exact.uy;
    const PlanePoint fixedPoint = fixedPointInSoil(state_);
    const FieldValues approx = excavationApproxAt(state_, fixedPoint.x, fixedPoint.y);
    o.fixedPointApproxUx = approx.ux;
    o.fixedPointApproxUy = approx.uy;
    if (!std::isfinite(o.fixedPointUx) || !std::isfinite(o.fixedPointUy))
        s.warnings.push_back({WarningKind::UndefinedValue,
                              "Ostrel: the displacements of the fixed point cannot be formed; "
                              "the exact displacements are undefined"});

    // How closely the series meets its boundary conditions; the part always
    // acts (the initial stresses load the cavity).
    s.residuals = {
        partResidual("excavationSeries", true, excavationBoundaryProblem(state_, o.excavationSeries, o.nTerms))};
    warnAboutResidual(s.residuals[0], "Ostrel: the ", false, !count.found, s.warnings);

    // The batch path's table: the series as exactAt sums it, the amplitude
    // applied after the sums as there.
    table_.clear();
    table_.add(o.excavationSeries, o.nTerms, 1.0);
    tablesBounded_ = table_.boundedOnRing(state_.derived.alpha);
    tableInputs_ = tableInputs();
}

SeriesTableInputs OstrelSolver::tableInputs() const
{
    return {double(state_.series.ostrel.nTerms),
            state_.derived.alpha,
            state_.derived.kappa,
            state_.params.nu,
            state_.params.rh,
            state_.params.ostrel.Ko};
}

void OstrelSolver::exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const
{
    if (!tablesBounded_ || !sameTableInputs(tableInputs(), tableInputs_))
        return FieldSolver::exactBatchAt(points, n, wanted, out);
    out.prepare(n, wanted);
    const OstrelSeries& o = state_.series.ostrel;
    const double alpha = state_.derived.alpha, kappa = state_.derived.kappa, nu = state_.params.nu;
    const double Ko = state_.params.ostrel.Ko;
    const double S = excavationAmplitude(state_.params.rh);
    SeriesBlock b;
    for (std::size_t i0 = 0; i0 < n; i0 += seriesBlockSize) {
        const std::size_t count = std::min(seriesBlockSize, n - i0);
        const SeriesBatchOutput out0 = b.outputFor(wanted);
        evaluateSeriesBatch(table_, alpha, kappa, S, points.from(i0), count, out0);
        // The particular solution adds to the series before anything is
        // settled, as exactAt adds its potentials.
        addParticularBatch(nu, kappa, S, S, b.x, b.y, count, out0);
        for (std::size_t i = 0; i < count; ++i) {
            const double y = b.y[i];
            // The initial stresses syy = y, sxx = Ko y (in units of w h), no shear.
            b.mean[i] += (1.0 + Ko) * y / 2.0;
            b.halfDifference[i] += (1.0 - Ko) * y / 2.0;
            b.ux[i] -= o.fixedPointUx;
            b.uyUncorrected[i] -= o.fixedPointUy; // there is no far-field correction
        }
        storeSettledBlock(out, i0, count, b, 0.0, 0u);
        evaluateOffRingPoints(*this, points, i0, count, out);
    }
}

FieldValues OstrelSolver::exactAt(double rho, double theta) const
{
    const OstrelSeries& o = state_.series.ostrel;
    FieldValues v = excavationFieldAt(state_, RingEvaluationPoint(rho, theta, state_.derived.alpha));
    v.ux -= o.fixedPointUx;
    v.uy -= o.fixedPointUy;
    v.uyUncorrected = v.uy; // there is no far-field correction
    return v.settleUndefined();
}

FieldValues OstrelSolver::approxAt(double x, double y) const
{
    const OstrelSeries& o = state_.series.ostrel;
    FieldValues v = excavationApproxAt(state_, x, y);
    v.ux -= o.fixedPointApproxUx;
    v.uy -= o.fixedPointApproxUy;
    v.uyUncorrected = v.uy;
    return v.settleUndefined();
}

StateReport OstrelSolver::stateReport() const
{
    const OstrelSeries& o = state_.series.ostrel;
    const DerivedConstants& d = state_.derived;
    StateReport r;
    r.counts = {{"nTerms", o.nTerms}};
    r.scalars = {{"alpha", d.alpha},
                 {"kappa", d.kappa},
                 {"mapScale", d.mapScale},
                 {"mapScaleInv", d.mapScaleInv},
                 {"fixedPointY", state_.params.ostrel.fixedPointY},
                 {"fixedPointUx", o.fixedPointUx},
                 {"fixedPointUy", o.fixedPointUy},
                 {"fixedPointApproxUx", o.fixedPointApproxUx},
                 {"fixedPointApproxUy", o.fixedPointApproxUy}};
    r.series = {{"excavationSeries", &o.excavationSeries, o.nTerms}};
    r.residuals = state_.series.residuals;
    return r;
}

bool replaceFixedPointOutsideSoil(ProgramState& state)
{
    double& y = state.params.ostrel.fixedPointY;
    if (y > 0.0 || !isInElasticRegion(state, 0.0, y)) {
        y = -10.0;
        return true;
    }
    return false;
}

} // namespace halfplane
