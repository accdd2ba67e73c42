// The keyboard path through every window of every program, driven with real
// key events: Tab and Shift+Tab round the controls, out of a grid from its
// last cell or with Ctrl+Tab, arrow keys in option lists, Space on boxes and
// buttons but never in a cell, F1 and the keys every hint names.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/figures/window/MeshDialog.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/StringGrid.h"
#include "widgets/TitleButtons.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace halfplane;

namespace {

using KbAnswers = test_support::DialogAnswers;

// The control that has the focus; a grid for its open editor.
QWidget* kbFocus()
{
    QWidget* w = QApplication::focusWidget();
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<StringGrid*>(p)) return p;
    return w;
}

void kbPress(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
}

// The controls visited by `count` presses of Tab (Shift+Tab when backward),
// leaving a grid with Ctrl+Tab (Ctrl+Shift+Tab) from whatever cell.
std::vector<QWidget*> kbTabPath(int count, bool backward = false)
{
    std::vector<QWidget*> visited;
    for (int i = 0; i < count; ++i) {
        Qt::KeyboardModifiers modifiers = backward ? Qt::ShiftModifier : Qt::NoModifier;
        if (qobject_cast<StringGrid*>(kbFocus())) modifiers |= Qt::ControlModifier;
        kbPress(Qt::Key_Tab, modifiers);
        visited.push_back(kbFocus());
    }
    return visited;
}

// The title buttons of a window from left to right.
std::vector<QWidget*> kbTitleButtons(const QWidget& window)
{
    std::vector<QWidget*> buttons;
    for (QToolButton* b : window.findChildren<QToolButton*>()) buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    return buttons;
}

QRadioButton* kbChecked(const QWidget& window)
{
    for (QRadioButton* r : window.findChildren<QRadioButton*>())
        if (r->isChecked()) return r;
    return nullptr;
}

std::string kbName(const QWidget* w)
{
    if (!w) return "(none)";
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return (b->text().isEmpty() ? b->toolTip() : b->text()).toStdString();
    return w->metaObject()->className();
}

std::vector<std::string> kbNames(const std::vector<QWidget*>& widgets)
{
    std::vector<std::string> names;
    for (const QWidget* w : widgets) names.push_back(kbName(w));
    return names;
}

struct KbShell {
    explicit KbShell(ProgramId id) : shell(id) { activate(shell.mainWindow()); }
    static void activate(QWidget& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&w));
    }
    TFTun& main() { return shell.mainWindow(); }
    TFigures& figures() { return static_cast<TFigures&>(shell.figures()); }
    bool figuresIdle()
    {
        return test_support::waitUntil([this] { return !figures().drawing(); });
    }
    // The figures window shown by its key, then a dialog by the key its
    // button's hint names, active.
    FigureParameterDialog& openDialog(bool contour)
    {
        figures().screenSize = [] { return QSize(1280, 1024); };
        if (!figures().isVisible()) {
            activate(main());
            kbPress(Qt::Key_F, Qt::ControlModifier);
            EXPECT_TRUE(figures().isVisible());
        }
        activate(figures());
        EXPECT_TRUE(figuresIdle());
        kbPress(contour ? Qt::Key_K : Qt::Key_M, Qt::ControlModifier);
        auto& d = static_cast<FigureParameterDialog&>(contour ? shell.contourDialog() : shell.meshDialog());
        EXPECT_TRUE(d.isVisible());
        activate(d);
        return d;
    }
    ProgramShell shell;
};

} // namespace

// The main window: Tab from the last row and Ctrl+Tab from any row go round
// the check boxes, the units and the title buttons back to the grid; Shift+Tab
// goes the other way; Tab between rows stays in the grid and commits the row.
TEST(KeyboardPath, MainWindowGoesRoundEveryControlInEveryProgram)
{
    for (const ProgramId id : allProgramIds) {
        SCOPED_TRACE(programOf(id).main.start.name);
        KbAnswers answers;
        KbShell s(id);
        TFTun& w = s.main();
        StringGrid* grid = w.dataGrid();
        ASSERT_EQ(kbFocus(), grid);
        std::vector<QWidget*> expected;
        for (std::size_t i = 0; i < s.shell.session().definition().checkBoxes.size(); ++i)
            expected.push_back(w.checkBox(i));
        expected.push_back(w.unitsBox());
        for (QWidget* b : kbTitleButtons(w)) expected.push_back(b);
        expected.push_back(grid);

        // Tab moves down the rows, then out of the last one.
        const int rows = grid->rowCount() - 1;
        for (int r = 2; r <= rows; ++r) {
            kbPress(Qt::Key_Tab);
            ASSERT_EQ(kbFocus(), grid);
            EXPECT_EQ(grid->currentRow(), r);
        }
        kbPress(Qt::Key_Tab);
        std::vector<QWidget*> visited{kbFocus()};
        for (QWidget* v : kbTabPath(static_cast<int>(expected.size()) - 1)) visited.push_back(v);
        EXPECT_EQ(kbNames(visited), kbNames(expected));
        EXPECT_EQ(grid->currentRow(), rows);

        // Back: Shift+Tab from the grid's first row reaches the buttons.
        grid->setCurrentCell(1, 1);
        grid->focusEditor();
        kbPress(Qt::Key_Backtab, Qt::ShiftModifier);
        visited = {kbFocus()};
        std::vector<QWidget*> backward(expected.rbegin() + 1, expected.rend());
        backward.push_back(grid);
        for (QWidget* v : kbTabPath(static_cast<int>(backward.size()) - 1, true)) visited.push_back(v);
        EXPECT_EQ(kbNames(visited), kbNames(backward));

        // Ctrl+Tab from a middle row leaves at once, Ctrl+Shift+Tab the other
        // way; Shift+Tab comes back to the row.
        grid->setCurrentCell(2, 1);
        grid->focusEditor();
        kbPress(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(kbName(kbFocus()), kbName(expected.front()));
        kbPress(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(kbFocus(), grid);
        EXPECT_EQ(grid->currentRow(), 2);
        kbPress(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(kbName(kbFocus()), kbName(expected[expected.size() - 2]));
    }
}

// A value typed into the last row is committed when Tab takes the focus out
// (the row is left), and Space neither blanks a cell nor types a blank.
TEST(KeyboardPath, MainWindowTabOutCommitsAndSpaceKeepsTheCell)
{
    KbAnswers answers;
    KbShell s(ProgramId::Arvello);
    StringGrid* grid = s.main().dataGrid();
    const int last = grid->rowCount() - 1;
    grid->setCurrentCell(last, 1);
    grid->focusEditor();
    const QString before = grid->cellText(last, 1);
    kbPress(Qt::Key_Space);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), before);
    QTest::keyClicks(editor, "0.25");
    kbPress(Qt::Key_Space);
    EXPECT_EQ(editor->text(), "0.25");
    kbPress(Qt::Key_Tab);
    EXPECT_NE(kbFocus(), grid);
    const auto shown = s.shell.session().inputGridCells();
    EXPECT_EQ(grid->cellText(last, 1).toStdString(), shown[static_cast<std::size_t>(last)][1]);
    EXPECT_NE(grid->cellText(last, 1), before);
    EXPECT_NE(grid->cellText(last, 1), "0.25"); // rewritten in the grid's format

    // Space on a check box reached with Tab toggles it and keeps the focus.
    grid->focusEditor();
    kbPress(Qt::Key_Tab, Qt::ControlModifier);
    QCheckBox* box = s.main().checkBox(0);
    ASSERT_EQ(kbFocus(), box);
    const bool was = box->isChecked();
    kbPress(Qt::Key_Space);
    EXPECT_NE(box->isChecked(), was);
    EXPECT_EQ(kbFocus(), box);
}

// The tables and curves windows: the option lists are one stop each whose
// option the arrow keys change; the tables grid is left from its last cell.
TEST(KeyboardPath, ViewOptionListsTakeTheFocusAndTheArrowKeys)
{
    for (const ProgramId id : allProgramIds) {
        SCOPED_TRACE(programOf(id).main.start.name);
        KbAnswers answers;
        KbShell s(id);
        kbPress(Qt::Key_T, Qt::ControlModifier);
        auto& tables = static_cast<TTables&>(s.shell.tables());
        ASSERT_TRUE(tables.isVisible());
        KbShell::activate(tables);
        std::vector<QWidget*> stops{tables.optionButton(0)};
        for (QRadioButton* r : tables.findChildren<QRadioButton*>())
            if (r->text() == "Exact solution") stops.push_back(r);
        stops.push_back(tables.grid());
        for (QWidget* b : kbTitleButtons(tables)) stops.push_back(b);
        stops.front()->setFocus();
        std::vector<QWidget*> round(stops.begin() + 1, stops.end());
        round.push_back(stops.front());
        EXPECT_EQ(kbNames(kbTabPath(static_cast<int>(round.size()))), kbNames(round));

        const QString firstTable = tables.grid()->asTabSeparatedText();
        kbPress(Qt::Key_Down);
        EXPECT_EQ(tables.option(), 1);
        EXPECT_EQ(kbFocus(), tables.optionButton(1));
        EXPECT_NE(tables.grid()->asTabSeparatedText(), firstTable); // the table of the second option
        // The stop follows the option: Shift+Tab from the grid comes back to it.
        tables.grid()->setFocus();
        tables.grid()->setCurrentCell(1, 1);
        const int before = static_cast<int>(stops.size()) - 1 - static_cast<int>(kbTitleButtons(tables).size());
        kbTabPath(before, true);
        EXPECT_EQ(kbFocus(), tables.optionButton(1));
        kbPress(Qt::Key_Up);
        EXPECT_EQ(tables.option(), 0);

        // The grid: Tab moves through its cells and leaves from the last.
        StringGrid* grid = tables.grid();
        grid->setFocus();
        grid->setCurrentCell(grid->rowCount() - 1, grid->columnCount() - 2);
        kbPress(Qt::Key_Tab);
        EXPECT_EQ(kbFocus(), grid);
        EXPECT_EQ(grid->currentColumn(), grid->columnCount() - 1);
        kbPress(Qt::Key_Tab);
        EXPECT_EQ(kbFocus(), stops[stops.size() - kbTitleButtons(tables).size()]);

        KbShell::activate(s.main());
        kbPress(Qt::Key_G, Qt::ControlModifier);
        auto& curves = static_cast<TCurves&>(s.shell.curves());
        ASSERT_TRUE(curves.isVisible());
        KbShell::activate(curves);
        std::vector<QWidget*> curveStops{curves.optionButton(0)};
        for (QCheckBox* box : curves.findChildren<QCheckBox*>()) curveStops.push_back(box); // the Gaussian's K ...
        // ... and its value; the section panel's fields only while a section is chosen.
        for (QLineEdit* k : curves.findChildren<QLineEdit*>())
            if (k->isEnabled()) curveStops.push_back(k);
        for (QWidget* b : kbTitleButtons(curves)) curveStops.push_back(b);
        curveStops.front()->setFocus();
        std::vector<QWidget*> curveRound(curveStops.begin() + 1, curveStops.end());
        curveRound.push_back(curveStops.front());
        EXPECT_EQ(kbNames(kbTabPath(static_cast<int>(curveRound.size()))), kbNames(curveRound));
        kbPress(Qt::Key_Down);
        EXPECT_EQ(curves.option(), 1);
        EXPECT_EQ(kbFocus(), curves.optionButton(1));
    }
}

// The figures window and its dialogs: every button is reached; in a dialog
// Tab goes from the grid's last row through the options, the boxes, OK,
// Cancel, Help and Exit back to the grid; Space toggles a box and keeps the
// focus but never blanks a cell; Tab out of the grid commits the row;
// Ctrl+Return is OK.
TEST(KeyboardPath, FiguresWindowAndDialogsReachEveryControl)
{
    for (const ProgramId id : allProgramIds) {
        SCOPED_TRACE(programOf(id).main.start.name);
        KbAnswers answers;
        KbShell s(id);
        FigureParameterDialog& contour = s.openDialog(true);
        const std::vector<QWidget*> figureButtons = kbTitleButtons(s.figures());
        for (QWidget* b : figureButtons) EXPECT_EQ(b->focusPolicy() & Qt::TabFocus, Qt::TabFocus) << kbName(b);

        StringGrid* grid = contour.grid();
        ASSERT_EQ(kbFocus(), grid);
        std::vector<QWidget*> round{kbChecked(contour)};
        for (const char* box : {"PRINT", "BMP", "TeX", "LABELS"}) round.push_back(contour.checkBox(box));
        round.push_back(contour.okButton());
        round.push_back(contour.cancelButton());
        for (QWidget* b : kbTitleButtons(contour)) round.push_back(b);
        round.push_back(grid);
        grid->setCurrentCell(1, 1);
        grid->focusEditor();
        kbPress(Qt::Key_Tab);
        kbPress(Qt::Key_Tab);
        ASSERT_EQ(grid->currentRow(), 3);
        EXPECT_EQ(kbNames(kbTabPath(static_cast<int>(round.size()))), kbNames(round));

        // The variable with the arrow keys; the focus stays on the list.
        grid->focusEditor();
        kbPress(Qt::Key_Tab);
        ASSERT_EQ(kbFocus(), round.front());
        const int variable = s.shell.session().state().view.contourVariable;
        kbPress(Qt::Key_Down);
        EXPECT_EQ(s.shell.session().state().view.contourVariable, variable + 1);
        EXPECT_EQ(kbFocus(), kbChecked(contour));

        // Space on a box toggles it and keeps the focus there.
        kbPress(Qt::Key_Tab);
        ASSERT_EQ(kbFocus(), contour.checkBox("PRINT"));
        kbPress(Qt::Key_Space);
        EXPECT_TRUE(contour.checkBox("PRINT")->isChecked());
        EXPECT_EQ(kbFocus(), contour.checkBox("PRINT"));
        kbPress(Qt::Key_Space);
        EXPECT_FALSE(contour.checkBox("PRINT")->isChecked());

        // Space in a cell types nothing; Ctrl+Tab leaves the row committed.
        grid->setCurrentCell(1, 1);
        grid->focusEditor();
        kbPress(Qt::Key_Space);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->text().trimmed().isEmpty());
        QTest::keyClicks(editor, "4");
        kbPress(Qt::Key_Space);
        EXPECT_EQ(editor->text(), "4");
        kbPress(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(kbFocus(), kbChecked(contour));
        EXPECT_EQ(s.shell.session().state().view.blocks, 4);
        EXPECT_EQ(grid->cellText(1, 1).trimmed(), "4");

        // Cancel by Space on the button reached with Tab.
        contour.cancelButton()->setFocus();
        kbPress(Qt::Key_Space);
        EXPECT_FALSE(contour.isVisible());

        // The mesh dialog: its boxes, OK by Ctrl+Return from the grid.
        KbShell::activate(s.figures());
        FigureParameterDialog& mesh = s.openDialog(false);
        std::vector<QWidget*> meshRound;
        for (const char* box : {"PRINT", "BMP", "TeX", "TXT"})
            if (QCheckBox* b = mesh.checkBox(box)) meshRound.push_back(b);
        meshRound.push_back(mesh.okButton());
        meshRound.push_back(mesh.cancelButton());
        for (QWidget* b : kbTitleButtons(mesh)) meshRound.push_back(b);
        meshRound.push_back(mesh.grid());
        mesh.grid()->setCurrentCell(2, 1);
        mesh.grid()->focusEditor();
        kbPress(Qt::Key_Tab, Qt::ControlModifier);
        std::vector<QWidget*> visited{kbFocus()};
        for (QWidget* w : kbTabPath(static_cast<int>(meshRound.size()) - 1)) visited.push_back(w);
        EXPECT_EQ(kbNames(visited), kbNames(meshRound));
        const int drawings = s.figures().drawingsRun();
        kbPress(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_FALSE(mesh.isVisible());
        EXPECT_TRUE(s.shell.session().state().flags.meshRequested);
        EXPECT_TRUE(test_support::waitUntil([&] { return s.figures().drawingsRun() > drawings; }));
        EXPECT_TRUE(s.figuresIdle());
    }
}

// F1 shows the help of the window it is pressed in, and every button's hint
// names a key that the window answers.
TEST(KeyboardPath, F1AndTheKeysTheHintsName)
{
    KbAnswers answers;
    KbShell s(ProgramId::Ovalization);
    FigureParameterDialog& contour = s.openDialog(true);
    contour.cancelButton()->click();
    FigureParameterDialog& mesh = s.openDialog(false);
    mesh.cancelButton()->click();
    ASSERT_TRUE(s.figuresIdle());
    std::vector<QWidget*> windows{&s.main(),          &s.shell.tables(),        &s.shell.curves(),
                                  &s.shell.figures(), &s.shell.contourDialog(), &s.shell.meshDialog()};
    QStringList helps;
    for (QWidget* w : windows) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        KbShell::activate(*w);
        // The help the Help button shows, and then F1's.
        QToolButton* help = nullptr;
        for (QToolButton* b : w->findChildren<QToolButton*>())
            if (b->toolTip().startsWith("Help")) help = b;
        ASSERT_NE(help, nullptr);
        help->click();
        ASSERT_FALSE(answers.messages.isEmpty());
        const QString byButton = answers.messages.takeLast();
        answers.titles.clear();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_F1);
        ASSERT_EQ(answers.messages.size(), 1);
        EXPECT_EQ(answers.messages.takeLast(), byButton);
        EXPECT_EQ(answers.titles.value(0), w->windowTitle());
        helps << byButton;

        // Every button names its key in brackets, and the window has that key.
        QStringList keys;
        for (QShortcut* k : w->findChildren<QShortcut*>()) keys << k->key().toString(QKeySequence::PortableText);
        std::vector<QAbstractButton*> buttons;
        for (QToolButton* b : w->findChildren<QToolButton*>()) buttons.push_back(b);
        for (QPushButton* b : w->findChildren<QPushButton*>()) buttons.push_back(b);
        for (QAbstractButton* b : buttons) {
            const QRegularExpressionMatch m = QRegularExpression(R"(\(([^()]+)\)$)").match(b->toolTip());
            ASSERT_TRUE(m.hasMatch()) << b->toolTip().toStdString();
            EXPECT_TRUE(keys.contains(m.captured(1))) << b->toolTip().toStdString();
        }
        w->hide();
    }
    helps.removeDuplicates();
    EXPECT_EQ(helps.size(), static_cast<int>(windows.size()));
}

// The word glyphs of the title buttons (BMP was the widest) fit their
// picture: no ink in its outermost columns.
TEST(TitleButtonGlyphs, WordsFitTheirPicture)
{
    for (const TitleGlyph glyph : {TitleGlyph::Bitmap, TitleGlyph::TeX, TitleGlyph::TextFile, TitleGlyph::Csv}) {
        QWidget parent;
        QToolButton* b = makeTitleButton(&parent, glyph, "hint");
        const QImage image = b->icon().pixmap(QSize(19, 19)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.width(), 19);
        int inked = 0;
        for (int y = 0; y < 19; ++y) {
            for (int x = 0; x < 19; ++x) {
                if (qAlpha(image.pixel(x, y)) == 0) continue;
                ++inked;
                EXPECT_TRUE(x > 0 && x < 18) << static_cast<int>(glyph) << " at " << x << "," << y;
            }
        }
        EXPECT_GT(inked, 20) << static_cast<int>(glyph);
    }
}
