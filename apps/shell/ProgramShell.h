#pragma once
// One program at run time: its session and its six windows, created in a
// fixed order and kept until exit; the view buttons of the main window show
// and hide the views through the flags of the program state.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"

#include <QWidget>

#include <memory>

namespace halfplane {

class TFTun;

class ProgramShell {
public:
    explicit ProgramShell(ProgramId id = ProgramId::Arvello);
    ~ProgramShell();

    const Program& program() const { return program_; }
    ProgramSession& session() { return session_; }
    TFTun& mainWindow() { return *main_; }
    QWidget& figures() { return *figures_; }
    QWidget& contourDialog() { return *contourDialog_; }
    QWidget& meshDialog() { return *meshDialog_; }
    QWidget& tables() { return *tables_; }
    QWidget& curves() { return *curves_; }

    // Closing the main window ends the program: every view is hidden and the
    // event loop, if it runs, is left, so that no window outlives it.
    void mainWindowClosed();

    // A commit of the main window changed the inputs: every open view shows
    // the new state on the screen.
    void inputsChanged();

    // The three switches of the main window's title panel.
    void SpeedButtonFigClick();
    void SpeedButtonTablesClick();
    void SpeedButtonCurvesClick();

private:
    void hideOthers(QWidget* keep);
    static void toggle(bool& shown, QWidget& window);

    const Program& program_;
    ProgramSession session_;
    std::unique_ptr<TFTun> main_;
    std::unique_ptr<QWidget> figures_, contourDialog_, meshDialog_, tables_, curves_;
};

// The entry point of a windowed program.
int runProgram(ProgramId id, int argc, char** argv);

} // namespace halfplane
