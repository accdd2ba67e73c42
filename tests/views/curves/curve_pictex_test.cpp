// The PiCTeX figures of the curves: layout, polylines, captions, and every
// option compiled by LaTeX.

#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/LatexHarness.h"
#include "tests/support/SessionHelpers.h"
#include "views/curves/logic/CurveDrawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;
using test_support::curvesOf;
using test_support::startedSession;

namespace {

using test_support::setBox;

// Writes one curve option of the session's program into a fresh PiCTeX writer and returns the
// text; the label reappears as \label{Fig:...}, as "run017" does in ProfileFigureLayout.
std::string figure(const ProgramSession& s, int option, const char* label = "Wex001")
{
    PicTexWriter w;
    writeCurveTeX(w, s.solver(), curvesOf(s), option, label);
    return w.text();
}

// The \plot commands of a figure that run over more than one line (the
// curves, envelopes and circles), each as its lines of text.
std::vector<std::vector<std::string>> polylines(const std::string& text)
{
    std::vector<std::vector<std::string>> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // A line opening with two blanks and \plot starts a command; lines of eight blanks
        // continue the last one. Continuation lines before any \plot are dropped because `result`
        // is still empty.
        if (line.rfind("  \\plot ", 0) == 0) result.push_back({line});
        else if (line.rfind("        ", 0) == 0 && !result.empty()) result.back().push_back(line);
    }
    // A \plot that fits on one line is a straight segment (axis, tick, arrow head), so only
    // multi-line polylines remain.
    std::erase_if(result, [](const auto& p) { return p.size() == 1; }); // segments
    return result;
}

std::vector<double> numbersOf(const std::vector<std::string>& lines)
{
    std::vector<double> v;
    for (std::string line : lines) {
        // Cuts the eight characters "  \plot " so the line starts with its first number.
        if (line.rfind("  \\plot ", 0) == 0) line = line.substr(8);
        std::istringstream in(line);
        std::string word;
        // Every word but the closing "/" is read as a number, so x and y alternate; a line of five
        // pairs gives 10 values.
        while (in >> word)
            if (word != "/") v.push_back(std::stod(word));
    }
    return v;
}

} // namespace

TEST(CurvePicTex, SamplingOfTheThreeTargets)
{
    const ProgramState state(programOf(ProgramId::Arvello).main.start);
    // The screen and the printer sample 180 points per half and PiCTeX 240. Only PiCTeX's surface
    // radius stops 1e-12 short of 1.
    EXPECT_EQ(screenCurveSampling(state).samplesPerHalf, 180);
    EXPECT_EQ(printerCurveSampling(state).samplesPerHalf, 180);
    EXPECT_EQ(picTexCurveSampling(state).samplesPerHalf, 240);
    EXPECT_EQ(picTexCurveSampling(state).surfaceRadius, 1.0 - 1e-12);
    EXPECT_EQ(screenCurveSampling(state).surfaceRadius, 1.0);
}

TEST(CurvePicTex, ProfileFigureLayout)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    const std::string t = figure(s, 2, "run017");
    const std::string head = "\\begin{figure}[htb]\n"
                             " \\beginpicture\n"
                             "  \\setcoordinatesystem units <0.5pt,0.5pt> point at 0 0\n"
                             "  \\setplotarea x from   -400 to    250, y from    -40 to    260\n"
                             "  \\setsolid\n"
                             "  \\plot -240.0    0.0  240.0    0.0 /\n"
                             "  \\plot    0.0    0.0    0.0  250.0 /\n"
                             "  \\plot    0.0  250.0   -2.0  242.0 /\n"
                             "  \\plot    0.0  250.0    2.0  242.0 /\n"
                             "  \\put {$u_{y}/h$} [l] at    4.0  250.0\n"
                             "  \\setdots<2pt>\n"
                             "  \\plot    0.0    0.0    0.0  200.0 /\n"
                             "  \\plot   80.0    0.0   80.0  200.0 /\n"
                             "  \\plot  160.0";
    // The head is compared exactly, up to the third dotted grid line at x = 160. At 80 units per
    // h, the grid lines stand at x/h = 0, 1, 2, and every column's padding counts.
    EXPECT_EQ(t.substr(0, head.size()), head);
    for (const char* piece : {"  \\plot -240.0  200.0  240.0  200.0 /\n  \\setsolid\n  \\plot ",
                              "  \\begin{scriptsize}\n  \\put {$0$} [c] at   -4.0   -9.0\n",
                              "  \\put {$-3$} [c] at -244.0   -9.0\n  \\put {-0.1} [l] at    0.0  203.0\n"
                              "  \\end{scriptsize}\n \\endpicture\n"
                              " \\caption{Vertical displacement at upper boundary.}\n \\label{Fig:run017}\n"
                              "\\end{figure}\n"})
        EXPECT_NE(t.find(piece), std::string::npos) << piece;
    // Option 1's plot area reaches lower, to y = -60 instead of -40.
    EXPECT_NE(figure(s, 1).find("y from    -60 to    260\n"), std::string::npos);
}

TEST(CurvePicTex, PolylinesHoldFivePairsPerLineAndStayInsideTheAxis)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    // Built with the PiCTeX sampling so its samples are the ones figure() writes.
    const CurvePlot plot = buildCurvePlot(s.solver(), curvesOf(s), 2, picTexCurveSampling(s.state()));
    std::size_t inside = 0;
    // Counts right-half samples strictly inside the axis end at 240 units, i.e. |x/h| < 3; x/h = 3
    // gives exactly 240 and is not counted.
    for (const CurvePoint& p : plot.rightValues) inside += std::fabs(80 * p.position) < 240 ? 1 : 0;
    ASSERT_LT(inside, plot.rightValues.size()); // some samples lie beyond x/h = 3

    const auto lines = polylines(figure(s, 2));
    ASSERT_EQ(lines.size(), 2u); // right half, left half
    for (const auto& poly : lines) {
        // Every line but the last holds exactly five pairs; the last holds the remainder.
        for (std::size_t i = 0; i + 1 < poly.size(); ++i) EXPECT_EQ(numbersOf({poly[i]}).size(), 10u) << poly[i];
        const std::vector<double> v = numbersOf(poly);
        // Each half keeps exactly the inside samples, so those beyond |x| = 240 are left out
        // rather than drawn at the axis end.
        ASSERT_EQ(v.size(), 2 * inside);
        for (std::size_t i = 0; i < v.size(); i += 2) EXPECT_LT(std::fabs(v[i]), 240.0);
        EXPECT_GT(std::fabs(v[v.size() - 2]), 235.0); // reaches the end of the axis
    }
    // The first pair of the right half: x = 0, the trough's value turned upwards.
    const std::vector<double> right = numbersOf(lines[0]);
    EXPECT_EQ(right[0], 0.0);
    // The value times the plot scale times 200 gives y; 0.05 allows for the one-decimal rounding
    // of the text.
    EXPECT_NEAR(right[1], 200 * plot.scale * plot.rightValues[0].value, 0.05);
    EXPECT_GT(right[1], 0.0);
}

TEST(CurvePicTex, PolarFigures)
{
    ProgramSession s = startedSession(ProgramId::Arvello);
    setBox(s, "approxIncluded", true);
    const std::string t = figure(s, 7);
    // The dotted reference circle of radius 150 comes right after the plot area, before the solid
    // base circle of radius 100.
    EXPECT_NE(
        t.find("  \\setplotarea x from   -400 to    250, y from   -200 to    210\n  \\setsolid\n  \\setdots<2pt>\n"
               "  \\plot   150.0    0.0"),
        std::string::npos);
    // Labels sit 3 units outside the outer circle (150 + 3 = 153, left-aligned) and 3 inside the
    // inner one (50 - 3 = 47, right-aligned), 8 units above the axis.
    for (const char* piece : {"  \\setsolid\n  \\plot   100.0    0.0",
                              "  \\plot -200.0    0.0  200.0    0.0 /\n  \\plot    0.0 -200.0    0.0  200.0 /\n",
                              "  \\put {Right half : Approximation} [l] at -400.0 -180.0\n",
                              "  \\put {0.05} [l] at  153.0    8.0\n", "  \\put {-0.05} [r] at   47.0    8.0\n",
                              " \\caption{Tangential normal stress $\\sigma_{tt}/G$ at tunnel boundary.}\n"})
        EXPECT_NE(t.find(piece), std::string::npos) << piece;
    // Three circles of 181 points, two envelopes of 61.
    const auto lines = polylines(t);
    ASSERT_EQ(lines.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(numbersOf(lines[static_cast<std::size_t>(i)]).size(), 2u * 181);
    for (int i = 3; i < 5; ++i) EXPECT_EQ(numbersOf(lines[static_cast<std::size_t>(i)]).size(), 2u * 61);

    // Continuous scale: labels outside the outer and inside the inner
    // reference circle, 3 units off their crossings; the inner one further
    // in and below the axis, where the curve running along its circle
    // leaves it room.
    EXPECT_NE(figure(s, 11).find("  \\put {0.01} [l] at  153.0    8.0\n  \\put {-0.01} [r] at   40.0  -12.1\n"),
              std::string::npos);

    const ProgramSession o = startedSession(ProgramId::Ostrel);
    const std::string ot = figure(o, 3);
    // Ostrel's polar plot area reaches further down, to y = -210.
    EXPECT_NE(ot.find("y from   -210 to    260\n"), std::string::npos);
    // The inner label moves up its circle, off the curve that crosses the axis there.
    EXPECT_NE(ot.find("  \\put {1.0} [l] at  118.0    8.0\n  \\put {-1.0} [r] at   51.6   60.1\n"), std::string::npos);
    EXPECT_NE(ot.find("\\caption{Tangential normal stress $\\sigma_{tt}/wh$ at cavity boundary.}"), std::string::npos);
}

TEST(CurvePicTex, ProgramCaptionsAndExtras)
{
    const ProgramSession m = startedSession(ProgramId::Merrow);
    // Merrow appends its relative ground loss to the caption.
    EXPECT_NE(figure(m, 2).find(" \\caption{Vertical displacement at upper boundary. Relative Ground Loss: 1.780}\n"),
              std::string::npos);

    ProgramSession t = startedSession(ProgramId::Tellurin);
    // With the default rh, Tellurin draws no dashed curve; rh = -0.5 brings in the dashed
    // comparison and its "Dashed :" legend.
    EXPECT_EQ(figure(t, 3).find("\\setdashes"), std::string::npos);
    t.commitInputRow(t.definition().rowOfName("rh"), "-0.5");
    const std::string withTrough = figure(t, 3);
    const std::size_t dashes = withTrough.find("  \\setdashes <2pt>\n  \\plot ");
    ASSERT_NE(dashes, std::string::npos);
    EXPECT_NE(withTrough.find(" \\caption{Vertical displacement at upper boundary.}"), std::string::npos);
    EXPECT_NE(withTrough.find("  \\put {Dashed : "), std::string::npos);
    EXPECT_EQ(polylines(withTrough).size(), 4u); // the trough and the comparison, two halves each
    // Option 1 labels its axis u_x/h.
    EXPECT_NE(figure(t, 1).find("  \\put {$u_{x}/h$} [l] at "), std::string::npos);

    // Ostrel keeps its whole range x/h = -5 .. 5 at 48 units per h.
    const ProgramSession o = startedSession(ProgramId::Ostrel);
    const std::string op = figure(o, 1);
    // Ostrel's axis still spans 480 units, so 48 units per h put x/h = -5 at -240 and tick 4 at
    // 192, its label centred 4 units left at 188.
    EXPECT_NE(op.find("  \\plot -240.0    0.0  240.0    0.0 /\n"), std::string::npos);
    EXPECT_NE(op.find("  \\put {$-5$} [c] at -244.0   -9.0\n"), std::string::npos);
    EXPECT_NE(op.find("  \\put {$4$} [c] at  188.0   -9.0\n"), std::string::npos);
    EXPECT_NE(op.find("  \\put {$u_{x}G/wh^{2}$} [l] at "), std::string::npos);
}

TEST(CurvePicTex, EveryOptionCompilesWithLatex)
{
    ProgramSession arvello = startedSession(ProgramId::Arvello);
    // These inputs send figures with nonzero d/h, the approximation half and Tellurin's dashed
    // comparison through LaTeX.
    arvello.commitInputRow(arvello.definition().rowOfName("dh"), "0.02");
    setBox(arvello, "approxIncluded", true);
    ProgramSession tellurin = startedSession(ProgramId::Tellurin);
    tellurin.commitInputRow(tellurin.definition().rowOfName("rh"), "-0.5");
    const ProgramSession ostrel = startedSession(ProgramId::Ostrel);
    const ProgramSession merrow = startedSession(ProgramId::Merrow);

    std::vector<std::pair<const ProgramSession*, int>> figures;
    // Every option of Arvello and Ostrel is compiled; Tellurin and Merrow add one figure each,
    // carrying their dashed comparison and ground-loss caption.
    for (const ProgramSession* s : {static_cast<const ProgramSession*>(&arvello), &ostrel}) {
        const int count = static_cast<int>(curvesOf(*s).program(s->state()).options.size());
        for (int option = 0; option < count; ++option) figures.emplace_back(s, option);
    }
    figures.emplace_back(&tellurin, 3);
    figures.emplace_back(&merrow, 2);
    for (const auto& [session, option] : figures) {
        const halfplane::testing::LatexResult r = halfplane::testing::compilePicTexFigure(figure(*session, option));
        // On failure, the LaTeX log is printed with the program and option.
        EXPECT_TRUE(r.ok) << session->state().start.name << " option " << option << "\n" << r.log;
    }
}

TEST(CurvePicTex, HugeValuesStayWithinWhatLatexCanDraw)
{
    // Values far beyond their scale would need lines longer than PiCTeX can
    // draw; the lines are cut at 400 units from the origin.
    ProgramSession ostrel = startedSession(ProgramId::Ostrel);
    // rh near 1 and Ko = 1e300 push the values far beyond any scale the figure can choose.
    ostrel.commitInputRow(ostrel.definition().rowOfName("rh"), "0.999");
    ostrel.commitInputRow(ostrel.definition().rowOfName("Ko"), "1e300");
    ProgramSession tellurin = startedSession(ProgramId::Tellurin);
    for (const char* row : {"Ko", "wt"}) tellurin.commitInputRow(tellurin.definition().rowOfName(row), "1e300");
    // Ostrel's option 0 is a profile and option 3 a polar figure, so both kinds of clipping are
    // covered.
    for (const auto& [session, option] : {std::pair{&ostrel, 0}, std::pair{&ostrel, 3}, std::pair{&tellurin, 4}}) {
        const std::string t = figure(*session, option);
        std::istringstream in(t);
        std::string line;
        while (std::getline(in, line)) {
            // Only \plot lines and their continuation lines carry curve coordinates; \put
            // positions are not checked.
            if (line.rfind("  \\plot ", 0) != 0 && line.rfind("        ", 0) != 0) continue;
            // Both x and y of every pair must lie within 400 units of the origin.
            for (double v : numbersOf({line})) EXPECT_LE(std::fabs(v), 400.0) << line;
        }
        // Compiling confirms that PiCTeX accepts the cut lines as written.
        const halfplane::testing::LatexResult r = halfplane::testing::compilePicTexFigure(t);
        EXPECT_TRUE(r.ok) << option << "\n" << r.log;
    }
}
