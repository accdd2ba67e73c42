#pragma once
// A program with its main window shown and active, and its figures window
// laid out for a 1280 x 1024 screen whatever the test machine's screen: what
// the tests of the figures window, its dialogs and its resizing share.

#include "apps/shell/ProgramShell.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/figures/window/MeshDialog.h"

#include <QTest>

#include <gtest/gtest.h>

namespace halfplane::test_support {

struct ShownFigures {
    explicit ShownFigures(ProgramId id = ProgramId::Arvello) : shell(id)
    {
        TFTun& w = shell.mainWindow();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(test_support::waitForActive(&w));
        figures().screenSize = [] { return QSize(1280, 1024); };
    }
    TFigures& figures() { return static_cast<TFigures&>(shell.figures()); }
    TGrafPars& contour() { return static_cast<TGrafPars&>(shell.contourDialog()); }
    TMeshPars& mesh() { return static_cast<TMeshPars&>(shell.meshDialog()); }
    ProgramState& state() { return shell.session().state(); }

    // Waits until `count` drawings have run and none is running.
    bool waitForDrawings(int count)
    {
        return test_support::waitUntil([&] { return figures().drawingsRun() >= count && !figures().drawing(); });
    }
    // Waits until the figures window has nothing left to do (TFigures::idle):
    // a count read afterwards is final, as no drawing can start without a
    // new event from the test.
    bool waitForIdle()
    {
        return test_support::waitUntil([&] { return figures().idle(); });
    }

    ProgramShell shell;
};

} // namespace halfplane::test_support
