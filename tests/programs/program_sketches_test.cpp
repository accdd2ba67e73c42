// The sketches of the five main windows, drawn on a surface that records the
// filled shapes and the lines: the ground, the cavity, and what each program
// adds (Merrow's dashed tunnel circle, Ovalization's dashed ovalized curve,
// Tellurin's tunnel circle, Ostrel's olive soil).

#include "programs/Registry.h"
#include "programs/common/TunnelSketch.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

using enum ProgramId;

struct Shape {
    int x1, y1, x2, y2;
    Rgb fill;
};

// Filled shapes and lines as they are drawn; text is not part of a sketch.
class ShapeSurface final : public PlotSurface {
public:
    void moveTo(int x, int y) override { at = {x, y}; }
    void lineTo(int x, int y) override
    {
        lines.push_back({at.x, at.y, x, y});
        at = {x, y};
    }
    void textAt(int, int, std::string_view) override {}
    void setPenColour(PenColour c) override { penBlack = c == PenColour::Black; }
    void setPenWidth(int w) override { penWidth = w; }
    void setPenStyle(PenStyle s) override { penSolid = s == PenStyle::Solid; }
    void setFont(FontRole) override {}
    void fillWhite(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    void filledRectangle(int x1, int y1, int x2, int y2, Rgb fill) override
    {
        rectangles.push_back({x1, y1, x2, y2, fill});
    }
    void filledEllipse(int x1, int y1, int x2, int y2, Rgb fill) override
    {
        ellipses.push_back({x1, y1, x2, y2, fill});
    }
    int textWidth(std::string_view) const override { return 0; }
    int textHeight(std::string_view) const override { return 0; }

    struct {
        int x, y;
    } at{0, 0};
    std::vector<SketchSegment> lines;
    std::vector<Shape> rectangles, ellipses;
    bool penBlack = false, penSolid = false;
    int penWidth = 0;
};

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
std::string text(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

// The program's sketch in its own window, after the given commits.
ShapeSurface sketchOf(ProgramId id, const std::vector<std::pair<std::string, std::string>>& commits = {})
{
    ProgramSession s = test_support::startedSession(id);
    for (const auto& [name, value] : commits) test_support::commit(s, name, value);
    const MainWindowLayout& w = s.definition().window;
    ShapeSurface surface;
    s.definition().drawSketch(surface, w.clientWidth, w.clientHeight, s.state());
    return surface;
}

// Radius of a circle given by its bounding box.
int radiusOf(const Shape& e) { return (e.x2 - e.x1) / 2; }

} // namespace

// At the defaults (r/h 0.5): sky and soil, the cavity and the program's own
// additions, all with the default pen.
TEST(ProgramSketches, GroundCavityAndTunnel)
{
    struct Case {
        ProgramId program;
        int skyRight, bottom, cx, cy; // the client area fixes them: 677 x 504 or Ostrel's 587 x 424
        Rgb soil, cavity;
        int cavityRadius;
        int tunnelCircleRadius; // -1: none
        std::size_t dashes;
    };
    const Rgb yellow{255, 255, 0}, olive{128, 128, 0}, white{255, 255, 255}, grey{128, 128, 128};
    const std::vector<Case> cases = {
        {Arvello, 657, 252, 497, 123, yellow, white, 21, -1, 0},
        {Merrow, 657, 252, 497, 123, yellow, white, 21, -1, 30},
        {Ovalization, 657, 252, 497, 123, yellow, white, 21, -1, 30},
        {Tellurin, 657, 252, 497, 123, yellow, grey, 21, 17, 0},
        {Ostrel, 567, 212, 430, 113, olive, white, 16, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(programOf(c.program).main.start.name);
        const ShapeSurface s = sketchOf(c.program);
        EXPECT_TRUE(s.penBlack && s.penSolid && s.penWidth == 1);
        ASSERT_EQ(s.rectangles.size(), 2u);
        const Shape& sky = s.rectangles[0];
        const Shape& soil = s.rectangles[1];
        const int left = programOf(c.program).main.window.clientWidth / 2;
        EXPECT_EQ((std::vector<int>{sky.x1, sky.y1, sky.x2, sky.y2}),
                  (std::vector<int>{left, 50, c.skyRight, c.bottom}));
        EXPECT_EQ((std::vector<int>{soil.x1, soil.y1, soil.x2, soil.y2}),
                  (std::vector<int>{left, 80, c.skyRight, c.bottom}));
        EXPECT_TRUE(sky.fill == (Rgb{0, 255, 255})) << text(sky.fill);
        EXPECT_TRUE(soil.fill == c.soil) << text(soil.fill);

        ASSERT_EQ(s.ellipses.size(), c.tunnelCircleRadius < 0 ? 1u : 2u);
        const Shape& cavity = s.ellipses[0];
        EXPECT_EQ((cavity.x1 + cavity.x2) / 2, c.cx);
        EXPECT_EQ((cavity.y1 + cavity.y2) / 2, c.cy);
        EXPECT_EQ(radiusOf(cavity), c.cavityRadius);
        EXPECT_TRUE(cavity.fill == c.cavity) << text(cavity.fill);
        if (c.tunnelCircleRadius >= 0) {
            const Shape& tunnel = s.ellipses[1];
            EXPECT_EQ((tunnel.x1 + tunnel.x2) / 2, c.cx);
            EXPECT_EQ((tunnel.y1 + tunnel.y2) / 2, c.cy);
            EXPECT_EQ(radiusOf(tunnel), c.tunnelCircleRadius);
            EXPECT_TRUE(tunnel.fill == white) << text(tunnel.fill);
        }
        EXPECT_EQ(s.lines.size(), c.dashes);
    }
}

// Merrow's tunnel: thirty 6-degree dashes on the circle of radius
// truncate(0.8 r/h d) inside the cavity: 17 at r/h 0.5, 34 at r/h 0.999.
TEST(ProgramSketches, MerrowDashedTunnelCircle)
{
    for (const auto& [rh, q] : std::vector<std::pair<const char*, int>>{{"0.5", 17}, {"0.999", 34}}) {
        SCOPED_TRACE(rh);
        const ShapeSurface s = sketchOf(Merrow, {{"rh", rh}});
        ASSERT_EQ(s.lines.size(), 30u);
        for (std::size_t k = 0; k < 30; ++k) {
            const SketchSegment& l = s.lines[k];
            // Each end truncated from the circle: within 1.5 pixels of it.
            for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
                EXPECT_NEAR(std::hypot(x - 497, y - 123), q, 1.5) << k;
            // 6 degrees of arc: about q pi/30 long.
            EXPECT_NEAR(std::hypot(l.x2 - l.x1, l.y2 - l.y1), q * std::numbers::pi / 30, 1.5) << k;
        }
        // The first dash starts at angle 0, the sixteenth at 180 degrees.
        EXPECT_EQ(s.lines[0].x1, 497 + q);
        EXPECT_EQ(s.lines[0].y1, 123);
        EXPECT_EQ(s.lines[15].x1, 497 - q);
    }
}

// Ovalization's tunnel: R(a) = c + D cos 2a with c = truncate(d r/h) and
// D = d d/h untruncated (d = 43). At d/h = r/h = 0.5, R runs from -0.5 (at
// 90 degrees, the point just across the centre) to 42.5 (at 0 degrees).
TEST(ProgramSketches, OvalizationDashedCurve)
{
    struct Case {
        const char* dh;
        int startX;   // truncate(497 + R(0))
        int quarterY; // truncate(123 + R(pi/2)): the end of dash 7
    };
    const std::vector<Case> cases = {
        {"0.01", 518, 143}, // R 21.43 .. 20.57: less than a pixel from the circle
        {"0.5", 539, 122},  // R 42.5 .. -0.5
        {"-0.5", 496, 165}, // R -0.5 .. 42.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dh);
        const ShapeSurface s = sketchOf(Ovalization, {{"dh", c.dh}});
        ASSERT_EQ(s.lines.size(), 30u);
        EXPECT_EQ(s.lines[0].x1, c.startX);
        EXPECT_EQ(s.lines[0].y1, 123);
        EXPECT_EQ(s.lines[7].y2, c.quarterY); // dash 7 ends at 2 pi 15/60
        EXPECT_EQ(s.ellipses.size(), 1u);     // the undeformed cavity stays a circle of radius 21
        EXPECT_EQ(radiusOf(s.ellipses[0]), 21);
    }
}
