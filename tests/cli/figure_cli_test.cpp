// The contour and mesh commands of the halfplane tool without Qt: PiCTeX and
// mesh text files, dialog settings, errors, and the PiCTeX files of every
// program through LaTeX.

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/LatexHarness.h"
#include "tests/support/FolderPerTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;
namespace fs = std::filesystem;

namespace {

using test_support::CliRun;

using test_support::run;

// Adds file reading and an emptiness check to the per-test folder fixture that supplies dir_ and
// path().
class FigureCli : public test_support::FolderPerTest {
protected:
    // Gives the whole file as a string, or an empty string if the file is missing.
    std::string read(const std::string& name) const
    {
        std::ifstream f(dir_ / name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    bool empty() const { return fs::is_empty(dir_); }
};

// Counts newline characters, so a last line without a trailing newline is not counted.
std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

// Unlike the curve tests, these expected messages include the "halfplane: " prefix and the
// trailing newline, and the folder is checked after each case.
TEST_F(FigureCli, UsageAndFileErrorsWriteNothing)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string tex = path("a.tex");
    // The last case has a writable --tex and an unwritable --txt. The emptiness check shows that
    // the .tex file is not left behind either: the whole run fails as one.
    const std::vector<Case> cases = {
        {{"arvello", "contour"}, "halfplane: contour needs an output: --tex, --tikz, --bmp, --svg, --png, --pdf\n"},
        {{"arvello", "mesh", "meshFactor=2"},
         "halfplane: mesh needs an output: --tex, --tikz, --bmp, --svg, --png, --pdf or --txt\n"},
        {{"arvello", "contour", "--txt", path("a.txt")}, "halfplane: --txt is only for the mesh\n"},
        {{"ostrel", "mesh", "--txt", path("a.txt")}, "halfplane: --txt: Ostrel has no mesh text file\n"},
        {{"arvello", "contour", "contourVariable=8", "--tex", tex},
         "halfplane: contourVariable takes 1 to 7, not '8'\n"},
        {{"arvello", "contour", "contourVariable=s", "--tex", tex},
         "halfplane: contourVariable takes 1 to 7, not 's'\n"},
        {{"arvello", "contour", "squaresPerBlock=4", "--tex", tex},
         "halfplane: unknown contour setting 'squaresPerBlock'; the settings are contourVariable, blocks, "
         "contourResolution, contourInterval and contourLabels\n"},
        {{"arvello", "contour", "contourLabels=2", "--tex", tex}, "halfplane: contourLabels takes 0 or 1, not '2'\n"},
        {{"arvello", "contour", "contourLabels=yes", "--tex", tex},
         "halfplane: contourLabels takes 0 or 1, not 'yes'\n"},
        {{"arvello", "mesh", "contourLabels=1", "--tex", tex},
         "halfplane: unknown mesh setting 'contourLabels'; the settings are blocks, squaresPerBlock and "
         "meshFactor\n"},
        {{"arvello", "mesh", "contourInterval=4", "--tex", tex},
         "halfplane: unknown mesh setting 'contourInterval'; the settings are blocks, squaresPerBlock and "
         "meshFactor\n"},
        {{"arvello", "contour", "--tex"}, "halfplane: --tex needs a file name\n"},
        {{"arvello", "contour", "--tex", tex, "--tex", tex}, "halfplane: --tex given twice\n"},
        {{"arvello", "contour", "--tex", tex, "--screen", "20x20"},
         "halfplane: --screen takes WxH with sides from 100 to 8000, not '20x20'\n"},
        {{"arvello", "contour", "--tex", tex, "extra"}, "halfplane: unknown word 'extra' after contour\n"},
        {{"arvello", "contour", "--bmp", path("a.bmp")}, "halfplane: --pdf/--bmp not available in this build\n"},
        {{"arvello", "mesh", "--tex", path("no/such/dir/a.tex")},
         "halfplane: cannot write '" + path("no/such/dir/a.tex") + "': No such file or directory\n"},
        {{"merrow", "mesh", "--tex", tex, "--txt", path("none/a.txt")},
         "halfplane: cannot write '" + path("none/a.txt") + "': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
        EXPECT_TRUE(empty()) << c.message;
    }
}

TEST_F(FigureCli, PicTexFileLabelledFromItsName)
{
    // No extension is given, so the figure label is taken from the bare name.
    const CliRun r = run({"arvello", "contour", "contourVariable=3", "--tex", path("fig017")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string tex = read("fig017.tex"); // the default extension
    EXPECT_NE(tex.find(" \\caption{Contours of $\\sigma_{xx}$, horizontal normal stress. Interval = 0.01 $G$.}\n"
                       " \\label{Fig:fig017}\n\\end{figure}\n"),
              std::string::npos);
    EXPECT_NE(tex.find("  \\plot -399.0 -399.0 -399.0    0.0 /\n"), std::string::npos); // n = 3
}

TEST_F(FigureCli, SettingsAreCorrectedAsTheDialogsCorrectThem)
{
    // Contour blocks 0 -> 1 (b = 400, no depth numbers); mesh blocks 1 -> 2.
    ASSERT_EQ(run({"arvello", "contour", "blocks=0", "contourResolution=5", "--tex", path("c.tex")}).status, 0);
    // With blocks raised to 1 the depth number stands at the right edge, and nothing is put at x =
    // -15, where mesh figures place their depth numbers.
    const std::string c = read("c.tex");
    EXPECT_NE(c.find("  \\put {$1$} [c] at  394.0   12.0\n"), std::string::npos);
    EXPECT_EQ(c.find("at  -15.0"), std::string::npos);
    ASSERT_EQ(
        run({"arvello", "mesh", "blocks=1", "squaresPerBlock=25", "meshFactor=1e9", "--tex", path("m.tex")}).status, 0);
    // meshFactor=1e9 is lowered: the caption shows 1e+06. The figure must then hold no nan or inf
    // text from the huge factor.
    const std::string m = read("m.tex");
    EXPECT_NE(m.find("  \\put {$2$} [c] at  -15.0 -400.0\n"), std::string::npos);
    EXPECT_NE(m.find(" \\caption{Deformations of rectangular mesh. Multiplication factor = 1e+06.}\n"),
              std::string::npos);
    EXPECT_EQ(m.find("nan"), std::string::npos);
    EXPECT_EQ(m.find("inf"), std::string::npos);
}

TEST_F(FigureCli, MeshTextFileOfTheDefaults)
{
    const CliRun r = run({"arvello", "mesh", "--txt", path("nodes")});
    ASSERT_EQ(r.status, 0) << r.err;
    // The first line is the file's bare name, followed by a blank line and the solution kind.
    const std::string t = read("nodes.txt");
    EXPECT_EQ(t.rfind("nodes\n\n     Solution:      Exact\n", 0), 0u);
    // The exact count fails on any added or dropped line.
    EXPECT_EQ(lineCount(t), 10u + 31 * 31 - 46);
    // With approxIncluded the header reports the approximate solution instead of the exact one.
    ASSERT_EQ(run({"merrow", "approxIncluded=1", "mesh", "--txt", path("approx.txt")}).status, 0);
    EXPECT_EQ(read("approx.txt").rfind("approx\n\n     Solution:      Approx.\n", 0), 0u);
}

TEST_F(FigureCli, EveryPicTexFigureCompilesWithTheZeroContourMarked)
{
    for (const char* program : {"arvello", "merrow", "ovalization", "tellurin", "ostrel"}) {
        for (const bool mesh : {false, true}) {
            SCOPED_TRACE(std::string(program) + (mesh ? " mesh" : " contour"));
            const std::string file = path(std::string(program) + (mesh ? "_mesh.tex" : "_contour.tex"));
            // Every program runs with rh=-0.5.
            std::vector<std::string> args = {program, "rh=-0.5"};
            // PiCTeX draws a slanted line as a row of dots, so TeX's memory
            // bounds the total length of the lines: a moderate number of
            // contours and a visible but moderate deformation.
            if (mesh) args.insert(args.end(), {"mesh", "blocks=2", "squaresPerBlock=4", "--tex", file});
            else
                args.insert(args.end(),
                            {"contour", "contourVariable=5", "blocks=2", "contourResolution=10", "--tex", file});
            const std::string program_(program);
            // The setting is inserted before the last two arguments, "--tex" and the file.
            // Ostrel's mesh keeps its default factor.
            if (mesh && program_ != "ostrel") args.insert(args.end() - 2, "meshFactor=20");
            if (!mesh && (program_ == "merrow" || program_ == "ovalization"))
                args.insert(args.end() - 2, "contourInterval=0.005");
            const CliRun r = run(args);
            ASSERT_EQ(r.status, 0) << r.err;
            std::ifstream f(file);
            std::stringstream text;
            text << f.rdbuf();
            // The zero contour is expected to be marked only in the contour figures of these three
            // programs. "\setplotline 4" must appear exactly then, and never in any mesh.
            const bool marking = !mesh && (std::string(program) == "merrow" || std::string(program) == "ovalization" ||
                                           std::string(program) == "ostrel");
            EXPECT_EQ(text.str().find("\\setplotline 4") != std::string::npos, marking);
            const halfplane::testing::LatexResult latex = halfplane::testing::compilePicTexFigure(text.str());
            EXPECT_TRUE(latex.ok) << latex.log;
        }
    }
}

TEST_F(FigureCli, HugeDisplacementsStillCompile)
{
    // Lines of the mesh are cut 800 picture units from the origin (400 above
    // the surface): PiCTeX measures every line in TeX's dimensions.
    for (const char* factor : {"meshFactor=1e6", "meshFactor=-1e6"}) {
        ASSERT_EQ(run({"arvello", "mesh", factor, "--tex", path("far.tex")}).status, 0);
        std::ifstream f(path("far.tex"));
        std::stringstream text;
        text << f.rdbuf();
        std::istringstream numbers(text.str());
        // Only words made of digits, minus signs and dots, and containing a dot, are treated as
        // coordinates. Integers such as depth labels are skipped.
        for (std::string word; numbers >> word;) {
            if (word.find_first_not_of("-.0123456789") != std::string::npos || word.find('.') == std::string::npos)
                continue;
            const double v = std::stod(word);
            // Every coordinate must lie within ±800 picture units after the cut, for both signs of
            // the factor.
            ASSERT_LE(v, 800.0) << word;
            ASSERT_GE(v, -800.0) << word;
        }
        const halfplane::testing::LatexResult latex = halfplane::testing::compilePicTexFigure(text.str());
        EXPECT_TRUE(latex.ok) << factor << latex.log;
    }
}

TEST_F(FigureCli, EveryTikzFigureCompilesAtFullDensityWithDefaultMemory)
{
    // The figures PiCTeX cannot draw with TeX's default memory (Merrow's
    // shear stress with the zero contour marked, Ostrel's mesh at factor 10)
    // and those of every other program, at the dialogs' default density.
    std::vector<std::string> figures;
    for (const char* program : {"arvello", "merrow", "ovalization", "tellurin", "ostrel"}) {
        for (const bool mesh : {false, true}) {
            SCOPED_TRACE(std::string(program) + (mesh ? " mesh" : " contour"));
            const std::string name = std::string(program) + (mesh ? "-mesh" : "-contour");
            std::vector<std::string> args = {program, "rh=-0.5"};
            // The tikz path has no extension here, while the tex path does. Both end up as
            // name.tikz and name.tex.
            if (mesh) args.insert(args.end(), {"mesh", "meshFactor=10"});
            else args.insert(args.end(), {"contour", "contourVariable=5"});
            args.insert(args.end(), {"--tikz", path(name), "--tex", path(name + ".tex")});
            const CliRun r = run(args);
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string tikz = read(name + ".tikz");
            const std::string tex = read(name + ".tex");
            EXPECT_EQ(tikz.rfind("% ", 0), 0u);
            // The label comment must come directly before the picture, after the leading caption
            // comment checked above.
            EXPECT_NE(tikz.find("% \\label{Fig:" + name + "}\n\\begin{tikzpicture}"), std::string::npos);
            // The same texts as the PiCTeX figure: its text block and numbers.
            for (std::size_t at = tex.find("\\put {"); at != std::string::npos; at = tex.find("\\put {", at + 1)) {
                const std::string text = tex.substr(at + 6, tex.find("} [", at) - at - 6);
                EXPECT_NE(tikz.find("{" + text + "};"), std::string::npos) << text;
            }
            // Lines joined into paths: far fewer than PiCTeX's \plot commands.
            const std::size_t draws = static_cast<std::size_t>(std::count(tikz.begin(), tikz.end(), ';'));
            const std::size_t plots = [&] {
                std::size_t n = 0;
                for (std::size_t at = tex.find("\\plot"); at != std::string::npos; at = tex.find("\\plot", at + 1)) ++n;
                return n;
            }();
            // There must be more than five PiCTeX \plot commands for each TikZ command. For
            // example, 40 commands need more than 200 plots.
            EXPECT_LT(draws * 5, plots) << draws << " paths for " << plots << " plots";
            const bool marking = !mesh && (std::string(program) == "merrow" || std::string(program) == "ovalization" ||
                                           std::string(program) == "ostrel");
            // A 1.6pt line marks the zero contour, under the same program condition as the PiCTeX
            // "\setplotline 4" check.
            EXPECT_EQ(tikz.find("line width=1.6pt") != std::string::npos, marking);
            if (!mesh && std::string(program) != "tellurin") { // Tellurin's levels here are few and black
                EXPECT_NE(tikz.find("\\draw[red]"), std::string::npos);
                EXPECT_NE(tikz.find("\\draw[blue]"), std::string::npos);
            }
            figures.push_back(tikz);
        }
    }
    const halfplane::testing::LatexResult latex = halfplane::testing::compileTikzFigures(figures);
    EXPECT_TRUE(latex.ok) << latex.log;
}

TEST_F(FigureCli, LabelledContourFiguresCarryTheLegendAndCompile)
{
    // The setting is listed with the program's contour settings.
    const CliRun help = run({"arvello", "--help"});
    // Matched with its exact spacing: name, start value and range on one help line.
    EXPECT_NE(help.out.find("  contourLabels      start 0     0 to 1\n"), std::string::npos) << help.out;

    // Both TeX formats, in ratios and in engineering units (kPa and m in the
    // legend's lines), with many levels; the TikZ pictures with their labels.
    std::vector<std::string> tikzFigures;
    const std::vector<std::vector<std::string>> cases = {
        {"arvello", "contour", "contourInterval=0.002"},
        {"merrow", "rh=-0.5", "contour", "contourVariable=5", "contourInterval=0.005"},
        {"ostrel", "--units", "engineering", "contour", "contourVariable=7", "contourInterval=20"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i][0]);
        const std::string name = "labelled" + std::to_string(i);
        std::vector<std::string> args = cases[i];
        args.insert(args.end(), {"contourLabels=1", "--tex", path(name + ".tex"), "--tikz", path(name)});
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string tex = read(name + ".tex"), tikz = read(name + ".tikz");
        for (const std::string* text : {&tex, &tikz}) {
            EXPECT_NE(text->find("Levels $k \\times$ interval"), std::string::npos);
            EXPECT_NE(text->find("$\\triangle$ Largest = $"), std::string::npos);
            EXPECT_NE(text->find("$\\bigtriangledown$ Smallest = $"), std::string::npos);
            EXPECT_EQ(text->find("nan"), std::string::npos);
        }
        // Only the Ostrel case has "--units" as its second word.
        const bool engineering = cases[i][1] == "--units";
        // Only the engineering legend gives values in kPa with their position.
        EXPECT_EQ(tex.find(" kPa at ($x = ") != std::string::npos, engineering);
        // The contour labels in TikZ sit on white-filled tiny nodes.
        EXPECT_NE(tikz.find("\\node[fill=white,inner sep=0.5pt,font=\\tiny]"), std::string::npos);
        const halfplane::testing::LatexResult latex = halfplane::testing::compilePicTexFigure(tex);
        EXPECT_TRUE(latex.ok) << latex.log;
        tikzFigures.push_back(tikz);
    }
    const halfplane::testing::LatexResult latex = halfplane::testing::compileTikzFigures(tikzFigures);
    EXPECT_TRUE(latex.ok) << latex.log;
}

TEST_F(FigureCli, PictureOptionErrorsWriteNothing)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Messages are matched as substrings here, so the "cannot write" case needs only the path and
    // not the system's error text.
    const Case cases[] = {
        {{"arvello", "contour", "--tikz"}, "--tikz needs a file name"},
        {{"arvello", "mesh", "--tikz", path("a"), "--tikz", path("b")}, "--tikz given twice"},
        {{"arvello", "mesh", "--tikz", path("a"), "--scale", "2"}, "--scale is for --png"},
        {{"arvello", "mesh", "--png", path("a"), "--scale", "0"}, "--scale takes a number from 0.1 to 30, not '0'"},
        {{"arvello", "mesh", "--png", path("a"), "--scale", "1e3"}, "--scale takes a number from 0.1 to 30, not '1e3'"},
        {{"arvello", "mesh", "--png", path("a"), "--scale", "31"}, "--scale takes a number from 0.1 to 30, not '31'"},
        {{"arvello", "mesh", "--png", path("a"), "--scale", "2", "--scale", "2"}, "--scale given twice"},
        {{"arvello", "contour", "--tikz", path("same.tex"), "--tex", path("same.tex")},
         "--tex and --tikz name the same file"},
        {{"arvello", "contour", "--tikz", path("nodir/x")}, "cannot write '" + path("nodir/x.tikz") + "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(empty());
    }
    // Without Qt the SVG and PNG files are not available, and nothing is drawn.
    const CliRun r = run({"arvello", "contour", "--tikz", path("t"), "--svg", path("s")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--svg/--png not available"), std::string::npos) << r.err;
    EXPECT_TRUE(empty());
}
