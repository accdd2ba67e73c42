#pragma once
// Drawing targets that end in a file or on paper, as seen by the views and the
// command-line tool. The Qt adapters in output/qt implement them; code that
// must stay free of Qt receives a CanvasFactory (or none, where the build has
// no Qt).

#include "output/PlotSurface.h"

#include <memory>
#include <string>

namespace halfplane {

// An off-screen picture, painted white at creation, that can be saved as a
// Windows bitmap file.
class BitmapCanvas {
public:
    virtual ~BitmapCanvas() = default;
    virtual PlotSurface& surface() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // False when the file cannot be written.
    virtual bool saveBitmap(const std::string& path) = 0;
};

// One printed page (A4, 600 dots per inch, coordinates from the paper's
// top-left corner), on a printer or into a PDF file.
class PrintedPage {
public:
    virtual ~PrintedPage() = default;
    virtual PlotSurface& surface() = 0;
    // Begins the job; false when the printer or the file cannot be opened.
    virtual bool begin() = 0;
    // Ends the job; false when it failed.
    virtual bool end() = 0;
    // Continues the job on a fresh page, with the pen and font kept; false
    // where the target holds a single page.
    virtual bool newPage() { return false; }
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
};

// The formats of a picture file drawn by the screen's code.
enum class PictureFormat { Svg, Png, Pdf };

// A picture of a given pixel size drawn once and then turned into the bytes
// of its file: SVG (vector, at the picture's pixel size), PNG (the picture
// drawn at `scale` times its size: lines, texts and all) or PDF (vector, one
// page of the picture's size, a point per pixel).
class PictureFile {
public:
    virtual ~PictureFile() = default;
    virtual PlotSurface& surface() = 0;
    // Ends the drawing and returns the complete file; empty on failure.
    virtual std::string finish() = 0;
};

class CanvasFactory {
public:
    virtual ~CanvasFactory() = default;
    virtual std::unique_ptr<BitmapCanvas> makeBitmap(int width, int height) const = 0;
    // A page printed into a PDF file at pdfPath, which the page writes whole
    // when it ends (writeFileWhole's rules: output/FileOutput.h) and leaves
    // as it was when it fails or is destroyed before its end; an empty path
    // means the system's default printer.
    virtual std::unique_ptr<PrintedPage> makePage(const std::string& pdfPath) const = 0;
    // A picture file of width x height pixels (scale is used by PNG); null
    // where the build cannot draw that format.
    virtual std::unique_ptr<PictureFile> makePictureFile(PictureFormat, int /*width*/, int /*height*/,
                                                         double /*scale*/ = 1.0) const
    {
        return nullptr;
    }
};

} // namespace halfplane
