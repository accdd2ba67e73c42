// The kernels of Merrow (ground loss alone) and Ovalization (ovalization
// alone): one series with the user's or the optimum number of terms.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "programs/Registry.h"
#include "kernels/term_controlled/MerrowSolver.h"
#include "kernels/term_controlled/OvalizationSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

using namespace halfplane;

namespace {

// Kernel pairs a program state with the solver built from it, and gives the tests short accessors.
// Both live on the heap, so the state keeps its address when a Kernel is moved out of computed().
// Members are destroyed in reverse order of declaration, so the solver goes before the state it
// was constructed from.
struct Kernel {
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<TermControlledSeriesSolver> solver;

    // Reruns the whole computation on whatever parameters and term control the state holds now;
    // the tests change terms() or params and call this again.
    void compute() { solver->computeCoefficients(); }
    // Returns a reference into the state, so writes take effect on the next compute(); after an
    // optimum run, nTerms holds the count the search found.
    TermControl& terms() { return state->params.terms; }
    const SeriesCoefficients& series() const
    {
        // The series is chosen by the start's name: "Merrow" reads lossSeries, and any other name
        // reads ovalSeries.
        return state->start.name == "Merrow" ? state->series.lossSeries : state->series.ovalSeries;
    }
    FieldValues exactAtPoint(double x, double y) const
    {
        // A plane point is first mapped to ring coordinates by zetaOf, and the exact solution is
        // evaluated there.
        const RingPoint z = solver->zetaOf(x, y);
        return solver->exactAt(z.rho, z.theta);
    }
    bool hasWarning(WarningKind kind) const
    {
        // The scan stops at the first match; an empty warning list gives false.
        for (const Warning& w : state->series.warnings)
            if (w.kind == kind) return true;
        return false;
    }
};

// A kernel of the program with its defaults changed by `set`, computed once.
Kernel computed(ProgramId id, const std::function<void(ProblemParameters&)>& set = {})
{
    Kernel k;
    // Each kernel starts from a fresh copy of the program's main start state, which holds its
    // default parameters.
    k.state = std::make_unique<ProgramState>(programOf(id).main.start);
    // An empty std::function would throw if called, so the defaults are left untouched when no
    // setter is given.
    if (set) set(k.state->params);
    // Derived values such as alpha and kappa must follow the changed parameters before the solver
    // reads them.
    k.state->updateDerived();
    // Every id other than Merrow gets the ovalization solver.
    if (id == ProgramId::Merrow) k.solver = std::make_unique<MerrowSolver>(*k.state);
    else k.solver = std::make_unique<OvalizationSolver>(*k.state);
    k.compute();
    return k;
}

// Relative agreement to the seven significant digits of a quoted coefficient.
void expectSignificant(double actual, double quoted, const std::string& what)
{
    // The tolerance is relative: for a quoted 0.2127673 it is about 1.28e-7, and for -0.125 it is
    // 7.5e-8. A quoted zero would demand exact equality.
    EXPECT_NEAR(actual, quoted, 6e-7 * std::fabs(quoted)) << what;
}

// Used only to label failure messages; Kernel::series selects by the state's own start name.
const char* nameOf(ProgramId id) { return id == ProgramId::Merrow ? "Merrow" : "Ovalization"; }

} // namespace

// For each case the optimum search must pick the quoted count with no warning; the coefficients,
// c0 and the far-field uy are checked only when the case quotes them.
TEST(TermControlledSeries, QuotedCountsCoefficientsAndFarField)
{
    struct Coefficients {
        double a0, a1, b1, c0, d1;
    };
    struct Case {
        ProgramId id;
        double nu, rh, amplitude;
        int count;
        // Absent optionals are skipped, so a case checks only what it quotes.
        std::optional<Coefficients> coefficients;
        std::optional<double> c0;
        std::optional<double> uyInfinity;
    };
    const Coefficients loss{-0.02048591, 0.2127673, -0.003739085, -0.125, 0.2128285};
    const Coefficients oval{-0.02600681, 0.05291784, 0.03737339, -0.07115242, 0.04980500};
    // The quoted counts grow from 4 terms at r/h = 0.001 to several hundred at r/h = 0.999.
    const std::vector<Case> cases = {
        {ProgramId::Merrow, 0.0, 0.5, 0.01, 16, loss, {}, 0.0084755},
        {ProgramId::Merrow, 0.5, 0.5, 0.01, 16, {}, -0.1428571, 0.0044938},
        {ProgramId::Merrow, 0.0, 0.999, 0.01, 410, {}, {}, {}},
        {ProgramId::Merrow, 0.0, 0.001, 0.01, 4, {}, {}, {}},
        {ProgramId::Ovalization, 0.0, 0.5, 0.01, 18, oval, {}, 0.00066975},
        {ProgramId::Ovalization, 0.3, 0.4, -0.02, 15, {}, {}, -0.0019224},
        {ProgramId::Ovalization, 0.0, 0.999, 0.01, 469, {}, {}, {}},
        {ProgramId::Ovalization, 0.0, 0.001, 0.01, 4, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(nameOf(c.id)) + " nu=" + std::to_string(c.nu) + " rh=" + std::to_string(c.rh);
        // The amplitude goes to eh for Merrow and to dh for Ovalization; the other amplitude keeps
        // its default.
        Kernel k = computed(c.id, [&](ProblemParameters& p) {
            p.nu = c.nu;
            p.rh = c.rh;
            (c.id == ProgramId::Merrow ? p.eh : p.dh) = c.amplitude;
        });
        // The count is read back from nTerms, which the optimum run overwrote.
        EXPECT_EQ(k.terms().nTerms, c.count) << what;
        EXPECT_TRUE(k.state->series.warnings.empty()) << what;
        const SeriesCoefficients& s = k.series();
        if (c.coefficients) {
            expectSignificant(s.a[0], c.coefficients->a0, what + " a0");
            expectSignificant(s.a[1], c.coefficients->a1, what + " a1");
            expectSignificant(s.b[1], c.coefficients->b1, what + " b1");
            expectSignificant(s.c[0], c.coefficients->c0, what + " c0");
            expectSignificant(s.d[1], c.coefficients->d1, what + " d1");
        }
        if (c.c0) expectSignificant(s.c[0], *c.c0, what + " c0");
        // The absolute tolerance 5e-8 is half a unit in the seventh decimal, the last digit of a
        // value such as 0.0084755.
        if (c.uyInfinity) {
            EXPECT_NEAR(k.state->series.uyInfinity, *c.uyInfinity, 5e-8) << what;
        }
    }
}

// Compares the exact and the approximate solution at two points with default parameters. The
// tolerance 5e-7 is half a unit in the sixth decimal of the quoted values.
TEST(TermControlledSeries, QuotedValuesExactAndApproximate)
{
    struct Values {
        double ux, uy, sxx, syy, sxy;
    };
    struct Case {
        ProgramId id;
        std::function<void(ProblemParameters&)> set;
        double x, y;
        std::optional<Values> exact;
        std::optional<Values> approx;
    };
    // A no-op setter keeps the defaults and fills the std::function field of each case.
    const auto defaults = [](ProblemParameters&) {};
    const std::vector<Case> cases = {
        {ProgramId::Merrow, defaults, 0, 0, Values{0, -0.016858, -0.032851, 0, 0}, Values{0, -0.02, -0.04, 0, 0}},
        {ProgramId::Merrow, defaults, 1, -1, Values{-0.005976, -0.006511, 0.006821, -0.010602, 0.001908},
         Values{-0.0064, -0.0072, 0.00704, -0.01184, 0.00192}},
        {ProgramId::Ovalization, defaults, 0, 0, Values{0, -0.007023, -0.020133, 0, 0},
         Values{0, -0.006667, -0.018333, 0.005, 0}},
        {ProgramId::Ovalization, defaults, 1, -1, Values{0.003811, 0.000264, -0.009111, 0.003477, 0.000992},
         Values{0.0039, 0.000167, -0.009213, 0.00292, 0.0008}},
    };
    for (const Case& c : cases) {
        const Kernel k = computed(c.id, c.set);
        const std::string what = std::string(nameOf(c.id)) + " at " + std::to_string(c.x) + "," + std::to_string(c.y);
        const FieldValues e = k.exactAtPoint(c.x, c.y);
        const FieldValues a = k.solver->approxAt(c.x, c.y);
        // Each computed field is paired with its quoted set; every case fills both optionals,
        // which the -> dereference needs.
        for (const auto& [v, q] : {std::pair{e, c.exact}, std::pair{a, c.approx}}) {
            EXPECT_NEAR(v.ux, q->ux, 5e-7) << what;
            EXPECT_NEAR(v.uy, q->uy, 5e-7) << what;
            EXPECT_NEAR(v.sxx, q->sxx, 5e-7) << what;
            EXPECT_NEAR(v.syy, q->syy, 5e-7) << what;
            EXPECT_NEAR(v.sxy, q->sxy, 5e-7) << what;
            // The mean is bounded against half the sum of two rounded quotes, each off by up to
            // 5e-7, hence the wider 1e-6.
            EXPECT_NEAR(v.mean, (q->sxx + q->syy) / 2, 1e-6) << what;
        }
    }
    // s quoted separately where it is given.
    EXPECT_NEAR(computed(ProgramId::Merrow).exactAtPoint(1, -1).mean, -0.001891, 5e-7);
    // Here (-0.009111 + 0.003477)/2 = -0.002817. This is the mean the loop already bounds loosely,
    // now held to 5e-7 against the separately quoted value.
    EXPECT_NEAR(computed(ProgramId::Ovalization).exactAtPoint(1, -1).mean, -0.002817, 5e-7);

    // Ovalization with nu = 0.3, r/h = 0.4, d/h = -0.02: a negative amplitude
    // mirrors the signs; the approximate syy at the surface is not zero.
    const Kernel k = computed(ProgramId::Ovalization, [](ProblemParameters& p) {
        // Parameters of the mirrored case; everything else stays at the defaults.
        p.nu = 0.3;
        p.rh = 0.4;
        p.dh = -0.02;
    });
    EXPECT_NEAR(k.exactAtPoint(0, 0).uy, 0.011886, 5e-7);
    EXPECT_NEAR(k.exactAtPoint(0, 0).sxx, 0.038220, 5e-7);
    EXPECT_NEAR(k.solver->approxAt(0, 0).syy, -0.003413, 5e-7);
}

// Merrow's exact field is Arvello's ground-loss part; Ovalization's is
// Arvello's ovalization part with its vertical displacement at infinity
// subtracted (Arvello has none for that part).
TEST(TermControlledSeries, EqualsThePartOfTheTwoPartSolution)
{
    // Runs the same parameters through the kernel and through the two-part Arvello solver, then
    // compares the fields point by point.
    for (const ProgramId id : {ProgramId::Merrow, ProgramId::Ovalization}) {
        const bool loss = id == ProgramId::Merrow;
        // The other amplitude is set to zero, so Arvello's second part contributes nothing to its
        // sums.
        const auto set = [&](ProblemParameters& p) {
            p.nu = 0.2;
            p.rh = 0.7;
            p.eh = loss ? 0.03 : 0.0;
            p.dh = loss ? 0.0 : -0.04;
        };
        const Kernel k = computed(id, set);
        // Arvello gets its own state from its own program start, with the same parameters applied.
        ProgramState two(programOf(ProgramId::Arvello).main.start);
        set(two.params);
        two.updateDerived();
        ArvelloSolver arvello(two);
        arvello.computeCoefficients();
        // Both sides must have searched the same optimum count for the one active part.
        EXPECT_EQ(k.state->params.terms.nTerms, loss ? two.series.nLoss : two.series.nOval);
        // The shift applies only to Ovalization and is taken from the kernel's own far-field
        // value.
        const double uyShift = loss ? 0.0 : k.state->series.uyInfinity;
        const double alpha = k.state->derived.alpha;
        // rho takes the values alpha, 1 and the midpoint between them; four angles cover the ring.
        for (double rho : {alpha, 0.5 * (alpha + 1), 1.0}) {
            for (double theta : {0.2, 2.0, 3.14159, 4.5}) {
                const FieldValues v = k.solver->exactAt(rho, theta);
                const FieldValues w = arvello.exactAt(rho, theta);
                // Both sides sum the same series, so they may differ only by rounding.
                const double tol = 1e-13;
                EXPECT_NEAR(v.ux, w.ux, tol) << rho << " " << theta;
                EXPECT_NEAR(v.uy, w.uy - uyShift, tol) << rho << " " << theta;
                EXPECT_NEAR(v.sxx, w.sxx, tol) << rho << " " << theta;
                EXPECT_NEAR(v.syy, w.syy, tol) << rho << " " << theta;
                EXPECT_NEAR(v.sxy, w.sxy, tol) << rho << " " << theta;
                // The approximate fields are compared at the plane image of the same ring point;
                // ux, uy and sxy must match bit for bit.
                const PlanePoint z = k.solver->pointOf(rho, theta);
                const FieldValues va = k.solver->approxAt(z.x, z.y);
                const FieldValues wa = arvello.approxAt(z.x, z.y);
                EXPECT_EQ(va.ux, wa.ux);
                EXPECT_EQ(va.uy, wa.uy);
                EXPECT_EQ(va.sxy, wa.sxy);
            }
        }
    }
}

// The approximation of Ovalization, transcribed formula by formula.
TEST(TermControlledSeries, OvalizationApproximationFollowsItsFormulas)
{
    // For d = 0.03 and R = 0.4, D = dR/(3 - 4nu) is 0.004 at nu = 0 and 0.012 at nu = 0.5, where w
    // = 1 - 2nu vanishes.
    for (const double nu : {0.0, 0.3, 0.5}) {
        const double R = 0.4, d = 0.03;
        const Kernel k = computed(ProgramId::Ovalization, [&](ProblemParameters& p) {
            p.nu = nu;
            p.rh = R;
            p.dh = d;
        });
        // The points include the surface origin; y enters only through its magnitude v.
        for (const auto& [X, y] : {std::pair{0.0, 0.0}, std::pair{0.7, -1.2}, std::pair{-1.5, -0.3}, std::pair{2.0, -3.0}}) {
            // At the origin v = 0, so z1 = -1, z2 = 1 and r1 = r2 = 1.
            const double v = std::fabs(y), z1 = v - 1, z2 = v + 1;
            const double r1 = X * X + z1 * z1, r2 = X * X + z2 * z2;
            const double w = 1 - 2 * nu, D = d * R / (3 - 4 * nu), R2 = R * R, X2 = X * X;
            // Q1 and Q2 are the quartic numerators shared by sxx and syy.
            const double Q1 = X2 * X2 - 6 * X2 * z1 * z1 + std::pow(z1, 4);
            const double Q2 = X2 * X2 - 6 * X2 * z2 * z2 + std::pow(z2, 4);
            // ux has two symmetric terms in z1 and z2 and a correction term in z2 alone.
            const double ux = X * D * ((X2 - z2 * z2) / std::pow(r2, 2) + w / r2 + R2 * w * (X2 - 3 * z2 * z2) / std::pow(r2, 3)) +
                              X * D * ((X2 - z1 * z1) / std::pow(r1, 2) + w / r1 + R2 * w * (X2 - 3 * z1 * z1) / std::pow(r1, 3)) -
                              4 * D * X * (w * z2 / std::pow(r2, 2) + v * (X2 - 3 * z2 * z2) / std::pow(r2, 3));
            const double uy =
                D * (w * z1 / r1 - z1 * (X2 - z1 * z1) / std::pow(r1, 2) + R2 * w * z1 * (z1 * z1 - 3 * X2) / std::pow(r1, 3)) +
                D * (w * z2 / r2 - z2 * (X2 - z2 * z2) / std::pow(r2, 2) + R2 * w * z2 * (z2 * z2 - 3 * X2) / std::pow(r2, 3)) +
                2 * D * (2 * (1 - nu) * (X2 - z2 * z2) / std::pow(r2, 2) + 2 * v * z2 * (3 * X2 - z2 * z2) / std::pow(r2, 3));
            const double sxx = 2 * (4 * D * (z2 * (3 * X2 - z2 * z2) / std::pow(r2, 3) + 3 * v * Q2 / std::pow(r2, 4)) -
                                    2 * D * X2 * (X2 - 3 * z1 * z1) / std::pow(r1, 3) -
                                    2 * D * X2 * (X2 - 3 * z2 * z2) / std::pow(r2, 3) -
                                    3 * D * R2 * w * (Q1 / std::pow(r1, 4) + Q2 / std::pow(r2, 4)));
            const double syy = 2 * (4 * D * (z2 * (3 * X2 - z2 * z2) / std::pow(r2, 3) - 3 * v * Q2 / std::pow(r2, 4)) +
                                    3 * D * R2 * w * (Q1 / std::pow(r1, 4) + Q2 / std::pow(r2, 4)) +
                                    2 * D * z2 * z2 * (z2 * z2 - 3 * X2) / std::pow(r2, 3) +
                                    2 * D * z1 * z1 * (z1 * z1 - 3 * X2) / std::pow(r1, 3));
            const double sxy = -2 * (48 * D * v * X * z2 * (X2 - z2 * z2) / std::pow(r2, 4) -
                                     4 * D * X * z1 * (X2 - z1 * z1) / std::pow(r1, 3) -
                                     4 * D * X * z2 * (X2 - z2 * z2) / std::pow(r2, 3) -
                                     12 * D * R2 * w * X * z1 * (X2 - z1 * z1) / std::pow(r1, 4) -
                                     12 * D * R2 * w * X * z2 * (X2 - z2 * z2) / std::pow(r2, 4));
            // The tolerance is 1e-14, so the solver must follow these formulas almost exactly, not
            // just approximately.
            const FieldValues a = k.solver->approxAt(X, y);
            const double tol = 1e-14;
            EXPECT_NEAR(a.ux, ux, tol) << nu << " " << X << " " << y;
            EXPECT_NEAR(a.uy, uy, tol) << nu << " " << X << " " << y;
            EXPECT_NEAR(a.sxx, sxx, tol) << nu << " " << X << " " << y;
            EXPECT_NEAR(a.syy, syy, tol) << nu << " " << X << " " << y;
            EXPECT_NEAR(a.sxy, sxy, tol) << nu << " " << X << " " << y;
            EXPECT_NEAR(a.mean, (sxx + syy) / 2, tol);
            // halfDifference is defined as (syy - sxx)/2, the opposite order from the mean's sum.
            EXPECT_NEAR(a.halfDifference, (syy - sxx) / 2, tol);
        }
    }
}

// With zero amplitude the series coefficients equal those of the default amplitude, so the
// amplitude does not enter them. Every field component must then be exactly zero, not merely
// small.
TEST(TermControlledSeries, ZeroAmplitudeGivesZeroAndCoefficientsIgnoreIt)
{
    for (const ProgramId id : {ProgramId::Merrow, ProgramId::Ovalization}) {
        const bool loss = id == ProgramId::Merrow;
        const Kernel zero = computed(id, [&](ProblemParameters& p) { (loss ? p.eh : p.dh) = 0.0; });
        const Kernel defaults = computed(id);
        // The far-field displacement is exactly zero as well.
        EXPECT_EQ(zero.state->series.uyInfinity, 0.0);
        EXPECT_EQ(zero.series().a, defaults.series().a);
        EXPECT_EQ(zero.series().d, defaults.series().d);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0, -1.0}, std::pair{-0.3, -1.6}}) {
            for (const FieldValues& v : {zero.exactAtPoint(x, y), zero.solver->approxAt(x, y)}) {
                EXPECT_EQ(v.ux, 0.0);
                EXPECT_EQ(v.uy, 0.0);
                EXPECT_EQ(v.sxx, 0.0);
                EXPECT_EQ(v.syy, 0.0);
                EXPECT_EQ(v.sxy, 0.0);
            }
        }
    }
}

// Without the optimum the user's n is the truncation of the recurrence and
// of every sum; the count found is discarded.
TEST(TermControlledSeries, FixedNIsTheTruncation)
{
    // Default Merrow, first with the optimum count.
    Kernel k = computed(ProgramId::Merrow);
    // The optimum fields are kept for comparison before the term control changes.
    const FieldValues optimum0 = k.exactAtPoint(0, 0), optimum1 = k.exactAtPoint(1, -1);
    k.terms().optimumRequested = false;
    k.terms().nTerms = 10;
    k.compute();
    // With the optimum off, compute() leaves the user's n in place.
    EXPECT_EQ(k.terms().nTerms, 10);
    EXPECT_TRUE(k.state->series.warnings.empty());

    SeriesCoefficients fresh{};
    // A direct call on zero-initialized coefficients with the same alpha, kappa and n must
    // reproduce a and b exactly, indices 0 to 10.
    solveBoundarySeries(BoundaryDeformation::GroundLoss, k.state->derived.alpha, k.state->derived.kappa, 10, fresh);
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(k.series().a[i], fresh.a[i]) << i;
        EXPECT_EQ(k.series().b[i], fresh.b[i]) << i;
    }
    // The same values to the six decimals shown.
    for (const auto& [fixed, optimum] : {std::pair{k.exactAtPoint(0, 0), optimum0}, std::pair{k.exactAtPoint(1, -1), optimum1}}) {
        EXPECT_NEAR(fixed.ux, optimum.ux, 5e-7);
        EXPECT_NEAR(fixed.uy, optimum.uy, 5e-7);
        EXPECT_NEAR(fixed.sxx, optimum.sxx, 5e-7);
        EXPECT_NEAR(fixed.syy, optimum.syy, 5e-7);
        EXPECT_NEAR(fixed.sxy, optimum.sxy, 5e-7);
    }

    // One term: no recurrence step, and the shooting makes b_1 vanish.
    k.terms().nTerms = 1;
    // n = 1 is the smallest fixed count.
    k.compute();
    EXPECT_EQ(k.terms().nTerms, 1);
    EXPECT_NEAR(k.series().b[1], 0.0, 1e-15);
    const double alpha = k.state->derived.alpha, s = alpha * alpha;
    // Closed form with s = alpha squared. For example, alpha = 0.5 and kappa = 3 give s = 0.25 and
    // -0.125/(0.5 + 1 + 0.0625) = -0.08.
    EXPECT_NEAR(k.series().a[0], -alpha * s / ((k.state->derived.kappa - 1) * s + 1 + s * s), 1e-15);
    const FieldValues one = k.exactAtPoint(1, -1);
    // With one term every component stays defined and uy stays bounded.
    EXPECT_EQ(one.undefinedMask, 0u);
    EXPECT_LT(std::fabs(one.uy), 0.1);
}

// c_n and d_n, which the sums read, belong to the truncation of the current
// run (the coefficients above n taken as zero), never to an earlier run.
TEST(TermControlledSeries, FixedNDoesNotDependOnEarlierRuns)
{
    // Each kernel is run twice, once after a long optimum run and once directly.
    for (const ProgramId id : {ProgramId::Merrow, ProgramId::Ovalization}) {
        // The optimum at r/h = 0.999 first, then n = 16 fixed, then r/h = 0.5 ...
        Kernel after = computed(id, [](ProblemParameters& p) { p.rh = 0.999; });
        after.terms().optimumRequested = false;
        after.terms().nTerms = 16;
        after.compute();
        // r/h is changed on the live state and the derived values are refreshed; the same solver
        // then recomputes.
        after.state->params.rh = 0.5;
        after.state->updateDerived();
        after.compute();
        // ... gives what n = 16 gives straight after the optimum at r/h = 0.5.
        Kernel direct = computed(id);
        direct.terms().optimumRequested = false;
        direct.terms().nTerms = 16;
        direct.compute();

        const int n = 16;
        // At the top index, c and d are built from a and b at n and n - 1 only, checked with exact
        // equality.
        EXPECT_EQ(after.series().c[n], (n - 1) * after.series().a[n - 1] / 2 + after.series().b[n]);
        EXPECT_EQ(after.series().d[n], after.series().a[n] + (n - 1) * after.series().b[n - 1] / 2);
        // The point (0.3, 0) lies on the surface.
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{1.0, -1.0}, std::pair{0.3, 0.0}}) {
            const FieldValues a = after.exactAtPoint(x, y), b = direct.exactAtPoint(x, y);
            EXPECT_EQ(a.ux, b.ux) << nameOf(id) << " " << x << " " << y;
            EXPECT_EQ(a.uy, b.uy) << nameOf(id) << " " << x << " " << y;
            EXPECT_EQ(a.sxx, b.sxx) << nameOf(id) << " " << x << " " << y;
            EXPECT_EQ(a.syy, b.syy) << nameOf(id) << " " << x << " " << y;
            // The surface stays free of normal stress.
            if (y == 0.0) {
                // Allows 1e-9 of rounding on the zero normal stress.
                EXPECT_NEAR(a.syy, 0.0, 1e-9);
            }
        }
    }
}

// A fixed n past the point where the terms grow again warns; so does a
// coefficient that is not a number. Values are never NaN or infinite.
TEST(TermControlledSeries, FixedNPastDivergenceWarns)
{
    struct Case {
        ProgramId id;
        double rh;
        int n; // 0: the optimum
        bool warns;
    };
    // At r/h = 0.5, Merrow stays quiet up to its optimum of 16 and warns from 25. At r/h = 0.001
    // the optimum 4 is quiet and 8 already warns.
    const std::vector<Case> cases = {
        {ProgramId::Merrow, 0.5, 0, false},   {ProgramId::Merrow, 0.5, 10, false},
        {ProgramId::Merrow, 0.5, 16, false},  {ProgramId::Merrow, 0.5, 25, true},
        {ProgramId::Merrow, 0.5, 30, true},   {ProgramId::Merrow, 0.5, 50, true},
        {ProgramId::Merrow, 0.5, 1000, true}, {ProgramId::Merrow, 0.999, 410, false},
        {ProgramId::Merrow, 0.999, 1000, true}, {ProgramId::Merrow, 0.001, 4, false},
        {ProgramId::Merrow, 0.001, 8, true},  {ProgramId::Ovalization, 0.5, 18, false},
        {ProgramId::Ovalization, 0.5, 30, true}, {ProgramId::Ovalization, 0.5, 1000, true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(nameOf(c.id)) + " rh=" + std::to_string(c.rh) + " n=" + std::to_string(c.n);
        Kernel k = computed(c.id, [&](ProblemParameters& p) { p.rh = c.rh; });
        // n = 0 keeps the optimum run that computed() already made.
        if (c.n > 0) {
            k.terms().optimumRequested = false;
            k.terms().nTerms = c.n;
            k.compute();
            EXPECT_EQ(k.terms().nTerms, c.n) << what;
        }
        EXPECT_EQ(k.hasWarning(WarningKind::PastDivergence), c.warns) << what;
        // A warned case carries exactly one warning, nothing else.
        EXPECT_EQ(k.state->series.warnings.size(), c.warns ? 1u : 0u) << what;
        if (c.warns) {
            const std::string& text = k.state->series.warnings.front().text;
            // rfind at position 0 is a prefix test: the text must begin with, for example,
            // "Merrow: n = 25".
            EXPECT_EQ(text.rfind(std::string(nameOf(c.id)) + ": n = " + std::to_string(c.n), 0), 0u) << text;
            // The text must also name the option that restores the optimum.
            EXPECT_NE(text.find("Calculate Optimum Value of n"), std::string::npos) << text;
        }
        // Past divergence the fields must still be finite at an interior point.
        const FieldValues v = k.exactAtPoint(0.6, -1);
        for (double q : {v.ux, v.uy, v.sxx, v.syy, v.sxy, v.mean, v.halfDifference}) EXPECT_TRUE(std::isfinite(q)) << what;
    }

    // Where the series overflows the values are marked undefined, not NaN.
    Kernel k = computed(ProgramId::Merrow);
    // n = 1000 at the default r/h, far past Merrow's optimum of 16.
    k.terms().optimumRequested = false;
    k.terms().nTerms = 1000;
    k.compute();
    const FieldValues v = k.exactAtPoint(0.6, -1);
    // An overflowed component is flagged undefined and stored as 0.0 rather than NaN.
    EXPECT_FALSE(v.isDefined(FieldValues::Sxx));
    EXPECT_EQ(v.sxx, 0.0);
}

// For small r/h the terms reach the rounding floor within a few terms: the
// measure m falls far below 0.01 and jumps past it in one step, so the count
// search finds no index. The series has converged; it is cut before the
// floor, without a warning, not at all 1000 terms.
TEST(TermControlledSeries, SmallCavitiesConvergeAtTheRoundingFloor)
{
    struct Case {
        double nu, rh;
        int count;
    };
    // Each case is copied; the lambda below captures that copy by reference for the duration of
    // one iteration.
    for (const Case c : {Case{0.5, 0.01, 5}, Case{0.0, 0.002, 4}, Case{0.5, 0.001, 4}}) {
        const auto set = [&](ProblemParameters& p) {
            p.nu = c.nu;
            p.rh = c.rh;
        };
        Kernel k = computed(ProgramId::Ovalization, set);
        const std::string what = "nu=" + std::to_string(c.nu) + " rh=" + std::to_string(c.rh);
        EXPECT_EQ(k.terms().nTerms, c.count) << what;
        EXPECT_TRUE(k.state->series.warnings.empty()) << what;
        // at(0) throws if no residual was recorded; the first residual's cavity entry must be
        // below 1e-5.
        EXPECT_LT(k.state->series.residuals.at(0).cavity, 1e-5) << what;
        // The values are those of the 1000-term run cut at that count: of
        // the size of the approximation, not of 1e60.
        const double x = 0.3, y = -0.1;
        const FieldValues e = k.exactAtPoint(x, y), a = k.solver->approxAt(x, y);
        // Agreement to 1% of the approximation shows the cut series did not blow up.
        EXPECT_NEAR(e.uy, a.uy, 0.01 * std::fabs(a.uy)) << what;
        EXPECT_NEAR(e.sxx, a.sxx, 0.01 * std::fabs(a.sxx)) << what;
    }
}

TEST(TermControlledSeries, CoefficientListing)
{
    Kernel k = computed(ProgramId::Ovalization);
    k.terms().optimumRequested = false;
    k.terms().nTerms = 7;
    k.compute();
    // With n = 7 the listing has rows for indices 0 to 7.
    const std::vector<CoefficientRow> rows = k.solver->coefficientListing();
    ASSERT_EQ(rows.size(), 8u);
    for (const CoefficientRow& r : rows) {
        EXPECT_EQ(r.a, k.series().a[r.i]);
        EXPECT_EQ(r.b, k.series().b[r.i]);
        EXPECT_EQ(r.c, k.series().c[r.i]);
        EXPECT_EQ(r.d, k.series().d[r.i]);
    }
    EXPECT_EQ(rows.front().i, 0);
    EXPECT_EQ(rows.back().i, 7);
    // b at index 0 is listed as zero.
    EXPECT_EQ(rows.front().b, 0.0);
    // The free function lists n + 1 rows for the n passed, here 1000, regardless of the count last
    // computed.
    EXPECT_EQ(coefficientListing(k.series(), 1000).size(), 1001u);
}

TEST(TermControlledSeries, StateReport)
{
    for (const ProgramId id : {ProgramId::Merrow, ProgramId::Ovalization}) {
        const Kernel k = computed(id);
        // The report exposes one count, one series and the far-field scalar.
        const StateReport r = k.solver->stateReport();
        ASSERT_EQ(r.counts.size(), 1u);
        EXPECT_EQ(r.counts[0].name, "nTerms");
        EXPECT_EQ(r.counts[0].value, id == ProgramId::Merrow ? 16 : 18);
        ASSERT_EQ(r.series.size(), 1u);
        EXPECT_EQ(r.series[0].name, id == ProgramId::Merrow ? "lossSeries" : "ovalSeries");
        // The report points at the state's own series, compared by address.
        EXPECT_EQ(r.series[0].coefficients, &k.series());
        EXPECT_EQ(r.series[0].count, r.counts[0].value);
        bool farField = false;
        // The flag is set only when a scalar named uyInfinity equals the stored value exactly.
        for (const auto& s : r.scalars)
            if (s.name == "uyInfinity") farField = s.value == k.state->series.uyInfinity;
        EXPECT_TRUE(farField);
    }
}

// Every admitted extreme: no value of either solution is NaN or infinite,
// and the warnings appear exactly where due.
TEST(TermControlledSeries, ExtremeAdmittedInputs)
{
    // Sweeps every combination: Merrow has 3 × 2 × 1 × 3 = 18 runs after skipping negative
    // amplitudes, and Ovalization has 3 × 2 × 2 × 3 = 36.
    for (const ProgramId id : {ProgramId::Merrow, ProgramId::Ovalization}) {
        for (const double rh : {0.001, 0.5, 0.999}) {
            for (const double nu : {0.0, 0.5}) {
                // The amplitude magnitude is set equal to r/h, the largest it is allowed to take.
                for (const double amplitude : {-rh, rh}) {
                    // n = 0 keeps the optimum; 1 and 1000 are fixed counts.
                    for (const int n : {0, 1, 1000}) {
                        const bool loss = id == ProgramId::Merrow;
                        if (loss && amplitude < 0) continue; // e/h is not negative
                        Kernel k = computed(id, [&](ProblemParameters& p) {
                            p.nu = nu;
                            p.rh = rh;
                            (loss ? p.eh : p.dh) = amplitude;
                        });
                        if (n > 0) {
                            k.terms().optimumRequested = false;
                            k.terms().nTerms = n;
                            k.compute();
                        }
                        const std::string what = std::string(nameOf(id)) + " rh=" + std::to_string(rh) +
                                                 " nu=" + std::to_string(nu) + " n=" + std::to_string(n);
                        // Only n = 1000 warns of divergence; one term and the optimum never do.
                        EXPECT_EQ(k.hasWarning(WarningKind::PastDivergence), n == 1000) << what;
                        // The search converges everywhere (at r/h = 0.001 and
                        // nu = 0.5 on the rounding floor), and its series meets
                        // the boundary conditions.
                        EXPECT_FALSE(k.hasWarning(WarningKind::NotConverged)) << what;
                        // Boundary residuals are required to be clean only for the optimum count.
                        if (n == 0) {
                            EXPECT_FALSE(k.hasWarning(WarningKind::BoundaryResidual)) << what;
                        }
                        const double alpha = k.state->derived.alpha;
                        // The same ring grid as the Arvello comparison, but with different angles.
                        for (const double rho : {alpha, 0.5 * (alpha + 1), 1.0}) {
                            for (const double theta : {0.05, 1.0, 3.14159, 6.0}) {
                                const PlanePoint z = k.solver->pointOf(rho, theta);
                                // Both the exact field at the ring point and the approximate field
                                // at its plane image must have all eight components finite,
                                // including uyUncorrected.
                                for (const FieldValues& v : {k.solver->exactAt(rho, theta), k.solver->approxAt(z.x, z.y)})
                                    for (double q : {v.ux, v.uy, v.uyUncorrected, v.sxx, v.syy, v.sxy, v.mean,
                                                     v.halfDifference})
                                        EXPECT_TRUE(std::isfinite(q)) << what << " rho=" << rho << " theta=" << theta;
                            }
                        }
                    }
                }
            }
        }
    }
}
