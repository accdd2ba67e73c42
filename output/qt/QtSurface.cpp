#include "output/qt/QtSurface.h"

#include "output/FileOutput.h"
#include "output/qt/PictureFiles.h"

#include <QBuffer>
#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

#include <cerrno>
#include <cmath>
#include <sys/statvfs.h>

namespace halfplane {

namespace {

QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QFont fontOfPixels(int pixels, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(pixels, 1));
    f.setBold(bold);
    return f;
}

} // namespace

QtPainterSurface::QtPainterSurface(int normalFontPixels, int headingFontPixels)
    : normal_(fontOfPixels(normalFontPixels, false)), heading_(fontOfPixels(headingFontPixels, true))
{
}

void QtPainterSurface::attach(QPainter* painter)
{
    painter_ = painter;
    colour_ = Qt::black;
    width_ = 1;
    style_ = PenStyle::Solid;
    applyPen();
    painter_->setFont(normal_);
}

void QtPainterSurface::applyPen()
{
    QPen pen(colour_);
    pen.setWidth(width_);
    if (style_ == PenStyle::Dotted) {
        // One unit on, one off at width 1, scaled with the pen width.
        pen.setDashPattern({1.0, 2.0});
    }
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
}

void QtPainterSurface::lineTo(int x, int y)
{
    const QPoint to(x, y);
    if (to == current_) painter_->drawPoint(to);
    else painter_->drawLine(current_, to);
    current_ = to;
}

void QtPainterSurface::textAt(int x, int y, std::string_view text)
{
    const QPen saved = painter_->pen();
    painter_->setPen(Qt::black);
    const QFontMetrics m(painter_->font());
    painter_->drawText(QPoint(x, y + m.ascent()), toQString(text));
    painter_->setPen(saved);
}

void QtPainterSurface::setPenColour(PenColour c)
{
    switch (c) {
    case PenColour::Black: colour_ = Qt::black; break;
    case PenColour::Red: colour_ = Qt::red; break;
    case PenColour::Blue: colour_ = Qt::blue; break;
    case PenColour::White: colour_ = Qt::white; break;
    }
    applyPen();
}

void QtPainterSurface::setPenWidth(int width)
{
    width_ = std::max(width, 1);
    applyPen();
}

void QtPainterSurface::setPenStyle(PenStyle style)
{
    style_ = style;
    applyPen();
}

void QtPainterSurface::setFont(FontRole role) { painter_->setFont(role == FontRole::Normal ? normal_ : heading_); }

void QtPainterSurface::fillWhite(int x1, int y1, int x2, int y2)
{
    painter_->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), Qt::white);
}

void QtPainterSurface::rectangle(int x1, int y1, int x2, int y2)
{
    const QBrush saved = painter_->brush();
    painter_->setBrush(Qt::NoBrush);
    painter_->drawRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).adjusted(0, 0, -1, -1));
    painter_->setBrush(saved);
}

void QtPainterSurface::filledRectangle(int x1, int y1, int x2, int y2, Rgb fill)
{
    const QBrush saved = painter_->brush();
    painter_->setBrush(QColor(fill.r, fill.g, fill.b));
    painter_->drawRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).adjusted(0, 0, -1, -1));
    painter_->setBrush(saved);
}

void QtPainterSurface::filledEllipse(int x1, int y1, int x2, int y2, Rgb fill)
{
    const QBrush saved = painter_->brush();
    painter_->setBrush(QColor(fill.r, fill.g, fill.b));
    painter_->drawEllipse(QRect(QPoint(x1, y1), QPoint(x2, y2)).adjusted(0, 0, -1, -1));
    painter_->setBrush(saved);
}

int QtPainterSurface::textWidth(std::string_view text) const
{
    return QFontMetrics(painter_->font(), painter_->device()).horizontalAdvance(toQString(text));
}

int QtPainterSurface::textHeight(std::string_view) const
{
    return QFontMetrics(painter_->font(), painter_->device()).height();
}

RasterSurface::RasterSurface(int width, int height, int normalFontPixels, int headingFontPixels,
                             double devicePixelRatio)
    : QtPainterSurface(normalFontPixels, headingFontPixels), width_(std::max(width, 1)), height_(std::max(height, 1)),
      image_(static_cast<int>(std::ceil(width_ * std::max(devicePixelRatio, 1.0))),
             static_cast<int>(std::ceil(height_ * std::max(devicePixelRatio, 1.0))), QImage::Format_RGB32)
{
    image_.setDevicePixelRatio(std::max(devicePixelRatio, 1.0));
    image_.fill(Qt::white);
    ownPainter_.begin(&image_);
    attach(&ownPainter_);
}

RasterSurface::~RasterSurface()
{
    if (ownPainter_.isActive()) ownPainter_.end();
}

bool RasterSurface::saveBitmap(const std::string& path)
{
    // The painter keeps drawing into the image; QImage::save reads the pixels
    // painted so far (the raster engine draws immediately). The bitmap is
    // made in memory and written with every write checked: Qt's file writes
    // do not report a full disk.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, "BMP")) return false;
    return writeBytesToFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

PrinterSurface::PrinterSurface(const std::string& pdfPath, int normalFontPixels, int headingFontPixels)
    : QtPainterSurface(normalFontPixels, headingFontPixels), toPdf_(!pdfPath.empty())
{
    if (!toPdf_) printer_ = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    else printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setResolution(dotsPerInch);
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    printer_->setFullPage(true);
    if (toPdf_) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        // The page is drawn into a temporary file that replaces the target
        // only when complete; a target that cannot be written fails begin().
        if (file_.open(pdfPath)) printer_->setOutputFileName(QString::fromStdString(file_.temporaryPath()));
    }
}

PrinterSurface::~PrinterSurface()
{
    // A job that was not ended is abandoned: its file is not put in place.
    if (active_) ownPainter_.end();
}

bool PrinterSurface::begin()
{
    if (toPdf_ && !file_.isOpen()) return false;
    if (!ownPainter_.begin(printer_.get())) {
        file_.discard();
        return false;
    }
    active_ = true;
    attach(&ownPainter_);
    return true;
}

bool PrinterSurface::end()
{
    if (!active_) return !toPdf_; // no file was written
    active_ = false;
    const bool finished = ownPainter_.end();
    if (!toPdf_) return finished;
    if (!finished || !isCompletePdf(file_.temporaryPath())) {
        // Lost writes on a file system without a free block: a full disk.
        struct statvfs fs {};
        if (statvfs(file_.temporaryPath().c_str(), &fs) == 0 && fs.f_bavail == 0) noteOutputError(ENOSPC);
        file_.discard();
        return false;
    }
    return file_.commit();
}

bool PrinterSurface::newPage() { return active_ && printer_->newPage(); }

int PrinterSurface::pageWidth() const { return printer_->paperRect(QPrinter::DevicePixel).toRect().width(); }
int PrinterSurface::pageHeight() const { return printer_->paperRect(QPrinter::DevicePixel).toRect().height(); }

bool isCompletePdf(const std::string& path)
{
    // Qt's PDF writer does not report failed writes. A complete file ends
    // with "startxref", the offset of its cross-reference table and "%%EOF",
    // and that offset holds "xref": a write lost anywhere before the table
    // moves it, one lost after it cuts the ending.
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) return false;
    const QByteArray tail = bytes.right(64).trimmed();
    if (!tail.endsWith("%%EOF")) return false;
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0) return false;
    bool number = false;
    const qlonglong offset = tail.mid(start + 9, tail.size() - 5 - start - 9).trimmed().toLongLong(&number);
    return number && offset >= 0 && offset + 4 <= bytes.size() && bytes.mid(offset, 4) == "xref";
}

std::unique_ptr<PictureFile> QtCanvasFactory::makePictureFile(PictureFormat format, int width, int height,
                                                              double scale) const
{
    return makeQtPictureFile(format, width, height, scale);
}

bool hasDefaultPrinter() { return !QPrinterInfo::defaultPrinter().isNull(); }

} // namespace halfplane
