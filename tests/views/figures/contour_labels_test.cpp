// The level labels of a contour plot: placed on the sweep's own segments of
// their level (where the field equals the level as closely as the sweep draws
// it), never over each other, the frame's edges, the cavity or what is kept
// free; their texts; and the legend the TeX pictures carry under the frame.

#include "model/Mapping.h"
#include "output/PicTexWriter.h"
#include "output/TikzWriter.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/SessionHelpers.h"
#include "views/figures/logic/ContourLabels.h"
#include "views/figures/logic/FigureDrawing.h"
#include "views/figures/logic/FigureExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

using namespace halfplane;

namespace {

class SegmentCollector final : public ContourSink {
public:
    void segment(const ContourSegment& s) override { segments.push_back(s); }
    bool columnDone(int, int) override { return true; }
    void extremes(const ContourExtremes& e) override { found = e; }
    std::vector<ContourSegment> segments;
    ContourExtremes found;
};

// The field where the sweep evaluates it: the exact solution at the ring
// point of (x, y), or the closed form where the approximation applies.
double fieldAt(const FieldSolver& solver, const FigureStyle& style, int variable, PlanePoint p)
{
    const RingPoint z = zetaOf(p.x, p.y, solver.state().derived.alpha);
    if (contourUsesApproximation(solver, style, p.x, false))
        return contourQuantity(solver.approxAt(p.x, p.y), variable);
    return contourQuantity(solver.exactAt(z.rho, z.theta), variable);
}

// A screen of 168 pixels per h with the recording surface's fixed-pitch text.
FigureGeometry screenLikeGeometry(int blocks)
{
    FigureGeometry g;
    g.X0 = 514;
    g.Y0 = 56;
    g.s = 504.0 / blocks;
    return g;
}

// A horizontal line of level k from x0 to x1 at depth y, cut into cells of
// width 0.1, each with the given spread.
void addLine(std::vector<ContourSegment>& out, int k, double y, double x0, double x1, double spread)
{
    for (double x = x0; x < x1 - 1e-9; x += 0.1) {
        ContourSegment s{{x, y}, {std::min(x + 0.1, x1), y}, k, 0};
        s.cellSpread = spread;
        out.push_back(s);
    }
}

double distance(PlanePoint a, PlanePoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

TEST(ContourLabels, LieOnTheirLevelsLinesInsideTheFrameAndApart)
{
    struct Case {
        ProgramId id;
        int variable;
        double interval;
        bool approxIncluded;
    };
    const Case cases[] = {
        {ProgramId::Arvello, MeanStress, 0.002, false}, {ProgramId::Arvello, Uy, 0.002, true},
        {ProgramId::Merrow, Sxy, 0.0, false},           {ProgramId::Tellurin, Syy, 0.05, false},
        {ProgramId::Ostrel, Ux, 0.02, false},           {ProgramId::Ovalization, DeviatoricStress, 0.005, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test_support::programNameOf(c.id) + " variable " + std::to_string(c.variable));
        ProgramSession s = test_support::startedSession(c.id);
        s.state().view.contourVariable = c.variable;
        s.state().view.contourInterval = c.interval;
        s.state().flags.approxIncluded = c.approxIncluded;
        s.recalculate();
        const FigureStyle& style = test_support::figuresOf(c.id);
        const ContourSweepSettings settings = contourSweepSettingsOf(s.state());
        SegmentCollector sweep;
        sweepContours(s.solver(), style, settings, sweep);
        ASSERT_FALSE(sweep.segments.empty());

        RecordingSurface surface(7, 13);
        const FigureGeometry g = screenLikeGeometry(s.state().view.blocks);
        const ContourLegend legend = contourLegend(s.state(), style.levelLimit, sweep.found);
        const LabelRoom room = labelRoomOnSurface(surface, g, s.state(), legend);
        const std::vector<ContourLabel> labels =
            placeContourLabels(sweep.segments, settings.interval, c.interval, room);
        ASSERT_FALSE(labels.empty());

        const double n = room.blocks;
        std::map<int, std::vector<PlanePoint>> byLevel;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const ContourLabel& l = labels[i];
            const double level = contourLevel(l.level, settings.interval);
            // On the level's drawn line: the middle of one of its segments.
            EXPECT_TRUE(std::any_of(sweep.segments.begin(), sweep.segments.end(), [&](const ContourSegment& seg) {
                return seg.level == l.level && 0.5 * (seg.p.x + seg.q.x) == l.anchor.x &&
                       0.5 * (seg.p.y + seg.q.y) == l.anchor.y;
            })) << l.text;
            // The field there is the level as closely as a straight segment
            // through the cell can follow it (within the field's change
            // across the cell), and nearer to it than to either neighbour:
            // the label names the line it sits on.
            const double f = fieldAt(s.solver(), style, c.variable, l.anchor);
            EXPECT_LE(std::fabs(f - level), l.cellSpread + 1e-12)
                << l.text << " at " << l.anchor.x << ", " << l.anchor.y << ": " << f;
            if (settings.interval != 0.0) {
                EXPECT_LT(std::fabs(f - level), 0.5 * std::fabs(settings.interval)) << l.text;
            }
            EXPECT_EQ(l.text, levelLabelText(l.level, c.interval));
            // Inside the frame, off the cavity and the legend's box and marks.
            EXPECT_GE(l.box.left, -n);
            EXPECT_LE(l.box.right, n);
            EXPECT_GE(l.box.bottom, -n);
            EXPECT_LE(l.box.top, 0.0);
            const double cx = std::clamp(0.0, l.box.left, l.box.right), cy = std::clamp(-1.0, l.box.bottom, l.box.top);
            EXPECT_GE(std::hypot(cx, cy + 1.0), room.cavityRadius);
            for (const LabelBox& k : room.keepOut) EXPECT_FALSE(boxesOverlap(k, l.box));
            for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(boxesOverlap(labels[j].box, l.box)) << l.text;
            for (const PlanePoint& p : byLevel[l.level]) EXPECT_GE(distance(p, l.anchor), room.spacing);
            byLevel[l.level].push_back(l.anchor);
        }
        for (const auto& [k, anchors] : byLevel) EXPECT_LE(static_cast<int>(anchors.size()), room.perLevel);
    }
}

TEST(ContourLabels, KeepToCalmCellsAndOutOfWhatIsKeptFree)
{
    // Level 1 runs across the frame, steep (cells spanning five intervals)
    // left of x = 0 and calm right of it; level 2 lies just above it, calm
    // everywhere, so that its labels compete for the same room; level 3 is
    // steep everywhere and still gets a label in its calmest cells.
    std::vector<ContourSegment> segments;
    addLine(segments, 1, -2.0, -3.0, 0.0, 5.0);
    addLine(segments, 1, -2.0, 0.0, 3.0, 0.5);
    addLine(segments, 2, -1.97, -3.0, 3.0, 0.5);
    addLine(segments, 3, -2.6, -3.0, 3.0, 4.0);
    LabelRoom room;
    room.blocks = 3;
    room.sizeOf = [](const std::string& text) { return LabelSize{0.1 * static_cast<double>(text.size()), 0.1}; };
    room.margin = 0.02;
    room.spacing = 1.0;
    room.perLevel = 3;
    room.keepOut = {{1.0, -3.0, 3.0, -1.0}}; // the right third

    const std::vector<ContourLabel> labels = placeContourLabels(segments, 1.0, 0.5, room);
    std::map<int, int> count;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ContourLabel& l = labels[i];
        ++count[l.level];
        EXPECT_FALSE(boxesOverlap(l.box, room.keepOut[0])) << l.text << " at " << l.anchor.x;
        if (l.level == 1) {
            EXPECT_GE(l.anchor.x, 0.0) << "a label in a steep cell of level 1";
        }
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(boxesOverlap(labels[j].box, l.box));
    }
    EXPECT_EQ(count[1], 1); // its calm part left of the kept box holds one label, no two 1 apart
    EXPECT_GE(count[2], 2);
    EXPECT_LE(count[2], 3);
    EXPECT_GE(count[3], 1);
    // The texts are the levels' values in the shown unit.
    for (const ContourLabel& l : labels) EXPECT_EQ(l.text, levelLabelText(l.level, 0.5));

    // Nothing free: no label.
    room.keepOut = {{-3.0, -3.0, 3.0, 0.0}};
    EXPECT_TRUE(placeContourLabels(segments, 1.0, 0.5, room).empty());
}

TEST(ContourLabels, TextsAreTheLevelsValuesWithFourDigits)
{
    const struct {
        int k;
        double interval;
        const char* text;
    } cases[] = {{3, 0.1, "0.3"},    {0, 0.01, "0"},          {0, -0.01, "0"},  {-2, 0.005, "-0.01"},
                 {1, 1e-5, "1e-05"}, {7, 1.0 / 3.0, "2.333"}, {-4, -2.5, "10"}, {12, 1000.0, "1.2e+04"}};
    for (const auto& c : cases) EXPECT_EQ(levelLabelText(c.k, c.interval), c.text) << c.k << " x " << c.interval;
}

TEST(ContourLabels, DrawnOnAWhiteGroundWithTheTextCentred)
{
    FigureGeometry g = screenLikeGeometry(3);
    RecordingSurface surface(7, 13);
    ContourLabel l{{1.0, -1.5}, 2, "0.04", {0.9, -1.55, 1.1, -1.45}};
    drawContourLabels(surface, g, {l});
    const std::vector<std::string> expected{
        "fontNormal",
        "fillWhite " + std::to_string(g.deviceX(0.9)) + "," + std::to_string(g.deviceY(-1.45)) + " " +
            std::to_string(g.deviceX(1.1)) + "," + std::to_string(g.deviceY(-1.55)),
        "textAt " + std::to_string(g.deviceX(1.0) - 14) + "," + std::to_string(g.deviceY(-1.5) - 6) + " 0.04"};
    EXPECT_EQ(surface.ops, expected);
}

TEST(ContourLabels, TeXPicturesCarryTheLegendUnderTheFrameOnlyWithLabels)
{
    ProgramSession s = test_support::startedSession(ProgramId::Arvello);
    const FigureStyle& style = test_support::figuresOf(ProgramId::Arvello);
    s.state().view.contourInterval = 0.002;
    const std::size_t textLines = figureTextBlock(style, s.state(), FigureKind::Contour).picTexLines.size();
    for (const bool tikz : {false, true}) {
        SCOPED_TRACE(tikz ? "TikZ" : "PiCTeX");
        auto text = [&](int labels) {
            s.state().view.contourLabels = labels;
            TikzWriter t;
            PicTexWriter p;
            PictureWriter& w = tikz ? static_cast<PictureWriter&>(t) : p;
            writeFigureTeX(w, s.solver(), style, FigureKind::Contour, "f"); // no file: the text alone
            return w.text();
        };
        const std::string plain = text(0), labelled = text(1);
        EXPECT_EQ(plain.find("Largest"), std::string::npos);
        EXPECT_EQ(plain.find("fill=white"), std::string::npos);
        // The legend's lines follow the text block's, 24 units apart.
        const std::string y0 = tikz ? TikzWriter::coordinate(-440.0 - 24.0 * textLines)
                                    : PicTexWriter::coordinate(-440.0 - 24.0 * textLines);
        const std::size_t levels =
            labelled.find("Levels $k \\times$ interval, $k = -200, \\ldots, 200$. Interval = $0.002$.");
        ASSERT_NE(levels, std::string::npos);
        const std::size_t lineStart = labelled.rfind('\n', levels) + 1;
        const std::string line = labelled.substr(lineStart, labelled.find('\n', levels) - lineStart);
        EXPECT_NE(line.find(y0), std::string::npos) << line;
        EXPECT_NE(labelled.find("$\\triangle$ Largest = $"), std::string::npos);
        EXPECT_NE(labelled.find("$\\bigtriangledown$ Smallest = $-0.0164254$ at ($x/h = 0.000$, $y/h = 0.000$)."),
                  std::string::npos);
        // TikZ paints the labels on white nodes after the lines; PiCTeX, whose
        // texts would sit among the dots, has the legend alone.
        const std::size_t node = labelled.find("\\node[fill=white,inner sep=0.5pt,font=\\tiny] at (");
        EXPECT_EQ(node != std::string::npos, tikz);
        if (tikz) {
            EXPECT_EQ(labelled.find("\\draw", node), std::string::npos) << "lines drawn over a label";
        }
        // Everything else is the picture without labels: the legend (and the
        // labels) are inserted into it at one place.
        const std::size_t same = static_cast<std::size_t>(
            std::mismatch(plain.begin(), plain.end(), labelled.begin(), labelled.end()).first - plain.begin());
        ASSERT_LT(same, plain.size());
        EXPECT_EQ(labelled.substr(labelled.size() - (plain.size() - same)), plain.substr(same));
    }
}
