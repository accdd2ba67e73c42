#include "kernels/tellurin/TellurinSolver.h"

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "kernels/boundary_deformation/Coefficients.h"
#include "kernels/common/ParticularSolution.h"
#include "kernels/tellurin/BuoyancySeries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace halfplane {

namespace {

// The amplitude P/(2E) of the buoyancy part, E = G/(ws*h): its potentials
// are those of a unit vertical force in units of ws h^2, and the force
// (1 - wt) ws pi r^2 in units of G h is P/E, so that its displacements (in
// units of h) and its stresses (in units of G) carry the same factor, as the
// ground-loss and ovalization parts carry their amplitudes. Without a weight
// difference (P = 0) the buoyancy part contributes nothing whatever E is;
// otherwise E = 0 (or an E so small that the factor overflows) leaves its
// displacements and stresses without a value.
std::optional<double> buoyancyScale(const ProgramState& state)
{
    const double P = buoyancyFactor(state);
    if (P == 0.0) return 0.0;
    const double E = state.params.tellurin.Gwsh;
    if (E == 0.0) return std::nullopt;
    const double scale = P / (2.0 * E);
    if (!std::isfinite(scale)) return std::nullopt;
    return scale;
}

bool initialStressesDefined(const ProgramState& state)
{
    const double E = state.params.tellurin.Gwsh;
    return E != 0.0 && std::isfinite(1.0 / E);
}

// The three parts at a ring point, displacements not yet referred to the
// fixed points and stresses without the initial stresses. A part without
// amplitude contributes nothing and is not evaluated: a series cut at 1000
// terms without converging can overflow near the cavity, and 0 times its
// overflow would leave the other parts without a value.
FieldValues threePartsAt(const ProgramState& state, const RingEvaluationPoint& p)
{
    const SeriesState& s = state.series;
    const ProblemParameters& q = state.params;
    FieldValues v;
    if (q.eh != 0.0) v += groundLossPartAt(state, s.nLoss, q.eh, p);
    if (q.dh != 0.0) v += ovalizationPartAt(state, s.nOval, q.dh, p);
    v += buoyancyPartAt(state, p);
    return v;
}

// A count search that found no index: the ground-loss and ovalization
// series are cut at their smallest term, the buoyancy series at 1000 terms
// (its values may then be undefined near the cavity). Reported only for a
// part that acts; tells whether it was.
bool warnIfNotConverged(SeriesState& s, const TermCountResult& r, bool acts, const char* part)
{
    if (r.found || !acts) return false;
    s.warnings.push_back(notConvergedWarning(part, maxTerms, r.count));
    return true;
}

} // namespace

double buoyancyFactor(const ProgramState& state)
{
    return (1.0 - state.params.tellurin.wt) * state.series.tellurin.cavityArea;
}

FieldValues buoyancyPartAt(const ProgramState& state, const RingEvaluationPoint& p)
{
    FieldValues v;
    const double P = buoyancyFactor(state);
    if (P == 0.0) return v;
    const TellurinSeries& t = state.series.tellurin;
    const double kappa = state.derived.kappa;
    const std::optional<double> scale = buoyancyScale(state);
    if (!scale) {
        v.undefinedMask |= FieldValues::Displacements | FieldValues::Stresses;
        return v;
    }
    const PartPotentials potentials =
        partPotentials(t.buoyancySeries, t.nBuoyancy, p) + particularPotentials(p.z, state.params.nu);
    // ux = P/(2E) (kappa P - (x Fs + y Fc) - Qs), mean = 2 P/(2E) Fs and so
    // on: the relations of the series parts with amplitude P/(2E).
    return fieldOfPotentials(potentials, p.z, kappa, *scale);
}

FieldValues initialStressesAt(const ProgramState& state, double y)
{
    FieldValues v;
    if (!initialStressesDefined(state)) {
        v.undefinedMask |= FieldValues::Sxx | FieldValues::Syy | FieldValues::Mean | FieldValues::HalfDifference;
        return v;
    }
    const TellurinParameters& q = state.params.tellurin;
    const double E = q.Gwsh;
    // Mean and half difference of syy = y/E and sxx = Ko y/E.
    v.mean = (1.0 + q.Ko) * y / (2.0 * E);
    v.halfDifference = (1.0 - q.Ko) * y / (2.0 * E);
    v.sxx = v.mean - v.halfDifference;
    v.syy = v.mean + v.halfDifference;
    return v;
}

void TellurinSolver::computeCoefficients()
{
    SeriesState& s = state_.series;
    TellurinSeries& t = s.tellurin;
    const ProblemParameters& q = state_.params;
    const double alpha = state_.derived.alpha;
    const double kappa = state_.derived.kappa;
    s.warnings.clear();
    t.cavityArea = state_.derived.pi * q.rh * q.rh;
    t.fixedPointX = q.tellurin.fh;

    // 1. Ground loss, cut by its own count; the fixed points take the place
    //    of the far-field correction.
    s.nLoss = maxTerms;
    solveBoundarySeries(BoundaryDeformation::GroundLoss, alpha, kappa, s.nLoss, s.lossSeries);
    constexpr BoundaryDeformation groundLoss = BoundaryDeformation::GroundLoss;
    constexpr BoundaryDeformation ovalization = BoundaryDeformation::Ovalization;
    const TermCountResult loss = findCheckedTermCount(s.lossSeries, s.nLoss, alpha,
                                                      boundaryDeformationResidualAt(groundLoss, state_, s.lossSeries));
    s.nLoss = loss.count;
    const bool lossWarned = warnIfNotConverged(s, loss, q.eh != 0.0, "ground-loss");

    // 2, 3. Buoyancy load and series.
    computeBuoyancyLoad(alpha, q.nu, maxTerms, t.buoyancyLoad);
    t.nBuoyancy = maxTerms;
    const TermCountResult buoyancy = solveBuoyancySeries(t.buoyancyLoad, alpha, kappa, t.nBuoyancy, t.buoyancySeries);
    t.nBuoyancy = buoyancy.count;
    const bool buoyancyWarned = warnIfNotConverged(s, buoyancy, buoyancyFactor(state_) != 0.0, "buoyancy");
    s.nShown = std::max(t.nBuoyancy, s.nLoss);

    // 4. Ovalization from the current nOval: 1000 after an input, the previous
    //    count after a recalculation that follows none. Only a search over the
    //    full 1000 terms can fail; a rerun with the previous count ends at it.
    const int ovalTruncation = s.nOval;
    solveBoundarySeries(BoundaryDeformation::Ovalization, alpha, kappa, ovalTruncation, s.ovalSeries);
    const TermCountResult oval = findCheckedTermCount(s.ovalSeries, ovalTruncation, alpha,
                                                      boundaryDeformationResidualAt(ovalization, state_, s.ovalSeries));
    s.nOval = std::min(oval.count, maxTerms);
    const bool ovalWarned = warnIfNotConverged(s, oval, ovalTruncation == maxTerms && q.dh != 0.0, "ovalization");
    // The row "n" shows the larger of the ground-loss and ovalization counts.
    s.nShown = std::max(s.nOval, s.nLoss);

    // 5. The buoyancy coefficients lose b at the ovalization count.
    shiftByLastNegativeCoefficient(t.buoyancySeries, s.nOval);

    // How closely each acting part meets its boundary conditions, the
    // buoyancy part with its coefficients as the sums read them.
    s.residuals = {
        partResidual("lossSeries", q.eh != 0.0, boundaryDeformationProblem(groundLoss, state_, s.lossSeries, s.nLoss)),
        partResidual("ovalSeries", q.dh != 0.0, boundaryDeformationProblem(ovalization, state_, s.ovalSeries, s.nOval)),
        partResidual("buoyancySeries", buoyancyFactor(state_) != 0.0, buoyancyBoundaryProblem(state_))};

    // 6. The fixed points: the mean displacement of (+-f/h, -0.001).
    t.fixedPointUx = 0.0;
    t.fixedPointUy = 0.0;
    t.displacementsDefined = false;
    if (!buoyancyScale(state_)) {
        s.warnings.push_back({WarningKind::UndefinedValue,
                              "G/(ws*h) is 0 (or too small) while the relative weight of the tunnel is not 1: "
                              "the buoyancy displacements and stresses, which carry the factor 1/(G/(ws*h)), and "
                              "so all displacements and stresses are undefined"});
    } else {
        double ux = 0.0, uy = 0.0;
        for (const double x : {t.fixedPointX, -t.fixedPointX}) {
            const RingPoint z = zetaOf(x, -fixedPointDepth);
            const FieldValues v = threePartsAt(state_, RingEvaluationPoint(z.rho, z.theta, alpha));
            ux += v.ux;
            uy += v.uyUncorrected;
        }
        if (std::isfinite(ux / 2.0) && std::isfinite(uy / 2.0)) {
            t.fixedPointUx = ux / 2.0;
            t.fixedPointUy = uy / 2.0;
            t.displacementsDefined = true;
        } else {
            s.warnings.push_back({WarningKind::UndefinedValue,
                                  "the displacements of the fixed points cannot be formed, so all "
                                  "displacements are undefined"});
        }
    }
    if (q.tellurin.initialStressesIncluded && !initialStressesDefined(state_))
        s.warnings.push_back({WarningKind::UndefinedValue,
                              "G/(ws*h) is 0: the initial stresses, which carry the factor 1/(G/(ws*h)), and so "
                              "sxx, syy and s are undefined"});
    warnAboutResidual(s.residuals[0], "the ground-loss ", true, lossWarned, s.warnings);
    warnAboutResidual(s.residuals[1], "the ovalization ", true, ovalWarned, s.warnings);
    warnAboutResidual(s.residuals[2], "the buoyancy ", true, buoyancyWarned, s.warnings);

    // The summed table of the batch path; a part without amplitude is left
    // out, as threePartsAt leaves it out (and so is a buoyancy part without
    // a value: everything is undefined then).
    const std::optional<double> scale = buoyancyScale(state_);
    table_.clear();
    if (q.eh != 0.0) table_.add(s.lossSeries, s.nLoss, q.eh);
    if (q.dh != 0.0) table_.add(s.ovalSeries, s.nOval, q.dh);
    if (scale && *scale != 0.0) table_.add(t.buoyancySeries, t.nBuoyancy, *scale);
    tableBounded_ = table_.boundedOnRing(state_.derived.alpha);
    tableInputs_ = tableInputs();
}

SeriesTableInputs TellurinSolver::tableInputs() const
{
    const SeriesState& s = state_.series;
    const TellurinSeries& t = s.tellurin;
    return {state_.params.eh,     state_.params.dh, buoyancyFactor(state_), state_.params.tellurin.Gwsh,
            double(s.nLoss),      double(s.nOval),  double(t.nBuoyancy),    state_.derived.alpha,
            state_.derived.kappa, state_.params.nu};
}

void TellurinSolver::exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const
{
    if (!tableBounded_ || !sameTableInputs(tableInputs(), tableInputs_))
        return FieldSolver::exactBatchAt(points, n, wanted, out);
    out.prepare(n, wanted);
    const TellurinSeries& t = state_.series.tellurin;
    const TellurinParameters& q = state_.params.tellurin;
    const double alpha = state_.derived.alpha, kappa = state_.derived.kappa, nu = state_.params.nu;
    const std::optional<double> scale = buoyancyScale(state_);
    std::uint32_t undefined = 0;
    if (!scale) undefined |= FieldValues::Displacements | FieldValues::Stresses;
    if (!t.displacementsDefined) undefined |= FieldValues::Displacements;
    const bool initial = q.initialStressesIncluded;
    if (initial && !initialStressesDefined(state_))
        undefined |= FieldValues::Sxx | FieldValues::Syy | FieldValues::Mean | FieldValues::HalfDifference;
    const bool initialAdded = initial && !(undefined & FieldValues::Mean);
    const double E = q.Gwsh;

    SeriesBlock b;
    for (std::size_t i0 = 0; i0 < n; i0 += seriesBlockSize) {
        const std::size_t count = std::min(seriesBlockSize, n - i0);
        const SeriesBatchOutput o = b.outputFor(wanted);
        evaluateSeriesBatch(table_, alpha, kappa, 1.0, points.from(i0), count, o);
        if (scale && *scale != 0.0) addParticularBatch(nu, kappa, *scale, *scale, b.x, b.y, count, o);
        for (std::size_t i = 0; i < count; ++i) {
            // The fixed points take the place of a far-field correction.
            b.ux[i] -= t.fixedPointUx;
            b.uyUncorrected[i] -= t.fixedPointUy;
            if (initialAdded) {
                b.mean[i] += (1.0 + q.Ko) * b.y[i] / (2.0 * E);
                b.halfDifference[i] += (1.0 - q.Ko) * b.y[i] / (2.0 * E);
            }
        }
        storeSettledBlock(out, i0, count, b, 0.0, undefined);
        evaluateOffRingPoints(*this, points, i0, count, out);
    }
}

PartBoundaryProblem buoyancyBoundaryProblem(const ProgramState& state)
{
    PartBoundaryProblem problem;
    problem.alpha = state.derived.alpha;
    problem.sampleIntervals = state.series.sampleIntervals;
    const double nu = state.params.nu;
    const double kappa = state.derived.kappa;
    // The load is the particular field: what its displacement does on the
    // cavity beyond a translation the series must cancel, and its largest
    // traction there is the stress scale.
    problem.field = [nu, kappa](const RingEvaluationPoint& p) {
        return fieldOfPotentials(particularPotentials(p.z, nu), p.z, kappa, 1.0);
    };
    problem.cavity.condition = CavityCondition::FreeOfTractions;
    problem.surfaceScale = boundaryMisfit(problem).cavity;
    problem.cavity.condition = CavityCondition::RigidTranslation;
    problem.cavityScale = boundaryMisfit(problem).cavity;
    const TellurinSeries& t = state.series.tellurin;
    problem.field = [&t, nu, kappa](const RingEvaluationPoint& p) {
        return fieldOfPotentials(partPotentials(t.buoyancySeries, t.nBuoyancy, p) + particularPotentials(p.z, nu), p.z,
                                 kappa, 1.0);
    };
    return problem;
}

FieldValues TellurinSolver::exactAt(double rho, double theta) const
{
    const TellurinSeries& t = state_.series.tellurin;
    const RingEvaluationPoint p(rho, theta, state_.derived.alpha);
    FieldValues v = threePartsAt(state_, p);
    v.ux -= t.fixedPointUx;
    v.uy -= t.fixedPointUy;
    v.uyUncorrected = v.uy; // no far-field correction: the fixed points are the reference
    if (!t.displacementsDefined) v.undefinedMask |= FieldValues::Displacements;
    if (state_.params.tellurin.initialStressesIncluded) v += initialStressesAt(state_, p.z.y);
    return v.settleUndefined();
}

StateReport TellurinSolver::stateReport() const
{
    const SeriesState& s = state_.series;
    const TellurinSeries& t = s.tellurin;
    const DerivedConstants& d = state_.derived;
    const double undefined = std::numeric_limits<double>::quiet_NaN(); // written as null
    StateReport r;
    r.counts = {{"nLoss", s.nLoss}, {"nOval", s.nOval}, {"nBuoyancy", t.nBuoyancy}, {"nShown", s.nShown}};
    r.scalars = {{"alpha", d.alpha},
                 {"kappa", d.kappa},
                 {"mapScale", d.mapScale},
                 {"mapScaleInv", d.mapScaleInv},
                 {"cavityArea", t.cavityArea},
                 {"buoyancyFactor", buoyancyFactor(state_)},
                 {"fixedPointX", t.fixedPointX},
                 {"fixedPointUx", t.displacementsDefined ? t.fixedPointUx : undefined},
                 {"fixedPointUy", t.displacementsDefined ? t.fixedPointUy : undefined}};
    r.series = {{"lossSeries", &s.lossSeries, s.nLoss},
                {"ovalSeries", &s.ovalSeries, s.nOval},
                {"buoyancySeries", &t.buoyancySeries, t.nBuoyancy}};
    r.residuals = s.residuals;
    return r;
}

} // namespace halfplane
