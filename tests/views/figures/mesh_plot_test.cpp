// The deformed mesh: nodes, the cut at the cavity, the displaced boundary and
// the mesh text file.

#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/SessionHelpers.h"
#include "views/figures/logic/MeshPlot.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace halfplane;
using test_support::figuresOf;
using test_support::startedSessionOnHeap;

namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

MeshLine horizontalLeftLine(int i, int blocks, int k)
{
    return meshGroup(MeshFamily::HorizontalLeft, i, blocks, k).at(0);
}

} // namespace

TEST(MeshNodes, FamiliesRunFromTheEdgesTowardsTheCentreLine)
{
    // n = 2, k = 2: M = 4, five groups per family.
    EXPECT_EQ(meshGroupCount(2, 2), 5);
    const MeshLine left = horizontalLeftLine(0, 2, 2);
    ASSERT_EQ(left.nodes.size(), 5u);
    EXPECT_EQ(left.nodes.front().x, -2.0);
    EXPECT_EQ(left.nodes.front().y, -1e-6); // the surface row, just below it
    EXPECT_EQ(left.nodes.back().x, 0.0);

    const MeshLine right = meshGroup(MeshFamily::HorizontalRight, 2, 2, 2).at(0);
    EXPECT_EQ(right.nodes.front().x, 2.0);
    EXPECT_EQ(right.nodes.back().x, 1e-6); // the centre line counts as right half
    EXPECT_TRUE(right.nodes.back().centre);
    EXPECT_TRUE(right.rightHalf);

    const std::vector<MeshLine> vertical = meshGroup(MeshFamily::VerticalLeft, 4, 2, 2); // j = 0
    ASSERT_EQ(vertical.size(), 2u);
    ASSERT_EQ(vertical[0].nodes.size(), 3u); // i = 0, 1, 2: surface down to the centre's depth
    EXPECT_EQ(vertical[0].nodes.back().y, -1.0);
    EXPECT_EQ(vertical[0].move, CavityMove::Up);
    ASSERT_EQ(vertical[1].nodes.size(), 3u); // i = 4, 3, 2: bottom up to it
    EXPECT_EQ(vertical[1].nodes.front().y, -2.0);
    EXPECT_EQ(vertical[1].move, CavityMove::Down);
    EXPECT_EQ(meshGroup(MeshFamily::VerticalRight, 0, 2, 2).at(0).nodes.front().x, 2.0);
}

TEST(MeshNodes, InsideTestIncludesTheBoundary)
{
    EXPECT_TRUE(isInsideCavity(-0.5, -1.0, 0.5));
    EXPECT_TRUE(isInsideCavity(0.0, -1.5000009, 0.5));
    EXPECT_FALSE(isInsideCavity(0.0, -1.500002, 0.5));
    EXPECT_FALSE(isInsideCavity(0.0, -1e-6, 0.5));
}

TEST(MeshLines, ZeroFactorDrawsTheUndeformedMeshCutAtTheCavity)
{
    auto s = startedSessionOnHeap(ProgramId::Arvello);
    const FieldSolver& solver = s->solver();
    const FigureStyle& figures = figuresOf(ProgramId::Arvello);
    // Surface row: all 31 nodes in place.
    const std::vector<MeshPoint> surface = tracedMeshLine(solver, figures, horizontalLeftLine(0, 3, 10), 0.0);
    ASSERT_EQ(surface.size(), 31u);
    for (std::size_t j = 0; j < surface.size(); ++j) {
        EXPECT_EQ(surface[j].x, (static_cast<double>(j) - 30.0) / 10.0);
        EXPECT_EQ(surface[j].y, -1e-6);
    }
    // Through the centre: up to x = -0.5, which is on the boundary and moves
    // just outside it, r + 2e-6 from the centre.
    const std::vector<MeshPoint> centre = tracedMeshLine(solver, figures, horizontalLeftLine(10, 3, 10), 0.0);
    ASSERT_EQ(centre.size(), 26u);
    EXPECT_DOUBLE_EQ(centre.back().x, -0.500002);
    EXPECT_EQ(centre.back().y, -1.0);
}

TEST(MeshLines, TheFirstNodesInTheCavity)
{
    auto s = startedSessionOnHeap(ProgramId::Arvello);
    const FieldSolver& solver = s->solver();
    const FigureStyle& figures = figuresOf(ProgramId::Arvello);
    // k = 1: on the line through the centre the first node inside is the
    // centre node itself: moved onto the boundary and not displaced.
    const std::vector<MeshPoint> k1 = tracedMeshLine(solver, figures, horizontalLeftLine(1, 3, 1), 10.0);
    ASSERT_EQ(k1.size(), 4u);
    EXPECT_DOUBLE_EQ(k1.back().x, -0.500002);
    EXPECT_EQ(k1.back().y, -1.0);
    EXPECT_NE(k1[2].x, -1.0); // the nodes before it are displaced
    // k = 2: the node (-0.5, -1) counts as inside and ends the line on the
    // boundary, displaced; the centre node, the second inside, is not drawn.
    const std::vector<MeshPoint> k2 = tracedMeshLine(solver, figures, horizontalLeftLine(2, 3, 2), 10.0);
    ASSERT_EQ(k2.size(), 6u);
    const MeshPoint moved = displacedPoint(solver, figures, -0.500002, -1.0, 10.0, false);
    EXPECT_DOUBLE_EQ(k2.back().x, moved.x);
    EXPECT_DOUBLE_EQ(k2.back().y, moved.y);
    EXPECT_NE(k2.back().x, -0.500002);
}

TEST(MeshLines, ApproximationOnTheRightHalf)
{
    auto arvello = startedSessionOnHeap(ProgramId::Arvello);
    const FieldSolver& solver = arvello->solver();
    const FigureStyle& figures = figuresOf(ProgramId::Arvello);
    const RingPoint z = solver.zetaOf(1.0, -1.0);
    const double exactUx = solver.exactAt(z.rho, z.theta).ux, approxUx = solver.approxAt(1.0, -1.0).ux;
    ASSERT_NE(exactUx, approxUx);
    EXPECT_DOUBLE_EQ(displacedPoint(solver, figures, 1.0, -1.0, 1.0, true).x, 1.0 + exactUx);
    arvello->state().flags.approxIncluded = true;
    EXPECT_DOUBLE_EQ(displacedPoint(solver, figures, 1.0, -1.0, 1.0, false).x, 1.0 + approxUx); // by x > 0
    const RingPoint zl = solver.zetaOf(-1.0, -1.0);                                             // x < 0 stays exact
    EXPECT_DOUBLE_EQ(displacedPoint(solver, figures, -1.0, -1.0, 1.0, true).x,
                     -1.0 + solver.exactAt(zl.rho, zl.theta).ux);

    // Ostrel: by pass, in its approximate mode.
    auto ostrel = startedSessionOnHeap(ProgramId::Ostrel);
    ostrel->state().flags.showApproximate = true;
    const FieldSolver& os = ostrel->solver();
    const FigureStyle& ostrelFigures = figuresOf(ProgramId::Ostrel);
    EXPECT_DOUBLE_EQ(displacedPoint(os, ostrelFigures, 1e-6, -2.0, 1.0, true).y, -2.0 + os.approxAt(1e-6, -2.0).uy);
    const RingPoint zo = os.zetaOf(1e-6, -2.0);
    EXPECT_DOUBLE_EQ(displacedPoint(os, ostrelFigures, 1e-6, -2.0, 1.0, false).y,
                     -2.0 + os.exactAt(zo.rho, zo.theta).uy);
}

TEST(MeshCavity, TwoHalvesOf181PointsOffTheAxis)
{
    auto s = startedSessionOnHeap(ProgramId::Arvello);
    const std::vector<CavityHalf> halves = displacedCavity(s->solver(), figuresOf(ProgramId::Arvello), 0.0);
    ASSERT_EQ(halves.size(), 2u);
    const CavityHalf& right = halves[0];
    ASSERT_EQ(right.points.size(), 181u);
    EXPECT_EQ(right.start.x, 0.0);
    EXPECT_EQ(right.start.y, -1.5);
    EXPECT_EQ(right.points.front().x, 1e-6);
    EXPECT_EQ(right.points.back().x, 1e-6);
    EXPECT_DOUBLE_EQ(right.points.back().y, -0.5);
    EXPECT_DOUBLE_EQ(right.points[90].x, 0.5);
    const CavityHalf& left = halves[1];
    EXPECT_EQ(left.start.y, -0.5);
    EXPECT_EQ(left.points.front().x, -1e-6);
    EXPECT_DOUBLE_EQ(left.points[90].x, -0.5);

    // One block: the figure's foot runs through the centre, and only the
    // upper quarter of each half (from 90 degrees) is drawn.
    s->state().view.blocks = 1;
    const std::vector<CavityHalf> cut = displacedCavity(s->solver(), figuresOf(ProgramId::Arvello), 0.0);
    EXPECT_FALSE(cut[0].start.defined);
    EXPECT_TRUE(cut[1].start.defined);
    for (std::size_t i = 0; i <= 180; ++i) {
        EXPECT_EQ(cut[0].points[i].defined, i >= 90) << i;
        EXPECT_EQ(cut[1].points[i].defined, i <= 90) << i;
    }

    auto t = startedSessionOnHeap(ProgramId::Tellurin); // keeps its ends on the axis
    const std::vector<CavityHalf> th = displacedCavity(t->solver(), figuresOf(ProgramId::Tellurin), 0.0);
    EXPECT_EQ(th[0].points.front().x, 0.0);
    EXPECT_NEAR(th[1].points.back().x, 0.0, 1e-15);
}

TEST(MeshTextFile, DefaultsListTheRightHalfOutsideTheCavity)
{
    auto s = startedSessionOnHeap(ProgramId::Arvello);
    const std::vector<std::string> lines = linesOf(meshTextFile(s->solver(), figuresOf(ProgramId::Arvello), "Wex"));
    const std::vector<std::string> head = {
        "Wex",
        "",
        "     Solution:      Exact",
        "       nu=          0.000000",
        "       r/h=         0.500000",
        "       e/h=         0.010000",
        "       d/h=         0.000000",
        "",
        "       x/h     "
        "      y/h     "
        "   ux/h       "
        "   uy/h       "
        "   sxx/G      "
        "   syy/G      "
        "   sxy/G",
        "",
    };
    ASSERT_GT(lines.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
    // 31 rows of 31 nodes; 46 of them lie in the cavity (j^2 + d^2 <= 25 in
    // tenths, j >= 0).
    EXPECT_EQ(lines.size() - head.size(), 31u * 31u - 46u);
    EXPECT_EQ(lines[10].substr(0, 28), "      0.000000      0.000000");
    EXPECT_EQ(lines[10].size(), 2u + 13 + 14 + 5 * 14);
    for (std::size_t i = 10; i < lines.size(); ++i) ASSERT_NE(lines[i][6], '-') << lines[i]; // never x < 0

    const RingPoint z = s->solver().zetaOf(0.3, 0.0);
    const FieldValues v = s->solver().exactAt(z.rho, z.theta);
    EXPECT_EQ(lines[13], "      0.300000      0.000000  " + formatFixed(v.ux, 12, 9) + "  " + formatFixed(v.uy, 12, 9) +
                             "  " + formatFixed(v.sxx, 12, 9) + "  " + formatFixed(v.syy, 12, 9) + "  " +
                             formatFixed(v.sxy, 12, 9) + " ");
}

TEST(MeshTextFile, PerProgramHeads)
{
    auto merrow = startedSessionOnHeap(ProgramId::Merrow);
    merrow->state().flags.approxIncluded = true;
    const std::vector<std::string> m = linesOf(meshTextFile(merrow->solver(), figuresOf(ProgramId::Merrow), "Mer"));
    EXPECT_EQ(m[2], "     Solution:      Approx.");
    EXPECT_EQ(m[5], "       e/h=         0.010000");
    EXPECT_EQ(m[6], "");
    // With the approximation every node of the file takes the closed form.
    const FieldValues a = merrow->solver().approxAt(0.0, 0.0);
    EXPECT_EQ(m[9].substr(28, 14), "  " + formatFixed(a.ux, 12, 9));

    auto oval = startedSessionOnHeap(ProgramId::Ovalization);
    const std::vector<std::string> o = linesOf(meshTextFile(oval->solver(), figuresOf(ProgramId::Ovalization), "OV"));
    EXPECT_EQ(o[5], "       d/h=         0.010000");

    auto tellurin = startedSessionOnHeap(ProgramId::Tellurin);
    const FigureStyle& tellurinFigures = figuresOf(ProgramId::Tellurin);
    const std::vector<std::string> t = linesOf(meshTextFile(tellurin->solver(), tellurinFigures, "Tellurin"));
    const std::vector<std::string> head = {"Tellurin",
                                           "",
                                           "    Solution:     Exact",
                                           "      nu=         0.000000",
                                           "      r/h=        0.500000",
                                           "      e/h=        0.010000",
                                           "      d/h=        0.000000",
                                           "      f/h=        5.000000",
                                           "      wt/ws=      1.000000",
                                           ""};
    EXPECT_EQ(std::vector<std::string>(t.begin(), t.begin() + 10), head);
}

TEST(MeshTextFile, UndefinedValuesAreShownAsDashes)
{
    // Tellurin without stiffness against a tunnel of another weight: the
    // displacements cannot be formed.
    auto t = startedSessionOnHeap(ProgramId::Tellurin);
    t->commitInputRow(t->definition().rowOfName("Gwsh"), "0");
    t->commitInputRow(t->definition().rowOfName("wt"), "0.5");
    const FigureStyle& figures = figuresOf(ProgramId::Tellurin);
    const std::vector<std::string> lines = linesOf(meshTextFile(t->solver(), figures, "T"));
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[12].substr(28, 28), std::string(13, ' ') + "-" + std::string(13, ' ') + "-");
    EXPECT_EQ(lines[12].find("nan"), std::string::npos);
    EXPECT_FALSE(displacedPoint(t->solver(), figures, 1.0, -1.0, 1.0, false).defined);
}
