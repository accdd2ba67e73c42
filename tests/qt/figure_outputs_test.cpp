// The contour and mesh commands with real bitmaps and PDF pages.

#include "cli/Cli.h"
#include "tests/qt/support/DrawingRun.h"
#include "output/qt/QtSurface.h"
#include "tests/support/FolderPerTest.h"

#include <QColor>
#include <QImage>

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

// The figure commands write files only: nothing goes to standard output.
// A drawing command that writes files only, nothing to standard output.
CliRun runWritingFiles(std::vector<std::string> args)
{
    CliRun r = test_support::runDrawing(std::move(args));
    EXPECT_EQ(r.out, "");
    return r;
}

class FigureFiles : public test_support::FolderPerTest {
};

// Pixels of each colour in the figure's drawing area.
struct Colours {
    int red = 0, blue = 0, black = 0;
};
Colours coloursOf(const QImage& image)
{
    Colours c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            c.red += p == QColor(Qt::red);
            c.blue += p == QColor(Qt::blue);
            c.black += p == QColor(Qt::black);
        }
    return c;
}

} // namespace

TEST_F(FigureFiles, ContourBitmapsAndPagesOfTwoPrograms)
{
    for (const char* program : {"arvello", "ostrel"}) {
        SCOPED_TRACE(program);
        const std::string bmp = path(std::string(program) + ".bmp"), pdf = path(std::string(program) + ".pdf");
        const CliRun r = runWritingFiles({program, "contour", "contourInterval=0.002", "--bmp", bmp, "--pdf", pdf});
        ASSERT_EQ(r.status, 0) << r.err;
        const QImage image(QString::fromStdString(bmp));
        EXPECT_EQ(image.size(), QSize(1280, 1024)); // the whole picture of the default screen
        const Colours c = coloursOf(image);
        EXPECT_GT(c.red, 100);
        EXPECT_GT(c.blue, 100);
        EXPECT_GT(c.black, 1000); // frame, cavity, texts
        std::ifstream f(pdf, std::ios::binary);
        std::string head(5, '\0');
        f.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-");
        EXPECT_GT(fs::file_size(pdf), 5000u);
    }
    EXPECT_FALSE(fs::exists(path("arvello.pdf.drawing")));
}

TEST_F(FigureFiles, ScreenSizeAndMesh)
{
    const std::string bmp = path("mesh.bmp");
    ASSERT_EQ(runWritingFiles({"tellurin", "mesh", "meshFactor=10", "--bmp", bmp, "--screen", "1920x1080"}).status, 0);
    const QImage image(QString::fromStdString(bmp));
    EXPECT_EQ(image.size(), QSize(1440, 1080)); // no wider than 4/3 of the height
    const Colours c = coloursOf(image);
    EXPECT_GT(c.black, 20000);
    EXPECT_EQ(c.red + c.blue, 0);
}

TEST_F(FigureFiles, UnwritableOutputsLeaveNoFile)
{
    for (const std::string& option : {std::string("--bmp"), std::string("--pdf")}) {
        const std::string target = path("missing/x." + option.substr(2));
        const CliRun r = runWritingFiles({"merrow", "contour", option, target});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "halfplane: cannot write '" + target + "': No such file or directory\n");
    }
    EXPECT_TRUE(fs::is_empty(dir_));
}
