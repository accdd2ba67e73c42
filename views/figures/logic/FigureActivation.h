#pragma once
// What the figures window does each time it is shown or becomes active: lay
// out the picture for the screen, draw the empty frame (dotted while a figure
// is drawn over it), open the printer page and the PiCTeX file that were
// asked for, draw the contour plot or the deformed mesh on all of them, offer
// the bitmap (and the mesh text file), and close everything.
//
// The window supplies its picture, its printer, its save dialogs and its
// Abort button through FigureWindowLink; tests and the command-line tool
// supply a path or a cancel instead of a dialog.

#include "output/Canvas.h"
#include "output/FigureGeometry.h"
#include "shell/logic/ProgramSession.h"
#include "views/figures/logic/ContourLabels.h"
#include "views/figures/logic/ContourSweep.h"
#include "views/figures/logic/FigureStyle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halfplane {

enum class FigureOutput { PicTex, Bitmap, MeshText, Printer };

struct FigureWindowLink {
    explicit FigureWindowLink(BitmapCanvas& picture) : screen(picture) {}

    // The off-screen picture, at least as large as the layout's picture
    // (w x h of the screen layout); present() shows it in the window and
    // lets pending events run.
    BitmapCanvas& screen;
    int screenWidth = 1280;
    int screenHeight = 1024;
    int titlePanelHeight = 35;
    // The client size of a resized window: the figure fills it
    // (fittedFigureLayout). 0: the screen's layout, which the bitmap file
    // always has.
    int fittedWidth = 0;
    int fittedHeight = 0;
    // The bitmap file's own picture, at least as large as the screen's
    // layout: a window whose picture has another size or pixel ratio draws
    // the bitmap file here in the same sweep. Null: the bitmap file is
    // `screen` (which then has the screen's layout).
    BitmapCanvas* bitmap = nullptr;

    // The window resizes and places itself (called before anything is drawn).
    std::function<void(const ScreenFigureLayout&)> layoutReady;
    // A printer page for a print request; null when the user declined it
    // (no printer, and the save dialog for its PDF file cancelled): the page
    // is skipped, as a cancelled PiCTeX file is. Without this function a
    // print request fails.
    std::function<std::unique_ptr<PrintedPage>()> openPrinter;
    // The save dialog of that output with the proposed name: the confirmed
    // path, or empty when the user cancelled.
    std::function<std::string(FigureOutput, const std::string& proposedName)> askSavePath;
    // Exit, Help, Contours and Deformed Mesh are disabled while a figure is
    // drawn (Abort stays enabled).
    std::function<void(bool enabled)> setButtonsEnabled;
    // Progress after every column or mesh line (after the picture was presented).
    std::function<void(int done, int total)> progress;

    // The drawing-running flag: set when the activation starts drawing; the
    // Abort button clears it, and the drawing stops at the next column or line.
    bool drawingRunning = false;
};

struct FigureFailure {
    FigureOutput output;
    std::string path; // empty for the printer
    // "cannot write 'F'", or that the printer page could not be printed.
    std::string message() const;
};

struct FigureActivationResult {
    ScreenFigureLayout layout{};
    bool aborted = false;
    std::vector<std::string> written; // the files written, in order
    std::vector<FigureFailure> failures;
    int undefinedMeshTextValues = 0;   // values the mesh text file shows as "-"
    int undefinedContourCorners = 0;   // corners of the contour grid without a value
    ContourExtremes contourExtremes{}; // the extreme corner values of a whole contour plot
    // The level labels of a whole contour plot on the screen picture (none
    // without view.contourLabels).
    std::vector<ContourLabel> contourLabels;
    // The PiCTeX file written, when it is too dense for TeX's default memory
    // (see PicTexWriter::exceedsDefaultTexMemory); empty otherwise.
    std::string denseTexFile;
};

// The activation sequence, driven by the request flags of the state
// (contoursRequested, meshRequested, contourPrintRequested,
// meshPrintRequested, texRequested, bmpRequested, meshTextRequested), with
// the program's figures drawn, laid out and written as `style` says.
FigureActivationResult runFigureActivation(ProgramSession& session, const FigureStyle& style, FigureWindowLink& window);

// The same with the figure drawn from `drawFrom` and its state (a detached
// copy of the session, which inputs typed meanwhile do not change), while
// the request flags are read and the numbered names advanced in `control`.
FigureActivationResult runFigureActivation(ProgramState& control, const FieldSolver& drawFrom, const FigureStyle& style,
                                           FigureWindowLink& window);

} // namespace halfplane
