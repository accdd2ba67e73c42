#pragma once
// The SVG, PNG and PDF picture files: the screen's drawing code on a
// QSvgGenerator, on a QImage drawn at a scale or on a QPdfWriter, the file
// made in memory.

#include "output/Canvas.h"
#include "output/qt/QtSurface.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygon>
#include <QSvgGenerator>

#include <memory>
#include <string>

namespace halfplane {

// SVG of a width x height pixel picture: one SVG user unit per screen
// pixel, texts as text elements in the screen's fonts, measured at the
// screen's resolution so that they are placed as on the screen. Lines drawn
// one after another from where the last ended become one polyline element
// (the screen draws them one by one), so a curve or a mesh line is one
// element, not one per segment.
class SvgPictureFile final : public QtPainterSurface, public PictureFile {
public:
    SvgPictureFile(int width, int height, int normalFontPixels = 11, int headingFontPixels = 16);
    ~SvgPictureFile() override;
    PlotSurface& surface() override { return *this; }
    std::string finish() override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void textAt(int x, int y, std::string_view text) override;
    void setPenColour(PenColour colour) override;
    void setPenWidth(int width) override;
    void setPenStyle(PenStyle style) override;
    void fillWhite(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void filledRectangle(int x1, int y1, int x2, int y2, Rgb fill) override;
    void filledEllipse(int x1, int y1, int x2, int y2, Rgb fill) override;

private:
    // Draws the lines collected as one polyline.
    void flush();
    QPolygon pending_; // the collected line's points
    QPoint at_;        // the current point
    QByteArray bytes_;
    QBuffer buffer_;
    QSvgGenerator generator_;
    QPainter painter_;
};

// PNG of a width x height pixel picture drawn `scale` times larger (a scale
// of 1 gives the screen's pixels).
class PngPictureFile final : public QtPainterSurface, public PictureFile {
public:
    PngPictureFile(int width, int height, double scale, int normalFontPixels = 11, int headingFontPixels = 16);
    ~PngPictureFile() override;
    PlotSurface& surface() override { return *this; }
    std::string finish() override;
    const QImage& image() const { return image_; }

private:
    QImage image_;
    QPainter painter_;
};

// PDF of a width x height pixel picture: a single page of that many points
// (1/72 inch) each way, the screen's drawing in vector lines and texts; the
// picture as shown, where the printed page's PDF puts the figure on A4 with
// its heading lines.
class PdfPictureFile final : public QtPainterSurface, public PictureFile {
public:
    PdfPictureFile(int width, int height, int normalFontPixels = 11, int headingFontPixels = 16);
    ~PdfPictureFile() override;
    PlotSurface& surface() override { return *this; }
    std::string finish() override;

private:
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
};

// The largest PNG scale: a 1280 x 1024 drawing area stays within 40000 pixels a side.
inline constexpr double largestPngScale = 30.0;

std::unique_ptr<PictureFile> makeQtPictureFile(PictureFormat format, int width, int height, double scale);

} // namespace halfplane
