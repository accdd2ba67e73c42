// The text block and captions of the contour and mesh figures, per program.

#include "shell/logic/ProgramSession.h"
#include "programs/Registry.h"
#include "tests/support/RecordingSurface.h"
#include "views/figures/logic/FigureDrawing.h"
#include "views/figures/logic/FigureSettings.h"
#include "views/figures/logic/FigureTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace halfplane;

namespace {

// One expected text block: a program, a figure kind, a change to the start state, the screen lines
// from index 2 on, the third PicTex line and the PicTex caption.
struct TextCase {
    ProgramId program;
    FigureKind kind;
    std::function<void(ProgramState&)> setUp;
    std::vector<std::string> screenLines; // from line 2 on (title and credit are checked apart)
    std::string picTexParameters;
    std::string picTexCaption;
};

} // namespace

TEST(FigureTexts, ParameterLinesAndCaptions)
{
    // Leaves the program's start state unchanged.
    auto none = [](ProgramState&) {};
    const std::vector<TextCase> cases = {
        {ProgramId::Arvello, FigureKind::Contour, none,
         {"r/h = 0.5, nu = 0, e/h = 0.01, d/h = 0.", "Contours of s, isotropic stress. Interval = 0.01 G."},
         "$r/h = 0.5,~\\nu = 0,~e/h = 0.01,~d/h = 0.$",
         "Contours of $\\sigma_{0}$, isotropic stress. Interval = 0.01 $G$."},
        {ProgramId::Arvello, FigureKind::Contour, [](ProgramState& s) { s.view.contourVariable = 1; s.view.contourInterval = 2.5e-7; },
         {"r/h = 0.5, nu = 0, e/h = 0.01, d/h = 0.", "Contours of ux, horizontal displacement. Interval = 2.5e-07 h."},
         "$r/h = 0.5,~\\nu = 0,~e/h = 0.01,~d/h = 0.$",
         "Contours of $u_{x}$, horizontal displacement. Interval = 2.5e-07 $h$."},
        {ProgramId::Merrow, FigureKind::Contour, [](ProgramState& s) { s.view.contourVariable = 2; },
         {"r/h = 0.5, nu = 0, e/h = 0.01.", "Contours of uy, vertical displacement. Contour interval = 0.001"},
         "$\\nu = 0, r/h = 0.5, e/h = 0.01.$",
         "Contours of $u_{y}$, vertical displacement. Contour interval = 0.001 $h$."},
        {ProgramId::Merrow, FigureKind::Mesh, none,
         {"nu = 0, r/h = 0.5, e/h = 0.01.", "Deformations of rectangular mesh. Multiplication factor = 1."},
         "$\\nu = 0, r/h = 0.5, e/h = 0.01.$", "Deformations of rectangular mesh. Multiplication factor = 1."},
        {ProgramId::Ovalization, FigureKind::Contour, [](ProgramState& s) { s.view.contourVariable = 7; },
         {"nu = 0, r/h = 0.5, d/h = 0.01.", "Contours of t, deviatoric stress. Contour interval = 0.001"},
         "$\\nu = 0, r/h = 0.5, d/h = 0.01.$",
         "Contours of $\\tau_{0}$, deviatoric stress. Contour interval = 0.001 $G$."},
        {ProgramId::Tellurin, FigureKind::Contour, [](ProgramState& s) { s.view.contourVariable = 3; },
         {"r/h = 0.5, nu = 0, K0 = 0, G/(ws*h) = 50, e/h = 0.01, d/h = 0, f/h = 5, wt = 1.",
          "Contours of sxx, incremental horizontal normal stress. Interval = 1 G."},
         "$r/h = 0.5,~\\nu = 0,~K_{0} = 0,~G/\\gamma_{s}h = 50,~e/h = 0.01,~d/h = 0,~f/h = 5,~w_{t} = 1.$",
         "Contours of $\\sigma_{xx}$, incremental horizontal normal stress. Interval = 1 $G$."},
        {ProgramId::Tellurin, FigureKind::Contour,
         [](ProgramState& s) { s.view.contourVariable = 3; s.params.tellurin.initialStressesIncluded = true; },
         {"r/h = 0.5, nu = 0, K0 = 0, G/(ws*h) = 50, e/h = 0.01, d/h = 0, f/h = 5, wt = 1.",
          "Contours of sxx, horizontal normal stress. Interval = 1 G."},
         "$r/h = 0.5,~\\nu = 0,~K_{0} = 0,~G/\\gamma_{s}h = 50,~e/h = 0.01,~d/h = 0,~f/h = 5,~w_{t} = 1.$",
         "Contours of $\\sigma_{xx}$, horizontal normal stress. Interval = 1 $G$."},
        {ProgramId::Tellurin, FigureKind::Contour, [](ProgramState& s) { s.view.contourVariable = 5; },
         {"r/h = 0.5, nu = 0, K0 = 0, G/(ws*h) = 50, e/h = 0.01, d/h = 0, f/h = 5, wt = 1.",
          "Contours of sxy, shear stress. Interval = 1 G."},
         "$r/h = 0.5,~\\nu = 0,~K_{0} = 0,~G/\\gamma_{s}h = 50,~e/h = 0.01,~d/h = 0,~f/h = 5,~w_{t} = 1.$",
         "Contours of $\\sigma_{xy}$, shear stress. Interval = 1 $G$."},
        {ProgramId::Ostrel, FigureKind::Contour, [](ProgramState& s) { s.view.contourVariable = 1; },
         {"Ko = 0, nu = 0, r/h = 0.5.", "Contours of ux, horizontal displacement. Contour interval = 0.1 w*h*h/G."},
         "$K_{0} = 0, \\nu = 0, r/h = 0.5.$",
         "Contours of $u_{x}$, horizontal displacement. Contour interval = 0.1 $wh^{2}/G$."},
        {ProgramId::Ostrel, FigureKind::Contour, none,
         {"Ko = 0, nu = 0, r/h = 0.5.", "Contours of s, isotropic stress. Contour interval = 0.1 w*h."},
         "$K_{0} = 0, \\nu = 0, r/h = 0.5.$", "Contours of $\\sigma_{0}$, isotropic stress. Contour interval = 0.1 $wh$."},
    };
    // Each case starts from a fresh state built from the program's start values, so setups never
    // affect one another.
    for (const TextCase& c : cases) {
        const Program& program = programOf(c.program);
        ProgramState s(program.main.start);
        c.setUp(s);
        const FigureTextBlock b = figureTextBlock(program.figures, s, c.kind);
        SCOPED_TRACE(b.picTexCaption);
        // Four screen lines: title, second line, parameters, caption text.
        ASSERT_EQ(b.screenLines.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(b.screenLines.begin() + 2, b.screenLines.end()), c.screenLines);
        ASSERT_EQ(b.picTexLines.size(), 3u);
        EXPECT_EQ(b.picTexLines[2], c.picTexParameters);
        EXPECT_EQ(b.picTexCaption, c.picTexCaption);
        // None of these cases raises the block; only Ostrel with the approximate solution shown
        // does.
        EXPECT_EQ(b.screenRaise, 0);
    }
}

TEST(FigureTexts, TitlesCarryTheProgramsName)
{
    for (const ProgramId id : allProgramIds) {
        const Program& program = programOf(id);
        const ProgramState s(program.main.start);
        const std::string title = figureTextBlock(program.figures, s, FigureKind::Contour).screenLines[0];
        // Starts-with check for the program's name followed by " : ".
        EXPECT_EQ(title.rfind(program.main.start.name + " : ", 0), 0u) << title;
        EXPECT_EQ(figureTextBlock(program.figures, s, FigureKind::Contour).picTexLines[0], title);
    }
    const Program& tellurin = programOf(ProgramId::Tellurin);
    EXPECT_EQ(figureTextBlock(tellurin.figures, ProgramState(tellurin.main.start), FigureKind::Mesh).screenLines[0],
              "Tellurin : Tunnel in elastic half plane with uniform gravity, ground loss and ovalization.");
}

// Arvello, Merrow and Ovalization append the note to the second line, for both kinds and both
// outputs. Ostrel instead inserts an extra third line, which moves its parameters to PicTex index
// 3 and raises the screen block by 15.
TEST(FigureTexts, TheApproximationIsNamed)
{
    const std::string note = "  Right half : Approximation.";
    for (const ProgramId id : {ProgramId::Arvello, ProgramId::Merrow, ProgramId::Ovalization}) {
        const Program& program = programOf(id);
        ProgramState s(program.main.start);
        const std::string plain = figureTextBlock(program.figures, s, FigureKind::Contour).screenLines[1];
        s.flags.approxIncluded = true;
        EXPECT_EQ(figureTextBlock(program.figures, s, FigureKind::Mesh).screenLines[1], plain + note);
        EXPECT_EQ(figureTextBlock(program.figures, s, FigureKind::Contour).picTexLines[1], plain + note);
    }
    const Program& ostrel = programOf(ProgramId::Ostrel);
    ProgramState o(ostrel.main.start);
    o.flags.showApproximate = true;
    const FigureTextBlock b = figureTextBlock(ostrel.figures, o, FigureKind::Contour);
    ASSERT_EQ(b.screenLines.size(), 5u);
    EXPECT_EQ(b.screenLines[2], "Left part : exact solution. Right part : approximate solution.");
    EXPECT_EQ(b.picTexLines[2], b.screenLines[2]);
    EXPECT_EQ(b.picTexLines[3], "$K_{0} = 0, \\nu = 0, r/h = 0.5.$");
    EXPECT_EQ(b.screenRaise, 15);
    EXPECT_EQ(b.screenLines[1].find("Right half"), std::string::npos);
}

TEST(FigureSettings, DialogRowsAreReadAndLimitedAsTheDialogsDo)
{
    // Exactly one of intField and doubleField is set. The pointer-to-member picks the ViewSettings
    // field that the row changes.
    struct Case {
        bool mesh;
        int row;
        const char* text;
        int ViewSettings::*intField;
        double ViewSettings::*doubleField;
        double expected;
    };
    // Rows are clamped, and the mesh dialog sets a higher floor for blocks: "1" becomes 1 for
    // contours but 2 for the mesh. Text is read as far as it forms a number, so " 37abc" gives 37,
    // while "" and "abc" give 0. 1e300 is clamped to 1e6.
    const Case cases[] = {
        {false, 1, "0", &ViewSettings::blocks, nullptr, 1},
        {false, 1, "1", &ViewSettings::blocks, nullptr, 1},
        {false, 1, "12", &ViewSettings::blocks, nullptr, 10},
        {true, 1, "1", &ViewSettings::blocks, nullptr, 2},
        {true, 1, "12", &ViewSettings::blocks, nullptr, 10},
        {false, 2, "5", &ViewSettings::contourResolution, nullptr, 10},
        {false, 2, "500", &ViewSettings::contourResolution, nullptr, 100},
        {false, 2, " 37abc", &ViewSettings::contourResolution, nullptr, 37},
        {true, 2, "0", &ViewSettings::squaresPerBlock, nullptr, 1},
        {true, 2, "25", &ViewSettings::squaresPerBlock, nullptr, 20},
        {false, 3, "-0.02", nullptr, &ViewSettings::contourInterval, -0.02},
        {false, 3, "", nullptr, &ViewSettings::contourInterval, 0.0},
        {false, 3, "1e300", nullptr, &ViewSettings::contourInterval, 1e6},
        {true, 3, "-1e9", nullptr, &ViewSettings::meshFactor, -1e6},
        {true, 3, "abc", nullptr, &ViewSettings::meshFactor, 0.0},
    };
    for (const Case& c : cases) {
        ViewSettings v;
        EXPECT_TRUE(c.mesh ? commitMeshDialogRow(v, c.row, c.text) : commitContourDialogRow(v, c.row, c.text));
        if (c.intField) EXPECT_EQ(v.*c.intField, c.expected) << c.text;
        else EXPECT_EQ(v.*c.doubleField, c.expected) << c.text;
    }
    ViewSettings v;
    // Rows outside the dialog's range are rejected.
    EXPECT_FALSE(commitContourDialogRow(v, 0, "5"));
    EXPECT_FALSE(commitMeshDialogRow(v, 4, "5"));
}

// On the screen the block starts 22 pixels under the frame at its left
// edge: in the designed layout that is 100 pixels above the picture's foot
// and 10 from its side; in a window made taller or wider it stays by the
// frame instead of drifting to the window's corner.
TEST(FigureTexts, TheScreenBlockStaysUnderTheFrameInAnyWindow)
{
    const ScreenLayoutStyle& style = programOf(ProgramId::Arvello).figures.screenLayout;
    // The designed layout is the one the screen style builds for a 1280 x 1024 client area.
    const ScreenFigureLayout designed = screenFigureLayout(1280, 1024, 3, 35, style);
    FigureTextBlock block;
    block.screenLines = {"first", "second"};
    const auto firstLineAt = [&](const FigureGeometry& g) {
        RecordingSurface surface;
        // Only the screen target is filled in; the other targets are left null or default.
        FigureTargets targets{surface, g, nullptr, FigureGeometry{}, nullptr, {}};
        drawTextBlock(block, 3, targets);
        const auto op = std::find_if(surface.ops.begin(), surface.ops.end(),
                                     [](const std::string& o) { return o.rfind("textAt ", 0) == 0; });
        // Returns an empty string when no text was drawn.
        return op == surface.ops.end() ? std::string() : *op;
    };
    const FigureGeometry& d = designed.geometry;
    EXPECT_EQ(firstLineAt(d), "textAt 10," + std::to_string(d.H - 100) + " first");
    // One window is taller by 500 pixels; the other is wider by 700 pixels and taller by 40.
    for (const auto& [w, h] : {std::pair{designed.clientWidth, designed.clientHeight + 500},
                               std::pair{designed.clientWidth + 700, designed.clientHeight + 40}}) {
        const FigureGeometry g = fittedFigureLayout(designed, w, h, 3, 35).geometry;
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // The first line sits at the device point of (-3, -3), 22 pixels lower, and never below
        // the designed line at H - 100.
        EXPECT_EQ(firstLineAt(g),
                  "textAt " + std::to_string(g.deviceX(-3)) + "," + std::to_string(g.deviceY(-3) + 22) + " first");
        EXPECT_LE(g.deviceY(-3) + 22, g.H - 100);
    }
}
