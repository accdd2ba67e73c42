// The input rows, check box and grids of Tellurin's main window, without a
// window.

#include "model/NumberText.h"
#include "tests/support/SessionHelpers.h"
#include "shell/logic/ProgramSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::column;
using test_support::cell;

// Each test gets a fresh Tellurin session with the default inputs.
ProgramSession started() { return test_support::startedSession(ProgramId::Tellurin); }

// Row numbers of the input grid.
enum Row { Ko = 1, Nu, Rh, Fh, Eh, Dh, Gwsh, Wt, N, Xh, Yh };

} // namespace

TEST(TellurinRows, StartGrids)
{
    const ProgramSession s = started();
    const auto in = s.inputGridCells();
    // The enum Row follows this column: Ko is row 1 and y/h row 11.
    EXPECT_EQ(column(in, 0), (std::vector<std::string>{"Input Data", "Ko", "nu", "r/h", "f/h", "e/h", "d/h", "G/(ws*h)",
                                                        "Relative weight of tunnel", "n", "x/h", "y/h"}));
    // Values are shown through cell, except n, which is shown as an integer after four spaces.
    EXPECT_EQ(column(in, 1), (std::vector<std::string>{"Values", cell("0.000000"), cell("0.000000"), cell("0.500000"),
                                                        cell("5.000000"), cell("0.010000"), cell("0.000000"),
                                                        cell("50.000000"), cell("1.000000"), "    18", cell("0.000000"),
                                                        cell("0.000000")}));

    const auto out = s.outputGridCells();
    EXPECT_EQ(column(out, 0), (std::vector<std::string>{"Output Data", "ux/h", "uy/h", "sxx/G", "syy/G", "sxy/G",
                                                         "s/G", "t/G"}));
    // The header row has only two cells because the solver reports no approximation, as checked
    // below.
    EXPECT_EQ(out[0], (std::vector<std::string>{"Output Data", "Solution"})); // no approximate column
    const char* exact[] = {"0.000000", "-0.016139", "-0.032851", "0.000000", "0.000000", "-0.016425", "0.032851"};
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(out[i + 1].size(), 2u);
        // A zero may print with a minus sign.
        const std::string& shown = out[i + 1][1];
        // ux, syy and sxy are exact zeros at this point and may carry a sign, so both spellings
        // pass.
        if (std::string(exact[i]) == "0.000000") EXPECT_TRUE(shown == cell("0.000000") || shown == cell("-0.000000")) << i;
        else EXPECT_EQ(shown, cell(exact[i])) << i;
    }
    // A single check box, for initial stresses, is the only extra control.
    EXPECT_EQ(s.definition().checkBoxes.size(), 1u);
    EXPECT_EQ(s.definition().checkBoxes[0].caption, "Include initial stresses");
    EXPECT_FALSE(s.solver().hasApproximation());
}

TEST(TellurinRows, InitialStressesBoxRecomputesBothWays)
{
    ProgramSession s = started();
    // Xh and Yh place the point at (1, -1).
    s.commitInputRow(Xh, "1");
    s.commitInputRow(Yh, "-1");
    const auto before = s.outputGridCells();
    const char* exact[] = {"-0.005976", "-0.005792", "0.006821", "-0.010602", "0.001908", "-0.001891", "0.017527"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(before[i + 1][1], cell(exact[i])) << i;

    // Setting the box stores the flag and recomputes at once.
    s.setCheckBox(0, true);
    EXPECT_TRUE(s.state().params.tellurin.initialStressesIncluded);
    const auto checked = s.outputGridCells();
    // Only syy, s and t change: syy moves from -0.010602 to -0.030602 and s from -0.001891 to
    // -0.011891, while ux, uy, sxx and sxy keep their values.
    const char* withInitial[] = {"-0.005976", "-0.005792", "0.006821", "-0.030602", "0.001908", "-0.011891", "0.037472"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(checked[i + 1][1], cell(withInitial[i])) << i;
    EXPECT_EQ(s.state().series.nShown, 18); // the recalculation started from the previous counts

    s.setCheckBox(0, false);
    // Clearing the box restores the earlier grid cell for cell.
    EXPECT_EQ(s.outputGridCells(), before);
}

TEST(TellurinRows, CommitsCorrectSilently)
{
    struct Step {
        int row;
        const char* text;
    };
    struct Case {
        std::vector<Step> before;
        Step step;
        // Reads the stored value; the capture-less lambdas below convert to this plain function
        // pointer.
        double (*stored)(const ProgramState&);
        double expected;
    };
    auto Ko_ = [](const ProgramState& s) { return s.params.tellurin.Ko; };
    auto fh_ = [](const ProgramState& s) { return s.params.tellurin.fh; };
    auto Gwsh_ = [](const ProgramState& s) { return s.params.tellurin.Gwsh; };
    auto wt_ = [](const ProgramState& s) { return s.params.tellurin.wt; };
    auto rh_ = [](const ProgramState& s) { return s.params.rh; };
    auto eh_ = [](const ProgramState& s) { return s.params.eh; };
    auto dh_ = [](const ProgramState& s) { return s.params.dh; };
    auto nu_ = [](const ProgramState& s) { return s.params.nu; };
    // Corrections differ by row: f/h takes its magnitude, the weight and G/(ws*h) clamp negatives
    // to 0, Ko keeps its sign, e/h and d/h are limited to plus or minus r/h (0.1 here), and nu to
    // 0.5.
    const std::vector<Case> cases = {
        {{}, {Fh, "-2"}, fh_, 2.0},
        {{}, {Wt, "-1"}, wt_, 0.0},
        {{}, {Ko, "-3"}, Ko_, -3.0},
        {{}, {Rh, "-0.3"}, rh_, 0.3},
        {{{Rh, "0.1"}}, {Eh, "0.2"}, eh_, 0.1},
        {{{Rh, "0.1"}}, {Eh, "-0.2"}, eh_, -0.1},
        {{{Rh, "0.1"}}, {Dh, "0.2"}, dh_, 0.1},
        {{}, {Gwsh, "-5"}, Gwsh_, 0.0},
        {{}, {Nu, "0.7"}, nu_, 0.5},
        // The rows without an upper bound are limited to 1e6 in magnitude.
        {{}, {Ko, "-1e300"}, Ko_, -1e6},
        {{}, {Fh, "-1e300"}, fh_, 1e6},
        {{}, {Gwsh, "1e300"}, Gwsh_, 1e6},
        {{}, {Wt, "1e300"}, wt_, 1e6},
    };
    for (const Case& c : cases) {
        ProgramSession s = started();
        for (const Step& b : c.before) s.commitInputRow(b.row, b.text);
        s.commitInputRow(c.step.row, c.step.text);
        EXPECT_EQ(c.stored(s.state()), c.expected) << c.step.row << " '" << c.step.text << "'";
        // The grid cell shows the corrected value as formatFixed prints it, not the typed text.
        EXPECT_EQ(s.inputGridCells()[static_cast<std::size_t>(c.step.row)][1], formatFixed(c.expected));
    }
}

TEST(TellurinRows, NegativeRadiusIsRememberedAndRowNIgnoresText)
{
    ProgramSession s = started();
    EXPECT_FALSE(s.state().flags.negativeRadiusTyped);
    // A negative radius sets the flag; neither a later positive radius nor a recalculation clears
    // it.
    s.commitInputRow(Rh, "-0.3");
    EXPECT_TRUE(s.state().flags.negativeRadiusTyped);
    s.commitInputRow(Rh, "0.5");
    EXPECT_TRUE(s.state().flags.negativeRadiusTyped); // never cleared
    s.recalculate();
    EXPECT_TRUE(s.state().flags.negativeRadiusTyped);

    // Row n ignores typed counts, as in the other programs' grids.
    s.commitInputRow(N, "3");
    EXPECT_EQ(s.state().series.nShown, 18);
    EXPECT_EQ(s.inputGridCells()[N][1], "    18");
}

TEST(TellurinRows, CommitTakesTheFixedPointsAndCavityAreaFromTheRows)
{
    ProgramSession s = started();
    // A negative f/h is stored as 3 and becomes the fixed point's x; r/h 0.2 gives an area of pi
    // times 0.04, about 0.1257.
    s.commitInputRow(Fh, "-3");
    s.commitInputRow(Rh, "0.2");
    s.commitInputRow(Wt, "0");
    const TellurinSeries& t = s.state().series.tellurin;
    EXPECT_EQ(t.fixedPointX, 3.0);
    EXPECT_NEAR(t.cavityArea, std::acos(-1.0) * 0.04, 1e-15);
    // The displacements are referred to (+-3, -0.001).
    const RingPoint right = s.solver().zetaOf(3.0, -0.001), left = s.solver().zetaOf(-3.0, -0.001);
    // The exact uy values at the two fixed points must sum to zero within 1e-12.
    EXPECT_NEAR(s.solver().exactAt(right.rho, right.theta).uy + s.solver().exactAt(left.rho, left.theta).uy, 0.0,
                1e-12);
}

TEST(TellurinRows, ZeroShearModulusShowsUndefinedCellsNotNumbers)
{
    ProgramSession s = started();
    // A zero G/(ws*h) with zero weight and initial stresses included leaves six quantities
    // undefined.
    s.commitInputRow(Gwsh, "0");
    s.commitInputRow(Wt, "0");
    s.setCheckBox(0, true);
    const auto out = s.outputGridCells();
    // An undefined cell shows a dash right-aligned to 12 characters.
    for (int row : {1, 2, 3, 4, 6, 7}) EXPECT_EQ(out[static_cast<std::size_t>(row)][1], "           -") << row;
    EXPECT_TRUE(out[5][1] == cell("0.000000") || out[5][1] == cell("-0.000000")) << out[5][1]; // sxy stays defined
    // Two warnings are raised, both of kind UndefinedValue.
    EXPECT_EQ(s.state().series.warnings.size(), 2u);
    for (const Warning& w : s.state().series.warnings) EXPECT_EQ(w.kind, WarningKind::UndefinedValue);
}
