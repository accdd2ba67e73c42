/*
 * Implements the solver Merrow and Ovalization share, steered by a TermControlledPart that names
 * the boundary deformation, the series record it fills and the amplitude that scales it.
 * computeCoefficients must run first: it solves the recurrence, fixes nTerms, stores the vertical
 * displacement at infinity, the residual and the warnings, and builds the table for the batch
 * path. exactAt sums the series at one point and subtracts that displacement. exactBatchAt sums
 * whole blocks from the table, but only while the inputs it was built from still hold.
 */
#include "kernels/term_controlled/TermControlledSeries.h"

#include "kernels/boundary_deformation/Approximation.h"
#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "kernels/common/SeriesSums.h"
#include "kernels/common/TermCount.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace halfplane {

// Ground loss is kept in lossSeries and scaled by e/h; ovalization below is kept in ovalSeries and
// scaled by d/h.
const TermControlledPart merrowPart{BoundaryDeformation::GroundLoss, &SeriesState::lossSeries, "lossSeries",
                                    &ProblemParameters::eh};

const TermControlledPart ovalizationPart{BoundaryDeformation::Ovalization, &SeriesState::ovalSeries, "ovalSeries",
                                         &ProblemParameters::dh};

std::vector<CoefficientRow> coefficientListing(const SeriesCoefficients& series, int count)
{
    // Clamping keeps every index within 0..maxTerms; the rows are inclusive, so count = 3 gives
    // four rows and a negative count gives only row 0.
    const int last = std::clamp(count, 0, maxTerms);
    std::vector<CoefficientRow> rows;
    rows.reserve(static_cast<std::size_t>(last) + 1);
    for (int i = 0; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i);
        rows.push_back({i, series.a[k], series.b[k], series.c[k], series.d[k]});
    }
    return rows;
}

void TermControlledSeriesSolver::computeCoefficients()
{
    SeriesState& s = state_.series;
    TermControl& terms = state_.params.terms;
    SeriesCoefficients& sc = s.*part_.series;
    const double alpha = state_.derived.alpha;
    const double kappa = state_.derived.kappa;
    s.warnings.clear();

    // With the optimum requested, the recurrence runs with the full maxTerms; nTerms is replaced
    // by the searched count further down.
    if (terms.optimumRequested) terms.nTerms = maxTerms;
    // N is at least 1, so a user's n of 0 gives N = 1, and nTerms becomes 1 as well.
    const int N = std::clamp(terms.nTerms, 1, maxTerms);
    solveBoundarySeries(part_.part, alpha, kappa, N, sc);
    // The sums run to the count, which may equal N: c_N and d_N must then be
    // those of this truncation, not what an earlier run left there.
    formPsiAtTruncation(sc, N);
    // With a fixed n no count is searched: the user's n stays the truncation
    // of the recurrence and of the sums.
    bool countFound = true;
    if (terms.optimumRequested) {
        // The search is handed this part's boundary residual, so the count it returns is checked
        // against the boundary condition; when found is false the count is still stored, and
        // addWarnings tells where the series was cut.
        const TermCountResult found =
            findCheckedTermCount(sc, N, alpha, boundaryDeformationResidualAt(part_.part, state_, sc));
        terms.nTerms = found.count;
        countFound = found.found;
    } else {
        terms.nTerms = N;
    }
    // Computed only after nTerms is final, so exactAt subtracts a value summed to the same count
    // as the field.
    s.uyInfinity = uyAtInfinity(state_, sc, terms.nTerms, amplitude());
    // The residual is passed along with whether the amplitude is nonzero.
    s.residuals = {partResidual(part_.seriesName, amplitude() != 0.0,
                                boundaryDeformationProblem(part_.part, state_, sc, terms.nTerms))};
    // The series warnings come first, so the last-but-one argument reports whether one was already
    // raised.
    addWarnings(N, countFound);
    // Every warning so far is about this one series.
    warnAboutResidual(s.residuals[0], state_.start.name + ": the ", true, !s.warnings.empty(), s.warnings);

    // The batch path's table: the series as exactAt sums it, the amplitude
    // applied after the sums as there.
    table_.clear();
    table_.add(sc, terms.nTerms, 1.0);
    // The bound and the inputs are recorded so that exactBatchAt can tell whether the table still
    // matches the state.
    tablesBounded_ = table_.boundedOnRing(state_.derived.alpha);
    tableInputs_ = tableInputs();
}

SeriesTableInputs TermControlledSeriesSolver::tableInputs() const
{
    return {double(state_.params.terms.nTerms), state_.derived.alpha, state_.derived.kappa, state_.series.uyInfinity,
            amplitude()};
}

void TermControlledSeriesSolver::exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted,
                                              FieldBatch& out) const
{
    // A table that is not bounded on the ring, or a change since computeCoefficients in nTerms,
    // alpha, kappa, uyInfinity or the amplitude, sends the batch through the base class instead.
    if (!tablesBounded_ || !sameTableInputs(tableInputs(), tableInputs_))
        return FieldSolver::exactBatchAt(points, n, wanted, out);
    out.prepare(n, wanted);
    const double uyInfinity = state_.series.uyInfinity;
    SeriesBlock b;
    for (std::size_t i0 = 0; i0 < n; i0 += seriesBlockSize) {
        // The last block may be short: with n = 150 and a block size of 64 the counts are 64, 64
        // and 22.
        const std::size_t count = std::min(seriesBlockSize, n - i0);
        evaluateSeriesBatch(table_, state_.derived.alpha, state_.derived.kappa, amplitude(), points.from(i0), count,
                            b.outputFor(wanted));
        storeSettledBlock(out, i0, count, b, uyInfinity, 0u);
        evaluateOffRingPoints(*this, points, i0, count, out);
    }
}

void TermControlledSeriesSolver::addWarnings(int N, bool countFound)
{
    const TermControl& terms = state_.params.terms;
    const std::string& name = state_.start.name;
    const std::string remedy = " Choose a smaller n or check \"Calculate Optimum Value of n\".";
    const SeriesGrowth growth = seriesGrowth(series(), terms.nTerms, state_.derived.alpha);
    std::vector<Warning>& warnings = state_.series.warnings;

    // A failed search gives one warning, whose wording depends on whether the cut lies below N; if
    // the coefficients stay finite nothing more is added.
    if (terms.optimumRequested && !countFound) {
        const std::string n = std::to_string(terms.nTerms);
        warnings.push_back({WarningKind::NotConverged,
                            name + ": no number of terms up to " + std::to_string(N) +
                                " passes the convergence test of the series" +
                                (terms.nTerms < N ? "; it is cut at n = " + n + ", where its terms are smallest."
                                                  : "; all are used and the values shown are unreliable.")});
        if (growth.finite) return;
    }
    // Overflow ends the checks; the remedy is offered only for a fixed n.
    if (!growth.finite) {
        warnings.push_back({terms.optimumRequested ? WarningKind::NotConverged : WarningKind::PastDivergence,
                            name + ": with n = " + std::to_string(terms.nTerms) +
                                " the series coefficients overflow; values that cannot be formed are left empty." +
                                (terms.optimumRequested ? std::string() : remedy)});
        return;
    }
    // Only for a fixed n: a log rise of at least log 100 means the measure grew a hundredfold
    // after its minimum.
    if (!terms.optimumRequested && growth.logRise >= std::log(divergenceRiseFactor)) {
        warnings.push_back({WarningKind::PastDivergence,
                            name + ": n = " + std::to_string(terms.nTerms) +
                                " lies past the point where the series diverges (its terms grow again after term " +
                                std::to_string(growth.termBeforeRise) + "); the values shown are unreliable." +
                                remedy});
    }
}

FieldValues TermControlledSeriesSolver::exactAt(double rho, double theta) const
{
    const RingEvaluationPoint p(rho, theta, state_.derived.alpha);
    FieldValues v = fieldOfPotentials(partPotentials(series(), state_.params.terms.nTerms, p), p.z,
                                      state_.derived.kappa, amplitude());
    // The same uyInfinity the batch path is given, formed from the same count.
    v.uy -= state_.series.uyInfinity;
    return v.settleUndefined();
}

FieldValues TermControlledSeriesSolver::approxAt(double x, double y) const
{
    // The closed form of the two-part problem with the other amplitude zero.
    const ProblemParameters& q = state_.params;
    const bool loss = part_.part == BoundaryDeformation::GroundLoss;
    // The closed form takes nu, r/h, then the ground-loss amplitude, then the ovalization
    // amplitude.
    return groundLossOvalizationApprox({q.nu, q.rh, loss ? amplitude() : 0.0, loss ? 0.0 : amplitude()}, x, y);
}

StateReport TermControlledSeriesSolver::stateReport() const
{
    const SeriesState& s = state_.series;
    const DerivedConstants& d = state_.derived;
    const int n = state_.params.terms.nTerms;
    StateReport r;
    r.counts = {{"nTerms", n}};
    r.scalars = {{"alpha", d.alpha},
                 {"kappa", d.kappa},
                 {"mapScale", d.mapScale},
                 {"mapScaleInv", d.mapScaleInv},
                 {"uyInfinity", s.uyInfinity}};
    r.series = {{part_.seriesName, &series(), n}};
    r.residuals = s.residuals;
    return r;
}

std::vector<CoefficientRow> TermControlledSeriesSolver::coefficientListing() const
{
    // Qualified, because the member's own name hides the free function.
    return halfplane::coefficientListing(series(), state_.params.terms.nTerms);
}

} // namespace halfplane
