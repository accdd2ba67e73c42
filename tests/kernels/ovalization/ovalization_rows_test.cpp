// The main window of Ovalization without a window: Merrow's window with the
// ovalization amplitude d/h, which may be negative, in place of e/h.

#include "shell/logic/ProgramSession.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::commit;
using test_support::column;
using test_support::cell;

ProgramSession started() { return test_support::startedSession(ProgramId::Ovalization); }

} // namespace

TEST(OvalizationRows, StartGrids)
{
    ProgramSession s = started();
    EXPECT_EQ(column(s.inputGridCells(), 0),
              (std::vector<std::string>{"Input Data", "nu", "r/h", "d/h", "n", "x/h", "y/h"}));
    EXPECT_EQ(column(s.inputGridCells(), 1),
              (std::vector<std::string>{"Values", "    0.000000", "    0.500000", "    0.010000", "    18",
                                        "    0.000000", "    0.000000"}));
    EXPECT_EQ(s.definition().rowOfName("eh"), 0);
    ASSERT_EQ(s.definition().checkBoxes.size(), 2u);
    EXPECT_EQ(s.definition().checkBoxes[0].caption, "Calculate Optimum Value of n");
    EXPECT_EQ(s.definition().checkBoxes[1].caption, "Include Approximate Solution");

    const auto out = s.outputGridCells();
    // uy, sxx, syy (approximate), s, t; the exact ux, syy and sxy are zeros
    // that may carry a minus sign.
    const int rows[] = {2, 3, 6, 7};
    const char* exact[] = {"-0.007023", "-0.020133", "-0.010067", "0.020133"};
    const char* approx[] = {"-0.006667", "-0.018333", "-0.006667", "0.023333"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[rows[i]][1], cell(exact[i]));
        EXPECT_EQ(out[rows[i]][2], cell(approx[i]));
    }
    EXPECT_EQ(out[4][2], cell("0.005000"));
}

TEST(OvalizationRows, AmplitudeMayBeNegativeUpToTheRadius)
{
    struct Case {
        const char* rh;
        const char* dh;
        double stored;
    };
    for (const Case c : {Case{"0.5", "-0.2", -0.2}, Case{"0.5", "-0.7", -0.5}, Case{"0.5", "0.7", 0.5},
                         Case{"0.1", "-0.2", -0.1}}) {
        ProgramSession s = started();
        commit(s, "rh", c.rh);
        commit(s, "dh", c.dh);
        EXPECT_EQ(s.state().params.dh, c.stored) << c.rh << " " << c.dh;
    }
    // Every value is proportional to d/h: a negative amplitude mirrors the signs.
    ProgramSession plus = started(), minus = started();
    for (ProgramSession* s : {&plus, &minus}) {
        commit(*s, "xh", "1");
        commit(*s, "yh", "-1");
    }
    commit(minus, "dh", "-0.01");
    const OutputPointValues p = plus.outputValues(), m = minus.outputValues();
    for (const auto& [a, b] : {std::pair{p.exact, m.exact}, std::pair{p.approx, m.approx}}) {
        EXPECT_DOUBLE_EQ(a.ux, -b.ux);
        EXPECT_DOUBLE_EQ(a.uy, -b.uy);
        EXPECT_DOUBLE_EQ(a.sxx, -b.sxx);
        EXPECT_DOUBLE_EQ(a.sxy, -b.sxy);
    }
}
