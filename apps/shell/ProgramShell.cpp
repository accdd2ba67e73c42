/*
 * Builds one program's session and windows, wires them together with callbacks, and runs the
 * program. The windows reach each other only through closures over this, and hiding a view through
 * one also clears its flag in the session state. Each view button first hides the other views and
 * both parameter dialogs, then toggles its own view from its flag.
 */
#include "apps/shell/ProgramShell.h"

#include "shell/window/MainWindow.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/figures/window/MeshDialog.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <exception>

namespace halfplane {

ProgramShell::ProgramShell(ProgramId id) : program_(programOf(id)), session_(program_.main)
{
    // The order of creation: main window, figures, contour and mesh
    // parameters, tables, curves.
    main_ = std::make_unique<TFTun>(
        session_, TFTun::Navigation{[this] { SpeedButtonFigClick(); }, [this] { SpeedButtonTablesClick(); },
                                    [this] { SpeedButtonCurvesClick(); }, [this] { mainWindowClosed(); },
                                    [this] { inputsChanged(); }});
    // The figures, both dialogs and the tables all get this closure. It reads tables_ only when it
    // is called, so no caller may run it before tables_ is created below.
    const auto hideTables = [this] {
        session_.state().flags.tablesShown = false;
        tables_->hide();
    };
    // The dialogs are reached through getters rather than pointers because they are created after
    // the figures window.
    figures_ = std::make_unique<TFigures>(
        session_, program_.figures,
        TFigures::Links{hideTables, [this] { return contourDialog_.get(); }, [this] { return meshDialog_.get(); },
                        [this](const std::string& x, const std::string& y) { main_->setOutputPoint(x, y); }});
    // figures_ is held as a QWidget, so this cast relies on it holding the TFigures made above.
    const auto drawFigure = [this] { static_cast<TFigures&>(*figures_).requestDrawing(); };
    contourDialog_ = std::make_unique<TGrafPars>(session_, program_.figures,
                                                 FigureDialogLinks{hideTables,
                                                                   [this] {
                                                                       session_.state().flags.meshDialogShown = false;
                                                                       meshDialog_->hide();
                                                                   },
                                                                   drawFigure});
    meshDialog_ = std::make_unique<TMeshPars>(session_, program_.figures,
                                              FigureDialogLinks{hideTables,
                                                                [this] {
                                                                    session_.state().flags.contourDialogShown = false;
                                                                    contourDialog_->hide();
                                                                },
                                                                drawFigure});
    tables_ = std::make_unique<TTables>(session_, program_.tables, hideTables);
    curves_ = std::make_unique<TCurves>(session_, program_.curves, [this] {
        session_.state().flags.curvesShown = false;
        curves_->hide();
    });
    // Views open over the main window, the parameter dialogs over the figures.
    for (QWidget* view : {figures_.get(), tables_.get(), curves_.get()})
        static_cast<ViewWindow*>(view)->setCentredOver(main_.get());
    // Like the loop above, this cast relies on each window being a ViewWindow.
    for (QWidget* dialog : {contourDialog_.get(), meshDialog_.get()})
        static_cast<ViewWindow*>(dialog)->setCentredOver(figures_.get());
}

ProgramShell::~ProgramShell() = default;

// The flag decides, not the window's visibility. When shown is false, the window is shown, raised
// and activated so that it comes to the front with focus.
void ProgramShell::toggle(bool& shown, QWidget& window)
{
    if (shown) {
        shown = false;
        window.hide();
    } else {
        shown = true;
        window.show();
        window.raise();
        window.activateWindow();
    }
}

// Both parameter dialogs are hidden even when keep is the figures window, and a null keep hides
// every view.
void ProgramShell::hideOthers(QWidget* keep)
{
    WindowFlags& f = session_.state().flags;
    f.meshDialogShown = false;
    f.contourDialogShown = false;
    meshDialog_->hide();
    contourDialog_->hide();
    if (keep != figures_.get()) {
        f.figuresShown = false;
        figures_->hide();
    }
    if (keep != tables_.get()) {
        f.tablesShown = false;
        tables_->hide();
    }
    if (keep != curves_.get()) {
        f.curvesShown = false;
        curves_->hide();
    }
}

void ProgramShell::inputsChanged()
{
    // All three views are told, whether they are shown or hidden.
    for (QWidget* view : {figures_.get(), tables_.get(), curves_.get()})
        static_cast<ViewWindow*>(view)->showCurrentInputs();
}

void ProgramShell::mainWindowClosed()
{
    // The views hide themselves when closed, so the toolkit would not see
    // its last window go: the program ends here instead.
    hideOthers(nullptr);
    QCoreApplication::quit();
}

// For example, with the tables open, a click hides the tables and dialogs and, since figuresShown
// is false, shows the figures. A second click hides them again.
void ProgramShell::SpeedButtonFigClick()
{
    hideOthers(figures_.get());
    toggle(session_.state().flags.figuresShown, *figures_);
}

void ProgramShell::SpeedButtonTablesClick()
{
    hideOthers(tables_.get());
    toggle(session_.state().flags.tablesShown, *tables_);
}

void ProgramShell::SpeedButtonCurvesClick()
{
    hideOthers(curves_.get());
    toggle(session_.state().flags.curvesShown, *curves_);
}

int runProgram(ProgramId id, int argc, char** argv)
{
    // The application outlives the shell, which is a local of the try block below.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(programOf(id).main.start.name));
    try {
        // The shell is built inside the try so that an exception while creating the session or
        // windows reaches the message box.
        ProgramShell shell(id);
        // For example, an available area of 1920 by 1040 at the origin has its centre at (960,
        // 520), so an 800 by 600 window moves its corner to (560, 220). Without a primary screen,
        // the window stays where it is.
        TFTun& main = shell.mainWindow();
        // Centred on the screen.
        if (QScreen* screen = QApplication::primaryScreen())
            main.move(screen->availableGeometry().center() - QPoint(main.width() / 2, main.height() / 2));
        main.show();
        // Returns the event loop's exit code once quit is called, as mainWindowClosed does.
        return app.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QApplication::applicationName(), e.what());
        return 0;
    }
}

} // namespace halfplane
