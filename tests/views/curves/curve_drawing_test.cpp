// The screen picture and the printed page of the curves, recorded.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/SessionHelpers.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/SectionPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace halfplane;
using test_support::curvesOf;
using test_support::startedSession;

namespace {

using test_support::programNameOf;
using test_support::setBox;

bool has(const std::vector<std::string>& ops, const std::string& op)
{
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

long countOf(const std::vector<std::string>& ops, const std::string& prefix)
{
    return std::count_if(ops.begin(), ops.end(), [&](const std::string& o) { return o.rfind(prefix, 0) == 0; });
}

// The (x, y) of a "moveTo x,y" or "lineTo x,y" record.
std::pair<int, int> pointOf(const std::string& op)
{
    const std::size_t blank = op.find(' '), comma = op.find(',');
    return {std::stoi(op.substr(blank + 1, comma - blank - 1)), std::stoi(op.substr(comma + 1))};
}

// The records that follow the last occurrence of `marker`.
std::vector<std::string> after(const std::vector<std::string>& ops, const std::string& marker)
{
    const auto it = std::find(ops.rbegin(), ops.rend(), marker);
    return {it.base(), ops.end()};
}

} // namespace

TEST(CurveScreenPicture, ProfileAxesLabelsAndBothHalves)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    RecordingSurface r;
    drawCurvePicture(r, s.solver(), curvesOf(s), 2);
    const std::vector<std::string>& ops = r.ops;
    EXPECT_TRUE(has(ops, "fillWhite 0,0 413,399"));
    EXPECT_TRUE(has(ops, "rectangle 0,0 413,399"));
    for (const char* op :
         {"moveTo 0,200", "lineTo 414,200", "lineTo 207,50", "lineTo 209,56", "lineTo 205,56", "moveTo 205,100",
          "lineTo 209,100", "textAt 210,94 -0.1", "textAt 210,44 uy/h", "moveTo 27,200", "lineTo 27,205",
          "textAt 22,206 -3", "textAt 202,206  0", "textAt 382,206  3"})
        EXPECT_TRUE(has(ops, op)) << op;

    // Two red polylines of 180 points each; the settlement trough points
    // upwards, so its samples beside the axis lie above it.
    const std::vector<std::string> curve = after(ops, "pen red");
    EXPECT_EQ(countOf(curve, "moveTo"), 2);
    EXPECT_EQ(countOf(curve, "lineTo"), 2 * 179);
    ASSERT_EQ(curve[0].rfind("moveTo 207,", 0), 0u) << curve[0];
    EXPECT_EQ(pointOf(curve[0]).second, 183); // 200 - 100 (-10) (-0.01686)
    // The left half starts just left of the axis (x = -1e-12 truncates to 206).
    EXPECT_EQ(curve[1 + 179], "moveTo 206,183");
    EXPECT_FALSE(has(ops, "textAt 240,360 Right half : Approximation"));
}

TEST(CurveScreenPicture, PolarCirclesLabelsRadialLinesAndEnvelope)
{
    struct Case {
        int option;
        const char *outer, *inner, *title;
        long radialLines;
    } cases[] = {
        // The stepped scale labels the dotted circles at radii 150 and 50:
        // outside the outer one, inside the inner one (ending 3 pixels off
        // it), a line above the axis where the curve leaves them room.
        {7, "textAt 360,186 0.05", "textAt 224,186 -0.05", "textAt 10,380 Tangential normal stress, stt/G.", 122},
        {11, "", "", "textAt 10,380 Radial displacement, ur/h, with respect to center of cavity.", 120},
    };
    ProgramSession s = startedSession(ProgramId::Arvello);
    setBox(s, "approxIncluded", true);
    for (const Case& c : cases) {
        RecordingSurface r;
        drawCurvePicture(r, s.solver(), curvesOf(s), c.option);
        const CurvePlot plot = buildCurvePlot(s.solver(), curvesOf(s), c.option, screenCurveSampling(s.state()));
        // The continuous scale labels its circles at 100 (1 +- k scale); option
        // 11's inner label moves off the curve, which runs along its circle
        // (PolarCircleLabelsStayClearOfTheCurveAndEachOther checks where).
        const std::string outer = *c.outer ? c.outer
                                           : "textAt " + std::to_string(toDevice(207 + 100 * plot.outerRadius + 3)) +
                                                 ",186 " + plot.outerLabel;
        const std::string inner = *c.inner ? c.inner : outer;
        EXPECT_TRUE(std::any_of(r.ops.begin(), r.ops.end(), [&](const std::string& op) {
            return op.rfind("textAt ", 0) == 0 && op.substr(op.find(' ', 7) + 1) == plot.innerLabel;
        }));
        for (const std::string& op :
             {outer, inner, std::string(c.title), std::string("textAt 240,360 Right half : Approximation"),
              std::string("moveTo 27,200"), std::string("lineTo 387,200"), std::string("moveTo 207,20"),
              std::string("lineTo 207,380")})
            EXPECT_TRUE(has(r.ops, op)) << c.option << ": " << op;
        // Two dotted circles, then the solid base circle of radius 100.
        EXPECT_EQ(countOf(r.ops, "penDotted"), 1);
        EXPECT_TRUE(has(r.ops, "moveTo 307,200"));
        // One colour per radial line, then the black envelope of 61 points per half.
        EXPECT_EQ(countOf(r.ops, "pen blue") + countOf(r.ops, "pen red"), c.radialLines) << c.option;
        const std::vector<std::string> envelope = after(r.ops, "pen black");
        EXPECT_EQ(countOf(envelope, "moveTo"), 2);
        EXPECT_EQ(countOf(envelope, "lineTo"), 2 * 60);
    }
    EXPECT_EQ(buildCurvePlot(s.solver(), curvesOf(s), 11, screenCurveSampling(s.state())).outerLabel, "0.01");
}

TEST(CurveScreenPicture, ProgramExtras)
{
    {
        const ProgramSession s = startedSession(ProgramId::Merrow);
        RecordingSurface r;
        drawCurvePicture(r, s.solver(), curvesOf(s), 2);
        EXPECT_TRUE(has(r.ops, "textAt 10,180 Relative Ground Loss : 1.780"));
    }
    {
        ProgramSession s = startedSession(ProgramId::Tellurin);
        s.commitInputRow(s.definition().rowOfName("rh"), "-0.5");
        RecordingSurface r;
        drawCurvePicture(r, s.solver(), curvesOf(s), 3);
        EXPECT_TRUE(has(r.ops, std::string("textAt 20,300 ") + comparisonLegendScreen));
        EXPECT_EQ(countOf(after(r.ops, "penDotted"), "moveTo"), 2);
    }
    {
        // Ostrel's profiles span x/h from -5 to 5 at 40 pixels per h.
        const ProgramSession s = startedSession(ProgramId::Ostrel);
        RecordingSurface r;
        drawCurvePicture(r, s.solver(), curvesOf(s), 0);
        for (const char* op : {"moveTo 7,200", "textAt 2,206 -5", "textAt 402,206  5", "textAt 210,44 sxx/w*h"})
            EXPECT_TRUE(has(r.ops, op)) << op;
    }
}

TEST(CurveScreenPicture, HugeValuesStayOnTheDevice)
{
    // A scale chosen for small values meets a huge one far out: the line is
    // clipped, no coordinate runs beyond the device range.
    ProgramSession s = startedSession(ProgramId::Ostrel);
    s.commitInputRow(s.definition().rowOfName("Ko"), "1e6");
    for (int option = 0; option < 6; ++option) {
        RecordingSurface r;
        drawCurvePicture(r, s.solver(), curvesOf(s), option);
        for (const std::string& op : r.ops) {
            if (op.rfind("moveTo", 0) != 0 && op.rfind("lineTo", 0) != 0) continue;
            const auto [x, y] = pointOf(op);
            EXPECT_LE(std::abs(x), 100000) << op;
            EXPECT_LE(std::abs(y), 100000) << op;
        }
    }
}

TEST(CurvePrintedPage, HeadingAndProfilePlacement)
{
    ProgramSession s = startedSession(ProgramId::Arvello);
    setBox(s, "approxIncluded", true);
    RecordingSurface r(6, 11);
    drawCurvePage(r, 4961, s.solver(), curvesOf(s), 2);
    // Margin 496, line height 11, picture unit (4961 - 992) div 540 = 7.
    EXPECT_TRUE(has(r.ops, "textAt 496,496 Arvello : Tunnel in elastic half plane with ground loss and ovalization."));
    EXPECT_TRUE(has(r.ops, "textAt 496,518 r/h = 0.5,nu = 0, e/h = 0.01, d/h = 0, "));
    EXPECT_TRUE(has(r.ops, "textAt 496,540 Vertical displacement at upper boundary. Right half : Approximation."));
    // Drawing top T = 496 + 66; origin (496 + 140 + 1680, T + 1890) = (2316, 2452).
    for (const char* op : {"textAt 2344,646 uy/h", "textAt 2344,996 -0.1", "textAt 2313,2473 0", "textAt 1750,2473 -1",
                           "moveTo 636,2452", "lineTo 3996,2452", "penWidth 2"})
        EXPECT_TRUE(has(r.ops, op)) << op;
    // The curve keeps strictly inside x/h = -3 .. 3.
    const std::vector<std::string> curve = after(r.ops, "penWidth 2");
    for (const std::string& op : curve) {
        if (op.rfind("lineTo", 0) != 0) continue;
        const int x = pointOf(op).first;
        EXPECT_GT(x, 636) << op;
        EXPECT_LT(x, 3996) << op;
    }
}

// The labels of the two reference circles never meet each other, the
// envelope or its radial lines, in any polar diagram of any program (close
// circles once wrote "-0.10.1", and a label sat on the curve crossing the axis).
TEST(CurveScreenPicture, PolarCircleLabelsStayClearOfTheCurveAndEachOther)
{
    for (const ProgramId id : allProgramIds) {
        ProgramSession s = startedSession(id);
        if (programNameOf(id) != "Ostrel" && programNameOf(id) != "Tellurin") setBox(s, "approxIncluded", true);
        const CurveProgram program = curvesOf(s).program(s.state());
        for (int option = 0; option < static_cast<int>(program.options.size()); ++option) {
            const CurvePlot plot = buildCurvePlot(s.solver(), curvesOf(s), option, screenCurveSampling(s.state()));
            if (plot.kind != CurveKind::Polar) continue;
            SCOPED_TRACE(programNameOf(id) + " option " + std::to_string(option));
            RecordingSurface r(6, 11);
            drawCurvePicture(r, s.solver(), curvesOf(s), option);
            // The boxes of the two labels (6 x 11 pixels a character).
            struct Box {
                int x0, y0, x1, y1;
            };
            std::vector<Box> boxes;
            for (const std::string& label : {plot.outerLabel, plot.innerLabel}) {
                for (const std::string& op : r.ops) {
                    if (op.rfind("textAt ", 0) != 0 || op.substr(op.find(' ', 7) + 1) != label) continue;
                    const auto [x, y] = pointOf(op);
                    boxes.push_back({x, y, x + 6 * static_cast<int>(label.size()), y + 11});
                }
            }
            ASSERT_EQ(boxes.size(), 2u);
            EXPECT_TRUE(boxes[0].x1 < boxes[1].x0 || boxes[1].x1 < boxes[0].x0 || boxes[0].y1 < boxes[1].y0 ||
                        boxes[1].y1 < boxes[0].y0);
            // Every pixel of the radial lines and the envelope (drawn after
            // the first coloured pen) lies outside both boxes.
            const auto first = std::find_if(r.ops.begin(), r.ops.end(),
                                            [](const std::string& op) { return op == "pen blue" || op == "pen red"; });
            std::pair<int, int> at{0, 0};
            int checked = 0;
            for (auto it = first; it != r.ops.end(); ++it) {
                if (it->rfind("moveTo", 0) == 0) at = pointOf(*it);
                if (it->rfind("lineTo", 0) != 0) continue;
                const auto to = pointOf(*it);
                for (int k = 0; k <= 16; ++k, ++checked) {
                    const double x = at.first + (to.first - at.first) * k / 16.0;
                    const double y = at.second + (to.second - at.second) * k / 16.0;
                    for (const Box& b : boxes)
                        ASSERT_FALSE(x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1)
                            << "(" << x << ", " << y << ") in the label at " << b.x0 << "," << b.y0;
                }
                at = to;
            }
            EXPECT_GT(checked, 100);
        }
    }
}

TEST(CurvePrintedPage, PolarLabelsAndMerrowsGroundLossLine)
{
    const ProgramSession a = startedSession(ProgramId::Arvello);
    RecordingSurface r(6, 11);
    drawCurvePage(r, 4961, a.solver(), curvesOf(a), 7);
    // Origin (636 + 1750, 2452), 7 device units a picture unit; labels one
    // line above the point 3 units above the axis, outside radius 150 + 3
    // and ending inside radius 50 - 3.
    EXPECT_TRUE(has(r.ops, "textAt 3457,2420 0.05"));
    EXPECT_TRUE(has(r.ops, "textAt 2685,2420 -0.05"));
    EXPECT_TRUE(has(r.ops, "textAt 496,540 Tangential normal stress at tunnel boundary, stt/G."));

    const ProgramSession m = startedSession(ProgramId::Merrow);
    RecordingSurface rm(6, 11);
    drawCurvePage(rm, 4961, m.solver(), curvesOf(m), 2);
    EXPECT_TRUE(has(rm.ops, "textAt 496,529 Relative Ground Loss : 1.780"));
    RecordingSurface rc(6, 11);
    drawCurvePage(rc, 4961, m.solver(), curvesOf(m), 7);
    EXPECT_TRUE(has(rc.ops, "textAt 496,540 Tangential normal stress at cavity boundary, stt/G."));
}

TEST(CurveScreenPicture, ResizedPicturesStretchProfilesKeepPolarDiagramsRoundAndProbeTheirPixels)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    const CurveProgram program = curvesOf(s).program(s.state());
    // Twice as wide, one and a half times as high.
    const CurvePictureSize large{828, 600};

    RecordingSurface profile;
    drawCurvePicture(profile, s.solver(), curvesOf(s), 2, screenCurveSampling(s.state()), large);
    for (const char* op : {"rectangle 0,0 827,599", "moveTo 0,300", "lineTo 828,300", "lineTo 414,75", "lineTo 416,81",
                           "textAt 417,144 -0.1", "textAt 49,306 -3", "textAt 769,306  3"})
        EXPECT_TRUE(has(profile.ops, op)) << op;

    RecordingSurface polar;
    drawCurvePicture(polar, s.solver(), curvesOf(s), 7, screenCurveSampling(s.state()), large);
    // One factor (1.5), centred: the base circle of radius 150 about (414, 300).
    EXPECT_TRUE(has(polar.ops, "rectangle 0,0 827,599"));
    EXPECT_TRUE(has(polar.ops, "moveTo 564,300"));
    EXPECT_TRUE(has(polar.ops, "moveTo 144,300")); // the axis from design pixel 27
    EXPECT_TRUE(has(polar.ops, "lineTo 684,300")); // to 387

    // The designed size draws what it always drew.
    RecordingSurface designed, plain;
    drawCurvePicture(designed, s.solver(), curvesOf(s), 7, screenCurveSampling(s.state()), CurvePictureSize{});
    drawCurvePicture(plain, s.solver(), curvesOf(s), 7);
    EXPECT_EQ(designed.ops, plain.ops);

    // The probe inverts each picture's own fit.
    const CurveKind polarKind = program.options[7].kind, profileKind = program.options[2].kind;
    const double ppH = program.profileAxis.screenPixelsPerH;
    for (const CurvePictureSize size : {CurvePictureSize{}, large}) {
        const CurvePictureFit p = curvePictureFit(size, false), r = curvePictureFit(size, true);
        const auto onSurface = curveProbeTarget(program, profileKind, 0.5, p.x(207 + 1.5 * ppH), 10, size);
        ASSERT_TRUE(onSurface);
        EXPECT_NEAR(onSurface->point.x, 1.5, 1e-12);
        const auto onBoundary = curveProbeTarget(program, polarKind, 0.5, r.x(207 + 50), r.y(200 - 50), size);
        ASSERT_TRUE(onBoundary);
        EXPECT_NEAR(onBoundary->angleDegrees, 45.0, 1e-9);
        EXPECT_FALSE(curveProbeTarget(program, profileKind, 0.5, size.width, 10, size)); // beyond the picture
    }
    SectionLine line = defaultSectionLine(SectionDirection::Horizontal, -2.0);
    line.from = -3.0;
    line.to = 3.0;
    const CurvePictureFit f = curvePictureFit(large, false);
    const auto onLine = sectionProbeTarget(line, f.x(217 + 80), f.y(150), large);
    ASSERT_TRUE(onLine);
    EXPECT_NEAR(onLine->x, -3.0 + 6.0 * (80.0 + 160.0) / 320.0, 1e-12);
    EXPECT_EQ(onLine->y, -2.0);
}
