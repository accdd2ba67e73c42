// The halfplane tool's curve command without a window system: the PiCTeX
// file, and the errors that leave no file behind.

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/LatexHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::CliRun;

using test_support::run;

// Reads the whole file through its stream buffer. A missing or unreadable file gives an empty
// string rather than an exception, so any later find on it simply fails.
std::string slurp(const std::filesystem::path& p)
{
    std::ifstream f(p);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Each test gets a fresh directory under the system temp path. TearDown deletes it with everything
// in it, so files left by one test cannot make a later is_empty check fail.
class CurveCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes that run at the same time from sharing
        // one directory.
        dir = std::filesystem::temp_directory_path() / ("halfplane_curve_cli_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns the full path as given. Callers often leave out the extension, and the tool adds it
    // (run017 becomes run017.tex).
    std::string file(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

} // namespace

TEST_F(CurveCli, WritesThePicTexFigureLabelledFromItsName)
{
    // The name has no extension, so the tool adds .tex and also takes the figure label from the
    // name, as the caption check below shows.
    const CliRun r = run({"merrow", "curve", "2", "--tex", file("run017")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole of stdout is compared. It holds the curve's heading, its scaling line, the
    // ground-loss value and the final path with the added extension.
    EXPECT_EQ(r.out, "curve 2: Upper boundary : uy/h\n"
                     "extreme -0.0168568, scale -10, label -0.1\n"
                     "Relative Ground Loss : 1.780\n"
                     "wrote " +
                         file("run017.tex") + "\n");
    const std::string tex = slurp(dir / "run017.tex");
    // An rfind from position 0 that returns 0 is a starts-with check: the file must open with the
    // figure environment.
    EXPECT_EQ(tex.rfind("\\begin{figure}[htb]\n", 0), 0u);
    // The caption carries the same ground-loss value printed on stdout, followed by the label
    // built from the file name and the end of the figure.
    EXPECT_NE(tex.find(" \\caption{Vertical displacement at upper boundary. Relative Ground Loss: 1.780}\n"
                       " \\label{Fig:run017}\n\\end{figure}\n"),
              std::string::npos);

    // approxIncluded among the assignments puts the approximation on the right half.
    const CliRun a = run({"arvello", "approxIncluded=1", "curve", "7", "--tex", file("a.tex")});
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_NE(slurp(dir / "a.tex").find("{Right half : Approximation}"), std::string::npos);
}

TEST_F(CurveCli, ErrorsLeaveNoFileAndPrintNothing)
{
    const std::string tex = file("x.tex");
    // Each case pairs the arguments with the message expected after the "halfplane: " prefix on
    // stderr.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"arvello", "curve", "12", "--tex", tex}, "curve OPTION must be 0 to 11, not '12' (did you mean 11?)"},
        {{"tellurin", "curve", "11", "--tex", tex}, "curve OPTION must be 0 to 10, not '11' (did you mean 10?)"},
        {{"ostrel", "curve", "-1", "--tex", tex}, "curve OPTION must be 0 to 5, not '-1'"},
        {{"arvello", "curve", "x", "--tex", tex}, "curve OPTION must be 0 to 11, not 'x'"},
        {{"arvello", "curve"}, "curve needs an OPTION (0 to 11)"},
        {{"arvello", "curve", "2"}, "curve needs --tex F, --tikz F, --bmp F, --svg F, --png F or --pdf F"},
        {{"arvello", "curve", "2", "--tex"}, "--tex needs a file name"},
        {{"arvello", "curve", "2", "--tex", tex, "--tex", tex}, "--tex given twice"},
        {{"arvello", "curve", "2", "--eps", tex}, "unknown word '--eps' for curve"},
        {{"arvello", "curve", "2", "--tex", file("no/such/dir/x.tex")},
         "cannot write '" + file("no/such/dir/x.tex") + "': No such file or directory"},
        {{"arvello", "curve", "2", "--bmp", file("x.bmp")}, "--pdf/--bmp not available in this build"},
        {{"arvello", "curve", "2", "--pdf", file("x.pdf")}, "--pdf/--bmp not available in this build"},
    };
    // Every failing run must exit with status 2, print nothing on stdout and give exactly one
    // prefixed error line.
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err, "halfplane: " + c.message + "\n");
    }
    // Checked once after all cases: no failure may leave a file behind, including the case whose
    // target directory does not exist.
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    // A directory in place of the file: the error, and the directory untouched.
    std::filesystem::create_directories(dir / "taken.tex");
    // The target path is an existing directory, so the write must fail. The directory must stay a
    // directory, with no "taken.tex.part" sibling left next to it.
    const CliRun r = run({"arvello", "curve", "2", "--tex", file("taken.tex")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.tex"));
    EXPECT_FALSE(std::filesystem::exists(dir / "taken.tex.part"));
}

// Runs every curve option of every program and checks that each TikZ figure repeats the texts of
// its PiCTeX twin. It then compiles all the TikZ figures together.
TEST_F(CurveCli, EveryOptionOfEveryProgramAsTikzCompilesWithTheTextsOfItsPicTexFigure)
{
    std::vector<std::string> figures;
    // With the approximation where a program has it: its texts and dashed comparison curves.
    for (auto [program, approximation] :
         {std::pair{"arvello", "approxIncluded=1"}, std::pair{"merrow", "approxIncluded=1"},
          std::pair{"ovalization", "approxIncluded=1"}, std::pair{"tellurin", "rh=0.4"},
          std::pair{"ostrel", "rh=0.4"}}) {
        // The loop has no upper bound. It stops at the first option the tool rejects as out of
        // range, so each program's option count comes from the tool itself (the error cases above
        // show ranges of 0 to 11, 0 to 10 and 0 to 5).
        for (int option = 0;; ++option) {
            const std::string name = std::string(program) + std::to_string(option);
            // The same bare name is passed to both outputs, and the tool gives each its own
            // extension (.tikz and .tex).
            const CliRun r = run(
                {program, approximation, "curve", std::to_string(option), "--tikz", file(name), "--tex", file(name)});
            // The out-of-range error is the loop's only exit. Any other failure reaches the ASSERT
            // below with the trace set.
            if (r.status == 2 && r.err.find("curve OPTION must be") != std::string::npos) break;
            SCOPED_TRACE(name);
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string tikz = slurp(dir / (name + ".tikz"));
            const std::string tex = slurp(dir / (name + ".tex"));
            EXPECT_NE(tikz.find("% \\label{Fig:" + name + "}\n"), std::string::npos);
            // Walks every "\put {" in the PiCTeX file. The text starts 6 characters later (the
            // length of "\put {") and ends at the following "} [". For example, "\put {$1$} [c]
            // at" yields "$1$", which the TikZ file must hold as "{$1$};".
            for (std::size_t at = tex.find("\\put {"); at != std::string::npos; at = tex.find("\\put {", at + 1)) {
                const std::string text = tex.substr(at + 6, tex.find("} [", at) - at - 6);
                EXPECT_NE(tikz.find("{" + text + "};"), std::string::npos) << text;
            }
            // The caption of the PiCTeX figure leads the file as a comment.
            const std::size_t caption = tex.find("\\caption{") + 9;
            // The TikZ file must begin with that caption as a "% " comment line.
            EXPECT_EQ(tikz.rfind("% " + tex.substr(caption, tex.find("}\n", caption) - caption) + "\n", 0), 0u);
            figures.push_back(tikz);
        }
    }
    // A low count would mean the option loop broke early for some program.
    EXPECT_GT(figures.size(), 20u);
    const halfplane::testing::LatexResult latex = halfplane::testing::compileTikzFigures(figures);
    EXPECT_TRUE(latex.ok) << latex.log;
}

// --gaussian reaches the TeX figures as well as the pictures: both troughs,
// each with its legend line under the axis, in both unit systems; the
// figures compile.
TEST_F(CurveCli, TheGaussianOverlayReachesTheTeXFiguresAndCompiles)
{
    std::vector<std::string> tikzFigures;
    for (const bool engineering : {false, true}) {
        SCOPED_TRACE(engineering);
        // The units option goes before the command word.
        std::vector<std::string> args{"arvello"};
        if (engineering) args.insert(args.end(), {"--units", "engineering"});
        const std::string name = engineering ? "trough-m" : "trough";
        for (const char* word : {"curve", "2", "--gaussian", "0.4", "--tex"}) args.push_back(word);
        args.push_back(file(name));
        args.push_back("--tikz");
        args.push_back(file(name));
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string tex = slurp(dir / (name + ".tex")), tikz = slurp(dir / (name + ".tikz"));
        // The first legend text is the same in both unit systems. The second ends right after K in
        // ratios but goes on with "$i = " in engineering units.
        for (const std::string& text :
             {std::string("Gaussian, same $S_{\\max}$, $V_s$: $K = "),
              std::string(engineering ? "Gaussian, $K = 0.4$, $i = " : "Gaussian, $K = 0.4$}")}) {
            EXPECT_NE(tex.find(text), std::string::npos) << text;
            EXPECT_NE(tikz.find(text), std::string::npos) << text;
        }
        // Each PiCTeX figure is compiled on its own, while the TikZ figures are collected and
        // compiled together after the loop.
        const halfplane::testing::LatexResult pictex = halfplane::testing::compilePicTexFigure(tex);
        EXPECT_TRUE(pictex.ok) << pictex.log;
        tikzFigures.push_back(tikz);
    }
    const halfplane::testing::LatexResult latex = halfplane::testing::compileTikzFigures(tikzFigures);
    EXPECT_TRUE(latex.ok) << latex.log;
    // Without the option the figure has neither.
    ASSERT_EQ(run({"arvello", "curve", "2", "--tex", file("plain")}).status, 0);
    // Without --gaussian the word must not appear anywhere in the figure.
    EXPECT_EQ(slurp(dir / "plain.tex").find("Gaussian"), std::string::npos);
}
