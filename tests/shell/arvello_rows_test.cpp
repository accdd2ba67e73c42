// The input rows of Arvello's main window and the grids it shows, without a
// window.

#include "shell/logic/ProgramSession.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace halfplane;

namespace {

using test_support::column;

// Each test starts from its own freshly started Arvello session with the default inputs, so no
// commit carries over between tests.
ProgramSession started() { return test_support::startedSession(ProgramId::Arvello); }

} // namespace

TEST(ArvelloRows, StartGrids)
{
    const ProgramSession s = started();
    // The input rows follow column 0: 1 nu, 2 r/h, 3 e/h, 4 d/h, 5 n, 6 x/h, 7 y/h; the later
    // tests commit by these numbers.
    EXPECT_EQ(column(s.inputGridCells(), 0),
              (std::vector<std::string>{"Input Data", "nu", "r/h", "e/h", "d/h", "n", "x/h", "y/h"}));
    EXPECT_EQ(column(s.inputGridCells(), 1),
              (std::vector<std::string>{"Values", "    0.000000", "    0.500000", "    0.010000", "    0.000000",
                                        "    18", "    0.000000", "    0.000000"}));
    const auto out = s.outputGridCells();
    EXPECT_EQ(column(out, 0), (std::vector<std::string>{"Output Data", "ux/h", "uy/h", "sxx/G", "syy/G", "sxy/G",
                                                         "s/G", "t/G"}));
    EXPECT_EQ(out[0][1], "Solution");
    EXPECT_EQ(out[0][2], "Approximate solution");
    // At the default point only four rows are checked, and the two columns differ, e.g. uy
    // -0.032851 against -0.040000.
    const char* exact[] = {"-0.016858", "-0.032851", "-0.016425", "0.032851"};
    const char* approx[] = {"-0.020000", "-0.040000", "-0.020000", "0.040000"};
    // Output rows 2, 3, 6 and 7 are uy/h, sxx/G, s/G and t/G.
    const int rows[] = {2, 3, 6, 7};
    for (int i = 0; i < 4; ++i) {
        // Cells are right-aligned to 12 characters: "-0.016858" has 9, so 3 spaces precede it.
        EXPECT_EQ(out[rows[i]][1], std::string(12 - std::string(exact[i]).size(), ' ') + exact[i]);
        EXPECT_EQ(out[rows[i]][2], std::string(12 - std::string(approx[i]).size(), ' ') + approx[i]);
    }
}

TEST(ArvelloRows, ValuesAtAPointBelowTheSurface)
{
    ProgramSession s = started();
    // x/h = 1 and y/h = -1 give a point below the surface, where all seven output rows are
    // compared.
    s.commitInputRow(6, "1");
    s.commitInputRow(7, "-1");
    const auto out = s.outputGridCells();
    const char* exact[] = {"-0.005976", "-0.006511", "0.006821", "-0.010602", "0.001908", "-0.001891", "0.017527"};
    const char* approx[] = {"-0.006400", "-0.007200", "0.007040", "-0.011840", "0.001920", "-0.002400", "0.018977"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(out[i + 1][1], std::string(12 - std::string(exact[i]).size(), ' ') + exact[i]) << i;
        EXPECT_EQ(out[i + 1][2], std::string(12 - std::string(approx[i]).size(), ' ') + approx[i]) << i;
    }
}

TEST(ArvelloRows, CommitsCorrectSilently)
{
    struct Step {
        int row;
        const char* text;
    };
    struct Case {
        std::vector<Step> before;
        Step step;
        // The parameter that the committed row should have written; each case reads it back
        // through .*.
        double ProblemParameters::*field;
        double stored;
    };
    // Out-of-range text is corrected without a message: nu 0.7 is stored as 0.5, a negative r/h by
    // its magnitude, r/h 2 and 0 clamp to 0.999 and 0.001, e/h and d/h are limited to plus or
    // minus the r/h of 0.1, a positive y/h becomes -1, a point in the cavity keeps the previous
    // coordinate, and unreadable text stores 0.
    const std::vector<Case> cases = {
        {{}, {1, "0.7"}, &ProblemParameters::nu, 0.5},
        {{}, {1, "-1"}, &ProblemParameters::nu, 0.0},
        {{}, {2, "-0.3"}, &ProblemParameters::rh, 0.3},
        {{}, {2, "2"}, &ProblemParameters::rh, 0.999},
        {{}, {2, "0"}, &ProblemParameters::rh, 0.001},
        {{{2, "0.1"}}, {3, "0.2"}, &ProblemParameters::eh, 0.1},
        {{{2, "0.1"}}, {4, "-0.2"}, &ProblemParameters::dh, -0.1},
        {{{6, "1"}}, {7, "1"}, &ProblemParameters::yh, -1.0},
        {{}, {7, "-1"}, &ProblemParameters::yh, 0.0},           // the cavity centre
        {{{6, "1"}, {7, "-1"}}, {6, "0.2"}, &ProblemParameters::xh, 1.0}, // inside the cavity
        {{}, {6, "abc"}, &ProblemParameters::xh, 0.0},
        {{}, {6, "1e300"}, &ProblemParameters::xh, 1e6},        // limited before the point test
        {{}, {7, "-1e300"}, &ProblemParameters::yh, -1e6},
        {{}, {2, "0.3e1x"}, &ProblemParameters::rh, 0.999},
    };
    for (const Case& c : cases) {
        ProgramSession s = started();
        for (const Step& b : c.before) s.commitInputRow(b.row, b.text);
        s.commitInputRow(c.step.row, c.step.text);
        // The message names the row and text, since all cases share this one loop.
        EXPECT_EQ(s.state().params.*c.field, c.stored) << c.step.row << " '" << c.step.text << "'";
    }
}

TEST(ArvelloRows, RowNIgnoresTextAndLaterRadiusChangesAreNotRechecked)
{
    ProgramSession s = started();
    // Row 5 is n; its text is ignored and the shown count stays 18.
    s.commitInputRow(5, "3");
    EXPECT_EQ(s.state().series.nShown, 18);
    EXPECT_EQ(s.inputGridCells()[5][1], "    18");

    // A point set first, then r/h raised so that it lies in the cavity: the
    // exact column refers to the boundary point, the approximate to the point.
    s.commitInputRow(6, "0.6");
    s.commitInputRow(7, "-1");
    // r/h 0.9 is accepted although (0.6, -1) now lies inside the cavity, and the point is kept.
    s.commitInputRow(2, "0.9");
    EXPECT_EQ(s.state().params.xh, 0.6);
    EXPECT_EQ(s.state().params.yh, -1.0);
    const OutputPointValues v = s.outputValues();
    // The point maps to rho equal to alpha, and the exact column equals the solver's exact value
    // at that image.
    const RingPoint z = s.solver().zetaOf(0.6, -1.0);
    EXPECT_EQ(z.rho, s.state().derived.alpha);
    EXPECT_EQ(v.exact.ux, s.solver().exactAt(z.rho, z.theta).ux);
    // The approximate column is only required to be finite.
    EXPECT_TRUE(std::isfinite(v.approx.ux));
}

TEST(ArvelloRows, FarPointsStayFinite)
{
    ProgramSession s = started();
    // Both coordinates are limited to 1e6 in magnitude on commit.
    s.commitInputRow(6, "1e300");
    s.commitInputRow(7, "-1e300");
    const OutputPointValues v = s.outputValues();
    for (const FieldValues& f : {v.exact, v.approx}) {
        // A zero mask means no quantity was marked undefined; every value, including the mean,
        // must be finite in both columns.
        EXPECT_EQ(f.undefinedMask, 0u);
        for (double q : {f.ux, f.uy, f.sxx, f.syy, f.sxy, f.mean}) EXPECT_TRUE(std::isfinite(q));
    }
}
