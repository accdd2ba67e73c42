// The curves as real files: every program's every option as PiCTeX, bitmap
// and PDF through the halfplane tool, and the save actions a window runs.

#include "cli/Cli.h"
#include "tests/qt/support/DrawingRun.h"
#include "programs/Registry.h"
#include "output/qt/QtSurface.h"
#include "shell/logic/ProgramSession.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/CurveOutputs.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;
using test_support::runDrawing;

namespace {

using test_support::CliRun;


// Reads at most n leading bytes; a file shorter than n yields a shorter string, and a file that
// cannot be opened yields an empty one, since gcount is then zero.
std::string head(const std::filesystem::path& p, std::size_t n)
{
    std::ifstream f(p, std::ios::binary);
    std::string s(n, '\0');
    f.read(s.data(), static_cast<std::streamsize>(n));
    // Trimming to gcount keeps unread NUL padding out of the comparison with the expected prefix.
    s.resize(static_cast<std::size_t>(f.gcount()));
    return s;
}

// Each test gets a scratch directory, created in SetUp and removed with all its contents in
// TearDown.
class CurveFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs of this binary from sharing or deleting each other's
        // directory.
        dir = std::filesystem::temp_directory_path() / ("halfplane_curve_files_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

// Counts only exact matches, so anti-aliased edge pixels of a blended shade are not counted.
int countOfColour(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

TEST_F(CurveFiles, EveryProgramAndOptionAsPicTexBitmapAndPdf)
{
    // Each program paired with its number of curve options: 12 + 12 + 12 + 11 + 6 gives 53 runs,
    // each writing a PiCTeX, a bitmap and a PDF file.
    const std::pair<const char*, int> programs[] = {
        {"arvello", 12}, {"merrow", 12}, {"ovalization", 12}, {"tellurin", 11}, {"ostrel", 6}};
    for (const auto& [program, count] : programs) {
        for (int option = 0; option < count; ++option) {
            const std::string stem = std::string(program) + std::to_string(option);
            const CliRun r = runDrawing({program, "curve", std::to_string(option), "--tex", file(stem + ".tex"), "--bmp",
                                  file(stem + ".bmp"), "--pdf", file(stem + ".pdf")});
            ASSERT_EQ(r.status, 0) << stem << ": " << r.err;
            EXPECT_EQ(head(dir / (stem + ".pdf"), 5), "%PDF-") << stem;
            EXPECT_EQ(head(dir / (stem + ".tex"), 20), "\\begin{figure}[htb]\n") << stem;
            const QImage image(QString::fromStdString(file(stem + ".bmp")), "BMP");
            // Every bitmap has the same 414 x 400 size, whatever the program or option.
            ASSERT_EQ(image.size(), QSize(414, 400)) << stem;
            // A profile's curve is red; a polar diagram has its black envelope and coloured radial lines.
            EXPECT_GT(countOfColour(image, Qt::red) + countOfColour(image, Qt::blue), 20) << stem;
            EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << stem;     // the frame
            EXPECT_EQ(image.pixelColor(413, 399), QColor(Qt::black)) << stem; // on the outermost pixels
        }
    }
}

TEST_F(CurveFiles, UnwritableBitmapOrPdfLeavesNothing)
{
    // Directories named like the target files make each write fail with "Is a directory".
    std::filesystem::create_directories(dir / "taken.bmp");
    std::filesystem::create_directories(dir / "taken.pdf");
    for (const char* option : {"--bmp", "--pdf"}) {
        // option[2] is 'b' for "--bmp" and 'p' for "--pdf", which picks the matching blocked
        // target.
        const std::string target = file(std::string("taken") + (option[2] == 'b' ? ".bmp" : ".pdf"));
        const CliRun r = runDrawing({"arvello", "curve", "2", option, target});
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "halfplane: cannot write '" + target + "': Is a directory\n");
        EXPECT_TRUE(std::filesystem::is_directory(target));
        // A failed write must not leave a ".part" file beside the target.
        EXPECT_FALSE(std::filesystem::exists(target + ".part"));
    }
    // A missing parent directory is also status 2.
    const CliRun r = runDrawing({"arvello", "curve", "2", "--pdf", file("no/such/dir/x.pdf")});
    EXPECT_EQ(r.status, 2);
}

TEST_F(CurveFiles, WindowSaveActionsFollowTheNumberedNames)
{
    const Program& arvello = programOf(ProgramId::Arvello);
    ProgramSession s(arvello.main);
    s.start();
    FileNaming& naming = s.state().files;
    std::vector<std::string> proposed;

    // A cancelled dialog writes nothing but still advances the number.
    CurveSaveOutcome o = saveCurvePicTex(s.solver(), arvello.curves, naming, 2, [&](const std::string& name) {
        proposed.push_back(name);
        // Returning an empty name is how the dialog callback answers Cancel.
        return std::string();
    });
    EXPECT_EQ(o.result, CurveSaveResult::Cancelled);
    o = saveCurvePicTex(s.solver(), arvello.curves, naming, 2, [&](const std::string& name) {
        proposed.push_back(name);
        return file("fig017.tex");
    });
    EXPECT_EQ(o.result, CurveSaveResult::Saved);
    EXPECT_TRUE(std::filesystem::exists(dir / "fig017.tex"));
    saveCurvePicTex(s.solver(), arvello.curves, naming, 2, [&](const std::string& name) {
        proposed.push_back(name);
        return std::string();
    });
    // The first cancel still used Wex001, so the next proposal was Wex002; after the user chose
    // fig017.tex, numbering continues from that name, giving fig018.tex.
    EXPECT_EQ(proposed, (std::vector<std::string>{"Wex001.tex", "Wex002.tex", "fig018.tex"}));

    // The bitmap is the picture the window drew.
    RasterSurface picture(curvePictureWidth, curvePictureHeight);
    // Option 7 is drawn into an off-screen raster of the window's picture size, which the bitmap
    // save then writes out.
    drawCurvePicture(picture, s.solver(), arvello.curves, 7);
    o = saveCurveBitmap(picture, naming, [&](const std::string& name) {
        EXPECT_EQ(name, "Wex001.bmp");
        // The chosen name has no extension, so the save appends ".bmp", as the path check below
        // expects.
        return file("stt");
    });
    ASSERT_EQ(o.result, CurveSaveResult::Saved);
    EXPECT_EQ(o.path, file("stt.bmp"));
    EXPECT_EQ(QImage(QString::fromStdString(o.path), "BMP").size(), QSize(414, 400));
    // An unwritable path reports Failed rather than Cancelled.
    o = saveCurveBitmap(picture, naming, [&](const std::string&) { return file("no/such/dir/x.bmp"); });
    EXPECT_EQ(o.result, CurveSaveResult::Failed);

    // Printing into a PDF page.
    PrinterSurface page(file("page.pdf"));
    // Option 11 printed into a PDF-backed surface; the call's true return and the "%PDF-" header
    // both show the page was written.
    EXPECT_TRUE(printCurve(page, s.solver(), arvello.curves, 11));
    EXPECT_EQ(head(dir / "page.pdf", 5), "%PDF-");
}
