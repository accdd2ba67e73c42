// SVG, PNG (at scales) and PDF files of every program's curves, contour
// plots and meshes, written by the halfplane tool with Qt and read back by
// Qt: the SVG as XML, its lines counted and drawn again; the PNG against the
// bitmap of the same picture; the PDF's page by pdfinfo.

#include "cli/Cli.h"
#include "output/qt/PictureFiles.h"
#include "output/qt/QtSurface.h"
#include "tests/qt/support/DrawingRun.h"
#include "tests/support/FolderPerTest.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;
using test_support::runDrawing;
namespace fs = std::filesystem;

namespace {

class PictureFiles : public test_support::FolderPerTest {
};

struct SvgContent {
    bool valid = false;
    QString viewBox;
    int lines = 0; // polyline, path and line elements
    int texts = 0;
};

SvgContent readSvg(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    SvgContent c;
    if (!f.open(QIODevice::ReadOnly)) return c;
    QXmlStreamReader xml(&f);
    bool root = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QStringView name = xml.name();
        if (root) {
            if (name != u"svg") return c;
            c.viewBox = xml.attributes().value("viewBox").toString();
            root = false;
        }
        c.lines += name == u"polyline" || name == u"path" || name == u"line";
        c.texts += name == u"text";
    }
    c.valid = !xml.hasError() && !root;
    return c;
}

// The share of pixels that are not white.
double inkOf(const QImage& image)
{
    long ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink += image.pixelColor(x, y) != QColor(Qt::white);
    return static_cast<double>(ink) / (static_cast<double>(image.width()) * image.height());
}

std::string pdfPageSize(const std::string& path)
{
    std::string out;
    if (FILE* p = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), p)) {
            const std::string line = buf.data();
            if (line.rfind("Pages:", 0) == 0 || line.rfind("Page size:", 0) == 0) out += line;
        }
        pclose(p);
    }
    return out;
}

} // namespace

TEST_F(PictureFiles, EveryProgramsFiguresAsSvgPngAndPdf)
{
    struct Figure {
        std::vector<std::string> command;
        int minLines; // lines an SVG must hold at the least
    };
    const Figure figures[] = {
        {{"curve", "0"}, 20},
        {{"curve", "5"}, 20},
        {{"contour", "blocks=2", "contourResolution=20"}, 100},
        {{"mesh", "blocks=2"}, 100},
    };
    const bool havePdfinfo = std::system("pdfinfo -v >/dev/null 2>&1") == 0;
    for (const char* program : {"arvello", "merrow", "ovalization", "tellurin", "ostrel"}) {
        for (const Figure& f : figures) {
            const std::string name = std::string(program) + "-" + f.command[0] + f.command.back();
            SCOPED_TRACE(name);
            std::vector<std::string> args = {program};
            args.insert(args.end(), f.command.begin(), f.command.end());
            args.insert(args.end(),
                        {"--svg", path(name), "--png", path(name), "--bmp", path(name), "--pdf", path(name + ".pdf")});
            const auto r = runDrawing(args);
            ASSERT_EQ(r.status, 0) << r.err;

            const QImage bmp(QString::fromStdString(path(name + ".bmp")));
            const QImage png(QString::fromStdString(path(name + ".png")));
            ASSERT_FALSE(bmp.isNull());
            ASSERT_FALSE(png.isNull());
            // The PNG is the picture of the bitmap, pixel for pixel (a contour
            // plot with its legend added): the curve picture, or the figures
            // window's drawing area at the top left of the bitmap of the
            // whole screen.
            const QSize area = png.size();
            if (f.command[0] == "curve") {
                EXPECT_EQ(bmp.size(), QSize(414, 400));
                EXPECT_EQ(area, bmp.size());
            } else {
                EXPECT_EQ(bmp.size(), QSize(1280, 1024));
                EXPECT_LT(area.height(), bmp.height());
            }
            const QImage shown = png.convertToFormat(QImage::Format_RGB32);
            const QImage saved = bmp.copy(QRect(QPoint(0, 0), area)).convertToFormat(QImage::Format_RGB32);
            if (f.command[0] != "contour") {
                EXPECT_TRUE(shown == saved);
            } else {
                // The contour plot's PNG adds its legend (a box in the frame's
                // top right corner and the marks of the extremes), which the
                // bitmap leaves out: a small part of the picture differs, and
                // never the text block under the frame.
                long differing = 0, inTextBlock = 0;
                for (int y = 0; y < area.height(); ++y)
                    for (int x = 0; x < area.width(); ++x)
                        if (shown.pixel(x, y) != saved.pixel(x, y)) {
                            ++differing;
                            inTextBlock += y >= area.height() - 100;
                        }
                EXPECT_GT(differing, 500);
                EXPECT_LT(differing, static_cast<long>(area.width()) * area.height() / 8);
                EXPECT_EQ(inTextBlock, 0);
            }

            const SvgContent svg = readSvg(path(name + ".svg"));
            ASSERT_TRUE(svg.valid);
            EXPECT_EQ(svg.viewBox, QString("0 0 %1 %2").arg(area.width()).arg(area.height()));
            EXPECT_GE(svg.lines, f.minLines);
            EXPECT_GE(svg.texts, 3);
            // Drawn again, the SVG covers about as much as the bitmap.
            QSvgRenderer renderer(QString::fromStdString(path(name + ".svg")));
            ASSERT_TRUE(renderer.isValid());
            QImage drawn(area, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            {
                QPainter p(&drawn);
                renderer.render(&p);
            }
            const double ink = inkOf(png), again = inkOf(drawn);
            EXPECT_GT(again, 0.5 * ink);
            EXPECT_LT(again, 2.0 * ink);

            if (havePdfinfo) {
                EXPECT_EQ(pdfPageSize(path(name + ".pdf")),
                          "Pages:           1\nPage size:       595 x 842 pts (A4)\n");
            }
        }
    }
}

TEST_F(PictureFiles, ThePngScaleDrawsTheSamePictureLarger)
{
    ASSERT_EQ(runDrawing({"ostrel", "curve", "0", "--png", path("one")}).status, 0);
    const QImage one(QString::fromStdString(path("one.png")));
    struct Case {
        const char* scale;
        QSize size;
    };
    for (const Case c : {Case{"2", QSize(828, 800)}, Case{"0.5", QSize(207, 200)}, Case{"3.5", QSize(1449, 1400)}}) {
        SCOPED_TRACE(c.scale);
        ASSERT_EQ(runDrawing({"ostrel", "curve", "0", "--png", path("k"), "--scale", c.scale}).status, 0);
        const QImage k(QString::fromStdString(path("k.png")));
        EXPECT_EQ(k.size(), c.size);
        // Lines grow with the picture: about the same share of ink (a
        // smaller picture keeps its lines a pixel wide).
        if (std::string(c.scale) != "0.5") {
            EXPECT_NEAR(inkOf(k), inkOf(one), 0.5 * inkOf(one));
        }
    }
    // The figures window's drawing area, at the screen's size.
    ASSERT_EQ(runDrawing({"arvello", "mesh", "blocks=2", "--screen", "800x600", "--png", path("m1")}).status, 0);
    ASSERT_EQ(
        runDrawing({"arvello", "mesh", "blocks=2", "--screen", "800x600", "--png", path("m2"), "--scale", "2"}).status,
        0);
    const QImage m1(QString::fromStdString(path("m1.png")));
    EXPECT_LT(m1.width(), 800);
    EXPECT_EQ(QImage(QString::fromStdString(path("m2.png"))).size(), 2 * m1.size());
}

TEST(SvgPictureFile, LinesThatContinueEachOtherBecomeOnePolyline)
{
    SvgPictureFile svg(20, 20);
    PlotSurface& s = svg.surface();
    s.moveTo(0, 0);
    s.lineTo(5, 0);
    s.lineTo(5, 5);
    s.line(5, 5, 9, 9); // a move to where the line ends continues it
    s.line(0, 9, 1, 9); // a move elsewhere starts another
    s.setPenColour(PenColour::Red);
    s.lineTo(2, 9); // a new pen: another element
    s.lineTo(2, 9); // a single point stays a point
    s.textAt(1, 1, "a");
    const std::string bytes = svg.finish();
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    QStringList polylines;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"polyline")
            polylines << xml.attributes().value("points").toString().trimmed();
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(polylines, (QStringList{"0,0 5,0 5,5 9,9", "0,9 1,9", "1,9 2,9"}));
}
