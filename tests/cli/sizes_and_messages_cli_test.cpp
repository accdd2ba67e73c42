// The halfplane tool's limits and messages: pictures too large for memory
// are refused at once with their size, --scale reads numbers as the inputs
// do, byte-order marks are skipped, a program name in the wrong case is
// answered with the right one, and a label never holds a byte that is not
// UTF-8.

#include "output/PicTexWriter.h"
#include "tests/output/FileFaults.h"
#include "tests/support/CliRun.h"
#include "tests/support/LatexHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

ShellRun runInFolder(const ScratchFolder& scratch, const std::string& arguments)
{
    return runShell("cd " + shellQuoted(scratch.path.string()) + " && " + shellQuoted(HALFPLANE_CLI_PATH) + " " +
                        arguments + " >/dev/null",
                    scratch.file(".stderr"));
}

} // namespace

TEST(SizesAndMessages, PicturesTooLargeForMemoryAreRefusedAtOnce)
{
    ScratchFolder scratch("sizes");
    ASSERT_FALSE(scratch.path.empty());
    if (runInFolder(scratch, "arvello curve 0 --png probe").status != 0) GTEST_SKIP() << "PNG needs Qt";
    std::filesystem::remove(scratch.file("probe.png"));
    struct Case {
        std::string arguments;
        std::string err; // "" when written
    };
    const std::vector<Case> cases = {
        {"arvello contour --screen 8000x8000 --png F --scale 30",
         "--png: the picture would be 192120 x 101070 pixels (72.3 GiB), more than the limit of 1 GiB of pixels "
         "(4 bytes each)"},
        {"arvello contour --png F --scale 30",
         "--png: the picture would be 30840 x 20430 pixels (2.3 GiB), more than the limit of 1 GiB of pixels (4 "
         "bytes each)"},
        {"arvello mesh --screen 8000x8000 --scale 8 --png F --tex T", "--png: the picture would be"},
        // Just within the limit: the curve picture at the largest scale.
        {"arvello curve 0 --png F --scale 30", ""},
        // Every decimal form the inputs accept.
        {"arvello curve 0 --png F --scale 1e1", ""},
        {"arvello curve 0 --png F --scale +0.5E+1", ""},
        {"arvello curve 0 --png F --scale 3e1", ""},
        {"arvello curve 0 --png F --scale 1e2", "--scale takes a number from 0.1 to 30, not '1e2'"},
        {"arvello curve 0 --png F --scale 0x10", "--scale takes a number from 0.1 to 30, not '0x10'"},
        {"arvello curve 0 --png F --scale inf", "--scale takes a number from 0.1 to 30, not 'inf'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ShellRun r = runInFolder(scratch, c.arguments);
        EXPECT_EQ(r.status, c.err.empty() ? 0 : 2);
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.err.rfind("halfplane: " + c.err, 0), 0u) << r.err;
            // Refused before anything was drawn or written.
            EXPECT_EQ(namesIn(scratch.path), std::vector<std::string>{});
        }
        std::filesystem::remove(scratch.file("F.png"));
    }
    const CliRun help = run({"--help"});
    EXPECT_TRUE(contains(help.out, "more than 1 GiB")) << help.out;
}

TEST(SizesAndMessages, ByteOrderMarksAndTheProgramsNameInInputsFiles)
{
    ScratchFolder scratch("inputs_messages");
    ASSERT_FALSE(scratch.path.empty());
    writeFile(scratch.file("marked.json"), "\xEF\xBB\xBF{\"program\": \"arvello\", \"inputs\": {\"nu\": 0.25}}\n");
    const CliRun marked = run({"arvello", "--inputs", scratch.file("marked.json"), "--json"});
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_TRUE(contains(marked.out, "\"nu\":0.25")) << marked.out;

    writeFile(scratch.file("upper.json"), "{\"program\": \"Arvello\", \"inputs\": {\"nu\": 0.25}}\n");
    const CliRun upper = run({"arvello", "--inputs", scratch.file("upper.json")});
    EXPECT_EQ(upper.status, 2);
    EXPECT_EQ(upper.err, "halfplane: " + scratch.file("upper.json") +
                             ": \"program\" is 'Arvello'; Arvello's inputs files name it 'arvello'\n");
}

TEST(SizesAndMessages, LabelsHoldNoByteThatIsNotUtf8)
{
    const struct {
        std::string name, label;
    } cases[] = {
        {"a\xFF"
         "b",
         "a-b"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, // "été" stays
        {"x\xC3", "x-"},                            // a cut sequence
        {"\xC0\xAF", "--"},                         // an overlong "/"
        {"\xED\xA0\x80", "---"},                    // a surrogate
        {"\xF4\x90\x80\x80", "----"},               // beyond U+10FFFF
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},   // a four-byte letter stays
        {"\x80\xBF", "--"},                         // stray continuation bytes
    };
    for (const auto& c : cases) EXPECT_EQ(PicTexWriter::labelText(c.name), c.label);

    // Through the tool, and through pdflatex.
    ScratchFolder scratch("utf8_labels");
    ASSERT_FALSE(scratch.path.empty());
    const CliRun r = run({"merrow", "curve", "2", "--tex",
                          scratch.file("a\xFF"
                                       "b.tex")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string tex = contentOf(scratch.file("a\xFF"
                                                   "b.tex"));
    EXPECT_TRUE(contains(tex, " \\label{Fig:a-b}\n"));
    const halfplane::testing::LatexResult latex = halfplane::testing::compilePicTexFigure(tex);
    EXPECT_TRUE(latex.ok) << latex.log;
}

TEST(SizesAndMessages, APicTexFigureTooDenseForTexIsReportedAtOnce)
{
    // Figures either side of TeX's default main memory, compiled with
    // pdflatex at its defaults: the tool warns exactly for those that fail
    // (the estimate is a few per cent high; none of these is near the line).
    struct Case {
        std::vector<std::string> arguments;
        bool tooDense;
    };
    const Case cases[] = {
        {{"ostrel", "mesh", "meshFactor=1"}, false},
        {{"ostrel", "mesh", "meshFactor=3"}, false},
        {{"ostrel", "mesh", "meshFactor=6"}, true},
        {{"ostrel", "mesh", "meshFactor=10"}, true},
        {{"ovalization", "rh=0.5", "dh=0.3", "contour", "contourInterval=0.01"}, false},
        {{"ovalization", "rh=0.5", "dh=0.3", "contour", "contourInterval=0.003"}, true},
    };
    ScratchFolder scratch("dense_tex");
    ASSERT_FALSE(scratch.path.empty());
    for (const Case& c : cases) {
        std::vector<std::string> args = c.arguments;
        const std::string path = scratch.file("figure.tex");
        args.insert(args.end(), {"--tex", path});
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string what = c.arguments[0] + " " + c.arguments.back();
        EXPECT_EQ(contains(r.err, "needs more of TeX's main memory"), c.tooDense) << what << ": " << r.err;
        if (c.tooDense) {
            EXPECT_TRUE(contains(r.err, "TikZ")) << r.err;
            EXPECT_TRUE(contains(r.err, "extra_mem_bot=20000000")) << r.err;
        }
        const halfplane::testing::LatexResult latex = halfplane::testing::compilePicTexFigureToPdf(contentOf(path));
        EXPECT_EQ(latex.ok, !c.tooDense) << what << "\n" << latex.log;
        if (c.tooDense) {
            EXPECT_TRUE(contains(latex.log, "TeX capacity exceeded")) << what << "\n" << latex.log;
        }
    }
}
