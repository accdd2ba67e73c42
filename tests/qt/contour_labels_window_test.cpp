// The contour dialog's LABELS box, ticked with a real click and toggled from
// the keyboard: OK draws the contour plot with its level labels on white
// grounds in the window's picture, and the box keeps its setting.

#include "apps/shell/ProgramShell.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/ShownFigures.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/figures/logic/ContourLabels.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace halfplane;

namespace {

struct LabelsFigures : test_support::ShownFigures {
    void openContourDialog()
    {
        figures().button("Contours")->click();
        ASSERT_TRUE(contour().isVisible());
        contour().activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&contour()));
    }
};

void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, key, modifiers);
}

} // namespace

TEST(ContourLabelsWindow, TheBoxTickedByClickAndKeyDrawsLabelsOnWhiteGrounds)
{
    test_support::DialogAnswers answers;
    LabelsFigures f;
    f.state().view.contourInterval = 0.002; // several levels
    f.shell.mainWindow().button("Figures")->click();
    ASSERT_TRUE(f.waitForDrawings(1));
    f.openContourDialog();
    QCheckBox* labels = f.contour().checkBox("LABELS");
    ASSERT_NE(labels, nullptr);
    EXPECT_FALSE(labels->isChecked()); // off by default

    // A click on the box's indicator sets it at once and gives the focus back to the grid.
    QTest::mouseClick(labels, Qt::LeftButton, Qt::NoModifier, QPoint(8, labels->height() / 2));
    EXPECT_TRUE(labels->isChecked());
    EXPECT_EQ(f.state().view.contourLabels, 1);
    EXPECT_TRUE(f.contour().grid()->isAncestorOf(QApplication::focusWidget()));

    // Tab from the grid's last row: the quantity list, PRINT, BMP, TeX, then
    // LABELS; Space clears and sets it again with the focus kept on it.
    f.contour().grid()->setCurrentCell(3, 1);
    f.contour().grid()->focusEditor();
    std::vector<QWidget*> path;
    for (int i = 0; i < 5; ++i) {
        pressOnFocus(Qt::Key_Tab);
        path.push_back(QApplication::focusWidget());
    }
    ASSERT_EQ(path.back(), labels);
    EXPECT_EQ(path[3], f.contour().checkBox("TeX"));
    pressOnFocus(Qt::Key_Space);
    EXPECT_FALSE(labels->isChecked());
    EXPECT_EQ(f.state().view.contourLabels, 0);
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(labels->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), labels);

    const int before = f.figures().drawingsRun();
    QTest::mouseClick(f.contour().okButton(), Qt::LeftButton);
    EXPECT_FALSE(f.contour().isVisible());
    ASSERT_TRUE(f.waitForDrawings(before + 1));

    // The labels of the drawing, each on a white ground in the picture that
    // the contour lines no longer cross, with its dark text.
    const FigureActivationResult& r = *f.figures().lastResult();
    ASSERT_FALSE(r.aborted);
    ASSERT_GE(r.contourLabels.size(), 5u);
    const QImage picture = f.figures().picture().convertToFormat(QImage::Format_RGB32);
    const FigureGeometry& g = f.figures().shownGeometry();
    // The picture holds the screen's device pixels, `ratio` to a logical one.
    const int ratio = static_cast<int>(std::lround(f.figures().picture().devicePixelRatio()));
    for (const ContourLabel& l : r.contourLabels) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.text, levelLabelText(l.level, 0.002));
        int coloured = 0, dark = 0;
        for (int y = ratio * (g.deviceY(l.box.top) + 1); y < ratio * g.deviceY(l.box.bottom); ++y)
            for (int x = ratio * (g.deviceX(l.box.left) + 1); x < ratio * g.deviceX(l.box.right); ++x) {
                const QColor c = picture.pixelColor(x, y);
                coloured += c == QColor(Qt::red) || c == QColor(Qt::blue) ? 1 : 0;
                dark += c.lightness() < 100 ? 1 : 0;
            }
        EXPECT_EQ(coloured, 0);
        EXPECT_GT(dark, 5);
    }

    // The setting stays: the dialog shows it when it opens again, and
    // Cancel leaves it as it is.
    f.openContourDialog();
    EXPECT_TRUE(labels->isChecked());
    QTest::mouseClick(f.contour().cancelButton(), Qt::LeftButton);
    EXPECT_EQ(f.state().view.contourLabels, 1);
}
