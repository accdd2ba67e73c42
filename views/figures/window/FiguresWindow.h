#pragma once
// The figures window: the contour plot or the deformed mesh that the two
// parameter dialogs ask for, drawn on the screen column by column with a
// progress bar and an Abort button, and on the printer, into a PiCTeX file,
// a bitmap file and the mesh text file as requested (the bitmap file has
// the screen's layout at ratio 1 and is drawn in the same sweep as the
// window's picture, which stays at the window's size and the screen's pixel
// ratio). The Save button writes
// the figure shown as SVG, PDF, PNG (as shown), PiCTeX, TikZ or bitmap (the
// screen's layout at ratio 1, whatever the window's size).
//
// The window starts at the screen's layout, which is also its smallest
// size, and can be made larger: the figure then fills it
// (fittedFigureLayout), drawn again as after a change of the inputs (a live
// redraw with its progress and Abort) once the size has stood still for a
// moment. The picture holds the screen's device pixels (sharp at any scale
// factor).
//
// When it draws: an OK of a dialog shows and raises the window and queues one
// drawing; showing the window with a request still set draws once; a later
// activation by the user (the window had been left for another one) draws
// again while a request is set. Activations caused by the save dialogs and
// message boxes of a drawing start nothing, and no drawing starts while one
// runs.
//
// Every drawing reads a detached copy of the session, taken when it starts,
// so that the user can go on typing in the main window while it runs. A
// change of the inputs redraws the figure shown (or the empty frame) on the
// screen alone, whatever outputs were requested: with its progress and
// Abort, restarted when the inputs change again during it, and after a
// drawing with outputs has finished (which goes on with the inputs it began
// with).

#include "shell/logic/PointProbe.h"
#include "views/figures/logic/ContourLegend.h"
#include "views/figures/logic/FigureActivation.h"
#include "views/figures/logic/FigureTexts.h"
#include "widgets/ViewWindow.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace halfplane {

class RasterSurface;

class TFigures : public ViewWindow {
    Q_OBJECT
public:
    // What the window does to the other windows of the program.
    struct Links {
        std::function<void()> hideTables;        // clear tablesShown and hide the tables window
        std::function<QWidget*()> contourDialog; // the dialogs, created after this window
        std::function<QWidget*()> meshDialog;
        // A click in the contour plot: the point's coordinates as typed into
        // the main window's rows of the output point (none: clicks do nothing).
        std::function<void(const std::string& x, const std::string& y)> setOutputPoint;
    };

    TFigures(ProgramSession& session, const FigureStyle& style, Links links, QWidget* parent = nullptr);
    ~TFigures() override;

    void SpeedButtonExitClick();
    void SpeedButtonHelpClick();
    void SpeedButtonContoursClick();
    void SpeedButtonMeshClick();
    void SpeedButtonContinueClick(); // Abort
    // The save dialog for the figure shown, in any format (Ctrl+S).
    void saveFigure();

    // A dialog's OK: show and raise the window and queue one drawing.
    void requestDrawing();
    // The inputs changed: the figure shown is drawn again on the screen.
    void showCurrentInputs() override;

    // The off-screen picture (the last figure or the empty frame).
    const QImage& picture() const;
    QProgressBar* progressBar() const { return progress_; }
    bool drawing() const { return running_; }
    // Nothing to do until the next event from outside: no drawing runs or is
    // queued, and no resize waits to be drawn. Tests wait for this before
    // they check that nothing more happens.
    bool idle() const { return !running_ && !queued_ && !resizeSettled_->isActive(); }
    // How many drawings ran (live redraws included), and what the last one
    // wrote or failed to write.
    int drawingsRun() const { return drawingsRun_; }
    bool lastDrawingWasLive() const { return lastLive_; }
    const std::optional<FigureActivationResult>& lastResult() const { return lastResult_; }

    // The probe: the values under the pointer (none outside the figure's
    // frame or before a figure), and the line that shows them.
    const std::optional<ProbeValues>& probe() const { return probe_; }
    QLabel* probeLine() const { return status_; }
    // The picture widget (events of the probe and clicks go to it).
    QWidget* pictureView() const { return view_; }
    // Where the figure shown lies in the picture.
    const FigureGeometry& shownGeometry() const { return shownLayout_.geometry; }
    // The legend painted over the contour plot shown (none for a mesh).
    const std::optional<ContourLegend>& legend() const { return legend_; }

    // The screen the layout is computed for; by default the window's screen.
    std::function<QSize()> screenSize;
    // Called after every column or line of a drawing (after the progress bar).
    std::function<void(int done, int total)> onProgress;

protected:
    bool event(QEvent* e) override;
    void resized() override;

private:
    bool anyFigureRequested() const;
    // A drawing as the window's activation runs it (with the requested
    // outputs), or a live redraw of what the window shows (screen only).
    enum class DrawingKind { Activation, Live };
    void queueDrawing(DrawingKind kind = DrawingKind::Activation);
    void runDrawing();
    void applyLayout(const ScreenFigureLayout& layout);
    void placeStatus();
    // Whether the figure shown was drawn for the window's size and pixel ratio.
    bool fitsWindow() const;
    // A live redraw for the window's new size.
    void redrawForSize();
    void setDrawingButtonsEnabled(bool enabled);
    std::string askSavePath(FigureOutput output, const std::string& proposed);
    std::unique_ptr<PrintedPage> openPrinter();
    void report(const FigureActivationResult& result);
    // The model point (units of h) under picture pixel `at` within the
    // figure's frame; none without a figure or while one is drawn.
    std::optional<PlanePoint> modelPointAt(QPoint at) const;
    void probeAt(QPoint at);
    void clearProbe();
    void pictureClicked(QPoint at);
    void paintOutputPointMark(QPainter& painter) const;

    const FigureStyle& style_;
    Links links_;
    std::vector<QToolButton*> rightToLeft_;
    QToolButton* abort_ = nullptr;
    QWidget* view_ = nullptr; // shows the picture
    QProgressBar* progress_ = nullptr;
    std::unique_ptr<RasterSurface> picture_;
    FigureWindowLink* link_ = nullptr; // the running drawing's link
    QString printFile_;                // the PDF file chosen for a page, when there is no printer
    bool queued_ = false;
    bool queuedLive_ = false; // the queued drawing is a live redraw only
    bool running_ = false;
    bool runningLive_ = false;
    bool lastLive_ = false;
    bool drawAgain_ = false; // asked for while a drawing ran
    bool liveAgain_ = false; // the inputs changed while a drawing ran
    // The user left the window for another one since the last drawing.
    bool leftByUser_ = false;
    int drawingsRun_ = 0;
    std::optional<FigureActivationResult> lastResult_;
    // The figure the window shows (none before the first figure) and its layout.
    std::optional<FigureKind> shown_;
    ScreenFigureLayout shownLayout_{};
    QToolButton* save_ = nullptr;
    QLabel* status_ = nullptr;
    // The legend of the contour plot shown, painted over the picture.
    std::optional<ContourLegend> legend_;
    int legendBlocks_ = 1;
    std::optional<ProbeValues> probe_;
    // The device pixel ratio of the picture shown.
    double drawnRatio_ = 1.0;
    // The screen's layout of the figure shown (its bitmap's).
    ScreenFigureLayout designedLayout_{};
    QTimer* resizeSettled_ = nullptr;
    // The window size the running drawing fills.
    QSize drawingFor_;
};

} // namespace halfplane
