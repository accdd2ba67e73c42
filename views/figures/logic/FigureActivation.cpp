/*
 * Runs one activation of the figures window. It computes the layout, fitting it to a resized
 * window when sizes are given. It then clears and frames the screen, and also the bitmap file's
 * own picture when one is requested. It opens the requested printer page and PiCTeX file before
 * any figure is drawn. The Activation class gathers everything into one result. run() follows the
 * request flags in a fixed order: the contour plot inside its page, then the mesh inside its page,
 * then it closes the PiCTeX file. Output failures are appended to the result and never stop the
 * run.
 */
#include "views/figures/logic/FigureActivation.h"

#include "output/FileOutput.h"
#include "output/NumberedFileName.h"
#include "output/PicTexWriter.h"
#include "views/figures/logic/ContourLegend.h"
#include "views/figures/logic/FigureDrawing.h"
#include "views/figures/logic/MeshPlot.h"

namespace halfplane {

// The printer's failure has an empty path, so it gets a fixed sentence; every other output quotes
// its path.
std::string FigureFailure::message() const
{
    if (output == FigureOutput::Printer) return "the printer page could not be printed";
    return "cannot write '" + path + "'";
}

namespace {

// Built for a single run() and holding only references to its arguments, so it must not outlive
// them.
class Activation {
public:
    // state_ and drawn_ are different objects when a detached copy is drawn: flags and numbered
    // names change in control, while the figure is drawn from the solver's own state.
    Activation(ProgramState& control, const FieldSolver& solver, const FigureStyle& style, FigureWindowLink& window)
        : state_(control), drawn_(solver.state()), solver_(solver), window_(window), style_(style)
    {
    }

    FigureActivationResult run()
    {
        ProgramState& s = state_;
        const int n = drawn_.view.blocks;
        const double rh = drawn_.params.rh;

        // The layout for this screen and this number of blocks.
        result_.layout = screenFigureLayout(window_.screenWidth, window_.screenHeight, n, window_.titlePanelHeight,
                                            style_.screenLayout);
        // The fitted layout replaces the screen's only when both client sizes are positive; for
        // example, width 800 with height 0 keeps the screen layout.
        if (window_.fittedWidth > 0 && window_.fittedHeight > 0)
            result_.layout = fittedFigureLayout(result_.layout, window_.fittedWidth, window_.fittedHeight, n,
                                                window_.titlePanelHeight);
        // Called before anything is drawn, so the window can resize and place itself first.
        if (window_.layoutReady) window_.layoutReady(result_.layout);
        PlotSurface& screen = window_.screen.surface();
        // Fills the whole canvas, passing the last pixel column and row as the far corner.
        screen.fillWhite(0, 0, window_.screen.width() - 1, window_.screen.height() - 1);
        // The Abort button clears this flag, and keepDrawing returns it after every column or
        // line.
        window_.drawingRunning = true;

        const FigureGeometry& sg = result_.layout.geometry;
        // The last argument is true whenever a contour plot or a mesh will be drawn over the
        // frame.
        drawFrame(screen, sg, n, rh, s.flags.contoursRequested || s.flags.meshRequested);

        std::unique_ptr<PrintedPage> page;
        // The page is begun before the PiCTeX file, so the printer dialog comes before the PiCTeX
        // save dialog.
        if (s.flags.contourPrintRequested) page = beginPage();
        openPicTex();

        FigureTargets targets{screen, sg, nullptr, FigureGeometry{}, nullptr, {}};
        if (window_.bitmap && s.flags.bmpRequested) {
            // The bitmap file keeps the screen's layout, whatever the window shows.
            const ScreenFigureLayout designed = screenFigureLayout(window_.screenWidth, window_.screenHeight, n,
                                                                   window_.titlePanelHeight, style_.screenLayout);
            PlotSurface& bitmap = window_.bitmap->surface();
            bitmap.fillWhite(0, 0, window_.bitmap->width() - 1, window_.bitmap->height() - 1);
            drawFrame(bitmap, designed.geometry, n, rh, s.flags.contoursRequested || s.flags.meshRequested);
            targets.bitmap = &bitmap;
            targets.bitmapGeometry = designed.geometry;
        }
        // Stays null when the PiCTeX file was not requested, was cancelled or could not be
        // created.
        targets.tex = picTex_.isOpen() ? &picTex_ : nullptr;
        targets.keepDrawing = [this](int done, int total) {
            if (window_.progress) window_.progress(done, total);
            return window_.drawingRunning;
        };

        if (s.flags.contoursRequested) {
            setButtons(false);
            // Re-attached for each figure, because the contour plot and the mesh each get their
            // own page.
            attachPage(targets, page.get());
            const bool whole = drawContourPlot(solver_, style_, targets);
            // ORed in, so an abort of either figure marks the whole result as aborted.
            result_.aborted |= !whole;
            result_.undefinedContourCorners = targets.undefinedContourCorners;
            result_.contourExtremes = targets.contourExtremes;
            result_.contourLabels = targets.contourLabels;
            // The printed page (or its PDF file) carries the legend; the
            // screen picture stays what the bitmap file holds.
            if (whole && targets.printer)
                drawContourLegend(*targets.printer, targets.printerGeometry, n,
                                  contourLegend(solver_.state(), style_.levelLimit, targets.contourExtremes));
            // When both figures are drawn, the mesh's caption overwrites this one, and the PiCTeX
            // file closes with the last caption.
            caption_ = figureTextBlock(style_, drawn_, FigureKind::Contour).picTexCaption;
            offerBitmap();
            setButtons(true);
        }
        if (s.flags.contourPrintRequested) endPage(page);

        // The variable is reused for the mesh page: endPage has already reset it if a contour page
        // existed.
        if (s.flags.meshPrintRequested) page = beginPage();
        if (s.flags.meshRequested) {
            setButtons(false);
            attachPage(targets, page.get());
            result_.aborted |= !drawMeshPlot(solver_, style_, targets);
            caption_ = figureTextBlock(style_, drawn_, FigureKind::Mesh).picTexCaption;
            offerBitmap();
            // The mesh text file is offered only when it was requested and the style has a file
            // name for it.
            if (s.flags.meshTextRequested && style_.hasMeshTextFile()) offerMeshText();
            setButtons(true);
        }
        if (s.flags.meshPrintRequested) endPage(page);

        closePicTex();
        // Leaves the buttons enabled on every path, including when no figure was requested.
        setButtons(true);
        return std::move(result_);
    }

private:
    void setButtons(bool enabled)
    {
        if (window_.setButtonsEnabled) window_.setButtonsEnabled(enabled);
    }

    std::string askPath(FigureOutput output, const std::string& proposed)
    {
        return window_.askSavePath ? window_.askSavePath(output, proposed) : std::string();
    }

    void fail(FigureOutput output, const std::string& path) { result_.failures.push_back({output, path}); }

    // A print job with the dashed frame on it; null when the user declined
    // the page, there is no way to print, or the job could not be started
    // (the last two reported).
    std::unique_ptr<PrintedPage> beginPage()
    {
        // Having no printer function counts as a failure, but a null page from it means the user
        // declined, and nothing is recorded.
        if (!window_.openPrinter) {
            fail(FigureOutput::Printer, "");
            return nullptr;
        }
        std::unique_ptr<PrintedPage> page = window_.openPrinter();
        if (!page) return nullptr;
        if (!page->begin()) {
            fail(FigureOutput::Printer, "");
            return nullptr;
        }
        // Kept in a member so that attachPage can hand the current page's geometry to the targets.
        printerGeometry_ = printerFigureGeometry(page->pageWidth(), drawn_.view.blocks);
        drawFrame(page->surface(), printerGeometry_, drawn_.view.blocks, drawn_.params.rh, true);
        return page;
    }

    void attachPage(FigureTargets& targets, PrintedPage* page)
    {
        targets.printer = page ? &page->surface() : nullptr;
        targets.printerGeometry = printerGeometry_;
    }

    void endPage(std::unique_ptr<PrintedPage>& page)
    {
        // The page is reset even when end() fails, so the variable can hold the next page.
        if (page && !page->end()) fail(FigureOutput::Printer, "");
        page.reset();
    }

    void openPicTex()
    {
        if (!state_.flags.texRequested) return;
        const std::string proposed = defaultFileName(state_.files, FigureFileKind::PicTex);
        const std::string path = askPath(FigureOutput::PicTex, proposed);
        // Cancelling clears the request flag in the control state, so later code sees no PiCTeX
        // request.
        if (path.empty()) {
            state_.flags.texRequested = false;
            return;
        }
        // The name adopted here becomes the label written when the file is closed.
        label_ = adoptChosenName(state_.files, FigureFileKind::PicTex, path);
        if (!picTex_.create(path)) {
            fail(FigureOutput::PicTex, path);
            return;
        }
        picTex_.writeFigureFrame(style_.picTex, drawn_.view.blocks, drawn_.params.rh);
    }

    void closePicTex()
    {
        if (!picTex_.isOpen()) return;
        const std::string path = picTex_.path();
        if (picTex_.writeFigureLabels(style_.picTex, drawn_.view.blocks, caption_, label_)) {
            result_.written.push_back(path);
            // A file that was written but is too dense is still listed in written and is also
            // named in denseTexFile.
            if (picTex_.exceedsDefaultTexMemory()) result_.denseTexFile = path;
        } else {
            fail(FigureOutput::PicTex, path);
        }
        // Cleared after any close, successful or not, when the style marks the zero contour in one
        // file only.
        if (style_.zeroMarkingForOneFile) state_.flags.zeroContourMarking = false;
    }

    // The bitmap of the screen picture. The figure stays on the screen: a
    // copy written to a file is no reason to take it from the user's eyes.
    void offerBitmap()
    {
        if (!state_.flags.bmpRequested) return;
        const std::string proposed = defaultFileName(state_.files, FigureFileKind::Bitmap);
        const std::string path = askPath(FigureOutput::Bitmap, proposed);
        // A cancelled dialog records neither a file nor a failure.
        if (path.empty()) return;
        adoptChosenName(state_.files, FigureFileKind::Bitmap, path);
        // Saves the bitmap canvas when one exists; otherwise the screen picture is saved.
        BitmapCanvas& picture = window_.bitmap ? *window_.bitmap : window_.screen;
        // The bitmap is saved to a temporary path given by writeFileWhole, which reports the
        // outcome for the chosen path.
        if (writeFileWhole(path, [&](const std::string& temporary) { return picture.saveBitmap(temporary); }))
            result_.written.push_back(path);
        else fail(FigureOutput::Bitmap, path);
    }

    void offerMeshText()
    {
        const std::string path = askPath(FigureOutput::MeshText, style_.meshTextDefaultName);
        if (path.empty()) return;
        // The file's base name goes into its text, and the count of undefined values is stored
        // straight into the result.
        if (writeTextFile(path, meshTextFile(solver_, style_, baseNameOf(path), &result_.undefinedMeshTextValues)))
            result_.written.push_back(path);
        else fail(FigureOutput::MeshText, path);
    }

    ProgramState& state_;       // the request flags and the numbered names
    const ProgramState& drawn_; // the parameters and settings of the figure
    const FieldSolver& solver_;
    FigureWindowLink& window_;
    const FigureStyle& style_;
    FigureActivationResult result_;
    FigureGeometry printerGeometry_;
    PicTexWriter picTex_;
    std::string label_, caption_;
};

} // namespace

FigureActivationResult runFigureActivation(ProgramSession& session, const FigureStyle& style, FigureWindowLink& window)
{
    // Draws from the session's own solver, so the control state and the drawn state are the same
    // session state.
    return Activation(session.state(), session.solver(), style, window).run();
}

FigureActivationResult runFigureActivation(ProgramState& control, const FieldSolver& drawFrom, const FigureStyle& style,
                                           FigureWindowLink& window)
{
    return Activation(control, drawFrom, style, window).run();
}

} // namespace halfplane
