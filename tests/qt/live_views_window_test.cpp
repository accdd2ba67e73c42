// Views that follow the inputs: every commit of the main window that changes
// them (a typed row, a check box, an opened file) redraws every open view at
// once, also one behind the main window, on the screen alone; a figure is
// drawn from a copy of the session, so that typing on during a drawing
// neither waits for it nor changes what it draws.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "shell/logic/SavedInputs.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using namespace halfplane;
using test_support::fileContents;

namespace {

// A program whose main window is shown; views are opened with its buttons
// and left behind it when the main window is activated again.
struct LiveShell {
    explicit LiveShell(ProgramId id = ProgramId::Arvello) : shell(id)
    {
        main().show();
        activateMain();
        figures().screenSize = [] { return QSize(1280, 1024); };
    }
    TFTun& main() { return shell.mainWindow(); }
    TFigures& figures() { return static_cast<TFigures&>(shell.figures()); }
    TTables& tables() { return static_cast<TTables&>(shell.tables()); }
    TCurves& curves() { return static_cast<TCurves&>(shell.curves()); }
    ProgramState& state() { return shell.session().state(); }

    void activateMain()
    {
        main().activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&main()));
    }
    void press(const char* hint) { QTest::mouseClick(main().button(hint), Qt::LeftButton); }
    // Types `text` into row `row` of the input grid and leaves the row with Enter.
    void commit(int row, const QString& text)
    {
        StringGrid& grid = *main().dataGrid();
        test_support::deliverPendingEvents(); // the activation's own choice of row 1 comes first
        grid.setCurrentCell(row, 1);
        grid.setFocus();
        test_support::deliverPendingEvents();
        ASSERT_EQ(grid.currentRow(), row);
        QWidget* editor = grid.indexWidget(grid.currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    bool waitForDrawings(int count)
    {
        return test_support::waitUntil([&] { return figures().drawingsRun() >= count && !figures().drawing(); });
    }
    // Nothing more can start in the figures window without a new event (TFigures::idle).
    bool waitForFiguresIdle()
    {
        return test_support::waitUntil([&] { return figures().idle(); });
    }
    ProgramShell shell;
};

constexpr int ehRow = 3; // Arvello: nu, r/h, e/h, d/h, n, x/h, y/h

} // namespace

TEST(LiveViews, TablesAndCurvesBehindTheMainWindowFollowRowsBoxesAndOpenedFiles)
{
    test_support::DialogAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    LiveShell s;

    // The tables, left behind the main window: uy above the tunnel (row 30
    // of the upper-boundary displacements) doubles with e/h.
    s.press("Tables");
    ASSERT_TRUE(s.tables().isVisible());
    s.tables().setOption(1);
    const QString uyBefore = s.tables().grid()->cellText(30, 4);
    s.activateMain();
    s.commit(ehRow, "0.02");
    EXPECT_EQ(s.state().params.eh, 0.02);
    EXPECT_TRUE(s.tables().isVisible());
    EXPECT_TRUE(s.main().isActiveWindow());
    EXPECT_NEAR(s.tables().grid()->cellText(30, 4).toDouble(), 2 * uyBefore.toDouble(), 2e-6);

    // The curves: a typed row and a click on the approximation box each
    // redraw the picture; a row committed unchanged redraws nothing.
    s.press("Curves");
    ASSERT_TRUE(s.curves().isVisible());
    EXPECT_FALSE(s.tables().isVisible());
    s.activateMain();
    const QImage first = s.curves().picture();
    s.commit(ehRow, "0.04");
    const QImage typed = s.curves().picture();
    EXPECT_FALSE(typed == first);
    QCheckBox* approximation = s.main().checkBox(0);
    QTest::mouseClick(approximation, Qt::LeftButton, {}, QPoint(8, approximation->height() / 2));
    ASSERT_TRUE(s.state().flags.approxIncluded);
    EXPECT_FALSE(s.curves().picture() == typed);
    const QImage boxed = s.curves().picture();

    // An opened file redraws the curves, here back to the state of `first`.
    ProgramShell other(ProgramId::Arvello);
    other.session().commitInputRow(ehRow, "0.02");
    ASSERT_TRUE(saveInputsFile(other.session(), dir.file("inputs.json").toStdString()));
    answers.openAnswer = dir.file("inputs.json");
    QTest::keyClick(s.main().dataGrid(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(s.state().params.eh, 0.02);
    EXPECT_FALSE(s.curves().picture() == boxed);
    EXPECT_TRUE(s.curves().picture() == first);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(LiveViews, TheUnitSystemChangesTheOpenViewsAtOnce)
{
    test_support::DialogAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    LiveShell s;
    s.press("Tables");
    ASSERT_TRUE(s.tables().isVisible());
    s.tables().setOption(1);
    const double uyOverH = s.tables().grid()->cellText(30, 4).toDouble();
    s.activateMain();
    QTest::mouseClick(s.main().unitsBox(), Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_TRUE(s.main().unitsBox()->isChecked());
    // uy/h becomes uy in mm at the start depth H = 10 m.
    EXPECT_NEAR(s.tables().grid()->cellText(30, 4).toDouble(), uyOverH * 10000.0, 0.01);
}

TEST(LiveViews, TheFigureIsRedrawnOnTheScreenOnlyAndAChangeRestartsIt)
{
    test_support::DialogAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    LiveShell s;
    s.state().view.contourResolution = 10; // N = 30: quick drawings
    s.press("Figures");
    ASSERT_TRUE(s.waitForDrawings(1));

    // A contour plot with every output: dialogs for the PiCTeX file and the
    // bitmap (and the PDF page where there is no printer).
    TFigures& w = s.figures();
    QTest::mouseClick(w.button("Contours"), Qt::LeftButton);
    auto& dialog = static_cast<TGrafPars&>(s.shell.contourDialog());
    ASSERT_TRUE(dialog.isVisible());
    for (const char* box : {"PRINT", "BMP", "TeX"}) QTest::mouseClick(dialog.checkBox(box), Qt::LeftButton);
    answers.paths = {{"tex", dir.file("plot.tex")}, {"bmp", dir.file("plot.bmp")}, {"pdf", dir.file("page.pdf")}};
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    ASSERT_TRUE(s.waitForDrawings(2));
    ASSERT_TRUE(s.waitForFiguresIdle());
    EXPECT_EQ(w.drawingsRun(), 2);
    EXPECT_FALSE(w.lastDrawingWasLive());
    const int asked = static_cast<int>(answers.proposals.size());
    ASSERT_GE(asked, 2);
    const QImage drawn = w.picture();

    // Typed with the figures window behind the main window: the figure is
    // drawn again at once for the new e/h, with no dialog and no file.
    s.activateMain();
    std::filesystem::remove(dir.path / "plot.tex");
    s.commit(ehRow, "0.03");
    ASSERT_TRUE(s.waitForDrawings(3));
    EXPECT_TRUE(w.lastDrawingWasLive());
    EXPECT_FALSE(w.lastResult()->aborted);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(s.main().isActiveWindow());
    EXPECT_EQ(answers.proposals.size(), asked);
    EXPECT_TRUE(answers.messages.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(dir.path / "plot.tex"));
    EXPECT_TRUE(w.lastResult()->written.empty());
    EXPECT_FALSE(w.picture() == drawn);
    const QImage at003 = w.picture();

    // A change while the redraw runs (typed between two of its columns, as
    // the progress shows) gives it up and draws the newest state whole.
    int changes = 0;
    w.onProgress = [&](int done, int) {
        if (done == 5 && changes == 0) {
            ++changes;
            s.commit(ehRow, "0.05");
        }
    };
    s.commit(ehRow, "0.04");
    ASSERT_TRUE(s.waitForDrawings(5));
    ASSERT_TRUE(s.waitForFiguresIdle());
    EXPECT_EQ(w.drawingsRun(), 5); // one given up, one whole
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(s.state().params.eh, 0.05);
    EXPECT_FALSE(w.lastResult()->aborted);
    const QImage at005 = w.picture();
    EXPECT_FALSE(at005 == at003);
    // What a redraw of the same state draws.
    w.onProgress = nullptr;
    w.showCurrentInputs();
    ASSERT_TRUE(s.waitForDrawings(6));
    EXPECT_TRUE(w.picture() == at005);
    EXPECT_EQ(answers.proposals.size(), asked);
}

TEST(LiveViews, ADrawingWithOutputsKeepsTheInputsItBeganWithWhileTheUserTypes)
{
    // The same contour plot into a PiCTeX file twice: once left alone, once
    // with e/h typed in the main window half way through. The files are the
    // same; the new e/h is drawn on the screen after the file is closed.
    std::string written[2];
    for (const bool typeMeanwhile : {false, true}) {
        SCOPED_TRACE(typeMeanwhile ? "typed meanwhile" : "left alone");
        test_support::DialogAnswers answers;
        test_support::TemporaryWorkingDirectory dir;
        LiveShell s;
        s.state().view.contourResolution = 10;
        s.press("Figures");
        ASSERT_TRUE(s.waitForDrawings(1));
        TFigures& w = s.figures();
        QTest::mouseClick(w.button("Contours"), Qt::LeftButton);
        auto& dialog = static_cast<TGrafPars&>(s.shell.contourDialog());
        QTest::mouseClick(dialog.checkBox("TeX"), Qt::LeftButton);
        answers.paths = {{"tex", dir.file("plot.tex")}};
        int typed = 0;
        w.onProgress = [&](int done, int total) {
            if (!typeMeanwhile || done != total / 2 || typed++ > 0) return;
            s.activateMain();
            s.commit(ehRow, "0.05");
        };
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        ASSERT_TRUE(s.waitForDrawings(typeMeanwhile ? 3 : 2));
        ASSERT_TRUE(s.waitForFiguresIdle());
        EXPECT_FALSE(w.drawing());
        EXPECT_EQ(typed, typeMeanwhile ? 1 : 0);
        EXPECT_EQ(w.drawingsRun(), typeMeanwhile ? 3 : 2);
        EXPECT_EQ(w.lastDrawingWasLive(), typeMeanwhile);
        EXPECT_EQ(s.state().params.eh, typeMeanwhile ? 0.05 : 0.01);
        written[typeMeanwhile ? 1 : 0] = fileContents(dir.path / "plot.tex");
    }
    EXPECT_GT(written[0].size(), 1000u);
    EXPECT_EQ(written[0], written[1]);
}
