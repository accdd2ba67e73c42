// The main window of Merrow without a window: its grids, its input rules, the
// true input row "n" and the check box "Calculate Optimum Value of n". The
// rules that Ovalization shares are checked for both programs.

#include "model/NumberText.h"
#include "tests/support/SessionHelpers.h"
#include "shell/logic/ProgramSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::commit;
using test_support::column;
using test_support::cell;

ProgramSession started(ProgramId id) { return test_support::startedSession(id); }

std::size_t boxIndex(const ProgramSession& s, const std::string& name)
{
    return static_cast<std::size_t>(s.definition().checkBoxOfName(name) - s.definition().checkBoxes.data());
}

const ProgramId bothPrograms[] = {ProgramId::Merrow, ProgramId::Ovalization};

} // namespace

TEST(MerrowRows, StartGrids)
{
    ProgramSession s = started(ProgramId::Merrow);
    EXPECT_EQ(column(s.inputGridCells(), 0),
              (std::vector<std::string>{"Input Data", "nu", "r/h", "e/h", "n", "x/h", "y/h"}));
    EXPECT_EQ(column(s.inputGridCells(), 1),
              (std::vector<std::string>{"Values", "    0.000000", "    0.500000", "    0.010000", "    16",
                                        "    0.000000", "    0.000000"}));
    ASSERT_EQ(s.definition().checkBoxes.size(), 2u);
    EXPECT_EQ(s.definition().checkBoxes[0].caption, "Calculate Optimum Value of n");
    EXPECT_EQ(s.definition().checkBoxes[1].caption, "Include approximate solution");
    EXPECT_TRUE(s.definition().checkBoxes[0].get(s.state()));
    EXPECT_FALSE(s.definition().checkBoxes[1].get(s.state()));

    const auto out = s.outputGridCells();
    // uy, sxx, s, t; ux, syy and sxy are zeros that may carry a minus sign.
    const int rows[] = {2, 3, 6, 7};
    const char* exact[] = {"-0.016858", "-0.032851", "-0.016425", "0.032851"};
    const char* approx[] = {"-0.020000", "-0.040000", "-0.020000", "0.040000"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[rows[i]][1], cell(exact[i]));
        EXPECT_EQ(out[rows[i]][2], cell(approx[i]));
    }
    for (int r : {1, 4, 5}) {
        EXPECT_NE(out[r][1].find("0.000000"), std::string::npos) << r;
        EXPECT_NE(out[r][2].find("0.000000"), std::string::npos) << r;
    }
}

TEST(MerrowRows, GroundLossIsNotNegativeAndAtMostTheRadius)
{
    struct Case {
        const char* rh;
        const char* eh;
        double stored;
    };
    for (const Case c : {Case{"0.5", "-0.2", 0.0}, Case{"0.5", "0.7", 0.5}, Case{"0.1", "0.2", 0.1}, Case{"0.5", "0.03", 0.03}}) {
        ProgramSession s = started(ProgramId::Merrow);
        commit(s, "rh", c.rh);
        commit(s, "eh", c.eh);
        EXPECT_EQ(s.state().params.eh, c.stored) << c.rh << " " << c.eh;
    }
}

TEST(TermControlledRows, SharedRowsCorrectSilently)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> before;
        std::string name, text;
        double ProblemParameters::*field;
        double stored;
    };
    const std::vector<Case> cases = {
        {{}, "nu", "0.7", &ProblemParameters::nu, 0.5},
        {{}, "nu", "-1", &ProblemParameters::nu, 0.0},
        {{}, "rh", "-0.3", &ProblemParameters::rh, 0.3},
        {{}, "rh", "2", &ProblemParameters::rh, 0.999},
        {{}, "rh", "0", &ProblemParameters::rh, 0.001},
        {{{"xh", "1"}}, "yh", "1", &ProblemParameters::yh, -1.0},
        {{}, "yh", "-1", &ProblemParameters::yh, 0.0}, // the cavity centre
        {{}, "xh", "1e300", &ProblemParameters::xh, 1e6},
    };
    for (const ProgramId id : bothPrograms) {
        for (const Case& c : cases) {
            ProgramSession s = started(id);
            for (const auto& [name, text] : c.before) commit(s, name, text);
            commit(s, c.name, c.text);
            EXPECT_EQ(s.state().params.*c.field, c.stored) << programName(id) << " " << c.name << " '" << c.text << "'";
        }
    }
}

TEST(TermControlledRows, RowNIsAnInputWhenTheOptimumIsOff)
{
    struct Case {
        bool optimum;
        std::string text;
        int shown;
    };
    for (const ProgramId id : bothPrograms) {
        const int optimumCount = id == ProgramId::Merrow ? 16 : 18;
        const std::vector<Case> cases = {
            {false, "0", 1},       {false, "5000", 1000}, {false, "abc", 1},        {false, "  25xyz", 25},
            {false, "-3", 1},      {false, "7.9", 7},     {false, "99999999999999999999", 1000},
            {true, "5", optimumCount}, // replaced by the count of the commit's own recalculation
        };
        for (const Case& c : cases) {
            ProgramSession s = started(id);
            s.setCheckBox(boxIndex(s, "optimumRequested"), c.optimum);
            commit(s, "nTerms", c.text);
            EXPECT_EQ(s.state().params.terms.nTerms, c.shown) << programName(id) << " '" << c.text << "'";
            EXPECT_EQ(s.inputGridCells()[4][1], formatCount(c.shown));
        }
    }
}

// Unchecking starts no computation and leaves the count last shown as the
// user's n; checking searches the count again at once.
TEST(TermControlledRows, OptimumBoxRecomputesOnlyWhenChecked)
{
    for (const ProgramId id : bothPrograms) {
        ProgramSession s = started(id);
        const int optimumCount = s.state().params.terms.nTerms;
        const SeriesCoefficients& series =
            id == ProgramId::Merrow ? s.state().series.lossSeries : s.state().series.ovalSeries;
        // c_n tells the runs apart: the 1000-term run forms it from a_(n+1),
        // a run truncated at n with a_(n+1) = 0.
        const double cn = series.c[optimumCount];
        const std::size_t box = boxIndex(s, "optimumRequested");

        s.setCheckBox(box, false);
        EXPECT_FALSE(s.state().params.terms.optimumRequested);
        EXPECT_EQ(series.c[optimumCount], cn); // still the 1000-term run
        EXPECT_EQ(s.state().params.terms.nTerms, optimumCount);

        commit(s, "xh", "0.5"); // recomputes with n = the count last shown
        EXPECT_EQ(s.state().params.terms.nTerms, optimumCount);
        EXPECT_NE(series.c[optimumCount], cn); // a run truncated at that n

        commit(s, "nTerms", "10");
        EXPECT_EQ(s.state().params.terms.nTerms, 10);

        s.setCheckBox(box, true);
        EXPECT_EQ(s.state().params.terms.nTerms, optimumCount);
        EXPECT_EQ(series.c[optimumCount], cn);
    }
}

// A negative r/h marks the zero contour until the next commit, whichever row.
TEST(TermControlledRows, NegativeRadiusMarksTheZeroContourUntilTheNextCommit)
{
    for (const ProgramId id : bothPrograms) {
        ProgramSession s = started(id);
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

// A fixed n past divergence: the grid keeps the user's n, shows no NaN, and
// the warning is left in the state; values that cannot be formed show "-".
TEST(TermControlledRows, DivergentFixedNShowsNoNaN)
{
    for (const ProgramId id : bothPrograms) {
        ProgramSession s = started(id);
        commit(s, "xh", "0.6");
        commit(s, "yh", "-1");
        s.setCheckBox(boxIndex(s, "optimumRequested"), false);
        commit(s, "nTerms", "1000");
        EXPECT_EQ(s.inputGridCells()[4][1], "  1000");
        ASSERT_EQ(s.state().series.warnings.size(), 1u);
        EXPECT_EQ(s.state().series.warnings[0].kind, WarningKind::PastDivergence);
        for (const auto& row : s.outputGridCells())
            for (const std::string& text : row) {
                EXPECT_EQ(text.find("nan"), std::string::npos) << text;
                EXPECT_EQ(text.find("inf"), std::string::npos) << text;
            }
        EXPECT_EQ(s.outputGridCells()[2][1], std::string(11, ' ') + "-");
    }
}
