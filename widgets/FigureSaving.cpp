/*
 * Maps a chosen file name to a figure format by its extension and writes the window's drawings in
 * that format. saveFigureFile asks for a path through the dialog service and falls back to SVG
 * when the extension names no format. It then hands the path, the format and the FigureDrawings to
 * writeFigure, which uses a picture file, a raster surface or a TeX writer. A write failure and a
 * PiCTeX file too dense for TeX are each reported in a message box titled after the parent window,
 * or after the given title when there is no parent.
 */
#include "widgets/FigureSaving.h"

#include "output/FileOutput.h"
#include "output/NumberedFileName.h"
#include "output/PicTexWriter.h"
#include "output/TikzWriter.h"
#include "output/qt/PictureFiles.h"
#include "output/qt/QtSurface.h"
#include "widgets/Dialogs.h"

#include <QDir>

#include <algorithm>
#include <cctype>

namespace halfplane {

std::optional<FigureFileFormat> figureFileFormatOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // A dot counts only when it follows the last slash: in "plots.v2/curve" the dot belongs to the
    // directory, so there is no extension and no format.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    // Lower-cased so that "Curve.SVG" and "curve.svg" give the same format.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "svg") return FigureFileFormat::Svg;
    if (ext == "pdf") return FigureFileFormat::Pdf;
    if (ext == "png") return FigureFileFormat::Png;
    if (ext == "tex") return FigureFileFormat::PicTex;
    if (ext == "tikz") return FigureFileFormat::Tikz;
    if (ext == "bmp") return FigureFileFormat::Bitmap;
    return std::nullopt;
}

QString figureFileFilter()
{
    // The first entry gathers every format, so one choice lists all figure files; the entries
    // after it offer the formats one at a time.
    return "Figures (*.svg *.pdf *.png *.tex *.tikz *.bmp);;SVG (*.svg);;PDF (*.pdf);;PNG (*.png);;"
           "PiCTeX (*.tex);;TikZ (*.tikz);;Bitmap (*.bmp)";
}

namespace {

// Returns whether the file was written; denseTex is assigned only in the PiCTeX case and otherwise
// keeps the caller's value.
bool writeFigure(const std::string& path, FigureFileFormat format, const FigureDrawings& d, bool& denseTex)
{
    switch (format) {
    case FigureFileFormat::Svg:
    case FigureFileFormat::Png:
    case FigureFileFormat::Pdf: {
        // The picture as shown, at its size.
        const PictureFormat picture = format == FigureFileFormat::Svg   ? PictureFormat::Svg
                                      : format == FigureFileFormat::Pdf ? PictureFormat::Pdf
                                                                        : PictureFormat::Png;
        std::unique_ptr<PictureFile> file = makeQtPictureFile(picture, d.width, d.height, 1.0);
        d.picture(file->surface());
        // The drawing is finished into bytes first; an empty result counts as a failure, and then
        // nothing is written.
        const std::string bytes = file->finish();
        return !bytes.empty() && writeTextFile(path, bytes);
    }
    case FigureFileFormat::Bitmap: {
        // A window that gives no bitmap drawing falls back to its ordinary picture at the ordinary
        // size.
        const bool own = static_cast<bool>(d.bitmap);
        RasterSurface picture(own ? d.bitmapWidth : d.width, own ? d.bitmapHeight : d.height);
        (own ? d.bitmap : d.picture)(picture);
        // saveBitmap writes to the temporary path that writeFileWhole hands it, not to `path`
        // itself.
        return writeFileWhole(path, [&](const std::string& temporary) { return picture.saveBitmap(temporary); });
    }
    case FigureFileFormat::PicTex: {
        PicTexWriter writer;
        // The writer must open the file before the drawing goes into it, and the figure is
        // labelled with the file's base name.
        const bool ok = writer.create(path) && d.tex(writer, baseNameOf(path));
        // Only a file written in full can be reported as dense.
        denseTex = ok && writer.exceedsDefaultTexMemory();
        return ok;
    }
    case FigureFileFormat::Tikz: {
        TikzWriter writer;
        return writer.create(path) && d.tex(writer, baseNameOf(path));
    }
    }
    // Reached only for a value outside the enumeration, which counts as a failure.
    return false;
}

} // namespace

std::string saveFigureFile(QWidget* parent, const QString& title, const std::string& proposedName,
                           const FigureDrawings& drawings)
{
    const QString chosen = dialogs().getSaveFileName(parent, title, QDir::currentPath(),
                                                     QString::fromStdString(proposedName), figureFileFilter());
    // An empty answer means the user cancelled: "" is returned and no message is shown.
    if (chosen.isEmpty()) return {};
    std::string path = chosen.toStdString();
    std::optional<FigureFileFormat> format = figureFileFormatOf(path);
    // A name with no known extension gets ".svg" appended: "plot" becomes "plot.svg" and
    // "plot.jpg" becomes "plot.jpg.svg", both written as SVG.
    if (!format) {
        path += ".svg";
        format = FigureFileFormat::Svg;
    }
    bool denseTex = false;
    if (!writeFigure(path, *format, drawings, denseTex)) {
        dialogs().showMessage(parent, parent ? parent->windowTitle() : title,
                              "The figure could not be written:\n" + QString::fromStdString(path));
        return {};
    }
    // The dense PiCTeX file is kept and its path returned; the message is only a warning.
    if (denseTex) dialogs().showMessage(parent, parent ? parent->windowTitle() : title, denseTexMessage(path));
    return path;
}

QString denseTexMessage(const std::string& path)
{
    QString text = QString::fromStdString(picTexMemoryWarning(path));
    // Capitalises the warning and adds a full stop to make it a sentence; an empty warning gives
    // just ".".
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text + ".";
}

} // namespace halfplane
