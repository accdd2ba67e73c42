#pragma once
// A program with its main window shown and active, driven with real keys:
// what the main-window tests of typing, saving and opening share.

#include "apps/shell/ProgramShell.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"

#include <QApplication>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace halfplane::test_support {

struct ShownMainWindow {
    explicit ShownMainWindow(ProgramId id) : shell(id)
    {
        shell.mainWindow().show();
        shell.mainWindow().activateWindow();
        EXPECT_TRUE(test_support::waitForActive(&shell.mainWindow()));
    }
    TFTun& main() { return shell.mainWindow(); }
    // A key to the widget with the focus (the window itself when none has it).
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    // Replaces the text of the open cell by `text`.
    void type(const QString& text)
    {
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    ProgramShell shell;
};

} // namespace halfplane::test_support
