// What the five main windows show, without a window: the input grid, the
// check boxes and the output grid at start-up as the programs' homes define
// them, and the output grid at chosen points and at extreme inputs.

#include "model/Mapping.h"
#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/CliRun.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace halfplane;

namespace {

using test_support::cell;
using test_support::column;
using test_support::commit;
using test_support::contains;
using test_support::setBox;
using test_support::startedSession;

using enum ProgramId;

bool hasWarning(const ProgramState& s, WarningKind k)
{
    for (const Warning& w : s.series.warnings)
        if (w.kind == k) return true;
    return false;
}

} // namespace

TEST(MainWindowGrids, StartInputGrids)
{
    struct Case {
        ProgramId program;
        std::vector<std::string> labels, values;
    };
    const std::vector<Case> cases = {
        {Arvello,
         {"Input Data", "nu", "r/h", "e/h", "d/h", "n", "x/h", "y/h"},
         {"Values", "    0.000000", "    0.500000", "    0.010000", "    0.000000", "    18", "    0.000000",
          "    0.000000"}},
        {Merrow,
         {"Input Data", "nu", "r/h", "e/h", "n", "x/h", "y/h"},
         {"Values", "    0.000000", "    0.500000", "    0.010000", "    16", "    0.000000", "    0.000000"}},
        {Ovalization,
         {"Input Data", "nu", "r/h", "d/h", "n", "x/h", "y/h"},
         {"Values", "    0.000000", "    0.500000", "    0.010000", "    18", "    0.000000", "    0.000000"}},
        {Tellurin,
         {"Input Data", "Ko", "nu", "r/h", "f/h", "e/h", "d/h", "G/(ws*h)", "Relative weight of tunnel", "n", "x/h",
          "y/h"},
         {"Values", cell("0.000000"), cell("0.000000"), cell("0.500000"), cell("5.000000"), cell("0.010000"),
          cell("0.000000"), cell("50.000000"), cell("1.000000"), "    18", cell("0.000000"), cell("0.000000")}},
        {Ostrel,
         {"Input Data", "Ko", "nu", "r/h", "d/h", "n", "x/h", "y/h"},
         {"Values", "    0.000000", "    0.000000", "    0.500000", "   10.000000", "    32", "    0.000000",
          "    0.000000"}},
    };
    for (const Case& c : cases) {
        const ProgramSession s = startedSession(c.program);
        EXPECT_EQ(column(s.inputGridCells(), 0), c.labels) << s.definition().start.name;
        EXPECT_EQ(column(s.inputGridCells(), 1), c.values) << s.definition().start.name;
    }
}

TEST(MainWindowGrids, ArvelloAtStart)
{
    const ProgramSession s = startedSession(Arvello);
    const auto out = s.outputGridCells();
    EXPECT_EQ(column(out, 0),
              (std::vector<std::string>{"Output Data", "ux/h", "uy/h", "sxx/G", "syy/G", "sxy/G", "s/G", "t/G"}));
    EXPECT_EQ(out[0][1], "Solution");
    EXPECT_EQ(out[0][2], "Approximate solution");
    const char* exact[] = {"-0.016858", "-0.032851", "-0.016425", "0.032851"};
    const char* approx[] = {"-0.020000", "-0.040000", "-0.020000", "0.040000"};
    const int rows[] = {2, 3, 6, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[rows[i]][1], cell(exact[i]));
        EXPECT_EQ(out[rows[i]][2], cell(approx[i]));
    }
}

TEST(MainWindowGrids, MerrowAtStart)
{
    ProgramSession s = startedSession(Merrow);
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

// Merrow's window with the ovalization amplitude d/h in place of e/h.
TEST(MainWindowGrids, OvalizationAtStart)
{
    ProgramSession s = startedSession(Ovalization);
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

TEST(MainWindowGrids, TellurinAtStart)
{
    const ProgramSession s = startedSession(Tellurin);
    const auto out = s.outputGridCells();
    EXPECT_EQ(column(out, 0),
              (std::vector<std::string>{"Output Data", "ux/h", "uy/h", "sxx/G", "syy/G", "sxy/G", "s/G", "t/G"}));
    EXPECT_EQ(out[0], (std::vector<std::string>{"Output Data", "Solution"})); // no approximate column
    const char* exact[] = {"0.000000", "-0.016139", "-0.032851", "0.000000", "0.000000", "-0.016425", "0.032851"};
    for (int i = 0; i < 7; ++i) {
        ASSERT_EQ(out[i + 1].size(), 2u);
        // A zero is shown without a sign, whatever the sign of the tiny value behind it.
        EXPECT_EQ(out[i + 1][1], cell(exact[i])) << i;
    }
    EXPECT_EQ(s.definition().checkBoxes.size(), 1u);
    EXPECT_EQ(s.definition().checkBoxes[0].caption, "Include initial stresses");
    EXPECT_FALSE(s.solver().hasApproximation());
}

TEST(MainWindowGrids, OstrelAtStart)
{
    const ProgramSession s = startedSession(Ostrel);
    const auto out = s.outputGridCells();
    EXPECT_EQ(column(out, 0), (std::vector<std::string>{"Output Data", "ux*G/(w*h*h)", "uy*G/(w*h*h)", "sxx/(w*h)",
                                                        "syy/(w*h)", "sxy/(w*h)", "s/(w*h)", "t/(w*h)"}));
    const auto exact = column(out, 1);
    EXPECT_EQ(exact[0], "Exact solution");
    // The approximate column is filled but hidden until a negative r/h.
    EXPECT_EQ(out[0].size(), 2u);
    ProgramSession shown = startedSession(Ostrel);
    shown.commitInputRow(3, "-0.5");
    const auto approx = column(shown.outputGridCells(), 2);
    EXPECT_EQ(approx[0], "Approximate solution");
    const std::vector<std::string> exactValues{"   -0.239815", "   -0.774888", "   -0.387444", "    0.774888"};
    EXPECT_EQ((std::vector<std::string>{exact[2], exact[3], exact[6], exact[7]}), exactValues);
    EXPECT_EQ((std::vector<std::string>{approx[1], approx[2], approx[3], approx[4], approx[5], approx[6], approx[7]}),
              (std::vector<std::string>{"    0.000000", "   -0.090911", "    0.031250", "    0.281250", "    0.000000",
                                        "    0.156250", "    0.250000"}));
    ASSERT_TRUE(s.definition().output.approxColumnShown);
    EXPECT_FALSE(s.definition().output.approxColumnShown(s.state()));
    EXPECT_TRUE(s.state().series.warnings.empty());
}

TEST(MainWindowGrids, ArvelloValuesAtAPointBelowTheSurface)
{
    ProgramSession s = startedSession(Arvello);
    commit(s, "xh", "1");
    commit(s, "yh", "-1");
    const auto out = s.outputGridCells();
    const char* exact[] = {"-0.005976", "-0.006511", "0.006821", "-0.010602", "0.001908", "-0.001891", "0.017527"};
    const char* approx[] = {"-0.006400", "-0.007200", "0.007040", "-0.011840", "0.001920", "-0.002400", "0.018977"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(out[i + 1][1], cell(exact[i])) << i;
        EXPECT_EQ(out[i + 1][2], cell(approx[i])) << i;
    }
}

TEST(MainWindowGrids, ArvelloFarPointsStayFinite)
{
    ProgramSession s = startedSession(Arvello);
    commit(s, "xh", "1e300");
    commit(s, "yh", "-1e300");
    const OutputPointValues v = s.outputValues();
    for (const FieldValues& f : {v.exact, v.approx}) {
        EXPECT_EQ(f.undefinedMask, 0u);
        for (double q : {f.ux, f.uy, f.sxx, f.syy, f.sxy, f.mean}) EXPECT_TRUE(std::isfinite(q));
    }
}

// Every value is proportional to d/h: a negative amplitude mirrors the signs.
TEST(MainWindowGrids, OvalizationNegativeAmplitudeMirrorsTheSigns)
{
    ProgramSession plus = startedSession(Ovalization), minus = startedSession(Ovalization);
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

TEST(MainWindowGrids, TellurinZeroShearModulusShowsUndefinedCellsNotNumbers)
{
    // With initial stresses, which carry 1/(G/(ws*h)): a tunnel lighter than
    // the soil leaves no row with a value (its buoyancy part carries the
    // factor too); one as heavy as the soil keeps the displacements and sxy.
    struct Case {
        const char* wt;
        std::vector<int> undefinedRows;
        std::size_t warnings;
    };
    for (const Case& c : {Case{"0", {1, 2, 3, 4, 5, 6, 7}, 2u}, Case{"1", {3, 4, 6, 7}, 1u}}) {
        ProgramSession s = startedSession(Tellurin);
        commit(s, "Gwsh", "0");
        commit(s, "wt", c.wt);
        s.setCheckBox(0, true);
        const auto out = s.outputGridCells();
        for (int row = 1; row <= 7; ++row) {
            const std::string& text = out[static_cast<std::size_t>(row)][1];
            const bool undefined =
                std::find(c.undefinedRows.begin(), c.undefinedRows.end(), row) != c.undefinedRows.end();
            if (undefined) EXPECT_EQ(text, "           -") << "wt " << c.wt << " row " << row;
            else EXPECT_NE(text.find('.'), std::string::npos) << "wt " << c.wt << " row " << row << ": " << text;
        }
        EXPECT_EQ(s.state().series.warnings.size(), c.warnings) << c.wt;
        for (const Warning& w : s.state().series.warnings) EXPECT_EQ(w.kind, WarningKind::UndefinedValue);
    }
}

// Merrow and Ovalization, a fixed n past divergence: the grid keeps the
// user's n, shows no NaN, and the warning is left in the state; values that
// cannot be formed show "-".
TEST(MainWindowGrids, TermControlledDivergentFixedNShowsNoNaN)
{
    for (const ProgramId id : {Merrow, Ovalization}) {
        ProgramSession s = startedSession(id);
        commit(s, "xh", "0.6");
        commit(s, "yh", "-1");
        setBox(s, "optimumRequested", false);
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

// Ostrel, every combination of extreme admitted inputs: no value is NaN or
// infinite, no grid cell shows one, and the failed count search at the
// smallest radius converges at the rounding floor of its terms: no warning of
// a failed count search anywhere, and the series meets its boundary
// conditions.
TEST(MainWindowGrids, OstrelExtremeInputsSweep)
{
    const PlanePoint points[] = {{0.0, 0.0},  {1.0, -1.0},  {0.0, -1e-6}, {0.3, -2.5},
                                 {1e6, -1e6}, {-50.0, 0.0}, {0.0, -0.5}};
    for (const char* rh : {"0.001", "0.999", "-0.001"}) {
        for (const char* nu : {"0", "0.5"}) {
            for (const char* Ko : {"-1e9", "0", "1e9"}) {
                for (const char* depth : {"1e9", "-0.0", "1", "1e-300"}) {
                    for (const char* n : {"1", "1000"}) {
                        ProgramSession s = startedSession(Ostrel);
                        commit(s, "Ko", Ko);
                        commit(s, "nu", nu);
                        commit(s, "rh", rh);
                        commit(s, "fixedDepth", depth);
                        commit(s, "nTerms", n);
                        const std::string what = std::string("rh ") + rh + " nu " + nu + " Ko " + Ko + " d/h " + depth;
                        EXPECT_FALSE(hasWarning(s.state(), WarningKind::NotConverged)) << what;
                        EXPECT_FALSE(hasWarning(s.state(), WarningKind::BoundaryResidual)) << what;
                        for (const PlanePoint p : points) {
                            const RingPoint z = s.solver().zetaOf(p.x, p.y);
                            for (const FieldValues& v :
                                 {s.solver().exactAt(z.rho, z.theta), s.solver().approxAt(p.x, p.y)})
                                for (const OutputQuantity& q : outputQuantities(v))
                                    EXPECT_TRUE(std::isfinite(q.value)) << what << " " << q.key;
                        }
                        for (const auto& grid : {s.inputGridCells(), s.outputGridCells()})
                            for (std::size_t r = 1; r < grid.size(); ++r)
                                for (std::size_t c = 1; c < grid[r].size(); ++c)
                                    EXPECT_EQ(grid[r][c].find_first_of("nai"), std::string::npos)
                                        << what << ": " << grid[r][c];
                    }
                }
            }
        }
    }
}

// A point typed before r/h was raised may lie inside the cavity: the exact
// column then shows the point of the cavity boundary that the mapping
// clamps it to, and a warning says where the point lies and which point the
// values belong to; the approximate column, where shown, is evaluated at
// the point itself, and the warning says so too.
TEST(MainWindowGrids, AnOutputPointInsideTheCavityIsNamedInAWarning)
{
    struct Case {
        ProgramId program;
        std::vector<std::pair<std::string, std::string>> typed;
        bool inside;
        bool approxNamed;
    };
    const std::vector<Case> cases = {
        {Arvello, {{"xh", "0.8"}, {"yh", "-1"}, {"rh", "0.999"}}, true, true},
        {Merrow, {{"rh", "0.05"}, {"xh", "0.1"}, {"yh", "-0.9"}, {"rh", "0.5"}}, true, true},
        {Tellurin, {{"rh", "0.05"}, {"xh", "0.1"}, {"yh", "-1"}, {"rh", "0.9"}}, true, false},
        {Ostrel, {{"rh", "0.05"}, {"xh", "0.1"}, {"yh", "-1"}, {"rh", "0.9"}}, true, false},
        {Arvello, {{"xh", "1"}, {"yh", "-1"}}, false, false},
        {Arvello, {}, false, false},
    };
    for (const Case& c : cases) {
        ProgramSession s = startedSession(c.program);
        for (const auto& [name, text] : c.typed) commit(s, name, text);
        const ProgramState& st = s.state();
        const std::string where =
            s.definition().start.name + " (" + formatGeneral(st.params.xh) + ", " + formatGeneral(st.params.yh) + ")";
        std::vector<Warning> moved;
        for (const Warning& w : s.outputWarnings(s.outputValues()))
            if (w.kind == WarningKind::PointMoved) moved.push_back(w);
        ASSERT_EQ(moved.size(), c.inside ? 1u : 0u) << where;
        if (!c.inside) continue;
        const std::string& text = moved[0].text;
        const RingPoint z = zetaOf(st.params.xh, st.params.yh, st.derived.alpha);
        const PlanePoint b = pointOf(z.rho, z.theta, st.derived.alpha);
        const auto pointText = [](double x, double y) {
            std::string t = "(";
            t.append(formatGeneral(x)).append(", ").append(formatGeneral(y)).append(")");
            return t;
        };
        const std::string typedPoint = pointText(st.params.xh, st.params.yh);
        const std::string boundaryPoint = pointText(b.x, b.y);
        EXPECT_TRUE(contains(text, typedPoint + " lies inside the cavity")) << text;
        EXPECT_TRUE(contains(text, "exact values are those of " + boundaryPoint)) << text;
        EXPECT_EQ(contains(text, "approximation is evaluated at " + typedPoint), c.approxNamed) << text;
    }
}
