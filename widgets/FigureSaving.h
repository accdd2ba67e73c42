#pragma once
// The Save button of the curves and figures windows: one save dialog for
// every figure format, the format following the file's extension (.svg,
// .pdf, .png, .tex for PiCTeX, .tikz, .bmp; a name without one of them
// becomes SVG). The window supplies the drawings; the file is written whole
// or not at all, and a file that cannot be written is reported in a message
// box.

#include "output/Canvas.h"
#include "output/PictureWriter.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

namespace halfplane {

enum class FigureFileFormat { Svg, Pdf, Png, PicTex, Tikz, Bitmap };

// The format of a file name by its extension (case ignored); none for
// another or no extension.
std::optional<FigureFileFormat> figureFileFormatOf(const std::string& path);

// The save dialog's filter: every format, the formats one by one.
QString figureFileFilter();

struct FigureDrawings {
    int width = 0, height = 0; // the picture's pixels (SVG, PNG, PDF) as the window shows it
    std::function<void(PlotSurface&)> picture;
    // The bitmap keeps the designed picture of the window's smallest size;
    // without its own drawing it is the picture.
    int bitmapWidth = 0, bitmapHeight = 0;
    std::function<void(PlotSurface&)> bitmap;
    // The TeX figure labelled with the file's base name; false when the writer failed.
    std::function<bool(PictureWriter&, const std::string& label)> tex;
};

// The message shown when a PiCTeX file written is too dense for TeX's default
// memory (picTexMemoryWarning, as a sentence).
QString denseTexMessage(const std::string& path);

// Asks for a path (proposing `proposedName`) and writes the figure in the
// format of its extension. Returns the path written, or "" when cancelled or
// failed (the failure reported). A PiCTeX file too dense for TeX's default
// memory is written and reported at once.
std::string saveFigureFile(QWidget* parent, const QString& title, const std::string& proposedName,
                           const FigureDrawings& drawings);

} // namespace halfplane
