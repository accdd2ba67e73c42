#pragma once
// PlotSurface over a QPainter: one adapter serves the screen picture (a
// QImage), bitmap files (saved from that picture) and printer pages or PDF
// files (a QPrinter). Only this folder knows Qt.

#include "output/Canvas.h"
#include "output/FileOutput.h"
#include "output/PlotSurface.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <memory>
#include <string>

namespace halfplane {

class QtPainterSurface : public PlotSurface {
public:
    // Font sizes in device pixels: fonts sized in points would be scaled by a
    // printer's resolution a second time.
    QtPainterSurface(int normalFontPixels, int headingFontPixels);

    void moveTo(int x, int y) override { current_ = QPoint(x, y); }
    void lineTo(int x, int y) override;
    void textAt(int x, int y, std::string_view text) override;
    void setPenColour(PenColour colour) override;
    void setPenWidth(int width) override;
    void setPenStyle(PenStyle style) override;
    void setFont(FontRole role) override;
    void fillWhite(int x1, int y1, int x2, int y2) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void filledRectangle(int x1, int y1, int x2, int y2, Rgb fill) override;
    void filledEllipse(int x1, int y1, int x2, int y2, Rgb fill) override;
    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;

protected:
    // Starts drawing with an active painter (pen black, width 1, solid; normal font).
    void attach(QPainter* painter);
    QPainter* painter_ = nullptr;

private:
    void applyPen();
    QPoint current_;
    QColor colour_ = Qt::black;
    int width_ = 1;
    PenStyle style_ = PenStyle::Solid;
    QFont normal_, heading_;
};

// Drawing on a painter that the caller owns, such as a window's in its paint
// event.
class PainterSurface final : public QtPainterSurface {
public:
    explicit PainterSurface(QPainter& painter, int normalFontPixels = 11, int headingFontPixels = 16)
        : QtPainterSurface(normalFontPixels, headingFontPixels)
    {
        attach(&painter);
    }
};

// An off-screen picture painted white; saved as a Windows bitmap.
//
// On a screen of device pixel ratio r (QT_SCALE_FACTOR=2, a high-density
// display) the window's picture holds r x r pixels for each of its logical
// pixels (QImage::setDevicePixelRatio): the drawing goes on in logical units
// with the same coordinates, and lines and texts come out sharp instead of
// a 1x picture scaled up. The bitmap files are drawn at ratio 1.
class RasterSurface final : public QtPainterSurface, public BitmapCanvas {
public:
    RasterSurface(int width, int height, int normalFontPixels = 11, int headingFontPixels = 16,
                  double devicePixelRatio = 1.0);
    ~RasterSurface() override;

    PlotSurface& surface() override { return *this; }
    // The size in logical pixels (the coordinates drawn in).
    int width() const override { return width_; }
    int height() const override { return height_; }

    const QImage& image() const { return image_; }
    // Writes a 24-bit Windows bitmap into the file `path` (created or
    // truncated, every write checked: callers write whole files through
    // writeFileWhole); false when it cannot be written. Painting can go on
    // afterwards.
    bool saveBitmap(const std::string& path) override;

    // What present() does: a window copies the picture and runs pending events.
    std::function<void()> onPresent;
    void present() override
    {
        if (onPresent) onPresent();
    }

private:
    int width_, height_;
    QImage image_;
    QPainter ownPainter_;
};

// One printed page: A4 at 600 dots per inch, coordinates from the paper's
// top-left corner. Goes to the default printer, or to a PDF file: drawn into
// a temporary file that replaces the target (as writeFileWhole does) only
// when the job ended and the file is complete; a job destroyed before its
// end leaves the target as it was.
class PrinterSurface final : public QtPainterSurface, public PrintedPage {
public:
    // An empty pdfPath prints on the system's default printer.
    explicit PrinterSurface(const std::string& pdfPath, int normalFontPixels = 67, int headingFontPixels = 100);
    ~PrinterSurface() override;

    PlotSurface& surface() override { return *this; }
    // Begins the job; false when neither the printer nor the file can be opened.
    bool begin() override;
    // Ends the job (the page is printed or the file put in place); false on failure.
    bool end() override;
    // A further page of the same job.
    bool newPage() override;
    // The full paper width and height in device units.
    int pageWidth() const override;
    int pageHeight() const override;

    static constexpr int dotsPerInch = 600;

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter ownPainter_;
    bool toPdf_;
    OutputFile file_;
    bool active_ = false;
};

// Whether the file is a whole PDF file as Qt writes one: it ends with
// "%%EOF" after a "startxref" whose offset holds the "xref" table.
bool isCompletePdf(const std::string& path);

// Whether the machine has a printer to print on.
bool hasDefaultPrinter();

// Bitmaps and pages drawn by Qt. Needs a QGuiApplication.
class QtCanvasFactory final : public CanvasFactory {
public:
    std::unique_ptr<BitmapCanvas> makeBitmap(int width, int height) const override
    {
        return std::make_unique<RasterSurface>(width, height);
    }
    std::unique_ptr<PrintedPage> makePage(const std::string& pdfPath) const override
    {
        return std::make_unique<PrinterSurface>(pdfPath);
    }
    std::unique_ptr<PictureFile> makePictureFile(PictureFormat format, int width, int height,
                                                 double scale = 1.0) const override;
};

} // namespace halfplane
