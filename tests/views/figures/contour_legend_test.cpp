// The contour plot's legend: the extremes a sweep reports bound every level
// it draws and lie inside the shown region; the legend states them in the
// state's units and the drawing marks them where they lie.

#include "tests/support/RecordingSurface.h"
#include "tests/support/SessionHelpers.h"
#include "views/figures/logic/ContourLegend.h"
#include "views/figures/logic/FigureDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

using namespace halfplane;

namespace {

class ExtremesSink final : public ContourSink {
public:
    void segment(const ContourSegment& s) override
    {
        lowestLevel = std::min(lowestLevel, s.level);
        highestLevel = std::max(highestLevel, s.level);
    }
    bool columnDone(int, int) override { return true; }
    void extremes(const ContourExtremes& e) override { found = e; }
    int lowestLevel = 1 << 30, highestLevel = -(1 << 30);
    ContourExtremes found;
};

// Sweeps each program's plot of each variable at a coarse resolution and
// hands the state, the settings and what the sweep reported to `check`.
template <class Check>
void forEverySweep(std::initializer_list<int> variables, Check check)
{
    for (const ProgramId id : allProgramIds) {
        SCOPED_TRACE(test_support::programNameOf(id));
        ProgramSession s = test_support::startedSession(id);
        s.state().view.contourResolution = 8;
        for (const int variable : variables) {
            SCOPED_TRACE(variable);
            s.state().view.contourVariable = variable;
            const ContourSweepSettings settings = contourSweepSettingsOf(s.state());
            ExtremesSink sink;
            sweepContours(s.solver(), test_support::figuresOf(id), settings, sink);
            check(s.state(), settings, sink);
        }
    }
}

bool hasOp(const RecordingSurface& s, const std::string& prefix)
{
    return std::any_of(s.ops.begin(), s.ops.end(), [&](const std::string& op) { return op.rfind(prefix, 0) == 0; });
}

} // namespace

TEST(ContourLegend, TheSweepsExtremesBoundItsLevelsAndLieInTheFrame)
{
    forEverySweep({Uy, MeanStress}, [](const ProgramState&, const ContourSweepSettings& settings,
                                       const ExtremesSink& sink) {
        ASSERT_TRUE(sink.found.found);
        const ContourExtremes& e = sink.found;
        EXPECT_LE(e.low.v, e.high.v);
        const double interval = settings.interval;
        if (sink.highestLevel >= sink.lowestLevel) {
            const double a = contourLevel(sink.lowestLevel, interval), b = contourLevel(sink.highestLevel, interval);
            EXPECT_LE(std::min(e.low.v, e.high.v), std::min(a, b) + 1e-12);
            EXPECT_GE(std::max(e.low.v, e.high.v), std::max(a, b) - 1e-12);
        }
        const double n = settings.blocks;
        for (const ContourCorner& c : {e.low, e.high}) {
            EXPECT_LE(std::fabs(c.p.x), n);
            EXPECT_LE(c.p.y, 0.0);
            EXPECT_GE(c.p.y, -n);
        }
    });
}

TEST(ContourLegend, StatesLevelsIntervalAndExtremesInTheStatesUnitsAndMarksThem)
{
    ProgramSession s = test_support::startedSession(ProgramId::Arvello);
    s.state().view.contourVariable = MeanStress;
    ContourExtremes e;
    e.note({{0.5, -0.25}, 0.02}, 3.0);
    e.note({{-1.0, -2.0}, -0.05}, 3.0);
    e.note({{0.0, -3.5}, 9.0}, 3.0);          // below the frame: passed over
    e.note({{0.1, -0.1}, std::nan("")}, 3.0); // undefined: passed over
    ASSERT_TRUE(e.found);
    EXPECT_EQ(e.high.v, 0.02);
    EXPECT_EQ(e.low.v, -0.05);

    const ContourLegend ratios = contourLegend(s.state(), 50, e);
    ASSERT_EQ(ratios.lines.size(), 4u);
    EXPECT_EQ(ratios.lines[2], "Largest = 0.02 at (x/h = 0.500, y/h = -0.250)");
    EXPECT_EQ(ratios.lines[3], "Smallest = -0.05 at (x/h = -1.000, y/h = -2.000)");

    s.setEngineeringUnits(true);
    const ContourLegend engineering = contourLegend(s.state(), 50, e);
    EXPECT_NE(engineering.lines[1].find(" kPa"), std::string::npos) << engineering.lines[1];
    EXPECT_NE(engineering.lines[2].find(" m, y = "), std::string::npos) << engineering.lines[2];

    // The marks at the extremes' device points, then the box in the frame's
    // bottom right corner: the largest value's mark lies under the top right one.
    FigureGeometry g;
    g.X0 = 300;
    g.Y0 = 50;
    g.s = 100.0;
    RecordingSurface surface;
    drawContourLegend(surface, g, 3, ratios);
    EXPECT_TRUE(
        hasOp(surface, "moveTo " + std::to_string(g.deviceX(0.5) - 4) + "," + std::to_string(g.deviceY(-0.25) + 4)));
    EXPECT_TRUE(
        hasOp(surface, "moveTo " + std::to_string(g.deviceX(-1.0) - 4) + "," + std::to_string(g.deviceY(-2.0) - 4)));
    EXPECT_TRUE(hasOp(surface, "rectangle "));
    EXPECT_TRUE(hasOp(surface, "textAt ") && hasOp(surface, "fillWhite "));
    const auto box = std::find_if(surface.ops.begin(), surface.ops.end(),
                                  [](const std::string& op) { return op.rfind("fillWhite ", 0) == 0; });
    ASSERT_NE(box, surface.ops.end());
    EXPECT_NE(box->find(" " + std::to_string(g.deviceX(3.0) - 4) + "," + std::to_string(g.deviceY(-3.0) - 4)),
              std::string::npos)
        << *box;
    EXPECT_NE(box->find(" " + std::to_string(g.deviceX(3.0) - 4) + ","), std::string::npos) << *box;
}

// The box takes the first corner of the frame (top right, bottom right, top
// left, bottom left) that leaves both marks of the extremes free, and the
// cavity where it can.
TEST(ContourLegend, TheBoxLeavesTheMarksOfTheExtremesAndTheCavityFree)
{
    ProgramSession s = test_support::startedSession(ProgramId::Arvello);
    FigureGeometry g;
    g.X0 = 500;
    g.Y0 = 50;
    g.s = 150.0;
    const int n = 3;
    RecordingSurface surface;
    const auto placeWith = [&](PlanePoint high, PlanePoint low) {
        ContourExtremes e;
        e.note({high, 1.0}, n);
        e.note({low, -1.0}, n);
        return contourLegendPlace(surface, g, n, contourLegend(s.state(), 50, e));
    };
    const auto corner = [&](const LegendPlace& p) {
        return std::string(p.right >= g.deviceX(n) - 10   ? "right"
                           : p.left <= g.deviceX(-n) + 10 ? "left"
                                                          : "?") +
               (p.top <= g.deviceY(0.0) + 10     ? " top"
                : p.bottom >= g.deviceY(-n) - 10 ? " bottom"
                                                 : " ?");
    };
    const PlanePoint centre{0.0, -1.5}, below{0.0, -2.5}, topRight{2.95, -0.05}, bottomRight{2.95, -2.95},
        topLeft{-2.95, -0.05}, bottomLeft{-2.95, -2.95};
    EXPECT_EQ(corner(placeWith(centre, below)), "right top");
    EXPECT_EQ(corner(placeWith(topRight, centre)), "right bottom");
    EXPECT_EQ(corner(placeWith(centre, topRight)), "right bottom");
    EXPECT_EQ(corner(placeWith(topRight, bottomRight)), "left top");
    EXPECT_EQ(corner(placeWith(topRight, topLeft)), "right bottom");
    EXPECT_EQ(corner(placeWith(bottomLeft, topRight)), "right bottom");

    // A frame as wide as the box: the top corners reach over the cavity
    // (r/h = 0.5), the bottom ones stay clear of it; a small cavity leaves
    // the top right free again.
    g.s = 100.0;
    EXPECT_EQ(corner(placeWith(centre, {2.0, -2.0})), "right bottom");
    // Marks under both bottom boxes: a top one after all.
    EXPECT_EQ(corner(placeWith({-0.5, -2.9}, {0.5, -2.9})), "right top");
    s.state().params.rh = 0.05;
    EXPECT_EQ(corner(placeWith(centre, {2.0, -2.0})), "right top");
    s.state().params.rh = 0.5;

    // A frame smaller than the box: a mark lies under it in every corner,
    // and it stays in the first.
    g.s = 20.0;
    const LegendPlace cramped = placeWith(centre, {0.5, -2.0});
    EXPECT_EQ(cramped.right, g.deviceX(n) - 4);
    EXPECT_EQ(cramped.top, g.deviceY(0.0) + 4);
}

// On every program's plots the legend hides neither extreme.
TEST(ContourLegend, NoProgramsPlotHidesAnExtremeUnderItsLegend)
{
    forEverySweep({Ux, Uy, Sxx, Syy, Sxy, MeanStress, DeviatoricStress},
                  [](const ProgramState& state, const ContourSweepSettings& settings, const ExtremesSink& sink) {
                      if (!sink.found.found) return;
                      const int n = settings.blocks;
                      FigureGeometry g;
                      g.s = 100.0;
                      g.X0 = 20 + n * 100;
                      g.Y0 = 50;
                      RecordingSurface surface;
                      const LegendPlace p = contourLegendPlace(surface, g, n, contourLegend(state, 50, sink.found));
                      for (const ContourCorner& c : {sink.found.high, sink.found.low}) {
                          const int x = g.deviceX(c.p.x), y = g.deviceY(c.p.y);
                          EXPECT_FALSE(x >= p.left && x <= p.right && y >= p.top && y <= p.bottom)
                              << "(" << c.p.x << ", " << c.p.y << ") under the legend";
                      }
                  });
}
