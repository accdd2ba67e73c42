// The figures window and its two parameter dialogs: the dialogs' rows, boxes
// and flags, drawings started by OK with injected dialog answers, Abort,
// cancelled and unwritable outputs, and the printed page.

#include "apps/shell/ProgramShell.h"
#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/ShownFigures.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/logic/FigureHelpTexts.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/figures/window/MeshDialog.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <unistd.h>

using namespace halfplane;
using test_support::fileContents;
namespace fs = std::filesystem;

namespace {

using Answers = test_support::DialogAnswers;
using TempDir = test_support::TemporaryWorkingDirectory;

// A program with its main window shown and active, and the figures window
// laid out for a 1280 x 1024 screen.
struct Figures : test_support::ShownFigures {
    using ShownFigures::ShownFigures;
    void openFigures()
    {
        const int before = figures().drawingsRun();
        shell.mainWindow().button("Figures")->click();
        EXPECT_TRUE(figures().isVisible());
        EXPECT_TRUE(waitForDrawings(before + 1)); // the empty frame
    }
    void open(FigureParameterDialog& dialog, const char* button)
    {
        figures().button(button)->click();
        ASSERT_TRUE(dialog.isVisible());
        dialog.activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&dialog));
    }
    // Types into the open editor of row `row` of the dialog's grid.
    void type(FigureParameterDialog& dialog, int row, const QString& text)
    {
        dialog.grid()->setCurrentCell(row, 1);
        dialog.grid()->setFocus();
        test_support::deliverPendingEvents();
        QWidget* editor = dialog.grid()->indexWidget(dialog.grid()->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    void key(FigureParameterDialog& dialog, Qt::Key k)
    {
        QTest::keyClick(dialog.grid()->indexWidget(dialog.grid()->currentIndex()), k);
    }
    void check(FigureParameterDialog& dialog, const char* caption, bool on)
    {
        QCheckBox* box = dialog.checkBox(caption);
        ASSERT_NE(box, nullptr) << caption;
        if (box->isChecked() != on) box->click();
    }
};

// Pixels of the contour colours left and right of the axis x = X0.
struct HalfColours {
    int left = 0, right = 0;
};
HalfColours contourPixels(const QImage& image, int X0)
{
    HalfColours c;
    // X0 is in logical pixels; the window's picture may hold finer ones.
    const double ratio = image.devicePixelRatio();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (p != QColor(Qt::red) && p != QColor(Qt::blue)) continue;
            const double logicalX = x / ratio;
            if (logicalX < X0 - 1) ++c.left;
            if (logicalX > X0 + 1) ++c.right;
        }
    return c;
}

// Answers the real save dialog as a user would: types `name` and presses
// Enter; a question whether to replace a file is answered No, after which
// the save dialog is cancelled. Polls with fresh single-shot timers, which
// also fire inside the dialogs' own event loops.
struct RealSaveDialogUser {
    explicit RealSaveDialogUser(QString name) : name(std::move(name)) { poll(); }
    ~RealSaveDialogUser() { *alive = false; }
    void poll()
    {
        QTimer::singleShot(10, [this, alive = alive] {
            if (*alive) step();
        });
    }
    void step()
    {
        poll();
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            askedToReplace = true;
            box->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (typed) {
                dialog->reject();
                return;
            }
            typed = true;
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(edit, nullptr);
            edit->setText(name);
            QTest::keyClick(edit, Qt::Key_Return);
        }
    }
    QString name;
    bool typed = false, askedToReplace = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace

TEST(FigureDialogs, RowsAreLimitedAndRewrittenOnLeavingTheRow)
{
    Answers answers;
    Figures f;
    f.openFigures();
    struct Case {
        bool meshDialog;
        int row;
        const char* typed;
        const char* shown; // after the commit
    };
    const Case cases[] = {
        {false, 1, "0", "     1"},          {false, 1, "1", "     1"},
        {false, 1, "12", "    10"},         {false, 2, "5", "    10"},
        {false, 2, "500", "   100"},        {false, 2, "abc", "    10"},
        {false, 3, "0.25", "    0.250000"}, {false, 3, "-1", "   -1.000000"},
        {true, 1, "0", "     2"},           {true, 1, "1", "     2"},
        {true, 1, "12", "    10"},          {true, 2, "0", "     1"},
        {true, 2, "25", "    20"},          {true, 3, "-1e9", "-1000000.000000"},
        {true, 3, "10", "   10.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.meshDialog ? "mesh" : "contour") + " row " + std::to_string(c.row) + " " + c.typed);
        FigureParameterDialog& d = c.meshDialog ? static_cast<FigureParameterDialog&>(f.mesh()) : f.contour();
        if (!d.isVisible()) f.open(d, c.meshDialog ? "Deformed Mesh" : "Contours");
        f.type(d, c.row, c.typed);
        f.key(d, Qt::Key_Return); // leaves the row: commits it
        EXPECT_EQ(d.grid()->cellText(c.row, 1), c.shown);
        EXPECT_EQ(d.grid()->currentRow(), c.row % 3 + 1);
    }
    const ViewSettings& v = f.state().view;
    EXPECT_EQ(v.blocks, 10);
    EXPECT_EQ(v.contourResolution, 10);
    EXPECT_EQ(v.contourInterval, -1.0);
    EXPECT_EQ(v.squaresPerBlock, 20);
    EXPECT_EQ(v.meshFactor, 10.0);
}

TEST(FigureDialogs, TheFirstKeyTypedGoesIntoTheCurrentCell)
{
    // Each dialog opens with the keyboard focus in the open editor of its
    // current cell: what is typed at once, then Enter, is stored. Shown
    // again, the dialog is on the row that Enter moved to.
    Answers answers;
    Figures f;
    f.openFigures();
    const struct {
        bool mesh;
        int row;
        const char* typed;
        int ViewSettings::*field;
        int stored;
    } cases[] = {
        {false, 1, "4", &ViewSettings::blocks, 4},
        {true, 1, "5", &ViewSettings::blocks, 5},
        {false, 2, "50", &ViewSettings::contourResolution, 50},
        {true, 2, "15", &ViewSettings::squaresPerBlock, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mesh ? "mesh" : "contour") + " row " + std::to_string(c.row));
        FigureParameterDialog& d = c.mesh ? static_cast<FigureParameterDialog&>(f.mesh()) : f.contour();
        f.open(d, c.mesh ? "Deformed Mesh" : "Contours");
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), d.grid()->indexWidget(d.grid()->currentIndex()));
        EXPECT_EQ(d.grid()->currentRow(), c.row);
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.state().view.*c.field, c.stored);
        EXPECT_EQ(d.grid()->cellText(c.row, 1).trimmed().toStdString(), c.typed);
        EXPECT_EQ(d.grid()->currentRow(), c.row + 1);
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        ASSERT_FALSE(d.isVisible());
    }
}

TEST(FigureDialogs, IntervalShowsThreeDecimalsAfterAPaintAndSixAfterACommit)
{
    Answers answers;
    Figures f;
    f.openFigures();
    f.open(f.contour(), "Contours");
    StringGrid& g = *f.contour().grid();
    EXPECT_EQ(g.cellText(0, 0), "Graphics Data");
    EXPECT_EQ(g.cellText(2, 0), "Resolution (10-100)");
    EXPECT_EQ(g.cellText(1, 1), "     3");
    EXPECT_EQ(g.cellText(2, 1), "    20");
    EXPECT_EQ(g.cellText(3, 1), "       0.010");
    g.setCurrentCell(3, 1);
    f.key(f.contour(), Qt::Key_Return); // leaves row 3 unchanged
    EXPECT_EQ(g.cellText(3, 1), "    0.010000");
    f.contour().FormPaint();
    EXPECT_EQ(g.cellText(3, 1), "       0.010");

    // A blocks value of 1 from the contour dialog is what the mesh dialog shows.
    f.type(f.contour(), 1, "1");
    f.key(f.contour(), Qt::Key_Return);
    f.open(f.mesh(), "Deformed Mesh");
    EXPECT_EQ(f.mesh().grid()->cellText(1, 1), "     1");
    EXPECT_EQ(f.mesh().grid()->cellText(3, 1), "       1.000");
}

TEST(FigureDialogs, OkWithoutLeavingTheRowUsesTheStoredValue)
{
    Answers answers;
    Figures f;
    f.openFigures();
    f.open(f.contour(), "Contours");
    f.type(f.contour(), 1, "7");
    const int before = f.figures().drawingsRun();
    QTest::mouseClick(f.contour().okButton(), Qt::LeftButton);
    ASSERT_TRUE(f.waitForDrawings(before + 1));
    EXPECT_EQ(f.state().view.blocks, 3);
    // The next time the dialog shows, the cell shows the stored value again.
    f.open(f.contour(), "Contours");
    EXPECT_EQ(f.contour().grid()->cellText(1, 1), "     3");
}

TEST(FigureDialogs, ButtonsSetClearAndToggleTheFlags)
{
    Answers answers;
    Figures f;
    WindowFlags& fl = f.state().flags;
    f.openFigures();
    f.shell.mainWindow().button("Tables")->click();
    f.shell.mainWindow().button("Figures")->click();
    ASSERT_TRUE(f.waitForDrawings(2));

    // Contours: the mesh dialog and the tables go, the requests are withdrawn.
    fl.meshRequested = fl.meshPrintRequested = fl.contoursRequested = true;
    fl.tablesShown = true;
    f.shell.tables().show();
    f.open(f.contour(), "Contours");
    EXPECT_TRUE(fl.contourDialogShown);
    EXPECT_FALSE(f.shell.tables().isVisible());
    EXPECT_FALSE(fl.tablesShown || fl.meshRequested || fl.meshPrintRequested || fl.contoursRequested);

    // The boxes set their flags at once; Cancel clears them and hides the dialog.
    f.check(f.contour(), "TeX", true);
    f.check(f.contour(), "PRINT", true);
    EXPECT_TRUE(fl.texRequested && fl.contourPrintRequested);
    f.contour().cancelButton()->click();
    EXPECT_FALSE(f.contour().isVisible());
    EXPECT_FALSE(fl.contourDialogShown || fl.texRequested || fl.contourPrintRequested || fl.contoursRequested);
    // Cancel with the flag already clear leaves the dialog hidden.
    f.contour().cancelButton()->click();
    EXPECT_FALSE(f.contour().isVisible());
    EXPECT_FALSE(fl.contourDialogShown);
    // The title panel's Exit acts as Cancel; the PRINT box is checked on
    // painting while its request is set.
    f.contour().button("Return to Graphics")->click();
    EXPECT_FALSE(f.contour().isVisible());
    f.check(f.contour(), "PRINT", false);
    fl.contourPrintRequested = true;
    f.contour().FormPaint();
    EXPECT_TRUE(f.contour().checkBox("PRINT")->isChecked());

    // Deformed Mesh hides the contour dialog.
    f.open(f.contour(), "Contours");
    f.open(f.mesh(), "Deformed Mesh");
    EXPECT_FALSE(f.contour().isVisible());
    EXPECT_FALSE(fl.contourDialogShown);
    EXPECT_TRUE(fl.meshDialogShown);

    // The main window's Figures switch hides both dialogs; Exit of the
    // figures window clears every figure flag.
    f.shell.mainWindow().button("Figures")->click();
    EXPECT_FALSE(f.mesh().isVisible());
    EXPECT_FALSE(fl.meshDialogShown || fl.figuresShown);
    f.openFigures();
    fl.contoursRequested = fl.texRequested = fl.bmpRequested = fl.meshRequested = true;
    fl.contourDialogShown = fl.meshDialogShown = true;
    f.figures().button("Return to Main Program")->click();
    EXPECT_FALSE(f.figures().isVisible());
    EXPECT_FALSE(fl.contoursRequested || fl.texRequested || fl.bmpRequested || fl.meshRequested ||
                 fl.contourDialogShown || fl.meshDialogShown || fl.figuresShown);

    f.figures().button("Help")->click();
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.back().startsWith("Arvello - Figures\n\n"));
}

TEST(FigureDialogs, MeshCancelKeepsTheTextRequestOnlyInTellurin)
{
    Answers answers;
    const struct {
        ProgramId id;
        bool textFile;        // the program writes a mesh text file
        bool cancelKeepsText; // the mesh dialog's Cancel leaves the text-file request
    } cases[] = {
        {ProgramId::Arvello, true, false}, {ProgramId::Tellurin, true, true}, {ProgramId::Ostrel, false, false}};
    for (const auto& c : cases) {
        const std::string name = programOf(c.id).main.start.name;
        SCOPED_TRACE(name);
        Figures f(c.id);
        f.openFigures();
        f.open(f.mesh(), "Deformed Mesh");
        EXPECT_EQ(f.mesh().windowTitle(), QString::fromStdString(name + " - Mesh"));
        EXPECT_EQ(f.mesh().checkBox("TXT") != nullptr, c.textFile);
        f.state().flags.meshTextRequested = true;
        f.mesh().cancelButton()->click();
        EXPECT_EQ(f.state().flags.meshTextRequested, c.cancelKeepsText);
        f.mesh().button("Help")->click();
        EXPECT_EQ(answers.messages.back().contains("TXT option"), c.textFile);
    }
}

TEST(FiguresWindow, ContourDrawingWritesEveryFileOncePerOk)
{
    Answers answers;
    TempDir dir;
    Figures f;
    f.openFigures();
    EXPECT_EQ(f.figures().size(), QSize(1028, 731)); // s = 168 for 3 blocks on 1280 x 1024
    f.open(f.contour(), "Contours");
    f.contour().variables()->button(1)->click(); // uy
    EXPECT_EQ(f.state().view.contourVariable, 2);
    f.check(f.contour(), "PRINT", true);
    f.check(f.contour(), "BMP", true);
    f.check(f.contour(), "TeX", true);
    answers.paths = {{"tex", dir.file("uy")}, {"bmp", dir.file("uy.bmp")}, {"pdf", dir.file("uy-page.pdf")}};

    const int before = f.figures().drawingsRun();
    f.contour().okButton()->click();
    EXPECT_FALSE(f.contour().isVisible());
    EXPECT_TRUE(f.state().flags.contoursRequested);
    ASSERT_TRUE(f.waitForDrawings(before + 1));
    // The window is active again and the dialogs have closed: nothing more
    // runs, at any pixel ratio (the bitmap file is drawn beside the window's
    // picture, which need not be drawn again for the screen).
    f.figures().activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&f.figures()));
    ASSERT_TRUE(f.waitForIdle());
    EXPECT_EQ(f.figures().drawingsRun(), before + 1);
    EXPECT_EQ(f.figures().picture().devicePixelRatio(), f.figures().devicePixelRatioF());

    const FigureActivationResult& r = *f.figures().lastResult();
    EXPECT_FALSE(r.aborted);
    EXPECT_TRUE(r.failures.empty());
    const QStringList asked = hasDefaultPrinter() ? QStringList{"Wex001.tex", "Wex001.bmp"}
                                                  : QStringList{"Arvello-print-001.pdf", "Wex001.tex", "Wex001.bmp"};
    EXPECT_EQ(answers.proposals, asked);
    EXPECT_NE(fileContents(dir.path / "uy.tex").find("\\caption{Contours of $u_{y}$, vertical displacement."),
              std::string::npos);
    const QImage bmp(dir.file("uy.bmp"));
    EXPECT_EQ(bmp.size(), QSize(1280, 1024));
    const HalfColours c = contourPixels(bmp, r.layout.geometry.X0);
    EXPECT_GT(c.left, 100);
    EXPECT_GT(c.right, 100);
    // After the bitmap the window still shows the figure, as saved.
    // (The bitmap has one pixel per logical one; at a higher ratio the
    // window's picture is the same figure in finer pixels.)
    if (f.figures().picture().devicePixelRatio() == 1.0)
        EXPECT_TRUE(bmp.convertToFormat(f.figures().picture().format()) == f.figures().picture());
    else
        EXPECT_EQ(bmp.size(), f.figures().picture().deviceIndependentSize().toSize());
    if (!hasDefaultPrinter()) {
        EXPECT_EQ(fileContents(dir.path / "uy-page.pdf").substr(0, 5), "%PDF-");
        EXPECT_TRUE(answers.messages.isEmpty());
    }

    // The user leaves the window and comes back: the request still set draws again.
    f.shell.mainWindow().activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&f.shell.mainWindow()));
    f.state().flags.contoursRequested = true; // the main window's activation cleared it
    f.state().flags.bmpRequested = f.state().flags.texRequested = f.state().flags.contourPrintRequested = false;
    f.figures().activateWindow();
    ASSERT_TRUE(f.waitForDrawings(before + 2));
    ASSERT_TRUE(f.waitForIdle());
    EXPECT_EQ(f.figures().drawingsRun(), before + 2);
    EXPECT_GT(contourPixels(f.figures().picture(), r.layout.geometry.X0).left, 100);
}

TEST(FiguresWindow, ShowingWithARequestSetDrawsOnce)
{
    Answers answers;
    Figures f(ProgramId::Merrow);
    f.state().flags.contoursRequested = true;
    f.openFigures();
    ASSERT_TRUE(f.waitForIdle());
    EXPECT_EQ(f.figures().drawingsRun(), 1);
    EXPECT_GT(contourPixels(f.figures().picture(), f.figures().lastResult()->layout.geometry.X0).right, 100);
}

TEST(FiguresWindow, MeshWithItsTextFileAndACancelledBitmap)
{
    Answers answers;
    TempDir dir;
    Figures f;
    f.openFigures();
    f.open(f.mesh(), "Deformed Mesh");
    f.type(f.mesh(), 3, "10");
    f.key(f.mesh(), Qt::Key_Return);
    f.check(f.mesh(), "BMP", true);
    f.check(f.mesh(), "TeX", true);
    f.check(f.mesh(), "TXT", true);
    answers.paths = {{"tex", dir.file("mesh.tex")}, {"bmp", ""}, {"txt", dir.file("values")}};
    const int before = f.figures().drawingsRun();
    f.mesh().okButton()->click();
    ASSERT_TRUE(f.waitForDrawings(before + 1));
    EXPECT_EQ(answers.proposals, (QStringList{"Wex001.tex", "Wex001.bmp", "Arvello"}));
    const FigureActivationResult& r = *f.figures().lastResult();
    EXPECT_TRUE(r.failures.empty());
    EXPECT_EQ(r.written.size(), 2u);
    EXPECT_NE(fileContents(dir.path / "mesh.tex").find("Multiplication factor = 10"), std::string::npos);
    EXPECT_FALSE(fileContents(dir.path / "values.txt").empty());
    EXPECT_TRUE(answers.messages.isEmpty());
    // The cancelled bitmap skipped only itself: the mesh stays on the screen.
    int black = 0;
    const QImage& picture = f.figures().picture();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) black += picture.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(black, 20000);
}

TEST(FiguresWindow, UnwritableFilesAreReported)
{
    Answers answers;
    TempDir dir;
    Figures f;
    f.openFigures();
    f.open(f.contour(), "Contours");
    f.check(f.contour(), "BMP", true);
    f.check(f.contour(), "TeX", true);
    const QString missing = dir.file("no/such/dir/");
    answers.paths = {{"tex", missing + "a.tex"}, {"bmp", missing + "a.bmp"}};
    f.contour().okButton()->click();
    ASSERT_TRUE(f.waitForDrawings(2));
    ASSERT_EQ(answers.messages.size(), 1);
    EXPECT_TRUE(answers.messages[0].contains(missing + "a.tex"));
    EXPECT_TRUE(answers.messages[0].contains(missing + "a.bmp"));
    EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST(FiguresWindow, AbortStopsBetweenColumnsWithTheOtherButtonsDisabled)
{
    Answers answers;
    TempDir dir;
    // Aborted from the progress callback, or by a click queued before the drawing.
    for (const bool queuedClick : {false, true}) {
        SCOPED_TRACE(queuedClick ? "queued click" : "from the progress");
        Figures f;
        f.openFigures();
        f.open(f.contour(), "Contours");
        f.type(f.contour(), 1, "10");
        f.key(f.contour(), Qt::Key_Return);
        f.type(f.contour(), 2, "100");
        f.key(f.contour(), Qt::Key_Return);
        f.contour().variables()->button(1)->click(); // uy
        f.check(f.contour(), "TeX", true);
        answers.paths = {{"tex", dir.file(queuedClick ? "b.tex" : "a.tex")}};
        int calls = 0, lastTotal = 0, progressMaximum = 0;
        bool othersEnabled = true, abortEnabled = false;
        TFigures& w = f.figures();
        w.onProgress = [&](int done, int total) {
            ++calls;
            lastTotal = total;
            progressMaximum = w.progressBar()->maximum();
            othersEnabled = w.button("Contours")->isEnabled() || w.button("Return to Main Program")->isEnabled();
            abortEnabled = w.button("Abort")->isEnabled();
            if (!queuedClick && done == total / 2 - 10) w.button("Abort")->click();
        };
        f.contour().okButton()->click();
        if (queuedClick) QTimer::singleShot(0, w.button("Abort"), &QToolButton::click);
        ASSERT_TRUE(f.waitForDrawings(2));
        const FigureActivationResult& r = *w.lastResult();
        EXPECT_TRUE(r.aborted);
        EXPECT_EQ(lastTotal, 2 * 10 * 100); // two passes of n x resolution columns
        EXPECT_EQ(progressMaximum, lastTotal);
        EXPECT_FALSE(othersEnabled);
        EXPECT_TRUE(abortEnabled);
        EXPECT_EQ(calls, queuedClick ? 1 : 2 * 10 * 100 / 2 - 10);
        // Pass 1 draws the right half: nothing of pass 2 was drawn.
        EXPECT_EQ(contourPixels(w.picture(), r.layout.geometry.X0).left, 0);
        if (!queuedClick) {
            EXPECT_GT(contourPixels(w.picture(), r.layout.geometry.X0).right, 20);
        }
        // The PiCTeX file is closed complete all the same, and the buttons are back.
        EXPECT_NE(fileContents(dir.path / (queuedClick ? "b.tex" : "a.tex")).find("\\endpicture"), std::string::npos);
        EXPECT_TRUE(w.button("Contours")->isEnabled());
        EXPECT_FALSE(w.progressBar()->isVisible());
    }
}

TEST(FigureTexts, EveryProgramsHelpCarriesItsName)
{
    for (ProgramId id :
         {ProgramId::Arvello, ProgramId::Merrow, ProgramId::Ovalization, ProgramId::Tellurin, ProgramId::Ostrel}) {
        const Program& program = programOf(id);
        const std::string& name = program.main.start.name;
        SCOPED_TRACE(name);
        EXPECT_EQ(figuresHelpText(program.figures).rfind(name + " - Figures\n\n", 0), 0u);
        EXPECT_EQ(contourDialogHelpText(program.figures).rfind(name + " - Contours\n\n", 0), 0u);
        EXPECT_EQ(meshDialogHelpText(program.figures).rfind(name + " - Mesh\n\n", 0), 0u);
    }
    const FigureStyle& merrow = programOf(ProgramId::Merrow).figures;
    const FigureStyle& ostrel = programOf(ProgramId::Ostrel).figures;
    EXPECT_NE(meshDialogHelpText(merrow).find("PRINT option.\n\nA Bitmap"), std::string::npos);
    EXPECT_NE(contourDialogHelpText(ostrel).find("options are :\n\n   1. ux"), std::string::npos);
    EXPECT_NE(figuresHelpText(ostrel).find("a zero value of the variable.\n\n"), std::string::npos);
}

TEST(FiguresWindow, HiddenAndShownDuringADrawingDrawsOnceMoreAfterIt)
{
    Answers answers;
    Figures f;
    f.openFigures();
    f.open(f.contour(), "Contours");
    f.type(f.contour(), 2, "100");
    f.key(f.contour(), Qt::Key_Return);
    TFigures& w = f.figures();
    bool switched = false;
    w.onProgress = [&](int done, int) {
        if (done != 5 || switched) return;
        switched = true;
        QToolButton* figures = f.shell.mainWindow().button("Figures");
        figures->click(); // hides the window: the drawing stops
        f.state().flags.contoursRequested = true;
        figures->click(); // shown again with the request set
    };
    const int before = w.drawingsRun();
    f.contour().okButton()->click();
    ASSERT_TRUE(f.waitForDrawings(before + 2));
    ASSERT_TRUE(f.waitForIdle());
    EXPECT_EQ(w.drawingsRun(), before + 2);
    EXPECT_FALSE(w.lastResult()->aborted);
    EXPECT_TRUE(w.isVisible());
}

TEST(FigureDialogs, CancelHidesExitHidesTheDialogsAndSavingOverAFileAsksFirst)
{
    Answers answers;
    Figures f;
    WindowFlags& fl = f.state().flags;
    f.openFigures();
    // Cancel hides its dialog even after the main window's activation has
    // cleared the dialog's flag.
    for (const bool meshDialog : {false, true}) {
        SCOPED_TRACE(meshDialog ? "mesh" : "contour");
        FigureParameterDialog& d = meshDialog ? static_cast<FigureParameterDialog&>(f.mesh()) : f.contour();
        QTest::mouseClick(f.figures().button(meshDialog ? "Deformed Mesh" : "Contours"), Qt::LeftButton);
        ASSERT_TRUE(d.isVisible());
        f.shell.mainWindow().activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&f.shell.mainWindow()));
        EXPECT_FALSE(meshDialog ? fl.meshDialogShown : fl.contourDialogShown);
        d.activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&d));
        QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    }
    // The figures window's Exit hides the dialog whose flag it clears.
    QTest::mouseClick(f.figures().button("Contours"), Qt::LeftButton);
    ASSERT_TRUE(f.contour().isVisible());
    QTest::mouseClick(f.figures().button("Return to Main Program"), Qt::LeftButton);
    EXPECT_FALSE(f.figures().isVisible());
    EXPECT_FALSE(f.contour().isVisible());

    // Saving over an existing file asks first, also when the typed name gets
    // its extension only after the dialog, and the mesh text file too: the
    // tables' text file, the curves' PiCTeX and bitmap files, the mesh text.
    TempDir dir;
    dialogs().getSaveFileName = answers.saved.getSaveFileName; // the real dialog
    f.openFigures();
    const struct {
        const char* file;
        std::function<void()> save;
    } cases[] = {
        {"table.txt", [&] { static_cast<TTables&>(f.shell.tables()).SpeedButtonTXTClick(); }},
        {"curve.tex", [&] { static_cast<TCurves&>(f.shell.curves()).SpeedButtonTeXClick(); }},
        {"curve.bmp", [&] { static_cast<TCurves&>(f.shell.curves()).SpeedButtonBMPClick(); }},
        {"values.txt",
         [&] {
             f.open(f.mesh(), "Deformed Mesh");
             f.check(f.mesh(), "TXT", true);
             const int before = f.figures().drawingsRun();
             QTest::mouseClick(f.mesh().okButton(), Qt::LeftButton);
             EXPECT_TRUE(f.waitForDrawings(before + 1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        {
            std::ofstream(dir.path / c.file) << "the user's own file\n";
        }
        RealSaveDialogUser user(QFileInfo(c.file).completeBaseName());
        c.save();
        EXPECT_TRUE(user.typed);
        EXPECT_TRUE(user.askedToReplace);
        EXPECT_TRUE(fileContents(dir.path / c.file) == "the user's own file\n") << "overwritten";
    }
}

TEST(FiguresWindow, APicTexFileTooDenseForTexIsReportedWhenWritten)
{
    Answers answers;
    TempDir dir;
    Figures f(ProgramId::Ostrel);
    f.openFigures();
    f.open(f.mesh(), "Deformed Mesh");
    f.type(f.mesh(), 3, "10");
    f.key(f.mesh(), Qt::Key_Return);
    f.check(f.mesh(), "TeX", true);
    answers.paths = {{"tex", dir.file("dense.tex")}};
    const int before = f.figures().drawingsRun();
    f.mesh().okButton()->click();
    ASSERT_TRUE(f.waitForDrawings(before + 1));
    ASSERT_EQ(answers.messages.size(), 1) << answers.messages.join("|").toStdString();
    EXPECT_TRUE(answers.messages[0].startsWith("The PiCTeX figure '" + dir.file("dense.tex") + "'"));
    EXPECT_TRUE(answers.messages[0].contains("TikZ"));
    EXPECT_TRUE(answers.messages[0].contains("extra_mem_bot=20000000"));
    EXPECT_TRUE(fs::exists(dir.path / "dense.tex")); // written all the same
}
