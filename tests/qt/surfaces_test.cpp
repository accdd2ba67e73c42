// The Qt surfaces: bitmap files and printed pages.

#include "output/FigureGeometry.h"
#include "output/qt/QtSurface.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace halfplane;

// The raster surface is drawn on, saved as a BMP file and read back through QImage, so the file's
// magic bytes, size and pixels are all checked against what was drawn.
TEST(QtSurfaces, BitmapFileRoundTrip)
{
    RasterSurface r(414, 400);
    r.setPenColour(PenColour::Red);
    r.moveTo(10, 10);
    r.lineTo(100, 10);
    r.textAt(20, 30, "uy/h");
    // A longer string must measure wider and a capital must stand taller than 5 pixels, so the
    // text metrics come from a real font.
    EXPECT_GT(r.textWidth("123456.123456"), r.textWidth("9"));
    EXPECT_GT(r.textHeight("W"), 5);
    const auto dir = std::filesystem::temp_directory_path() / "halfplane_qt_surface";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "x.bmp").string();
    ASSERT_TRUE(r.saveBitmap(path));
    std::ifstream f(path, std::ios::binary);
    char magic[2] = {};
    f.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "BM");
    const QImage back(QString::fromStdString(path));
    EXPECT_EQ(back.size(), QSize(414, 400));
    // The red line from (10,10) to (100,10) passes through (50,10), while (300,300) was never
    // drawn on and keeps the white background.
    EXPECT_EQ(back.pixelColor(50, 10), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(300, 300), QColor(Qt::white));
    // Nothing creates the "no/such" directories, so the save must report failure.
    EXPECT_FALSE(r.saveBitmap((dir / "no" / "such" / "x.bmp").string()));
    std::filesystem::remove_all(dir);
}

TEST(QtSurfaces, PdfPageIsA4At600Dpi)
{
    const auto dir = std::filesystem::temp_directory_path() / "halfplane_qt_pdf";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "page.pdf").string();
    PrinterSurface p(path);
    ASSERT_TRUE(p.begin());
    // The tolerance of 3 covers the difference between 210 mm (about 4960.6 units) and 595 pt
    // (about 4958.3 units).
    EXPECT_NEAR(p.pageWidth(), 4960, 3);  // 210 mm (595 pt) at 600 dpi
    EXPECT_NEAR(p.pageHeight(), 7016, 3); // 297 mm
    drawFrame(p, printerFigureGeometry(p.pageWidth(), 3), 3, 0.5, true);
    ASSERT_TRUE(p.end());
    // A file of more than 500 bytes shows that end() wrote the drawn page to disk.
    EXPECT_GT(std::filesystem::file_size(path), 500u);
    std::filesystem::remove_all(dir);
}
