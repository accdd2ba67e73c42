// Ostrel's main-window rules without a window: its input rows and their
// corrections, the hidden approximate column, the fixed point that every
// commit resets and the paint step replaces, and a sweep over the extreme
// admitted inputs.

#include "kernels/ostrel/OstrelSolver.h"
#include "tests/support/SessionHelpers.h"
#include "shell/logic/ProgramSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::commit;
using test_support::column;

ProgramSession started() { return test_support::startedSession(ProgramId::Ostrel); }

bool hasWarning(const ProgramState& s, WarningKind k)
{
    for (const Warning& w : s.series.warnings)
        if (w.kind == k) return true;
    return false;
}

} // namespace

TEST(OstrelRows, StartGrids)
{
    const ProgramSession s = started();
    EXPECT_EQ(column(s.inputGridCells(), 0),
              (std::vector<std::string>{"Input Data", "Ko", "nu", "r/h", "d/h", "n", "x/h", "y/h"}));
    EXPECT_EQ(column(s.inputGridCells(), 1),
              (std::vector<std::string>{"Values", "    0.000000", "    0.000000", "    0.500000", "   10.000000",
                                        "    32", "    0.000000", "    0.000000"}));
    const auto out = s.outputGridCells();
    EXPECT_EQ(column(out, 0), (std::vector<std::string>{"Output Data", "ux*G/(w*h*h)", "uy*G/(w*h*h)", "sxx/(w*h)",
                                                         "syy/(w*h)", "sxy/(w*h)", "s/(w*h)", "t/(w*h)"}));
    const auto exact = column(out, 1);
    EXPECT_EQ(exact[0], "Exact solution");
    // The approximate column is filled but hidden until a negative r/h.
    EXPECT_EQ(out[0].size(), 2u);
    ProgramSession shown = started();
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

TEST(OstrelRows, Corrections)
{
    struct Case {
        const char* name;
        const char* typed;
        double stored;
    };
    const Case cases[] = {
        {"Ko", "2.5", 2.5},
        {"Ko", "-3", -3.0},
        {"Ko", "1e9", 1e6}, // limited: larger values overflow the formulas
        {"Ko", "-1e300", -1e6},
        {"nu", "-0.1", 0.0},
        {"nu", "0.7", 0.5},
        {"nu", "0.25", 0.25},
        {"rh", "0", 0.001},
        {"rh", "1", 0.999},
        {"rh", "-0.3", 0.3},
        {"fixedDepth", "0", 0.001},
        {"fixedDepth", "-3", 3.0},
        {"fixedDepth", "0.0001", 0.001},
        {"fixedDepth", "1e9", 1e6},
        {"fixedDepth", "-1e9", 1e6},
        {"yh", "0.3", -0.3},
        {"yh", "-1", 0.0}, // the cavity centre lies outside the soil
    };
    for (const Case& c : cases) {
        ProgramSession s = started();
        commit(s, c.name, c.typed);
        const int row = s.definition().rowOfName(c.name);
        EXPECT_DOUBLE_EQ(s.definition().inputRows[static_cast<std::size_t>(row) - 1].value(s.state()), c.stored)
            << c.name << " = " << c.typed;
        EXPECT_EQ(s.state().params.ostrel.fixedPointY, -s.state().params.ostrel.fixedDepth);
    }
}

TEST(OstrelRows, TypedCountIsOverwritten)
{
    for (const char* typed : {"5", "0", "5000", "abc"}) {
        ProgramSession s = started();
        commit(s, "nTerms", typed);
        EXPECT_EQ(s.inputGridCells()[5][1], "    32") << typed;
    }
}

// A negative r/h marks the zero contour and starts the hidden mode that shows
// the approximate column; a later positive r/h clears neither, the window's
// activation clears only the hidden mode.
TEST(OstrelRows, NegativeRadiusShowsTheApproximation)
{
    ProgramSession s = started();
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

// d/h = 1, the cavity centre: the first result is referred to the cavity
// boundary point below it; the paint step then moves the fixed point to
// (0, -10), which a recomputation without input (activation) uses; the next
// commit brings back (0, -d/h).
TEST(OstrelRows, FixedPointInTheCavity)
{
    ProgramSession reference = started();
    const OutputPointValues atDepth10 = reference.outputValues();

    ProgramSession s = started();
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

// Every combination of extreme admitted inputs: no value is NaN or infinite,
// no grid cell shows one, and the failed count search at the smallest radius
// is warned about (and only there).
TEST(OstrelRows, ExtremeInputsSweep)
{
    const PlanePoint points[] = {{0.0, 0.0},   {1.0, -1.0}, {0.0, -1e-6}, {0.3, -2.5},
                                 {1e6, -1e6},  {-50.0, 0.0}, {0.0, -0.5}};
    for (const char* rh : {"0.001", "0.999", "-0.001"}) {
        for (const char* nu : {"0", "0.5"}) {
            for (const char* Ko : {"-1e9", "0", "1e9"}) {
                for (const char* depth : {"1e9", "-0.0", "1", "1e-300"}) {
                    for (const char* n : {"1", "1000"}) {
                        ProgramSession s = started();
                        commit(s, "Ko", Ko);
                        commit(s, "nu", nu);
                        commit(s, "rh", rh);
                        commit(s, "fixedDepth", depth);
                        commit(s, "nTerms", n);
                        const std::string what = std::string("rh ") + rh + " nu " + nu + " Ko " + Ko + " d/h " + depth;
                        const bool tiny = std::fabs(s.state().params.rh - 0.001) < 1e-12;
                        EXPECT_EQ(hasWarning(s.state(), WarningKind::NotConverged), tiny) << what;
                        for (const PlanePoint p : points) {
                            const RingPoint z = s.solver().zetaOf(p.x, p.y);
                            for (const FieldValues& v : {s.solver().exactAt(z.rho, z.theta), s.solver().approxAt(p.x, p.y)})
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
