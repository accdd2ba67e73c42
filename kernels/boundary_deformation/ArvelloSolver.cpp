/*
 * Solves and evaluates a tunnel whose boundary undergoes ground loss and ovalization.
 * computeCoefficients solves both series and searches each part's term count against its boundary
 * misfit. It also records the far-field uy of the ground-loss part, warnings and residuals, and
 * builds a summed table. exactAt adds the two parts point by point. exactBatchAt uses the table
 * only while it is bounded on the ring and still matches the current inputs; otherwise it defers
 * to FieldSolver. The evaluation methods read the counts, uyInfinity and the table, so
 * computeCoefficients must run first.
 */
#include "kernels/boundary_deformation/ArvelloSolver.h"

#include "kernels/boundary_deformation/Approximation.h"
#include "kernels/boundary_deformation/Coefficients.h"

#include <algorithm>
#include <cmath>

namespace halfplane {

FieldValues groundLossPartAt(const ProgramState& state, int n, double amplitude, const RingEvaluationPoint& p)
{
    return fieldOfPotentials(partPotentials(state.series.lossSeries, n, p), p.z, state.derived.kappa, amplitude);
}

FieldValues ovalizationPartAt(const ProgramState& state, int n, double amplitude, const RingEvaluationPoint& p)
{
    return fieldOfPotentials(partPotentials(state.series.ovalSeries, n, p), p.z, state.derived.kappa, amplitude);
}

PartBoundaryProblem boundaryDeformationProblem(BoundaryDeformation part, const ProgramState& state,
                                               const SeriesCoefficients& series, int n)
{
    PartBoundaryProblem problem;
    problem.alpha = state.derived.alpha;
    problem.sampleIntervals = state.series.sampleIntervals;
    // Ground loss prescribes a constant radial displacement of -1 with no cos 2 beta term, while
    // ovalization has constant 0 and cos 2 beta coefficient 1.
    problem.cavity = part == BoundaryDeformation::GroundLoss ? CavityData{CavityCondition::Displacement, -1.0, 0.0}
                                                             : CavityData{CavityCondition::Displacement, 0.0, 1.0};
    problem.cavityScale = 1.0;
    // For example, rh = 0.5 gives a surface stress scale of 2 * 1 / 0.5 = 4.
    problem.surfaceScale = displacementStressScale(1.0, state.params.rh);
    const double kappa = state.derived.kappa;
    // The lambda holds series by reference, so the returned problem must not outlive the
    // coefficients it reads.
    problem.field = [&series, n, kappa](const RingEvaluationPoint& p) {
        return fieldOfPotentials(partPotentials(series, n, p), p.z, kappa, 1.0);
    };
    return problem;
}

ResidualAtCount boundaryDeformationResidualAt(BoundaryDeformation part, const ProgramState& state,
                                              const SeriesCoefficients& series)
{
    // Each call builds the problem for count n and returns its worst misfit, which
    // findCheckedTermCount uses to judge candidate counts.
    return [part, &state, &series](int n) {
        return boundaryMisfit(boundaryDeformationProblem(part, state, series, n)).worst();
    };
}

double uyAtInfinity(const ProgramState& state, const SeriesCoefficients& series, int n, double amplitude)
{
    // The samples are 1 + r0 e^(i beta), and rho and theta are their modulus and argument. atan
    // suffices because 1 + r0 cos beta stays positive. With beta between pi/2 and 3pi/2, cos beta
    // is negative, so rho < 1. For example, M = 4 averages the three points at beta = 3pi/4, pi
    // and 5pi/4.
    const double r0 = 1e-7;
    const int M = state.series.sampleIntervals;
    const double pi = state.derived.pi;
    double sum = 0.0;
    for (int i = 1; i <= M - 1; ++i) {
        const double beta = pi / 2.0 + i * pi / M;
        const double rho = std::sqrt(1.0 + r0 * r0 + 2.0 * r0 * std::cos(beta));
        const double theta = std::atan(r0 * std::sin(beta) / (1.0 + r0 * std::cos(beta)));
        const RingEvaluationPoint p(rho, theta, state.derived.alpha);
        sum += fieldOfPotentials(partPotentials(series, n, p), p.z, state.derived.kappa, amplitude).uyUncorrected;
    }
    return sum / (M - 1);
}

double groundLossUyAtInfinity(const ProgramState& state, int n)
{
    return uyAtInfinity(state, state.series.lossSeries, n, state.params.eh);
}

void ArvelloSolver::computeCoefficients()
{
    SeriesState& s = state_.series;
    const double alpha = state_.derived.alpha;
    const double kappa = state_.derived.kappa;
    s.warnings.clear();

    // The ground-loss series is always solved at the full truncation, and the count search then
    // cuts it.
    s.nLoss = maxTerms;
    solveBoundarySeries(BoundaryDeformation::GroundLoss, alpha, kappa, s.nLoss, s.lossSeries);
    constexpr BoundaryDeformation groundLoss = BoundaryDeformation::GroundLoss;
    constexpr BoundaryDeformation ovalization = BoundaryDeformation::Ovalization;
    const TermCountResult loss = findCheckedTermCount(s.lossSeries, s.nLoss, alpha,
                                                      boundaryDeformationResidualAt(groundLoss, state_, s.lossSeries));
    s.nLoss = loss.count;
    // A part without amplitude contributes nothing; its sums are not formed
    // (they may overflow where the series did not converge).
    s.uyInfinity = state_.params.eh != 0.0 ? groundLossUyAtInfinity(state_, s.nLoss) : 0.0;

    // nOval is 1000 after an input and the previous count after a plain
    // recalculation (activation, the approximation box).
    solveBoundarySeries(BoundaryDeformation::Ovalization, alpha, kappa, s.nOval, s.ovalSeries);
    // This keeps the truncation actually solved with, so the ovalization warning below fires only
    // after a search from maxTerms.
    const int ovalTruncation = s.nOval;
    const TermCountResult oval = findCheckedTermCount(s.ovalSeries, s.nOval, alpha,
                                                      boundaryDeformationResidualAt(ovalization, state_, s.ovalSeries));
    // The found count is capped at maxTerms.
    s.nOval = std::min(oval.count, maxTerms);
    // nShown takes the larger of the two counts.
    s.nShown = std::max(s.nOval, s.nLoss);

    // Where no count qualified the series is cut at its smallest term; say so
    // for a part that acts. (A rerun from the previous count ends at that
    // count without a search worth reporting.)
    const bool lossWarned = !loss.found && state_.params.eh != 0.0;
    const bool ovalWarned = !oval.found && ovalTruncation == maxTerms && state_.params.dh != 0.0;
    if (lossWarned) s.warnings.push_back(notConvergedWarning("ground-loss", maxTerms, s.nLoss));
    if (ovalWarned) s.warnings.push_back(notConvergedWarning("ovalization", maxTerms, s.nOval));

    // How closely each acting part meets its boundary conditions.
    s.residuals = {partResidual("lossSeries", state_.params.eh != 0.0,
                                boundaryDeformationProblem(groundLoss, state_, s.lossSeries, s.nLoss)),
                   partResidual("ovalSeries", state_.params.dh != 0.0,
                                boundaryDeformationProblem(ovalization, state_, s.ovalSeries, s.nOval))};
    // A part already warned about convergence gets no residual warning. Both parts prescribe a
    // displacement at the cavity, so the cavity residual is stated against the amplitude.
    warnAboutResidual(s.residuals[0], "the ground-loss ", true, lossWarned, s.warnings);
    warnAboutResidual(s.residuals[1], "the ovalization ", true, ovalWarned, s.warnings);

    // The summed table of the batch path. A part without amplitude is left
    // out, as exactAt leaves it out.
    table_.clear();
    if (state_.params.eh != 0.0) table_.add(s.lossSeries, s.nLoss, state_.params.eh);
    if (state_.params.dh != 0.0) table_.add(s.ovalSeries, s.nOval, state_.params.dh);
    // The boundedness flag and the inputs snapshot record the state the table was built from, and
    // exactBatchAt checks both.
    tablesBounded_ = table_.boundedOnRing(state_.derived.alpha);
    tableInputs_ = tableInputs();
}

SeriesTableInputs ArvelloSolver::tableInputs() const
{
    const SeriesState& s = state_.series;
    return {state_.params.eh,     state_.params.dh,     double(s.nLoss), double(s.nOval),
            state_.derived.alpha, state_.derived.kappa, s.uyInfinity};
}

void ArvelloSolver::exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const
{
    // The table is not used if it is unbounded on the ring or if eh, dh, a count, alpha, kappa or
    // uyInfinity changed since it was built.
    if (!tablesBounded_ || !sameTableInputs(tableInputs(), tableInputs_))
        return FieldSolver::exactBatchAt(points, n, wanted, out);
    out.prepare(n, wanted);
    // The far-field shift applies only when the ground-loss part acts, as in exactAt.
    const double uyInfinity = state_.params.eh != 0.0 ? state_.series.uyInfinity : 0.0;
    SeriesBlock b;
    // The last block may be shorter. For example, with a block size of 64, n = 150 gives blocks of
    // 64, 64 and 22.
    for (std::size_t i0 = 0; i0 < n; i0 += seriesBlockSize) {
        const std::size_t count = std::min(seriesBlockSize, n - i0);
        // The amplitude is 1 because the table already holds the coefficients scaled by eh and dh.
        evaluateSeriesBatch(table_, state_.derived.alpha, state_.derived.kappa, 1.0, points.from(i0), count,
                            b.outputFor(wanted));
        storeSettledBlock(out, i0, count, b, uyInfinity, 0u);
        evaluateOffRingPoints(*this, points, i0, count, out);
    }
}

FieldValues ArvelloSolver::exactAt(double rho, double theta) const
{
    const RingEvaluationPoint p(rho, theta, state_.derived.alpha);
    const SeriesState& s = state_.series;
    FieldValues v;
    // If eh is zero, v keeps its default value and only the ovalization part is added. The shift
    // changes uy but not uyUncorrected.
    if (state_.params.eh != 0.0) {
        v = groundLossPartAt(state_, s.nLoss, state_.params.eh, p);
        v.uy -= s.uyInfinity;
    }
    if (state_.params.dh != 0.0) v += ovalizationPartAt(state_, s.nOval, state_.params.dh, p);
    return v.settleUndefined();
}

FieldValues ArvelloSolver::approxAt(double x, double y) const
{
    const ProblemParameters& q = state_.params;
    return groundLossOvalizationApprox({q.nu, q.rh, q.eh, q.dh}, x, y);
}

StateReport ArvelloSolver::stateReport() const
{
    const SeriesState& s = state_.series;
    const DerivedConstants& d = state_.derived;
    StateReport r;
    r.counts = {{"nLoss", s.nLoss}, {"nOval", s.nOval}, {"nShown", s.nShown}};
    r.scalars = {{"alpha", d.alpha},
                 {"kappa", d.kappa},
                 {"mapScale", d.mapScale},
                 {"mapScaleInv", d.mapScaleInv},
                 {"uyInfinity", s.uyInfinity}};
    // These entries point into state_, so the report stays valid only while that state lives.
    r.series = {{"lossSeries", &s.lossSeries, s.nLoss}, {"ovalSeries", &s.ovalSeries, s.nOval}};
    r.residuals = s.residuals;
    return r;
}

} // namespace halfplane
