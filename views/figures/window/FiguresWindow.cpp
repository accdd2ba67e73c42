#include "views/figures/window/FiguresWindow.h"

#include "output/NumberedFileName.h"
#include "output/qt/QtSurface.h"
#include "views/figures/logic/ContourLegend.h"
#include "views/figures/logic/FigureExport.h"
#include "views/figures/logic/FigureHelpTexts.h"
#include "widgets/Dialogs.h"
#include "widgets/FigureSaving.h"
#include "widgets/Printing.h"
#include "widgets/ViewHelp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <utility>

namespace halfplane {

namespace {

constexpr int titlePanelHeight = 35;
constexpr int progressWidth = 220;
// The probe's two lines (the exact values, then the approximation): under
// the last line of the text block.
constexpr int statusHeight = 26;
// A resize redraws the figure once the size has stood still this long, so
// that dragging the window's edge does not start a sweep for every pixel.
constexpr int resizeSettleMs = 250;
// The output point's mark on the contour plot: a ring with a cross, in pixels.
constexpr int markRadius = 5;

// The part of the off-screen picture that the window shows: its drawing area,
// copied whole on every paint, with the window's marks painted over it. The
// pointer is followed (the probe) and a click reported, in picture pixels.
class PictureView final : public QWidget {
public:
    struct Hooks {
        std::function<const QImage*()> picture;
        std::function<void(QPainter&)> paintMarks;
        std::function<void(QPoint)> pointerAt;
        std::function<void()> pointerLeft;
        std::function<void(QPoint)> clicked;
    };
    PictureView(QWidget* parent, Hooks hooks) : QWidget(parent), hooks_(std::move(hooks))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The picture's part under the widget, in the picture's own pixels
        // (r x r of them a logical pixel at device pixel ratio r).
        if (const QImage* image = hooks_.picture()) {
            p.fillRect(rect(), Qt::white);
            const double r = image->devicePixelRatio();
            const QSizeF shown = QSizeF(image->size()) / r;
            const QRectF part(0, 0, std::min<double>(width(), shown.width()),
                              std::min<double>(height(), shown.height()));
            p.drawImage(part, *image, QRectF(0, 0, part.width() * r, part.height() * r));
        } else {
            p.fillRect(rect(), Qt::white);
        }
        hooks_.paintMarks(p);
    }
    void mouseMoveEvent(QMouseEvent* e) override { hooks_.pointerAt(e->position().toPoint()); }
    void leaveEvent(QEvent*) override { hooks_.pointerLeft(); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            hooks_.clicked(e->position().toPoint());
    }

private:
    Hooks hooks_;
};

QString saveTitle(FigureOutput output)
{
    switch (output) {
    case FigureOutput::PicTex: return "TeX file";
    case FigureOutput::Bitmap: return "Bitmap file";
    default: return "Text file";
    }
}

QString saveFilter(FigureOutput output)
{
    switch (output) {
    case FigureOutput::PicTex: return "TeX files (*.tex)";
    case FigureOutput::Bitmap: return "Bitmap files (*.bmp)";
    default: return "Text file (*.txt)";
    }
}

const char* defaultExtension(FigureOutput output)
{
    switch (output) {
    case FigureOutput::PicTex: return ".tex";
    case FigureOutput::Bitmap: return ".bmp";
    default: return ".txt";
    }
}

} // namespace

TFigures::TFigures(ProgramSession& session, const FigureStyle& style, Links links, QWidget* parent)
    : ViewWindow(
          session, "Figures", QSize(640, 480), [this] { SpeedButtonExitClick(); }, parent, Sizing::Resizable),
      style_(style), links_(std::move(links))
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    rightToLeft_.push_back(
        addTitleButton(TitleGlyph::Exit, "Return to Main Program", [this] { SpeedButtonExitClick(); }));
    rightToLeft_.push_back(addTitleButton(TitleGlyph::Help, "Help", [this] { SpeedButtonHelpClick(); }));
    rightToLeft_.push_back(addTitleButton(TitleGlyph::Contours, "Contours", [this] { SpeedButtonContoursClick(); }));
    rightToLeft_.push_back(addTitleButton(TitleGlyph::Mesh, "Deformed Mesh", [this] { SpeedButtonMeshClick(); }));
    save_ = addTitleButton(TitleGlyph::Save, "Save figure", [this] { saveFigure(); });
    rightToLeft_.push_back(save_);
    abort_ = addTitleButton(TitleGlyph::Abort, "Abort", [this] { SpeedButtonContinueClick(); });
    rightToLeft_.push_back(abort_);

    PictureView::Hooks hooks;
    hooks.picture = [this]() -> const QImage* { return picture_ ? &picture_->image() : nullptr; };
    hooks.paintMarks = [this](QPainter& p) { paintOutputPointMark(p); };
    hooks.pointerAt = [this](QPoint at) { probeAt(at); };
    hooks.pointerLeft = [this] { clearProbe(); };
    hooks.clicked = [this](QPoint at) { pictureClicked(at); };
    view_ = new PictureView(this, std::move(hooks));
    // The probe's line, at the foot of the picture under the text block.
    status_ = new QLabel(this);
    QFont statusFont = status_->font();
    statusFont.setPixelSize(10);
    status_->setFont(statusFont);
    status_->setTextInteractionFlags(Qt::NoTextInteraction);
    status_->setAttribute(Qt::WA_TransparentForMouseEvents);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    status_->setToolTip("The values under the pointer; a click in the contour plot makes the point the output point");
    status_->hide();
    progress_ = new QProgressBar(titlePanel_);
    progress_->setFormat("%v / %m");
    progress_->setTextVisible(true);
    progress_->hide();
    titlePanel_->raise();
    resizeSettled_ = new QTimer(this);
    resizeSettled_->setSingleShot(true);
    resizeSettled_->setInterval(resizeSettleMs);
    connect(resizeSettled_, &QTimer::timeout, this, [this] { redrawForSize(); });
    // The Tab path is the title buttons, from left to right.
    setKeyboardPath({});

    // The size the window has before its first drawing: the layout of the
    // screen it starts on.
    const QScreen* s = QApplication::primaryScreen();
    const QSize screen = s ? s->size() : QSize(1280, 1024);
    applyLayout(screenFigureLayout(screen.width(), screen.height(), session_.state().view.blocks, titlePanelHeight,
                                   style_.screenLayout));
}

TFigures::~TFigures() = default;

const QImage& TFigures::picture() const
{
    static const QImage none;
    return picture_ ? picture_->image() : none;
}

bool TFigures::anyFigureRequested() const
{
    const WindowFlags& f = session_.state().flags;
    return f.contoursRequested || f.meshRequested;
}

bool TFigures::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
        // Shown from the main window or by a dialog's OK: one drawing (the
        // empty frame when nothing is requested).
        queueDrawing();
        break;
    case QEvent::WindowActivate:
        // The user came back to the window: draw again while a figure is
        // requested. Returns from the drawing's own dialogs start nothing.
        if (leftByUser_ && anyFigureRequested()) queueDrawing();
        break;
    case QEvent::WindowDeactivate:
        if (!running_) leftByUser_ = true;
        break;
    case QEvent::Hide:
        // A hidden window stops drawing.
        if (link_) link_->drawingRunning = false;
        break;
    default: break;
    }
    return ViewWindow::event(e);
}

void TFigures::queueDrawing(DrawingKind kind)
{
    const bool live = kind == DrawingKind::Live;
    // A request while a drawing runs (the window hidden and shown again, an
    // OK of a dialog, a change of the inputs) is served when that drawing has
    // ended.
    if (running_) {
        (live ? liveAgain_ : drawAgain_) = true;
        return;
    }
    // A queued activation draws the new state too; a live redraw adds nothing to it.
    if (!live) queuedLive_ = false;
    else if (!queued_) queuedLive_ = true;
    if (queued_) return;
    queued_ = true;
    QTimer::singleShot(0, this, [this] { runDrawing(); });
}

void TFigures::showCurrentInputs()
{
    if (!isVisible()) return;
    // A live redraw under way is given up for a new one; a drawing with
    // outputs finishes with the inputs it began with.
    if (running_ && runningLive_ && link_) link_->drawingRunning = false;
    queueDrawing(DrawingKind::Live);
}

void TFigures::requestDrawing()
{
    session_.state().flags.figuresShown = true;
    show();
    raise();
    activateWindow();
    queueDrawing();
}

void TFigures::runDrawing()
{
    queued_ = false;
    const bool live = std::exchange(queuedLive_, false);
    if (running_ || !isVisible()) return;
    running_ = true;
    runningLive_ = live;
    if (!live) leftByUser_ = false;

    const ProgramState& s = session_.state();
    // The figure is drawn from a copy of the session: commits of the main
    // window, whose events run between the columns, do not reach it.
    std::unique_ptr<ProgramSession> snapshot = session_.detachedCopy();
    snapshot->recalculate();
    // A live redraw asks for the figure shown and nothing else, in a copy of
    // the flags: no printer, no file, no dialog, and no request changed.
    ProgramState liveControl = snapshot->state();
    if (live) {
        WindowFlags& f = liveControl.flags;
        f.contourPrintRequested = f.meshPrintRequested = f.texRequested = f.bmpRequested = f.meshTextRequested = false;
        f.contoursRequested = shown_ == FigureKind::Contour;
        f.meshRequested = shown_ == FigureKind::Mesh;
    }
    ProgramState& control = live ? liveControl : session_.state();

    QSize screen = screenSize ? screenSize() : QSize();
    if (!screenSize) {
        const QScreen* sc = this->screen() ? this->screen() : QApplication::primaryScreen();
        screen = sc ? sc->size() : QSize(1280, 1024);
    }
    // The window's picture fills the window at the screen's pixel ratio; a
    // drawing that offers the bitmap file draws that file's picture (the
    // screen's layout at ratio 1) beside it, in the same sweep.
    const bool bitmap = !live && control.flags.bmpRequested;
    const ScreenFigureLayout designed =
        screenFigureLayout(screen.width(), screen.height(), s.view.blocks, titlePanelHeight, style_.screenLayout);
    const ScreenFigureLayout planned = fittedFigureLayout(designed, width(), height(), s.view.blocks, titlePanelHeight);
    drawnRatio_ = devicePixelRatioF();
    designedLayout_ = designed;
    picture_ = std::make_unique<RasterSurface>(planned.pictureWidth, planned.pictureHeight, 11, 16, drawnRatio_);
    picture_->onPresent = [this] {
        view_->repaint();
        QApplication::processEvents();
    };
    std::unique_ptr<RasterSurface> bitmapPicture;
    if (bitmap) bitmapPicture = std::make_unique<RasterSurface>(designed.pictureWidth, designed.pictureHeight, 11, 16);

    FigureWindowLink link(*picture_);
    link.screenWidth = screen.width();
    link.screenHeight = screen.height();
    link.titlePanelHeight = titlePanelHeight;
    link.fittedWidth = width();
    link.fittedHeight = height();
    link.bitmap = bitmapPicture.get();
    link.layoutReady = [this](const ScreenFigureLayout& l) {
        applyLayout(l);
        drawingFor_ = size();
    };
    link.openPrinter = [this] { return openPrinter(); };
    link.askSavePath = [this](FigureOutput output, const std::string& proposed) {
        return askSavePath(output, proposed);
    };
    link.setButtonsEnabled = [this](bool enabled) { setDrawingButtonsEnabled(enabled); };
    link.progress = [this](int done, int total) {
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(std::min(done, std::max(total, 1)));
        progress_->show();
        if (onProgress) onProgress(done, total);
    };
    link_ = &link;
    printFile_.clear();

    FigureActivationResult result = runFigureActivation(control, snapshot->solver(), style_, link);
    if (!live) {
        // The mesh is drawn after the contours: it is what the window shows.
        shown_.reset();
        if (s.flags.meshRequested) shown_ = FigureKind::Mesh;
        else if (s.flags.contoursRequested) shown_ = FigureKind::Contour;
    }
    shownLayout_ = result.layout;
    // The legend of a whole contour plot is painted over the picture, which
    // stays what the bitmap file holds.
    legend_.reset();
    if (shown_ == FigureKind::Contour && !result.aborted && control.flags.contoursRequested)
        legend_ = contourLegend(snapshot->state(), style_.levelLimit, result.contourExtremes);
    legendBlocks_ = snapshot->state().view.blocks;

    link_ = nullptr;
    progress_->hide();
    view_->update();
    ++drawingsRun_;
    lastLive_ = live;
    report(result);
    lastResult_ = std::move(result);
    running_ = false;
    runningLive_ = false;
    if (std::exchange(drawAgain_, false)) queueDrawing(DrawingKind::Activation);
    if (std::exchange(liveAgain_, false)) queueDrawing(DrawingKind::Live);
    // A figure drawn before the window took its size is drawn again to fill it.
    if (!fitsWindow()) resizeSettled_->start();
}

bool TFigures::fitsWindow() const
{
    // A window kept below its smallest size (by a screen too small for it)
    // shows the smallest layout, as drawn: nothing to draw again.
    return shownLayout_.clientWidth == std::max(width(), shownLayout_.minimumWidth) &&
           shownLayout_.clientHeight == std::max(height(), shownLayout_.minimumHeight) &&
           drawnRatio_ == devicePixelRatioF();
}

void TFigures::resized()
{
    placeStatus();
    // The point under the pointer lies elsewhere in the figure to come.
    clearProbe();
    // The picture shown stays until the size has settled; then the figure
    // (or the empty frame) is drawn again for the new size.
    if (isVisible() && !fitsWindow()) resizeSettled_->start();
}

void TFigures::redrawForSize()
{
    if (!isVisible()) return;
    if (running_) {
        // A live redraw for another size gives way to one for this size; a
        // drawing with outputs finishes first (and is followed by one).
        if (runningLive_ && link_ && drawingFor_ != size()) {
            link_->drawingRunning = false;
            queueDrawing(DrawingKind::Live);
        }
        return;
    }
    if (!fitsWindow()) queueDrawing(DrawingKind::Live);
}

void TFigures::placeStatus()
{
    progress_->setGeometry(abort_->x() - 12 - progressWidth, 9, progressWidth, 17);
    status_->setGeometry(6, height() - statusHeight, width() - 12, statusHeight);
    status_->raise();
}

void TFigures::applyLayout(const ScreenFigureLayout& l)
{
    // A window that changes its size (another number of blocks, another
    // screen) is placed over the main window again. The screen's layout is
    // the smallest size; a larger window keeps its size.
    const QSize before = size();
    setDesignedSize(QSize(l.minimumWidth, l.minimumHeight));
    if (size() != before && isVisible()) centreOverAnchor();
    view_->setGeometry(0, l.pictureTop, l.geometry.W, l.geometry.H);
    placeStatus();
    titlePanel_->raise();
}

void TFigures::setDrawingButtonsEnabled(bool enabled)
{
    for (QToolButton* b : rightToLeft_)
        if (b != abort_) b->setEnabled(enabled);
}

std::string TFigures::askSavePath(FigureOutput output, const std::string& proposed)
{
    const QString path = dialogs().getSaveFileName(this, saveTitle(output), QDir::currentPath(),
                                                   QString::fromStdString(proposed), saveFilter(output));
    return path.isEmpty() ? std::string() : withDefaultExtension(path.toStdString(), defaultExtension(output));
}

std::unique_ptr<PrintedPage> TFigures::openPrinter()
{
    // Without a printer the user names the PDF file; a cancel skips the page.
    const std::optional<QString> target = askPrintTarget(this, programTitle());
    if (!target) return nullptr;
    printFile_ = *target;
    return std::make_unique<PrinterSurface>(printFile_.toStdString());
}

void TFigures::report(const FigureActivationResult& result)
{
    QStringList problems;
    for (const FigureFailure& f : result.failures) {
        if (f.output == FigureOutput::Printer) {
            problems << (printFile_.isEmpty() ? QString("The page could not be printed.")
                                              : QString("The page could not be written to %1.").arg(printFile_));
        } else {
            problems << QString("The file could not be written:\n%1").arg(QString::fromStdString(f.path));
        }
    }
    if (!problems.isEmpty()) dialogs().showMessage(this, windowTitle(), problems.join("\n\n"));
    if (!result.denseTexFile.empty()) dialogs().showMessage(this, windowTitle(), denseTexMessage(result.denseTexFile));
}

void TFigures::SpeedButtonExitClick()
{
    WindowFlags& f = session_.state().flags;
    f.contoursRequested = false;
    f.contourPrintRequested = false;
    f.texRequested = false;
    f.bmpRequested = false;
    f.meshRequested = false;
    f.meshPrintRequested = false;
    f.contourDialogShown = false;
    f.meshDialogShown = false;
    f.figuresShown = false;
    if (link_) link_->drawingRunning = false;
    // The dialogs whose flags are cleared leave the screen with the window.
    for (QWidget* dialog : {links_.contourDialog(), links_.meshDialog()})
        if (dialog) dialog->hide();
    hide();
}

void TFigures::SpeedButtonHelpClick()
{
    dialogs().showMessage(this, windowTitle(), viewHelpText(figuresHelpText(style_), HelpedView::Figures));
}

namespace {

// The five requests that a press on Contours or Deformed Mesh withdraws.
void clearFigureRequests(WindowFlags& f)
{
    f.contoursRequested = false;
    f.contourPrintRequested = false;
    f.texRequested = false;
    f.meshRequested = false;
    f.meshPrintRequested = false;
}

void bringUp(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

} // namespace

void TFigures::SpeedButtonContoursClick()
{
    WindowFlags& f = session_.state().flags;
    links_.hideTables();
    f.meshDialogShown = false;
    links_.meshDialog()->hide();
    clearFigureRequests(f);
    f.contourDialogShown = true;
    bringUp(links_.contourDialog());
}

void TFigures::SpeedButtonMeshClick()
{
    WindowFlags& f = session_.state().flags;
    links_.hideTables();
    f.contourDialogShown = false;
    links_.contourDialog()->hide();
    clearFigureRequests(f);
    f.meshDialogShown = true;
    bringUp(links_.meshDialog());
}

void TFigures::saveFigure()
{
    if (running_) return;
    if (!shown_) {
        dialogs().showMessage(this, windowTitle(),
                              "There is no figure to save: draw the contours or the deformed mesh first.");
        return;
    }
    const FigureKind kind = *shown_;
    const ScreenFigureLayout layout = shownLayout_;
    FigureDrawings d;
    // The drawing area the window shows, not the whole off-screen picture.
    d.width = layout.geometry.W;
    d.height = layout.geometry.H;
    d.picture = [this, kind, layout](PlotSurface& s) {
        drawFigurePicture(s, layout.geometry, layout.geometry.W, layout.geometry.H, session_.solver(), style_, kind);
    };
    // The bitmap keeps the screen's layout, whatever the window's size.
    const FigureGeometry designed = designedLayout_.geometry;
    d.bitmapWidth = designed.W;
    d.bitmapHeight = designed.H;
    d.bitmap = [this, kind, designed](PlotSurface& s) {
        drawFigurePicture(s, designed, designed.W, designed.H, session_.solver(), style_, kind);
    };
    d.tex = [this, kind](PictureWriter& w, const std::string& label) {
        return writeFigureTeX(w, session_.solver(), style_, kind, label);
    };
    const std::string proposed =
        session_.definition().start.cliName + (kind == FigureKind::Mesh ? "-mesh" : "-contour") + ".svg";
    saveFigureFile(this, "Save figure", proposed, d);
}

std::optional<PlanePoint> TFigures::modelPointAt(QPoint at) const
{
    if (!shown_ || running_) return std::nullopt;
    const FigureGeometry& g = shownLayout_.geometry;
    if (g.s <= 0.0) return std::nullopt;
    // The inverse of the device mapping, at the pixel's centre.
    const double x = (at.x() + 0.5 - g.X0) / g.s;
    const double y = (g.Y0 - at.y() - 0.5) / g.s;
    // Only the frame of the figure: |x| <= n, -n <= y <= 0.
    const double n = std::max(session_.state().view.blocks, 1);
    if (std::fabs(x) > n || y > 0.0 || y < -n) return std::nullopt;
    return PlanePoint{x, y};
}

void TFigures::probeAt(QPoint at)
{
    const std::optional<PlanePoint> m = modelPointAt(at);
    const std::optional<ProbePoint> p = m ? probePoint(session_.state(), m->x, m->y) : std::nullopt;
    if (!p) {
        clearProbe();
        return;
    }
    probe_ = probeValues(session_.solver(), *p);
    const ProgramState& s = session_.state();
    status_->setText(QString::fromStdString(probeStatusText(s, *p, *probe_)));
    status_->show();
}

void TFigures::clearProbe()
{
    probe_.reset();
    status_->clear();
    status_->hide();
}

void TFigures::pictureClicked(QPoint at)
{
    // Only the contour plot sets the output point: the mesh shows displaced
    // lines, whose pixels are no longer the points they started from.
    if (shown_ != FigureKind::Contour || !links_.setOutputPoint) return;
    const std::optional<PlanePoint> m = modelPointAt(at);
    const std::optional<ProbePoint> p = m ? probePoint(session_.state(), m->x, m->y) : std::nullopt;
    if (!p) return;
    links_.setOutputPoint(typedCoordinate(p->shownX), typedCoordinate(p->shownY));
    view_->update();
    probeAt(at);
}

void TFigures::paintOutputPointMark(QPainter& painter) const
{
    if (shown_ != FigureKind::Contour) return;
    const FigureGeometry& g = shownLayout_.geometry;
    if (legend_ && !running_) {
        PainterSurface surface(painter);
        drawContourLegend(surface, g, legendBlocks_, *legend_);
    }
    const ProgramState& s = session_.state();
    const double x = g.X0 + g.s * s.params.xh, y = g.Y0 - g.s * s.params.yh;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return;
    const QPointF c(x, y);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, markRadius, markRadius);
    painter.drawLine(c - QPointF(markRadius + 3, 0), c + QPointF(markRadius + 3, 0));
    painter.drawLine(c - QPointF(0, markRadius + 3), c + QPointF(0, markRadius + 3));
    painter.restore();
}

void TFigures::SpeedButtonContinueClick()
{
    if (link_) link_->drawingRunning = false;
}

} // namespace halfplane
