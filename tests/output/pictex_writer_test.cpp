// The PiCTeX writer: formats, the figure frame and its labels.

#include "output/PicTexWriter.h"
#include "programs/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace halfplane;

namespace {

// Splits text at newlines into its lines, without the newline characters; no trailing empty line
// is produced.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

} // namespace

TEST(PicTexWriter, OperationsWriteTheirFormats)
{
    PicTexWriter w;
    // beginPicture writes four lines: the figure opening, the picture opening, a coordinate system
    // of 0.5pt per unit, and the plot area with its integer bounds in six-character fields.
    w.beginPicture(-400, 250, -40, 260);
    w.plotSegment(-399, -399, 1.25, 0);
    w.putText("Right half : $x$", PicTexWriter::Anchor::Left, 5, -130);
    w.putText("c", PicTexWriter::Anchor::Centre, 0, 0);
    w.putNumber(-3, -405, 12);
    w.plotSegment(1e9, -1e9, 0, 0); // clamped to what TeX holds
    const auto l = lines(w.text());
    EXPECT_EQ(l[0], "\\begin{figure}[htb]");
    EXPECT_EQ(l[1], " \\beginpicture");
    EXPECT_EQ(l[2], "  \\setcoordinatesystem units <0.5pt,0.5pt> point at 0 0");
    EXPECT_EQ(l[3], "  \\setplotarea x from   -400 to    250, y from    -40 to    260");
    // Coordinates print with one decimal in seven-character fields, so 1.25 appears as 1.2.
    EXPECT_EQ(l[4], "  \\plot -399.0 -399.0    1.2    0.0 /");
    EXPECT_EQ(l[5], "  \\put {Right half : $x$} [l] at    5.0 -130.0");
    EXPECT_EQ(l[6], "  \\put {c} [c] at    0.0    0.0");
    EXPECT_EQ(l[7], "  \\put {$-3$} [c] at -405.0   12.0");
    // The clamp bound is 15999 in either sign, for x and y alike.
    EXPECT_EQ(l[8], "  \\plot 15999.0 -15999.0    0.0    0.0 /");
}

TEST(PicTexWriter, PolylineFivePointsALine)
{
    // A line holds at most five points, so count points need (count + 4) / 5 lines. For example,
    // 181 points give 37 lines, the last holding one point. Continuation lines are indented, and
    // only the last ends with the closing slash.
    for (int count : {1, 5, 6, 181}) {
        PicTexWriter w;
        std::vector<PicTexWriter::Point> pts(static_cast<std::size_t>(count), {1, 2});
        w.plotPolyline(pts);
        const auto l = lines(w.text());
        EXPECT_EQ(l.size(), static_cast<std::size_t>((count + 4) / 5)) << count;
        EXPECT_EQ(l.back().substr(l.back().size() - 2), " /");
        if (count == 181) {
            EXPECT_EQ(l[0], "  \\plot     1.0    2.0    1.0    2.0    1.0    2.0    1.0    2.0    1.0    2.0");
            EXPECT_EQ(l[1].substr(0, 9), "         ");
            EXPECT_EQ(l.back(), "            1.0    2.0 /");
        }
    }
}

TEST(PicTexWriter, FrameAndLabelsForThreeBlocks)
{
    PicTexWriter w;
    const PicTexStyle& style = programOf(ProgramId::Arvello).figures.picTex;
    // With three blocks the expected edges sit at ±399, which matches a block size of 400 / 3 cut
    // to 133. The frame is drawn dotted and ends by returning to solid lines.
    w.writeFigureFrame(style, 3, 0.5);
    const auto l = lines(w.text());
    EXPECT_EQ(l[3], "  \\setplotarea x from -450 to 450, y from -500 to 20");
    EXPECT_EQ(l[4], "  \\setdots<2pt>");
    EXPECT_EQ(l[5], "  \\plot -399.0 -399.0 -399.0    0.0 /");
    EXPECT_EQ(l[5 + 7], "  \\plot  399.0 -399.0  399.0    0.0 /"); // 6 lines + 2 for j = 0, minus one
    EXPECT_NE(w.text().find("  \\plot     0.0 -199.5    2.3 -199.5"), std::string::npos);
    EXPECT_EQ(l.back(), "  \\setsolid");

    const std::string before = w.text();
    // Only the text added after the frame is checked. It has horizontal numbers -3 to 3 along the
    // top, then depth numbers 3 and 2 at x = -15, 133 units apart. The caption and label then
    // close the figure.
    w.writeFigureLabels(style, 3, "Caption", "Wex001");
    const auto labels = lines(w.text().substr(before.size()));
    EXPECT_EQ(labels[0], "  \\begin{scriptsize}");
    EXPECT_EQ(labels[1], "  \\put {$-3$} [c] at -405.0   12.0");
    EXPECT_EQ(labels[7], "  \\put {$3$} [c] at  393.0   12.0");
    EXPECT_EQ(labels[8], "  \\put {$3$} [c] at  -15.0 -399.0");
    EXPECT_EQ(labels[9], "  \\put {$2$} [c] at  -15.0 -266.0");
    EXPECT_EQ(labels[10], "  \\end{scriptsize}");
    EXPECT_EQ(labels[11], " \\endpicture");
    EXPECT_EQ(labels[12], " \\caption{Caption}");
    EXPECT_EQ(labels[13], " \\label{Fig:Wex001}");
    EXPECT_EQ(labels[14], "\\end{figure}");
}

TEST(PicTexWriter, BlockCountsAndProgramStyles)
{
    {
        PicTexWriter w;
        // With two blocks only depth number 2 is written and no 1 appears; the Merrow style also
        // switches to the small font.
        w.writeFigureLabels(programOf(ProgramId::Merrow).figures.picTex, 2, "c", "l");
        EXPECT_NE(w.text().find("  \\begin{small}\n"), std::string::npos);
        EXPECT_NE(w.text().find("  \\put {$2$} [c] at  -15.0 -400.0\n"), std::string::npos);
        EXPECT_EQ(w.text().find("$1$} [c] at  -15.0"), std::string::npos);
    }
    {
        // One block: b = 400, no depth number, the cut line through the centre is the lower edge.
        PicTexWriter w;
        const PicTexStyle& ostrel = programOf(ProgramId::Ostrel).figures.picTex;
        w.writeFigureFrame(ostrel, 1, 0.5);
        EXPECT_NE(w.text().find("y from -540 to 50\n"), std::string::npos);
        EXPECT_NE(w.text().find("  \\plot -400.0 -400.0 -200.0 -400.0 /\n"), std::string::npos);
        // Only the cavity's upper half, inside the frame: nothing under the
        // foot (y = -400), where the text lines begin, and the top at -200.
        double lowest = 0.0;
        bool top = false;
        // Walks every \plot command and reads its x y pairs up to the closing slash. It records
        // the lowest y and whether the point (0, -200) is among them.
        for (std::size_t at = w.text().find("\\plot"); at != std::string::npos; at = w.text().find("\\plot", at + 1)) {
            std::istringstream points(w.text().substr(at + 5, w.text().find('/', at) - at - 5));
            for (double x = 0, y = 0; points >> x >> y;) {
                lowest = std::min(lowest, y);
                top = top || (x == 0.0 && y == -200.0);
            }
        }
        EXPECT_EQ(lowest, -400.0);
        EXPECT_TRUE(top);
        w.writeFigureLabels(ostrel, 1, "c", "l");
        // One block writes no depth numbers, so nothing is placed at x = -15.
        EXPECT_EQ(w.text().find("at  -15.0"), std::string::npos);
    }
    {
        PicTexWriter w;
        w.writeFigureFrame(programOf(ProgramId::Arvello).figures.picTex, 10, 0.5);
        // Ten blocks give blocks of 40, so the edge lands exactly on -400.
        EXPECT_NE(w.text().find("  \\plot -400.0 -400.0 -400.0    0.0 /\n"), std::string::npos); // b = 40
    }
}

TEST(PicTexWriter, WritesTheFileWhenThePictureEnds)
{
    const auto dir = std::filesystem::temp_directory_path() / "halfplane_pictex_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "fig.tex").string();
    PicTexWriter w;
    ASSERT_TRUE(w.create(path));
    w.beginPicture(0, 1, 0, 1);
    EXPECT_TRUE(w.endPicture("cap", "fig"));
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), w.text());
    // create reports failure when the target's directory does not exist.
    EXPECT_FALSE(w.create((dir / "missing" / "x.tex").string()));
    std::filesystem::remove_all(dir);
}

#include "tests/support/LatexHarness.h"

TEST(PicTexWriter, FrameAndNumbersCompileWithLatex)
{
    // For each style, the frame, a thick segment, a text line and the labels go through a LaTeX
    // run, and the run's log is printed when it fails.
    for (ProgramId id : {ProgramId::Arvello, ProgramId::Ostrel}) {
        PicTexWriter w;
        const PicTexStyle& style = programOf(id).figures.picTex;
        w.writeFigureFrame(style, 3, 0.5);
        // Widens the line for one segment, then restores the normal width so the later text and
        // labels are drawn as usual.
        w.setPlotLine(4);
        w.plotSegment(-100, -100, 100, -50);
        w.setPlotLine(1);
        w.putText("$u_y/h$ , Right half : Approximation", PicTexWriter::Anchor::Left, -400, -440);
        w.writeFigureLabels(style, 3, "Contours of uy", "Wex001");
        const auto result = halfplane::testing::compilePicTexFigure(w.text());
        EXPECT_TRUE(result.ok) << result.log;
    }
}

TEST(PicTexWriter, EstimatesTexMemoryByTheDotsOfItsLines)
{
    // 1000 picture units = 500pt: 1250 dots 0.4pt apart at 36 words each (a
    // dotted line: 250 dots 2pt apart), 66 words once \setplotline has made
    // the symbol a rule, 18 words per listed point; sloping lines count by
    // their length, and coordinates past the clamp count as clamped.
    struct Case {
        const char* what;
        std::function<void(PicTexWriter&)> draw;
        double words;
    };
    // Worked numbers: 1000 units = 500pt, so 1250 dots × 36 = 45000, plus 2 listed points × 18 =
    // 36. The 600/800 slope is also 1000 long. Dotted is 250 × 36 = 9000, and the rule symbol is
    // 1250 × 66 = 82500. The polyline lists 3 points (54) over 500 + 500 units. The clamped
    // segment is 15999 units long.
    const Case cases[] = {
        {"solid", [](PicTexWriter& w) { w.plotSegment(0, 0, 1000, 0); }, 36 + 45000},
        {"sloping", [](PicTexWriter& w) { w.plotSegment(0, 0, 600, 800); }, 36 + 45000},
        {"dotted",
         [](PicTexWriter& w) {
             w.setDots();
             w.plotSegment(0, 0, 1000, 0);
         },
         36 + 9000},
        {"dashed",
         [](PicTexWriter& w) {
             w.setDashes();
             w.plotSegment(0, 0, 1000, 0);
         },
         36 + 27000},
        {"rule symbol",
         [](PicTexWriter& w) {
             w.setPlotLine(1);
             w.plotSegment(0, 0, 1000, 0);
         },
         36 + 82500},
        {"polyline",
         [](PicTexWriter& w) {
             w.plotPolyline({{0, 0}, {500, 0}, {500, 500}});
         },
         54 + 45000},
        {"clamped", [](PicTexWriter& w) { w.plotSegment(0, 0, 1e9, 0); }, 36 + 15999 * 45.0},
    };
    for (const Case& c : cases) {
        PicTexWriter w;
        // Each case gets a fresh writer with a picture begun, so each estimate counts only that
        // case's drawing.
        w.beginPicture(0, 1, 0, 1);
        c.draw(w);
        EXPECT_NEAR(w.estimatedTexMemoryWords(), c.words, 1e-6 * c.words) << c.what;
    }
}
