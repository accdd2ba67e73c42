// The input rows of the five main windows as the programs' homes define them
// (programs/<name>/<Name>.cpp and the shared rules of shell/logic/InputRules):
// what a commit of typed text stores and what the row's cell then shows.
// Every value is corrected silently; nothing is refused.
//
// One table holds the single commits from the start-up state. The cases that
// need more (earlier commits, a check box, the flags a negative r/h sets, the
// row "n" that only shows a count, Ostrel's fixed point) follow as tests of
// their own.

#include "kernels/ostrel/OstrelSolver.h"
#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace halfplane;

namespace {

using test_support::commit;
using test_support::setBox;
using test_support::startedSession;

using enum ProgramId;

const InputRow& rowNamed(const ProgramSession& s, const std::string& name)
{
    return s.definition().inputRows.at(static_cast<std::size_t>(s.definition().rowOfName(name)) - 1);
}

// The value the row `name` holds and the text of its cell: "%6d" of a count,
// "%12.6f" of any other value.
void expectStored(const ProgramSession& s, const std::string& name, double stored, const std::string& what)
{
    const InputRow& row = rowNamed(s, name);
    EXPECT_EQ(row.value(s.state()), stored) << what;
    const std::string shown = row.integerValue ? formatCount(static_cast<long long>(stored)) : formatFixed(stored);
    EXPECT_EQ(s.inputGridCells().at(static_cast<std::size_t>(s.definition().rowOfName(name)))[1], shown) << what;
}

std::string describe(const ProgramSession& s, const std::string& name, const std::string& typed)
{
    return s.definition().start.name + " " + name + " '" + typed + "'";
}

// One commit of `typed` into the row `name` right after start-up.
struct RowCase {
    ProgramId program;
    const char* name;
    const char* typed;
    double stored;
};

// Per program in the order of its rows.
const RowCase rowCases[] = {
    {Arvello, "nu", "0.7", 0.5},
    {Arvello, "nu", "-1", 0.0},
    {Arvello, "rh", "-0.3", 0.3},
    {Arvello, "rh", "2", 0.999},
    {Arvello, "rh", "0", 0.001},
    {Arvello, "rh", "0.3e1x", 0.999},
    {Arvello, "xh", "abc", 0.0},
    {Arvello, "xh", "1e300", 1e6}, // limited before the point test
    {Arvello, "yh", "-1", 0.0},    // the cavity centre
    {Arvello, "yh", "-1e300", -1e6},

    {Merrow, "nu", "0.7", 0.5},
    {Merrow, "nu", "-1", 0.0},
    {Merrow, "rh", "-0.3", 0.3},
    {Merrow, "rh", "2", 0.999},
    {Merrow, "rh", "0", 0.001},
    {Merrow, "xh", "1e300", 1e6},
    {Merrow, "yh", "-1", 0.0}, // the cavity centre

    {Ovalization, "nu", "0.7", 0.5},
    {Ovalization, "nu", "-1", 0.0},
    {Ovalization, "rh", "-0.3", 0.3},
    {Ovalization, "rh", "2", 0.999},
    {Ovalization, "rh", "0", 0.001},
    {Ovalization, "xh", "1e300", 1e6},
    {Ovalization, "yh", "-1", 0.0}, // the cavity centre

    // The rows without an upper bound are limited to 1e6 in magnitude.
    {Tellurin, "Ko", "-3", -3.0},
    {Tellurin, "Ko", "-1e300", -1e6},
    {Tellurin, "nu", "0.7", 0.5},
    {Tellurin, "rh", "-0.3", 0.3},
    {Tellurin, "fh", "-2", 2.0},
    {Tellurin, "fh", "-1e300", 1e6},
    {Tellurin, "Gwsh", "-5", 0.0},
    {Tellurin, "Gwsh", "1e300", 1e6},
    {Tellurin, "wt", "-1", 0.0},
    {Tellurin, "wt", "1e300", 1e6},

    {Ostrel, "Ko", "2.5", 2.5},
    {Ostrel, "Ko", "-3", -3.0},
    {Ostrel, "Ko", "1e9", 1e6}, // limited: larger values overflow the formulas
    {Ostrel, "Ko", "-1e300", -1e6},
    {Ostrel, "nu", "-0.1", 0.0},
    {Ostrel, "nu", "0.7", 0.5},
    {Ostrel, "nu", "0.25", 0.25},
    {Ostrel, "rh", "0", 0.001},
    {Ostrel, "rh", "1", 0.999},
    {Ostrel, "rh", "-0.3", 0.3},
    {Ostrel, "fixedDepth", "0", 0.001},
    {Ostrel, "fixedDepth", "-3", 3.0},
    {Ostrel, "fixedDepth", "0.0001", 0.001},
    {Ostrel, "fixedDepth", "1e9", 1e6},
    {Ostrel, "fixedDepth", "-1e9", 1e6},
    // Read, then overwritten by the count that every computation searches.
    {Ostrel, "nTerms", "5", 32},
    {Ostrel, "nTerms", "0", 32},
    {Ostrel, "nTerms", "5000", 32},
    {Ostrel, "nTerms", "abc", 32},
    {Ostrel, "yh", "0.3", -0.3},
    // A literal beyond the range of a double is the largest of its sign,
    // then corrected by the row's rule.
    {Arvello, "eh", "1e999", 0.5},
    {Arvello, "eh", "-1e999", -0.5},
    {Arvello, "nu", "1e999", 0.5},
    {Arvello, "rh", "-1e999", 0.999},
    {Arvello, "xh", "1e999", 1e6},
    {Merrow, "eh", "1e999", 0.5},
    {Tellurin, "Gwsh", "1e999", 1e6},
    {Ostrel, "fixedDepth", "-1e999", 1e6},
    {Ostrel, "yh", "-1", 0.0}, // the cavity centre lies outside the soil
};

} // namespace

TEST(InputRows, CommitsFromTheStart)
{
    for (const RowCase& c : rowCases) {
        ProgramSession s = startedSession(c.program);
        commit(s, c.name, c.typed);
        expectStored(s, c.name, c.stored, describe(s, c.name, c.typed));
    }
}

// Amplitudes are bounded by the r/h committed before them, and each
// coordinate of the output point is checked with the other one.
TEST(InputRows, CommitsCorrectedByEarlierOnes)
{
    struct Case {
        ProgramId program;
        std::vector<std::pair<std::string, std::string>> before;
        std::string name, typed;
        double stored;
    };
    const std::vector<Case> cases = {
        {Arvello, {{"rh", "0.1"}}, "eh", "0.2", 0.1},
        {Arvello, {{"rh", "0.1"}}, "dh", "-0.2", -0.1},
        {Arvello, {{"xh", "1"}}, "yh", "1", -1.0},
        {Arvello, {{"xh", "1"}, {"yh", "-1"}}, "xh", "0.2", 1.0}, // inside the cavity

        // The ground loss is not negative and at most the radius.
        {Merrow, {{"rh", "0.5"}}, "eh", "-0.2", 0.0},
        {Merrow, {{"rh", "0.5"}}, "eh", "0.7", 0.5},
        {Merrow, {{"rh", "0.1"}}, "eh", "0.2", 0.1},
        {Merrow, {{"rh", "0.5"}}, "eh", "0.03", 0.03},
        {Merrow, {{"xh", "1"}}, "yh", "1", -1.0},

        // The ovalization amplitude may be negative, up to the radius.
        {Ovalization, {{"rh", "0.5"}}, "dh", "-0.2", -0.2},
        {Ovalization, {{"rh", "0.5"}}, "dh", "-0.7", -0.5},
        {Ovalization, {{"rh", "0.5"}}, "dh", "0.7", 0.5},
        {Ovalization, {{"rh", "0.1"}}, "dh", "-0.2", -0.1},
        {Ovalization, {{"xh", "1"}}, "yh", "1", -1.0},

        {Tellurin, {{"rh", "0.1"}}, "eh", "0.2", 0.1},
        {Tellurin, {{"rh", "0.1"}}, "eh", "-0.2", -0.1},
        {Tellurin, {{"rh", "0.1"}}, "dh", "0.2", 0.1},
    };
    for (const Case& c : cases) {
        ProgramSession s = startedSession(c.program);
        for (const auto& [name, text] : c.before) commit(s, name, text);
        commit(s, c.name, c.typed);
        expectStored(s, c.name, c.stored, describe(s, c.name, c.typed));
    }
}

// Ostrel: every commit, whichever row, refers the displacements to (0, -d/h).
TEST(InputRows, CommitsReferTheFixedPointToTheFixedDepth)
{
    for (const RowCase& c : rowCases) {
        ProgramSession s = startedSession(c.program);
        if (s.definition().rowOfName("fixedDepth") == 0) continue; // only Ostrel has the row
        commit(s, c.name, c.typed);
        EXPECT_EQ(s.state().params.ostrel.fixedPointY, -s.state().params.ostrel.fixedDepth)
            << describe(s, c.name, c.typed);
    }
}

// Row "n" of Arvello and Tellurin shows the count of the last computation and
// ignores what is typed into it.
TEST(InputRows, ShownCountRowIgnoresText)
{
    struct Case {
        ProgramId program;
        int row;
    };
    for (const Case c : {Case{Arvello, 5}, Case{Tellurin, 9}}) {
        ProgramSession s = startedSession(c.program);
        s.commitInputRow(c.row, "3");
        EXPECT_EQ(s.state().series.nShown, 18) << s.definition().start.name;
        EXPECT_EQ(s.inputGridCells()[static_cast<std::size_t>(c.row)][1], "    18") << s.definition().start.name;
    }
}

// Merrow and Ovalization: row "n" is an input while "Calculate Optimum Value
// of n" is off; with the box on, the typed n is replaced by the count of the
// commit's own recalculation.
TEST(InputRows, TermCountRowFollowsTheOptimumBox)
{
    struct Case {
        ProgramId program;
        bool optimum;
        std::string typed;
        int shown;
    };
    const std::vector<Case> cases = {
        {Merrow, false, "0", 1},
        {Merrow, false, "5000", 1000},
        {Merrow, false, "abc", 1},
        {Merrow, false, "  25xyz", 25},
        {Merrow, false, "-3", 1},
        {Merrow, false, "7.9", 7},
        {Merrow, false, "99999999999999999999", 1000},
        {Merrow, true, "5", 16},
        {Ovalization, false, "0", 1},
        {Ovalization, false, "5000", 1000},
        {Ovalization, false, "abc", 1},
        {Ovalization, false, "  25xyz", 25},
        {Ovalization, false, "-3", 1},
        {Ovalization, false, "7.9", 7},
        {Ovalization, false, "99999999999999999999", 1000},
        {Ovalization, true, "5", 18},
    };
    for (const Case& c : cases) {
        ProgramSession s = startedSession(c.program);
        setBox(s, "optimumRequested", c.optimum);
        commit(s, "nTerms", c.typed);
        EXPECT_EQ(s.state().params.terms.nTerms, c.shown) << describe(s, "nTerms", c.typed);
        EXPECT_EQ(s.inputGridCells()[4][1], formatCount(c.shown)) << describe(s, "nTerms", c.typed);
    }
}

// Unchecking starts no computation and leaves the count last shown as the
// user's n; checking searches the count again at once.
TEST(InputRows, OptimumBoxRecomputesOnlyWhenChecked)
{
    struct Case {
        ProgramId program;
        SeriesCoefficients SeriesState::*series;
    };
    for (const Case c : {Case{Merrow, &SeriesState::lossSeries}, Case{Ovalization, &SeriesState::ovalSeries}}) {
        ProgramSession s = startedSession(c.program);
        const int optimumCount = s.state().params.terms.nTerms;
        const SeriesCoefficients& series = s.state().series.*c.series;
        // c_n tells the runs apart: the 1000-term run forms it from a_(n+1),
        // a run truncated at n with a_(n+1) = 0.
        const double cn = series.c[optimumCount];

        setBox(s, "optimumRequested", false);
        EXPECT_FALSE(s.state().params.terms.optimumRequested);
        EXPECT_EQ(series.c[optimumCount], cn); // still the 1000-term run
        EXPECT_EQ(s.state().params.terms.nTerms, optimumCount);

        commit(s, "xh", "0.5"); // recomputes with n = the count last shown
        EXPECT_EQ(s.state().params.terms.nTerms, optimumCount);
        EXPECT_NE(series.c[optimumCount], cn); // a run truncated at that n

        commit(s, "nTerms", "10");
        EXPECT_EQ(s.state().params.terms.nTerms, 10);

        setBox(s, "optimumRequested", true);
        EXPECT_EQ(s.state().params.terms.nTerms, optimumCount);
        EXPECT_EQ(series.c[optimumCount], cn);
    }
}

// Tellurin: checking and unchecking "Include initial stresses" recomputes.
TEST(InputRows, InitialStressesBoxRecomputesBothWays)
{
    using test_support::cell;
    ProgramSession s = startedSession(Tellurin);
    commit(s, "xh", "1");
    commit(s, "yh", "-1");
    const auto before = s.outputGridCells();
    const char* exact[] = {"-0.005976", "-0.005792", "0.006821", "-0.010602", "0.001908", "-0.001891", "0.017527"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(before[i + 1][1], cell(exact[i])) << i;

    s.setCheckBox(0, true);
    EXPECT_TRUE(s.state().params.tellurin.initialStressesIncluded);
    const auto checked = s.outputGridCells();
    const char* withInitial[] = {"-0.005976", "-0.005792", "0.006821", "-0.030602",
                                 "0.001908",  "-0.011891", "0.037472"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(checked[i + 1][1], cell(withInitial[i])) << i;
    EXPECT_EQ(s.state().series.nShown, 18); // the recalculation started from the previous counts

    s.setCheckBox(0, false);
    EXPECT_EQ(s.outputGridCells(), before);
}

// Merrow and Ovalization: a negative r/h marks the zero contour until the
// next commit, whichever row.
TEST(InputRows, TermControlledNegativeRadiusMarksTheZeroContourUntilTheNextCommit)
{
    for (const ProgramId id : {Merrow, Ovalization}) {
        ProgramSession s = startedSession(id);
        EXPECT_FALSE(s.state().flags.zeroContourMarking);
        commit(s, "rh", "-0.3");
        EXPECT_TRUE(s.state().flags.zeroContourMarking);
        EXPECT_EQ(s.state().params.rh, 0.3);
        commit(s, "nTerms", "12");
        EXPECT_FALSE(s.state().flags.zeroContourMarking);
        commit(s, "rh", "-0.4");
        commit(s, "rh", "0.4");
        EXPECT_FALSE(s.state().flags.zeroContourMarking);
    }
}

// Tellurin remembers a negative r/h for good.
TEST(InputRows, TellurinRemembersANegativeRadius)
{
    ProgramSession s = startedSession(Tellurin);
    EXPECT_FALSE(s.state().flags.negativeRadiusTyped);
    commit(s, "rh", "-0.3");
    EXPECT_TRUE(s.state().flags.negativeRadiusTyped);
    commit(s, "rh", "0.5");
    EXPECT_TRUE(s.state().flags.negativeRadiusTyped); // never cleared
    s.recalculate();
    EXPECT_TRUE(s.state().flags.negativeRadiusTyped);
}

// Ostrel: a negative r/h marks the zero contour and starts the hidden mode
// that shows the approximate column; a later positive r/h clears neither, the
// window's activation clears only the hidden mode.
TEST(InputRows, OstrelNegativeRadiusShowsTheApproximation)
{
    ProgramSession s = startedSession(Ostrel);
    const auto& shown = s.definition().output.approxColumnShown;
    commit(s, "rh", "0.4");
    EXPECT_FALSE(s.state().flags.zeroContourMarking);
    EXPECT_FALSE(shown(s.state()));
    commit(s, "rh", "-0.5");
    EXPECT_EQ(s.state().params.rh, 0.5);
    EXPECT_TRUE(s.state().flags.zeroContourMarking);
    EXPECT_TRUE(s.state().flags.showApproximate);
    EXPECT_TRUE(shown(s.state()));
    EXPECT_FALSE(s.state().flags.negativeRadiusTyped);
    commit(s, "rh", "0.3");
    EXPECT_TRUE(s.state().flags.zeroContourMarking);
    EXPECT_TRUE(s.state().flags.showApproximate);
}

// Arvello: r/h raised after the output point so that the point lies in the
// cavity; the point is not checked again. The exact column refers to the
// boundary point, the approximate one to the point itself.
TEST(InputRows, ArvelloRadiusChangesDoNotRecheckThePoint)
{
    ProgramSession s = startedSession(Arvello);
    commit(s, "xh", "0.6");
    commit(s, "yh", "-1");
    commit(s, "rh", "0.9");
    EXPECT_EQ(s.state().params.xh, 0.6);
    EXPECT_EQ(s.state().params.yh, -1.0);
    const OutputPointValues v = s.outputValues();
    const RingPoint z = s.solver().zetaOf(0.6, -1.0);
    EXPECT_EQ(z.rho, s.state().derived.alpha);
    EXPECT_EQ(v.exact.ux, s.solver().exactAt(z.rho, z.theta).ux);
    EXPECT_TRUE(std::isfinite(v.approx.ux));
}

// Tellurin: a commit takes the fixed points (+-f/h, -0.001) and the cavity
// area from the rows.
TEST(InputRows, TellurinCommitTakesTheFixedPointsAndCavityAreaFromTheRows)
{
    ProgramSession s = startedSession(Tellurin);
    commit(s, "fh", "-3");
    commit(s, "rh", "0.2");
    commit(s, "wt", "0");
    const TellurinSeries& t = s.state().series.tellurin;
    EXPECT_EQ(t.fixedPointX, 3.0);
    EXPECT_NEAR(t.cavityArea, std::acos(-1.0) * 0.04, 1e-15);
    // The displacements are referred to (+-3, -0.001).
    const RingPoint right = s.solver().zetaOf(3.0, -0.001), left = s.solver().zetaOf(-3.0, -0.001);
    EXPECT_NEAR(s.solver().exactAt(right.rho, right.theta).uy + s.solver().exactAt(left.rho, left.theta).uy, 0.0,
                1e-12);
}

// Ostrel, d/h = 1, the cavity centre: the first result is referred to the
// cavity boundary point below it; the paint step then moves the fixed point to
// (0, -10), which a recomputation without input (activation) uses; the next
// commit brings back (0, -d/h).
TEST(InputRows, OstrelFixedPointInTheCavity)
{
    ProgramSession reference = startedSession(Ostrel);
    const OutputPointValues atDepth10 = reference.outputValues();

    ProgramSession s = startedSession(Ostrel);
    commit(s, "fixedDepth", "1");
    EXPECT_EQ(s.state().params.ostrel.fixedPointY, -1.0);
    const RingPoint bottom = s.solver().zetaOf(0.0, -1.5);
    EXPECT_NEAR(s.solver().exactAt(bottom.rho, bottom.theta).uy, 0.0, 1e-12);
    EXPECT_NEAR(s.solver().approxAt(0.0, -1.5).uy, 0.0, 1e-12);
    EXPECT_NE(s.outputValues().exact.uy, atDepth10.exact.uy);

    EXPECT_TRUE(replaceFixedPointOutsideSoil(s.state()));
    EXPECT_EQ(s.state().params.ostrel.fixedPointY, -10.0);
    s.recalculate();
    EXPECT_DOUBLE_EQ(s.outputValues().exact.uy, atDepth10.exact.uy);
    EXPECT_DOUBLE_EQ(s.outputValues().approx.uy, atDepth10.approx.uy);
    EXPECT_FALSE(replaceFixedPointOutsideSoil(s.state()));

    commit(s, "xh", "0.5");
    EXPECT_EQ(s.state().params.ostrel.fixedPointY, -1.0);
}
