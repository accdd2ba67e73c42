/*
 * Makes SVG, PNG and PDF picture files in memory by pointing the shared Qt painter surface at a
 * QSvgGenerator, a scaled QImage or a QPdfWriter. Each constructor sets up its device, begins its
 * painter and attaches it, so drawing calls reach the device through QtPainterSurface. finish ends
 * the painter and returns the file's bytes, or an empty string when ending or encoding fails. The
 * SVG file also joins lines drawn end to end into one polyline, flushing it before any other
 * drawing or pen change so that the order and pens of the drawing are kept.
 */
#include "output/qt/PictureFiles.h"

#include <algorithm>
#include <cmath>

namespace halfplane {

SvgPictureFile::SvgPictureFile(int width, int height, int normalFontPixels, int headingFontPixels)
    : QtPainterSurface(normalFontPixels, headingFontPixels), buffer_(&bytes_)
{
    // Sizes below 1 become 1, so the generator always gets a non-empty size and view box.
    width = std::max(width, 1);
    height = std::max(height, 1);
    buffer_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&buffer_);
    generator_.setSize(QSize(width, height));
    generator_.setViewBox(QRect(0, 0, width, height));
    // The screen picture's resolution, so that texts measure as on the screen.
    generator_.setResolution(QImage(1, 1, QImage::Format_RGB32).logicalDpiX());
    generator_.setTitle(QStringLiteral("halfplane figure"));
    painter_.begin(&generator_);
    // A screen line at pixel x covers x .. x + 1; an SVG stroke is centred on
    // its coordinate: half a unit puts the strokes on the screen's pixels, so
    // the frame on the outermost pixels is seen whole.
    painter_.translate(0.5, 0.5);
    // attach sets the pen to black, width 1 and solid, and selects the normal font, after the
    // translation has been made.
    attach(&painter_);
}

SvgPictureFile::~SvgPictureFile()
{
    if (painter_.isActive()) painter_.end();
}

void SvgPictureFile::flush()
{
    // The collected line is drawn with the pen in force, which is the pen it was collected under,
    // because every pen change flushes first.
    if (pending_.size() >= 2) painter_.drawPolyline(pending_);
    pending_.clear();
}

void SvgPictureFile::moveTo(int x, int y)
{
    // A move to where the collected line ends continues it.
    if (pending_.isEmpty() || pending_.back() != QPoint(x, y)) flush();
    at_ = QPoint(x, y);
    QtPainterSurface::moveTo(x, y);
}

void SvgPictureFile::lineTo(int x, int y)
{
    const QPoint to(x, y);
    // Flushing before the point keeps it after the collected line in the file, as on the screen.
    if (to == at_) {
        // A single point, drawn as the screen draws it.
        flush();
        QtPainterSurface::lineTo(x, y);
        return;
    }
    if (pending_.isEmpty()) pending_ << at_;
    pending_ << to;
    at_ = to;
    // This keeps the base surface's current point in step, so a later single point is drawn where
    // the line ended.
    QtPainterSurface::moveTo(x, y);
}

void SvgPictureFile::textAt(int x, int y, std::string_view text)
{
    flush();
    QtPainterSurface::textAt(x, y, text);
}

void SvgPictureFile::setPenColour(PenColour colour)
{
    flush();
    QtPainterSurface::setPenColour(colour);
}

void SvgPictureFile::setPenWidth(int width)
{
    flush();
    QtPainterSurface::setPenWidth(width);
}

void SvgPictureFile::setPenStyle(PenStyle style)
{
    flush();
    QtPainterSurface::setPenStyle(style);
}

void SvgPictureFile::fillWhite(int x1, int y1, int x2, int y2)
{
    flush();
    QtPainterSurface::fillWhite(x1, y1, x2, y2);
}

void SvgPictureFile::rectangle(int x1, int y1, int x2, int y2)
{
    flush();
    QtPainterSurface::rectangle(x1, y1, x2, y2);
}

void SvgPictureFile::filledRectangle(int x1, int y1, int x2, int y2, Rgb fill)
{
    flush();
    QtPainterSurface::filledRectangle(x1, y1, x2, y2, fill);
}

void SvgPictureFile::filledEllipse(int x1, int y1, int x2, int y2, Rgb fill)
{
    flush();
    QtPainterSurface::filledEllipse(x1, y1, x2, y2, fill);
}

std::string SvgPictureFile::finish()
{
    flush();
    // A painter that never began, or one that fails to end, gives an empty result.
    if (!painter_.isActive() || !painter_.end()) return {};
    buffer_.close();
    return std::string(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
}

PngPictureFile::PngPictureFile(int width, int height, double scale, int normalFontPixels, int headingFontPixels)
    : QtPainterSurface(normalFontPixels, headingFontPixels)
{
    // A zero, negative or NaN scale becomes 1, and a larger one is capped. Example: width 1280 at
    // scale 2.5 gives an image 3200 pixels wide.
    if (!(scale > 0.0)) scale = 1.0;
    scale = std::min(scale, largestPngScale);
    const int w = std::max(1, static_cast<int>(std::lround(std::max(width, 1) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(std::max(height, 1) * scale)));
    image_ = QImage(w, h, QImage::Format_RGB32);
    // The image's pixels are filled white before drawing, so that the undrawn background is white.
    image_.fill(Qt::white);
    painter_.begin(&image_);
    // Lines, dots and fonts grow with the picture: the same drawing, larger.
    painter_.scale(scale, scale);
    attach(&painter_);
}

PngPictureFile::~PngPictureFile()
{
    if (painter_.isActive()) painter_.end();
}

std::string PngPictureFile::finish()
{
    // Unlike SVG and PDF, ending here is not checked: the image holds every pixel painted so far,
    // so it can still be saved.
    if (painter_.isActive()) painter_.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image_.isNull() || !buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

PdfPictureFile::PdfPictureFile(int width, int height, int normalFontPixels, int headingFontPixels)
    : QtPainterSurface(normalFontPixels, headingFontPixels), buffer_(&bytes_)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    buffer_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&buffer_);
    writer_->setTitle(QStringLiteral("halfplane figure"));
    writer_->setCreator(QStringLiteral("halfplane"));
    // One device unit per point, the page exactly the picture.
    writer_->setResolution(72);
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_->setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point, QString(), QPageSize::ExactMatch));
    painter_.begin(writer_.get());
    // As for SVG: strokes centred on the screen's pixels.
    painter_.translate(0.5, 0.5);
    attach(&painter_);
}

PdfPictureFile::~PdfPictureFile()
{
    if (painter_.isActive()) painter_.end();
}

std::string PdfPictureFile::finish()
{
    if (!painter_.isActive() || !painter_.end()) return {};
    buffer_.close();
    return std::string(bytes_.constData(), static_cast<std::size_t>(bytes_.size()));
}

std::unique_ptr<PictureFile> makeQtPictureFile(PictureFormat format, int width, int height, double scale)
{
    switch (format) {
    case PictureFormat::Svg: return std::make_unique<SvgPictureFile>(width, height);
    case PictureFormat::Pdf: return std::make_unique<PdfPictureFile>(width, height);
    // PNG leaves the switch, so the PNG file is made after it; `scale` is used only there.
    case PictureFormat::Png: break;
    }
    return std::make_unique<PngPictureFile>(width, height, scale);
}

} // namespace halfplane
