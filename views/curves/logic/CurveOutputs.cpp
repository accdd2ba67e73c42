/*
 * Turns a curve option or a section quantity into a saved PiCTeX file, a saved bitmap or a printed
 * page. Both PiCTeX saves go through one helper that proposes a numbered name, asks the caller's
 * callback for a path and hands an open writer to a drawing lambda. The bitmap save takes the same
 * steps inline. Printing wraps a page drawing between the page's begin and end.
 */
#include "views/curves/logic/CurveOutputs.h"

#include "output/FileOutput.h"
#include "output/PicTexWriter.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/SectionPicture.h"

namespace halfplane {

namespace {

// Asks for the PiCTeX file's name (the next free one proposed), then writes
// the figure through `write` (given the writer and the figure's label).
template <class Write>
CurveSaveOutcome savePicTex(FileNaming& naming, const AskSavePath& ask, Write write)
{
    const std::string proposed = defaultFileName(naming, FigureFileKind::PicTex);
    std::string path = ask(proposed);
    // An empty answer stops here, before the naming state records any chosen name.
    if (path.empty()) return {CurveSaveResult::Cancelled, ""};
    // The extension is added before the name is adopted, so the naming state and the label see the
    // final path.
    path = withDefaultExtension(path, ".tex");
    // The label returned here is the one the figure carries, so it follows the user's name rather
    // than the proposed one.
    const std::string label = adoptChosenName(naming, FigureFileKind::PicTex, path);
    PicTexWriter writer;
    // When the file cannot be created, the drawing lambda is never called and the path tried is
    // still reported.
    if (!writer.create(path)) return {CurveSaveResult::Failed, path};
    const bool ok = write(writer, label);
    return {ok ? CurveSaveResult::Saved : CurveSaveResult::Failed, path};
}

} // namespace

CurveSaveOutcome saveCurvePicTex(const FieldSolver& solver, const CurvesDefinition& curves, FileNaming& naming,
                                 int option, const AskSavePath& ask, const GaussianOverlay& overlay)
{
    // The lambda captures by reference, so the arguments must outlive the save, which they do
    // because it runs synchronously.
    return savePicTex(naming, ask, [&](PicTexWriter& writer, const std::string& label) {
        return writeCurveTeX(writer, solver, curves, option, label, overlay);
    });
}

CurveSaveOutcome saveCurveBitmap(BitmapCanvas& picture, FileNaming& naming, const AskSavePath& ask)
{
    const std::string proposed = defaultFileName(naming, FigureFileKind::Bitmap);
    std::string path = ask(proposed);
    if (path.empty()) return {CurveSaveResult::Cancelled, ""};
    path = withDefaultExtension(path, ".bmp");
    adoptChosenName(naming, FigureFileKind::Bitmap, path);
    // The picture is saved through the callback with whatever path writeFileWhole passes it, not
    // with the chosen path itself.
    const bool ok = writeFileWhole(path, [&](const std::string& temporary) { return picture.saveBitmap(temporary); });
    return {ok ? CurveSaveResult::Saved : CurveSaveResult::Failed, path};
}

bool printCurve(PrintedPage& page, const FieldSolver& solver, const CurvesDefinition& curves, int option,
                const GaussianOverlay& overlay)
{
    // A page that fails to begin is not drawn on or ended.
    if (!page.begin()) return false;
    // The page width is passed on so the drawing can scale its margins to the device.
    drawCurvePage(page.surface(), page.pageWidth(), solver, curves, option, overlay);
    return page.end();
}

CurveSaveOutcome saveSectionPicTex(const SectionValues& section, SectionQuantity q, const std::string& programName,
                                   FileNaming& naming, const AskSavePath& ask)
{
    return savePicTex(naming, ask, [&](PicTexWriter& writer, const std::string& label) {
        return writeSectionPicTex(writer, section, q, programName, label);
    });
}

bool printSection(PrintedPage& page, const CurvesDefinition& curves, const ProgramState& state,
                  const SectionValues& section, SectionQuantity q, const std::string& programName)
{
    if (!page.begin()) return false;
    drawSectionPage(page.surface(), page.pageWidth(), curves, state, section, q, programName);
    return page.end();
}

} // namespace halfplane
