// The TikZ writer: segments joined into paths by their look, the styles of
// the PiCTeX figures in TikZ terms, texts, and the file written at the end.

#include "output/TikzWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;

namespace {

// Returns each \draw command from its opening up to, but not including, its ";\n" terminator, so
// the expected strings carry no semicolon. The search resumes at that terminator.
std::vector<std::string> drawCommands(const std::string& text)
{
    // A \draw command may go on over several lines, up to its ";".
    std::vector<std::string> out;
    std::size_t at = 0;
    while ((at = text.find("\\draw[", at)) != std::string::npos) {
        const std::size_t end = text.find(";\n", at);
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

// Counts non-overlapping occurrences of part in text; the tests use it to count coordinates by
// their opening parentheses.
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

} // namespace

// Segments with the same look are chained wherever an endpoint matches, and reversed ones are
// flipped. So red gives one path from 0 to 3 and blue one from 0 to 2, despite the interleaving.
TEST(TikzWriter, SegmentsThatMeetBecomeOnePathWhateverTheirOrderAndDirection)
{
    // A contour sweep gives a line's segments out of order, reversed, and
    // interleaved with other levels' segments in another colour.
    TikzWriter w;
    w.beginPicture(-10, 10, -10, 10);
    w.setColour(PenColour::Red);
    w.plotSegment(2, 0, 3, 0);
    w.setColour(PenColour::Blue);
    w.plotSegment(0, 5, 1, 5);
    w.setColour(PenColour::Red);
    w.plotSegment(1, 0, 0, 0); // reversed
    w.plotSegment(1, 0, 2, 0);
    w.setColour(PenColour::Blue);
    w.plotSegment(1, 5, 2, 5);
    w.plotSegment(3, 3, 3, 3); // a point: nothing to stroke
    w.endPicture("c", "l");
    const auto draws = drawCommands(w.text());
    // Exactly two draws are expected, because the zero-length segment adds none.
    ASSERT_EQ(draws.size(), 2u) << w.text();
    EXPECT_EQ(draws[0], "\\draw[red] (0,0) -- (1,0) -- (2,0) -- (3,0)");
    EXPECT_EQ(draws[1], "\\draw[blue] (0,5) -- (1,5) -- (2,5)");
}

TEST(TikzWriter, LooksOfThePicTexFigures)
{
    struct Case {
        const char* name;
        void (*set)(TikzWriter&);
        const char* options;
    };
    // Each case sets a look before one segment and checks the option list of its single draw. In
    // every case the colour comes first, black by default.
    const Case cases[] = {
        {"solid black", [](TikzWriter&) {}, "black"},
        {"dotted frame", [](TikzWriter& w) { w.setDots(); }, "black,dotted"},
        {"dashed comparison",
         [](TikzWriter& w) {
             w.setDashes();
             w.setColour(PenColour::Blue);
         },
         "blue,dash pattern=on 2pt off 2pt"},
        // \setplotline 4: four times the normal 0.4pt line, as the README's definition.
        {"marked zero contour", [](TikzWriter& w) { w.setPlotLine(4); }, "black,line width=1.6pt"},
        {"back to normal",
         [](TikzWriter& w) {
             // setPlotLine(1) undoes the width and setSolid undoes the dots, leaving the plain
             // black look.
             w.setPlotLine(4);
             w.setPlotLine(1);
             w.setDots();
             w.setSolid();
         },
         "black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TikzWriter w;
        w.beginPicture(0, 1, 0, 1);
        c.set(w);
        w.plotSegment(0, 0, 1, 1);
        w.endPicture("", "");
        const auto draws = drawCommands(w.text());
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0], std::string("\\draw[") + c.options + "] (0,0) -- (1,1)");
    }
}

TEST(TikzWriter, LongLinesAreCutIntoPathsThatContinueEachOther)
{
    TikzWriter w;
    w.beginPicture(0, 1, 0, 1);
    std::vector<PictureWriter::Point> line;
    // Twice the limit plus ten points cannot fit in two paths, so three are expected. Each later
    // path repeats the previous path's last point, hence n + 2 coordinates in total.
    const std::size_t n = 2 * TikzWriter::maxPathPoints + 10;
    for (std::size_t i = 0; i < n; ++i) line.push_back({static_cast<double>(i), static_cast<double>(i % 7)});
    w.plotPolyline(line);
    w.endPicture("", "");
    const auto draws = drawCommands(w.text());
    ASSERT_EQ(draws.size(), 3u);
    std::size_t points = 0;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const std::size_t p = count(draws[i], "(");
        EXPECT_LE(p, TikzWriter::maxPathPoints);
        points += p;
        if (i > 0) {
            // Each path begins at the last point of the one before.
            const std::string last = draws[i - 1].substr(draws[i - 1].rfind('('));
            // A path's first coordinate must follow its option bracket directly and equal the
            // previous path's last coordinate.
            EXPECT_EQ(draws[i].find("] " + last), draws[i].find(']')) << draws[i].substr(0, 40);
        }
    }
    EXPECT_EQ(points, n + 2);
}

TEST(TikzWriter, ClosedLinesAreCyclesAndCoordinatesStayWithinTeX)
{
    TikzWriter w;
    w.beginPicture(0, 1, 0, 1);
    // The last point equals the first, so the path closes with cycle instead of repeating the
    // point.
    w.plotPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    w.plotSegment(1e9, -1e9, 0.04, -0.06); // clamped like PiCTeX's; a tenth of a unit at most
    // The NaN coordinate is expected to come out as x = 0, as the third draw shows.
    w.plotSegment(std::nan(""), 20, 5, 25);
    w.endPicture("", "");
    const auto draws = drawCommands(w.text());
    ASSERT_EQ(draws.size(), 3u) << w.text();
    EXPECT_EQ(draws[0], "\\draw[black] (0,0) -- (10,0) -- (10,10) -- (0,10) -- cycle");
    EXPECT_EQ(draws[1], "\\draw[black] (15999,-15999) -- (0,-0.1)");
    EXPECT_EQ(draws[2], "\\draw[black] (0,20) -- (5,25)");
    // One decimal is kept and a zero decimal is dropped: 3.0 prints as 3, 0.04 as 0 and -0.06 as
    // -0.1.
    EXPECT_EQ(TikzWriter::coordinate(-12.25), "-12.3");
    EXPECT_EQ(TikzWriter::coordinate(3.0), "3");
}

TEST(TikzWriter, TextsKeepTheirAnchorsSizesAndOrderAgainstTheLines)
{
    TikzWriter w;
    w.beginPicture(0, 1, 0, 1);
    w.plotSegment(0, 0, 1, 0);
    w.putText("Ostrel : $K_0$", PictureWriter::Anchor::Left, -400, -440);
    w.plotSegment(1, 0, 2, 0); // after the text: a path of its own
    w.beginSize("scriptsize");
    w.putNumber(-3, -405, 12);
    w.endSize("scriptsize");
    w.putText("c", PictureWriter::Anchor::Centre, 0.5, 0);
    // The caption becomes a comment with its newline turned into a space, and the label's
    // underscore and hash both become hyphens.
    w.endPicture("Contours of $\\sigma_{xy}$.\nSecond line", "my_fig#1");
    const std::string& t = w.text();
    // rfind from position 0 returns 0 only when the text begins with the whole expected string, so
    // the picture must form the entire start of the text in exactly this order.
    EXPECT_EQ(t.rfind("% Contours of $\\sigma_{xy}$. Second line\n% \\label{Fig:my-fig-1}\n"
                      "\\begin{tikzpicture}[x=0.5pt,y=0.5pt,line width=0.4pt]\n\\path (0,0) rectangle (1,1);\n"
                      "\\draw[black] (0,0) -- (1,0);\n"
                      "\\node[anchor=west,inner sep=0pt] at (-400,-440) {Ostrel : $K_0$};\n"
                      "\\draw[black] (1,0) -- (2,0);\n"
                      "\\node[anchor=center,inner sep=0pt,font=\\scriptsize] at (-405,12) {$-3$};\n"
                      "\\node[anchor=center,inner sep=0pt] at (0.5,0) {c};\n"
                      "\\end{tikzpicture}\n",
                      0),
              0u)
        << t;
}

TEST(TikzWriter, TheFileIsWrittenWholeWhenThePictureEnds)
{
    // The process id keeps concurrent runs from sharing the directory.
    const auto dir = std::filesystem::temp_directory_path() / ("halfplane_tikz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "f.tikz").string();
    TikzWriter w;
    ASSERT_TRUE(w.create(path));
    w.writeFigureFrame({"scriptsize", -500, 20, true}, 3, 0.5);
    // The frame alone puts nothing on disk; the file appears only once writeFigureLabels ends the
    // picture.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(w.writeFigureLabels({"scriptsize", -500, 20, true}, 3, "caption", "f"));
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), w.text());
    EXPECT_NE(s.str().find("\\path (-450,-500) rectangle (450,20);"), std::string::npos);
    // The frame: dotted blocks, and the cavity as one closed dotted line.
    EXPECT_NE(s.str().find("\\draw[black,dotted]"), std::string::npos);
    EXPECT_FALSE(w.endPicture("again", "f")); // once only
    TikzWriter bad;
    // create fails when the target's directory does not exist.
    EXPECT_FALSE(bad.create((dir / "missing" / "f.tikz").string()));
    std::filesystem::remove_all(dir);
}
