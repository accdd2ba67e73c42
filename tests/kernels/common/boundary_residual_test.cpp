// How closely each program's series meets its boundary conditions: the
// measure itself on fields made up for it, the residual of every documented
// count, parts without amplitude, and the warnings.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "kernels/common/BoundaryResidual.h"
#include "tests/support/ComputedProgram.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace halfplane;
using test_support::ComputedProgram;
using test_support::computeProgram;
using test_support::programNameOf;

namespace {

// The direction (cos beta, sin beta) from the cavity centre to a point.
std::pair<double, double> directionFromCentre(PlanePoint z)
{
    const double R = std::hypot(z.x, z.y + 1.0);
    return {z.x / R, (z.y + 1.0) / R};
}

} // namespace

// Each condition on a field made up to meet it exactly, and with a known
// misfit added: the measure is the largest misfit over the sample points,
// divided by the scale of its boundary.
TEST(BoundaryMisfit, MeasuresEachConditionAgainstItsScale)
{
    using Field = std::function<FieldValues(const RingEvaluationPoint&)>;
    // The radial displacement is `constant` + `cos2Beta` times cos 2beta, since c*c - s*s equals
    // cos 2beta. It is split into x and y along the direction from the cavity centre, and then the
    // offsets are added.
    const auto displacement = [](double constant, double cos2Beta, double offsetX, double offsetY) -> Field {
        return [=](const RingEvaluationPoint& p) {
            const auto [c, s] = directionFromCentre(p.z);
            const double ur = constant + cos2Beta * (c * c - s * s);
            FieldValues v;
            v.ux = ur * c + offsetX;
            v.uy = 0.0; // the measure reads the uncorrected uy
            v.uyUncorrected = ur * s + offsetY;
            return v;
        };
    };
    // A uniform stress state that is the same at every point, so the traction on each boundary
    // depends only on that boundary's normal.
    const auto stresses = [](double sxx, double syy, double sxy) -> Field {
        return [=](const RingEvaluationPoint&) {
            FieldValues v;
            v.sxx = sxx;
            v.syy = syy;
            v.sxy = sxy;
            return v;
        };
    };
    // A rigid translation (tx, ty) plus a uniform radial swelling. Under the RigidTranslation
    // condition only the swelling should count as misfit.
    const auto translationPlusRadial = [](double tx, double ty, double radial) -> Field {
        return [=](const RingEvaluationPoint& p) {
            const auto [c, s] = directionFromCentre(p.z);
            FieldValues v;
            v.ux = tx + radial * c;
            v.uyUncorrected = ty + radial * s;
            return v;
        };
    };
    // `cavityScale` and `surfaceScale` are the divisors of the measure. `cavityMisfit` and
    // `surfaceMisfit` are the results expected after that division.
    struct Case {
        const char* what;
        CavityData cavity;
        double cavityScale, surfaceScale;
        Field field;
        double cavityMisfit, surfaceMisfit;
    };
    // The two numbers pair with the `constant` and `cos2Beta` arguments of `displacement`: the
    // "met" cases pass the same values and expect zero misfit.
    const CavityData groundLoss{CavityCondition::Displacement, -1.0, 0.0};
    const CavityData ovalization{CavityCondition::Displacement, 0.0, 1.0};
    const CavityData rigid{CavityCondition::RigidTranslation};
    const CavityData free{CavityCondition::FreeOfTractions};
    // Worked numbers. "moved up": 0.003 / 2 = 0.0015. "ovalization for ground loss": -1 against
    // cos 2beta misses by 2 where cos 2beta = 1. "translation and swelling": 0.01 / 0.5 = 0.02.
    // "pressure": 1 / 4 and 1 / 2. "shear": the traction is 0.03 for every normal, and 0.03 / 0.1
    // = 0.3. "surface load": the traction (0.4, 0.3) has length 0.5, and 0.5 / 0.5 = 1. The ground
    // surface is held to zero traction whatever the cavity condition is.
    const std::vector<Case> cases = {
        {"ground loss met", groundLoss, 1.0, 1.0, displacement(-1.0, 0.0, 0.0, 0.0), 0.0, 0.0},
        {"ground loss moved up", groundLoss, 2.0, 1.0, displacement(-1.0, 0.0, 0.0, 0.003), 0.0015, 0.0},
        {"ovalization met", ovalization, 1.0, 1.0, displacement(0.0, 1.0, 0.0, 0.0), 0.0, 0.0},
        {"ovalization for ground loss", ovalization, 1.0, 1.0, displacement(-1.0, 0.0, 0.0, 0.0), 2.0, 0.0},
        {"translation", rigid, 0.5, 1.0, translationPlusRadial(0.3, -0.2, 0.0), 0.0, 0.0},
        {"translation and swelling", rigid, 0.5, 1.0, translationPlusRadial(0.3, -0.2, 0.01), 0.02, 0.0},
        {"no stress", free, 1.0, 1.0, stresses(0.0, 0.0, 0.0), 0.0, 0.0},
        {"pressure", free, 4.0, 2.0, stresses(-1.0, -1.0, 0.0), 0.25, 0.5},
        {"horizontal stress", free, 1.0, 1.0, stresses(0.7, 0.0, 0.0), 0.7, 0.0},
        {"shear", free, 1.0, 0.1, stresses(0.0, 0.0, 0.03), 0.03, 0.3},
        {"surface load", groundLoss, 1.0, 0.5,
         [](const RingEvaluationPoint& p) {
             const auto [c, s] = directionFromCentre(p.z);
             FieldValues v;
             v.ux = -c;
             v.uyUncorrected = -s;
             v.syy = 0.3;
             v.sxy = 0.4;
             return v;
         },
         0.0, 1.0},
    };
    // The same ring radius is used for every case. Only the condition, the scales and the field
    // change, so each misfit comes from the field alone.
    for (const Case& c : cases) {
        PartBoundaryProblem problem;
        problem.alpha = ringRadiusFor(0.5);
        problem.cavity = c.cavity;
        problem.cavityScale = c.cavityScale;
        problem.surfaceScale = c.surfaceScale;
        problem.field = c.field;
        // `worst()` must equal the larger of the two misfits exactly, so the comparison is exact
        // and not within a tolerance.
        const BoundaryMisfit m = boundaryMisfit(problem);
        EXPECT_NEAR(m.cavity, c.cavityMisfit, 1e-12) << c.what;
        EXPECT_NEAR(m.surface, c.surfaceMisfit, 1e-12) << c.what;
        EXPECT_EQ(m.worst(), std::max(m.cavity, m.surface)) << c.what;
    }

    // A value that is not a number at one point makes the misfit infinite.
    PartBoundaryProblem problem;
    problem.alpha = ringRadiusFor(0.5);
    problem.cavity = groundLoss;
    problem.field = [](const RingEvaluationPoint& p) {
        const auto [c, s] = directionFromCentre(p.z);
        FieldValues v;
        v.ux = p.theta > 3.0 ? std::numeric_limits<double>::quiet_NaN() : -c;
        v.uyUncorrected = -s;
        v.sxy = p.theta > 3.0 ? std::numeric_limits<double>::infinity() : 0.0;
        return v;
    };
    const BoundaryMisfit m = boundaryMisfit(problem);
    EXPECT_EQ(m.cavity, std::numeric_limits<double>::infinity());
    EXPECT_EQ(m.surface, std::numeric_limits<double>::infinity());
}

// Every count that the documented cases give leaves the series meeting its
// boundary conditions to better than 1e-5 of its amplitude; each acting part
// is measured, and the state report carries the same records. (The counts do
// not depend on the amplitudes, which are set here so that every part acts.)
TEST(BoundaryResidual, DocumentedCountsMeetTheirBoundaryConditions)
{
    // `counts` lists the reported term counts by name with the value expected for each parameter
    // set.
    struct Case {
        ProgramId id;
        std::function<void(ProblemParameters&)> set;
        std::vector<std::pair<std::string, int>> counts;
    };
    using P = ProblemParameters;
    // At r/h = 0.999 the counts reach hundreds of terms, while at r/h = 0.001 four or six are
    // enough. Both ends are covered, along with nu = 0.5 and nonzero Ko.
    const std::vector<Case> cases = {
        {ProgramId::Arvello, [](P& p) { p.dh = 0.01; }, {{"nLoss", 16}, {"nOval", 18}}},
        {ProgramId::Arvello,
         [](P& p) {
             p.nu = 0.5;
             p.dh = 0.01;
         },
         {{"nLoss", 16}, {"nOval", 17}}},
        {ProgramId::Arvello,
         [](P& p) {
             p.rh = 0.999;
             p.dh = 0.01;
         },
         {{"nLoss", 410}, {"nOval", 469}}},
        {ProgramId::Arvello,
         [](P& p) {
             p.rh = 0.001;
             p.eh = 0.0005;
             p.dh = 0.0005;
         },
         {{"nLoss", 4}, {"nOval", 4}}},
        {ProgramId::Merrow, [](P&) {}, {{"nTerms", 16}}},
        {ProgramId::Merrow, [](P& p) { p.nu = 0.5; }, {{"nTerms", 16}}},
        {ProgramId::Merrow, [](P& p) { p.rh = 0.999; }, {{"nTerms", 410}}},
        {ProgramId::Merrow,
         [](P& p) {
             p.rh = 0.001;
             p.eh = 0.0005;
         },
         {{"nTerms", 4}}},
        {ProgramId::Ovalization, [](P&) {}, {{"nTerms", 18}}},
        {ProgramId::Ovalization,
         [](P& p) {
             p.nu = 0.3;
             p.rh = 0.4;
             p.dh = -0.02;
         },
         {{"nTerms", 15}}},
        {ProgramId::Ovalization, [](P& p) { p.rh = 0.999; }, {{"nTerms", 469}}},
        {ProgramId::Ovalization,
         [](P& p) {
             p.rh = 0.001;
             p.dh = 0.0005;
         },
         {{"nTerms", 4}}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.dh = 0.01;
             p.tellurin.wt = 0.0;
         },
         {{"nLoss", 16}, {"nOval", 18}, {"nBuoyancy", 24}}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.rh = 0.999;
             p.dh = 0.01;
             p.tellurin.wt = 0.0;
         },
         {{"nLoss", 410}, {"nOval", 469}, {"nBuoyancy", 648}}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.rh = 0.001;
             p.eh = 0.0005;
             p.dh = 0.0005;
             p.tellurin.wt = 0.0;
         },
         {{"nLoss", 4}, {"nOval", 4}, {"nBuoyancy", 6}}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.nu = 0.5;
             p.dh = 0.01;
             p.tellurin.wt = 0.0;
         },
         {{"nLoss", 16}, {"nOval", 17}, {"nBuoyancy", 25}}},
        {ProgramId::Ostrel, [](P&) {}, {{"nTerms", 32}}},
        {ProgramId::Ostrel, [](P& p) { p.ostrel.Ko = 1.0; }, {{"nTerms", 29}}},
        {ProgramId::Ostrel,
         [](P& p) {
             p.ostrel.Ko = 0.5;
             p.nu = 0.3;
             p.rh = 0.2;
         },
         {{"nTerms", 19}}},
        {ProgramId::Ostrel, [](P& p) { p.rh = 0.999; }, {{"nTerms", 715}}},
    };
    for (const Case& c : cases) {
        // `what` labels each failure with the program and the parameters actually used, which are
        // read back from the state rather than from the case.
        const ComputedProgram k = computeProgram(c.id, c.set);
        const std::string what = programNameOf(c.id) + " nu=" + std::to_string(k.state->params.nu) +
                                 " rh=" + std::to_string(k.state->params.rh);
        const StateReport report = k.solver->stateReport();
        // `seen` catches a count that is missing from the report, which the loop's EXPECT_EQ alone
        // would let pass without a failure.
        for (const auto& [name, count] : c.counts) {
            bool seen = false;
            for (const StateReport::Count& n : report.counts)
                if (n.name == name) {
                    seen = true;
                    EXPECT_EQ(n.value, count) << what << " " << name;
                }
            EXPECT_TRUE(seen) << what << " " << name;
        }
        // ASSERT rather than EXPECT, because the loop below indexes `series` with the residual's
        // index. Residual i must belong to series i.
        ASSERT_EQ(report.residuals.size(), report.series.size()) << what;
        for (std::size_t i = 0; i < report.residuals.size(); ++i) {
            const PartResidual& r = report.residuals[i];
            EXPECT_EQ(r.part, report.series[i].name) << what;
            // The amplitudes in each case are chosen so that every part acts. A part that did not
            // act would carry no meaningful residual.
            EXPECT_TRUE(r.acts) << what << " " << r.part;
            EXPECT_LT(r.cavity, 1e-5) << what << " " << r.part;
            EXPECT_LT(r.surface, 1e-5) << what << " " << r.part;
            // The report and the state must carry the same record, so the cavity residual is
            // compared exactly.
            EXPECT_EQ(r.cavity, k.state->series.residuals[i].cavity) << what;
        }
        // All counts meet the 1e-5 bound, far below the warning level, so no warning of any kind
        // is expected.
        EXPECT_TRUE(k.state->series.warnings.empty()) << what;
    }
}

// A part without amplitude is not measured (its record says so); the others
// are.
TEST(BoundaryResidual, PartsWithoutAmplitudeAreNotMeasured)
{
    // `acts` gives, for each named part, whether it is expected to act under that parameter set.
    struct Case {
        ProgramId id;
        std::function<void(ProblemParameters&)> set;
        std::vector<std::pair<std::string, bool>> acts;
    };
    using P = ProblemParameters;
    // Setting `eh` or `dh` to 0 removes the loss or ovalization amplitude. For Tellurin, `wt` = 2
    // with `eh` = 0 leaves only the buoyancy part acting.
    const std::vector<Case> cases = {
        {ProgramId::Arvello, [](P&) {}, {{"lossSeries", true}, {"ovalSeries", false}}},
        {ProgramId::Arvello,
         [](P& p) {
             p.eh = 0.0;
             p.dh = 0.02;
         },
         {{"lossSeries", false}, {"ovalSeries", true}}},
        {ProgramId::Merrow, [](P& p) { p.eh = 0.0; }, {{"lossSeries", false}}},
        {ProgramId::Ovalization, [](P& p) { p.dh = 0.0; }, {{"ovalSeries", false}}},
        {ProgramId::Tellurin, [](P&) {}, {{"lossSeries", true}, {"ovalSeries", false}, {"buoyancySeries", false}}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.eh = 0.0;
             p.tellurin.wt = 2.0;
         },
         {{"lossSeries", false}, {"ovalSeries", false}, {"buoyancySeries", true}}},
        {ProgramId::Ostrel, [](P&) {}, {{"excavationSeries", true}}},
    };
    for (const Case& c : cases) {
        const ComputedProgram k = computeProgram(c.id, c.set);
        // Parts that do not act still get a record, so the count of records equals the count of
        // parts listed.
        ASSERT_EQ(k.state->series.residuals.size(), c.acts.size()) << programNameOf(c.id);
        for (const auto& [part, acts] : c.acts) {
            const PartResidual* r = k.residual(part);
            ASSERT_NE(r, nullptr) << programNameOf(c.id) << " " << part;
            EXPECT_EQ(r->acts, acts) << programNameOf(c.id) << " " << part;
            // A part that does not act is not measured, so its residual values are not checked.
            if (acts) {
                EXPECT_LT(r->cavity, 1e-5) << programNameOf(c.id) << " " << part;
                EXPECT_LT(r->surface, 1e-5) << programNameOf(c.id) << " " << part;
            }
        }
    }
}

// A user's n that is too small leaves the boundary conditions unmet: the
// residual says by how much, and above 1e-3 a warning names the boundary.
// Past the divergence the residual is huge, and the divergence warning stands
// for it.
TEST(BoundaryResidual, TooFewTermsAreWarnedAboutAndDivergenceKeepsItsOwnWarning)
{
    struct Case {
        ProgramId id;
        int n;
        std::vector<std::string> warnings;
    };
    // Warnings come in order, cavity first and then ground surface. Each value is written with one
    // decimal in exponent form.
    const std::vector<Case> cases = {
        {ProgramId::Merrow,
         3,
         {"Merrow: the series meets its boundary condition at the cavity only to 3.2e-02 of the amplitude",
          "Merrow: the series meets its boundary condition at the ground surface only to 1.1e-02 of the stress scale"}},
        {ProgramId::Merrow,
         5,
         {"Merrow: the series meets its boundary condition at the cavity only to 2.3e-03 of the amplitude"}},
        {ProgramId::Merrow, 10, {}},
        {ProgramId::Ovalization,
         6,
         {"Ovalization: the series meets its boundary condition at the cavity only to 3.2e-02 of the amplitude"}},
        {ProgramId::Ovalization, 12, {}},
    };
    for (const Case& c : cases) {
        // With `optimumRequested` off, the user's `nTerms` is used as given instead of the
        // searched count.
        const ComputedProgram k = computeProgram(c.id, [&](ProblemParameters& p) {
            p.terms.optimumRequested = false;
            p.terms.nTerms = c.n;
        });
        const std::string what = programNameOf(c.id) + " n=" + std::to_string(c.n);
        ASSERT_EQ(k.state->series.warnings.size(), c.warnings.size()) << what;
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            EXPECT_EQ(k.state->series.warnings[i].kind, WarningKind::BoundaryResidual) << what;
            EXPECT_EQ(k.state->series.warnings[i].text, c.warnings[i]) << what;
        }
        const PartResidual& r = k.state->series.residuals.at(0);
        // In these cases a warning appears exactly when the first part's cavity residual is above
        // the warning level, because each warned case includes a cavity warning.
        EXPECT_EQ(r.cavity > residualWarningLevel, !c.warnings.empty()) << what;
    }

    // Merrow with n = 60 (diverged at term 16) and n = 1000 (overflowing).
    for (const int n : {60, 1000}) {
        const ComputedProgram k = computeProgram(ProgramId::Merrow, [&](ProblemParameters& p) {
            p.terms.optimumRequested = false;
            p.terms.nTerms = n;
        });
        EXPECT_GT(k.state->series.residuals.at(0).cavity, 1e10) << n;
        ASSERT_EQ(k.state->series.warnings.size(), 1u) << n;
        EXPECT_EQ(k.state->series.warnings[0].kind, WarningKind::PastDivergence) << n;
    }
}

// The warning text, for any part and boundary.
TEST(BoundaryResidual, WarningTexts)
{
    // The first flag picks cavity or ground surface. At the cavity, the second flag picks
    // "amplitude" (true) or "stress scale" (false). The surface text reads "stress scale" even
    // with the second flag true. For example, 4.14e-3 prints as 4.1e-03.
    EXPECT_EQ(residualWarning("the ovalization ", true, true, 4.14e-3).text,
              "the ovalization series meets its boundary condition at the cavity only to 4.1e-03 of the amplitude");
    EXPECT_EQ(residualWarning("Ostrel: the ", true, false, 0.02).text,
              "Ostrel: the series meets its boundary condition at the cavity only to 2.0e-02 of the stress scale");
    EXPECT_EQ(residualWarning("the buoyancy ", false, true, 7.5e-2).text,
              "the buoyancy series meets its boundary condition at the ground surface only to 7.5e-02 of the "
              "stress scale");
    // An infinite residual gets the overflow text in place of a number.
    EXPECT_EQ(residualWarning("Merrow: the ", true, true, std::numeric_limits<double>::infinity()).text,
              "Merrow: the series does not meet its boundary condition at the cavity: its values there overflow");
    EXPECT_EQ(residualWarning("Merrow: the ", true, true, 1.0).kind, WarningKind::BoundaryResidual);

    // A part that does not act, or already carries a warning of its own,
    // gets none; one at the warning level gets none.
    std::vector<Warning> warnings;
    // No warning here because the part does not act.
    warnAboutResidual({"ovalSeries", false, 1.0, 1.0}, "the ovalization ", true, false, warnings);
    // No warning here because the last flag is set, even though the residuals of 1.0 are far above
    // the level.
    warnAboutResidual({"ovalSeries", true, 1.0, 1.0}, "the ovalization ", true, true, warnings);
    // No warning here because a residual exactly at `residualWarningLevel` does not count: only
    // values above it are warned about.
    warnAboutResidual({"ovalSeries", true, residualWarningLevel, 0.0}, "the ovalization ", true, false, warnings);
    EXPECT_TRUE(warnings.empty());
    // An infinite surface residual gets the overflow text naming the ground surface.
    warnAboutResidual({"ovalSeries", true, 0.0, std::numeric_limits<double>::infinity()}, "the ovalization ", true,
                      false, warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].text.find("at the ground surface: its values there overflow"), std::string::npos);
}

// The count search of today stops Ovalization at nu = 0.45, r/h = 0.8 at a
// dip of m_J (n = 12), where the series misses its cavity condition by more
// than 1e-3 of the amplitude.
TEST(BoundaryResidual, PlainCountSearchStopsAtADipOfTheTerms)
{
    // The state starts from Ovalization's main start values. Only nu and r/h are changed before
    // the derived values are computed.
    ProgramState state(programOf(ProgramId::Ovalization).main.start);
    state.params.nu = 0.45;
    state.params.rh = 0.8;
    // This recomputes the derived values from the parameters set above, and the solve reads its
    // alpha and kappa from them.
    state.updateDerived();
    SeriesCoefficients series{};
    // Coefficients are solved up to `maxTerms`, so both the search and the misfit can use any
    // count up to that limit.
    solveBoundarySeries(BoundaryDeformation::Ovalization, state.derived.alpha, state.derived.kappa, maxTerms, series);
    // This is the plain search without the residual check. Its count of 12 is the dip that the
    // checked search looks past.
    const TermCountResult plain = findTermCount(series, maxTerms, state.derived.alpha);
    EXPECT_TRUE(plain.found);
    EXPECT_EQ(plain.count, 12);
    const PartBoundaryProblem problem =
        boundaryDeformationProblem(BoundaryDeformation::Ovalization, state, series, plain.count);
    const double residual = boundaryMisfit(problem).worst();
    // The two bounds place the residual at n = 12 above 1e-3 but below 1e-2.
    EXPECT_GT(residual, 1e-3);
    EXPECT_LT(residual, 1e-2);
}
