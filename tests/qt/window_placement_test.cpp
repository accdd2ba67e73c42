// Where windows open: the views centred over the main window (kept on the
// screen), the parameter dialogs over the figures window, message boxes and
// save dialogs over the window they belong to, on a window system without a
// window manager (the offscreen platform) that places nothing itself.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/tables/window/TablesWindow.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace halfplane;

namespace {

// The distance between the middles of two windows, frames included.
int offCentre(const QWidget& a, const QWidget& b)
{
    return (a.frameGeometry().center() - b.frameGeometry().center()).manhattanLength();
}

QRect screenArea(const QWidget& w) { return w.screen()->availableGeometry(); }

// The geometry of the next modal dialog of `act`, which it closes at once.
QRect modalGeometryOf(const std::function<void()>& act)
{
    auto seen = std::make_shared<QRect>();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [seen, poll] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            *seen = d->frameGeometry();
            d->reject();
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(10, *poll);
    act();
    *poll = nullptr;
    return *seen;
}

} // namespace

TEST(WindowPlacement, ViewsOpenOverTheMainWindowAndDialogsOverTheirParents)
{
    test_support::DialogAnswers answers;
    ProgramShell shell(ProgramId::Arvello);
    TFTun& main = shell.mainWindow();
    main.move(40, 30);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&main));
    auto& figures = static_cast<TFigures&>(shell.figures());
    figures.screenSize = [] { return QSize(800, 600); }; // a figures window that fits the test screen

    // Each view over the main window, wherever the main window stands.
    for (const QPoint at : {QPoint(40, 30), QPoint(90, 70)}) {
        main.move(at);
        for (const char* hint : {"Tables", "Curves"}) {
            SCOPED_TRACE(hint);
            QTest::mouseClick(main.button(hint), Qt::LeftButton);
            QWidget& view = hint[0] == 'T' ? shell.tables() : shell.curves();
            ASSERT_TRUE(view.isVisible());
            EXPECT_LE(offCentre(view, main), 1);
            EXPECT_TRUE(screenArea(view).contains(view.frameGeometry()));
        }
    }
    main.move(40, 30);
    QTest::mouseClick(main.button("Figures"), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return figures.drawingsRun() == 1 && !figures.drawing(); }));
    EXPECT_LE(offCentre(figures, main), 1);
    EXPECT_TRUE(screenArea(figures).contains(figures.frameGeometry()));

    // The contour dialog over the figures window.
    QTest::mouseClick(figures.button("Contours"), Qt::LeftButton);
    QWidget& contour = shell.contourDialog();
    ASSERT_TRUE(contour.isVisible());
    EXPECT_LE(offCentre(contour, figures), 1);

    // A view larger than the room beside the main window stays on the
    // screen, its title panel in view.
    figures.screenSize = [] { return QSize(1280, 1024); };
    figures.button("Return to Main Program")->click();
    QTest::mouseClick(main.button("Figures"), Qt::LeftButton);
    ASSERT_TRUE(test_support::waitUntil([&] { return figures.drawingsRun() == 2 && !figures.drawing(); }));
    const QRect area = screenArea(figures);
    EXPECT_GE(figures.frameGeometry().left(), area.left());
    EXPECT_GE(figures.frameGeometry().top(), area.top());
    if (figures.frameGeometry().width() < area.width()) {
        EXPECT_LE(figures.frameGeometry().right(), area.right());
    }

    // Message boxes and save dialogs over the window they belong to (the
    // real ones, with the window's buttons pressed).
    dialogs().showMessage = answers.saved.showMessage;
    dialogs().getSaveFileName = answers.saved.getSaveFileName;
    QTest::mouseClick(main.button("Curves"), Qt::LeftButton);
    auto& curves = static_cast<TCurves&>(shell.curves());
    ASSERT_TRUE(curves.isVisible());
    for (const char* hint : {"Help", "TeX file"}) {
        SCOPED_TRACE(hint);
        const QRect box = modalGeometryOf([&] { QTest::mouseClick(curves.button(hint), Qt::LeftButton); });
        ASSERT_FALSE(box.isNull());
        // Centred over the window where the screen has room for that; a box
        // taller than the room (the long help) is kept on the screen instead.
        QRect centred = box;
        centred.moveCenter(curves.frameGeometry().center());
        if (screenArea(curves).contains(centred)) {
            EXPECT_LE((box.center() - curves.frameGeometry().center()).manhattanLength(), 2);
        } else {
            EXPECT_TRUE(screenArea(curves).contains(box));
            EXPECT_LE(std::abs(box.center().x() - curves.frameGeometry().center().x()), 2);
        }
    }
    const QRect help = modalGeometryOf([&] { QTest::mouseClick(main.button("Help"), Qt::LeftButton); });
    ASSERT_FALSE(help.isNull());
    EXPECT_TRUE(screenArea(main).contains(help));
    EXPECT_NE(help.topLeft(), screenArea(main).topLeft());
}
