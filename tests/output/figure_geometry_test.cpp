// Screen and printer geometry of the figures, dashed lines and the frame.

#include "output/FigureGeometry.h"
#include "programs/Registry.h"
#include "tests/support/RecordingSurface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace halfplane;

TEST(FigureGeometry, ScreenLayouts)
{
    const ScreenLayoutStyle& arvello = programOf(ProgramId::Arvello).figures.screenLayout;
    // At 1280x1024 with 3 blocks and 35 passed in, s = 168 and the client width is 2·3·168 + 20 =
    // 1028, centred at X0 = 514.
    const ScreenFigureLayout l = screenFigureLayout(1280, 1024, 3, 35, arvello);
    EXPECT_EQ(l.pictureWidth, 1280);
    EXPECT_EQ(l.geometry.s, 168);
    EXPECT_EQ(l.clientWidth, 1028);
    EXPECT_EQ(l.geometry.X0, 514);
    EXPECT_EQ(l.geometry.Y0, 55);
    // The height is 35 + 32 + 3·168 + 110 + 50 = 731, and the drawing area H leaves out the last
    // 50.
    EXPECT_EQ(l.clientHeight, 35 + 32 + 3 * 168 + 110 + 50);
    EXPECT_EQ(l.geometry.H, l.clientHeight - 50);
    // A 1920x1080 screen gives a picture 1080·4/3 = 1440 wide. Ten blocks shrink s to 50.
    EXPECT_EQ(screenFigureLayout(1920, 1080, 3, 35, arvello).pictureWidth, 1440);
    EXPECT_EQ(screenFigureLayout(1280, 1024, 10, 35, arvello).geometry.s, 50);
    // Without the band (Merrow), and without the 4:3 limit (Ostrel).
    const ScreenFigureLayout m =
        screenFigureLayout(1280, 1024, 3, 35, programOf(ProgramId::Merrow).figures.screenLayout);
    EXPECT_EQ(m.pictureTop, 0);
    EXPECT_EQ(m.geometry.H, m.clientHeight);
    // Ostrel's picture takes the full 1920.
    EXPECT_EQ(screenFigureLayout(1920, 1080, 3, 35, programOf(ProgramId::Ostrel).figures.screenLayout).pictureWidth,
              1920);
}

TEST(FigureGeometry, PrinterPage)
{
    const FigureGeometry g = printerFigureGeometry(4800, 3);
    EXPECT_EQ(g.s, 640);
    EXPECT_EQ(g.X0, 2400);
    EXPECT_EQ(g.Y0, 480);
    // The values agree with X0 + x·s and Y0 - y·s, with device y growing downwards: 2400 - 0.5·640
    // = 2080 and 480 + 640 = 1120.
    EXPECT_EQ(g.deviceX(-0.5), 2080);
    EXPECT_EQ(g.deviceY(-1.0), 1120);
    EXPECT_EQ(g.deviceX(1e300), 100000000); // clamped, never overflowing
}

TEST(FigureGeometry, DashedLinesAndFrame)
{
    RecordingSurface r;
    drawDashedLine(r, 0, 0, 10, 0, 1);
    // Dashes 1..2, 3..4, ..., 9..10 (t = 0, 2, ..., 8, all below d - a = 9).
    const std::vector<std::string> expected = {"moveTo 1,0", "lineTo 2,0", "moveTo 3,0", "lineTo 4,0", "moveTo 5,0",
                                               "lineTo 6,0", "moveTo 7,0", "lineTo 8,0", "moveTo 9,0", "lineTo 10,0"};
    EXPECT_EQ(r.ops, expected);
    RecordingSurface shorter;
    // With d = 9, only t = 0, 2, 4 and 6 qualify: four dashes, eight operations.
    drawDashedLine(shorter, 0, 0, 9, 0, 1); // t = 8 is not below 8
    EXPECT_EQ(shorter.ops.size(), 8u);

    const ScreenFigureLayout l =
        screenFigureLayout(1280, 1024, 3, 35, programOf(ProgramId::Arvello).figures.screenLayout);
    RecordingSurface solid;
    drawFrame(solid, l.geometry, 3, 0.5, false);
    EXPECT_EQ(solid.ops.front(), "fillWhite 0,0 " + std::to_string(l.geometry.W) + "," + std::to_string(l.geometry.H));
    EXPECT_EQ(solid.ops.back(), "present");
    // The labels '0' and '2' sit a few pixels above and left of (X0, Y0) = (514, 55) and (514, 55
    // + 2·168 = 391).
    EXPECT_NE(std::find(solid.ops.begin(), solid.ops.end(), "textAt 511,41 0"), solid.ops.end());
    EXPECT_NE(std::find(solid.ops.begin(), solid.ops.end(), "textAt 507,385 2"), solid.ops.end());
    // The solid circle: 360 lines from the bottom of the cavity.
    const long lines = std::count_if(solid.ops.begin(), solid.ops.end(),
                                     [](const std::string& s) { return s.rfind("lineTo", 0) == 0; });
    EXPECT_EQ(lines, 7 + 1 + 4 + 1 + 360);

    RecordingSurface printer;
    // This call, with the printer geometry and dotted set, neither presents nor fills a zero-sized
    // rectangle.
    drawFrame(printer, printerFigureGeometry(4961, 3), 3, 0.5, true);
    EXPECT_EQ(printer.presents, 0);
    EXPECT_EQ(std::count(printer.ops.begin(), printer.ops.end(), "fillWhite 0,0 0,0"), 0);
}

// With one block the cavity's centre lies on the frame's foot: the frame
// keeps its upper half and draws nothing under the foot, where the text block
// begins; with more blocks the whole circle lies inside.
TEST(FigureGeometry, TheFrameDrawsNothingUnderItsFoot)
{
    struct Drawn {
        // lowest starts far up and highest far down, so the first drawn point replaces both;
        // lowest is the largest device y.
        int lowest = -1000000, highest = 1000000; // device y grows downwards
    };
    auto extentOf = [](const RecordingSurface& r) {
        Drawn d;
        for (const std::string& op : r.ops) {
            if (op.rfind("moveTo ", 0) != 0 && op.rfind("lineTo ", 0) != 0) continue;
            // Takes the y after the comma of 'moveTo x,y' or 'lineTo x,y'.
            const int y = std::stoi(op.substr(op.find(',') + 1));
            d.lowest = std::max(d.lowest, y);
            d.highest = std::min(d.highest, y);
        }
        return d;
    };
    const ScreenFigureLayout l =
        screenFigureLayout(1280, 1024, 1, 35, programOf(ProgramId::Arvello).figures.screenLayout);
    for (const int blocks : {1, 2}) {
        for (const double rh : {0.1, 0.5, 0.95}) {
            for (const bool dotted : {false, true}) {
                SCOPED_TRACE(std::to_string(blocks) + " blocks, r/h " + std::to_string(rh) +
                             (dotted ? ", dotted" : ", solid"));
                FigureGeometry g = l.geometry;
                // Dividing s by the number of blocks keeps blocks·s, the frame's depth, close to
                // the one-block depth, so the foot deviceY(-blocks) stays at about the same
                // height.
                g.s = l.geometry.s / blocks;
                RecordingSurface r;
                drawFrame(r, g, blocks, rh, dotted);
                const Drawn d = extentOf(r);
                // Nothing may be drawn below the foot or above the surface at Y0.
                EXPECT_LE(d.lowest, g.deviceY(-blocks));
                EXPECT_GE(d.highest, g.Y0);
                // The top of the cavity is drawn, within a dash.
                bool top = false;
                for (const std::string& op : r.ops)
                    if (op.rfind("lineTo ", 0) == 0 || op.rfind("moveTo ", 0) == 0)
                        top = top || std::abs(std::stoi(op.substr(op.find(',') + 1)) - g.deviceY(rh - 1.0)) <= 2;
                EXPECT_TRUE(top);
            }
        }
    }
}

TEST(FigureGeometry, FittedLayoutsFillALargerWindow)
{
    const ScreenLayoutStyle& arvello = programOf(ProgramId::Arvello).figures.screenLayout;
    const ScreenFigureLayout d = screenFigureLayout(1280, 1024, 3, 35, arvello);
    // The designed layout is also the minimum.
    EXPECT_EQ(d.minimumWidth, d.clientWidth);
    EXPECT_EQ(d.minimumHeight, d.clientHeight);
    // The designed client size gives the designed layout; a smaller one too.
    for (const auto& [w, h] : {std::pair{d.clientWidth, d.clientHeight}, std::pair{100, 100}}) {
        // Sizes at or under the minimum give back the designed layout unchanged.
        const ScreenFigureLayout f = fittedFigureLayout(d, w, h, 3, 35);
        EXPECT_EQ(f.clientWidth, d.clientWidth);
        EXPECT_EQ(f.clientHeight, d.clientHeight);
        EXPECT_EQ(f.geometry.s, d.geometry.s);
        EXPECT_EQ(f.geometry.X0, d.geometry.X0);
        EXPECT_EQ(f.geometry.Y0, d.geometry.Y0);
        EXPECT_EQ(f.geometry.W, d.geometry.W);
        EXPECT_EQ(f.geometry.H, d.geometry.H);
    }
    struct Case {
        int width, height, s; // the block length that fits the tighter side
    } cases[] = {
        {d.clientWidth + 600, d.clientHeight + 900, 268}, // the width limits: (1628 - 20) / 6
        {d.clientWidth + 600, d.clientHeight + 30, 178},  // the height: (731 + 30 - 35 - 142 - 50) / 3
        {d.clientWidth + 5, d.clientHeight + 5, 168},     // too little for a larger whole block
    };
    // Each case takes the whole window, with W = width and H = height - 50, and s the smaller of
    // the two floored limits. In the third case the width gives floor(1013/6) = 168 and the height
    // floor(509/3) = 169, so s = 168.
    for (const Case& c : cases) {
        const ScreenFigureLayout f = fittedFigureLayout(d, c.width, c.height, 3, 35);
        EXPECT_EQ(f.geometry.s, c.s) << c.width << " x " << c.height;
        EXPECT_EQ(f.clientWidth, c.width);
        EXPECT_EQ(f.geometry.W, c.width);
        EXPECT_EQ(f.geometry.H, c.height - 50);
        EXPECT_EQ(f.geometry.X0, c.width / 2);
        EXPECT_LE(2 * 3 * f.geometry.s + 20, f.geometry.W);
        EXPECT_LE(35 + 32 + 3 * f.geometry.s + 110 + 50, c.height);
        EXPECT_GE(f.pictureWidth, f.geometry.W);
        EXPECT_GE(f.pictureHeight, f.geometry.H);
        EXPECT_EQ(f.minimumWidth, d.clientWidth);
    }
}
