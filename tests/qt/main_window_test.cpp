// The main window and the navigation between the windows, driven with real
// key and mouse events on the offscreen platform.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "programs/common/TunnelSketch.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"
#include "widgets/WarningLine.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <clocale>
#include <functional>

#include <gtest/gtest.h>

using namespace halfplane;

namespace {

using DialogAnswers = test_support::DialogAnswers;

struct ShownShell {
    ShownShell(ProgramId id = ProgramId::Arvello) : shell(id)
    {
        TFTun& w = shell.mainWindow();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(test_support::waitForActive(&w));
    }
    TFTun& main() { return shell.mainWindow(); }
    StringGrid& input() { return *main().dataGrid(); }
    QString cell(int row) { return input().cellText(row, 1); }
    QString output(int row, int column) { return main().outputGrid()->cellText(row, column); }
    // Types into the open editor of the current cell.
    void type(const QString& text)
    {
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
    }
    void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    ProgramShell shell;
};

} // namespace

TEST(MainWindow, StartValuesAndLayout)
{
    DialogAnswers answers;
    ShownShell s;
    EXPECT_EQ(s.main().size(), QSize(677, 504));
    EXPECT_EQ(s.main().windowTitle(), "Arvello");
    const QStringList values = {"    0.000000", "    0.500000", "    0.010000", "    0.000000",
                                "    18",       "    0.000000", "    0.000000"};
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(s.cell(r), values[r - 1]) << r;
    EXPECT_EQ(s.output(2, 1), "   -0.016858");
    EXPECT_EQ(s.output(7, 1), "    0.032851");
    EXPECT_EQ(s.output(2, 2), "   -0.020000"); // filled while hidden
    EXPECT_EQ(s.main().outputGrid()->width(), 272);
    // The title buttons from the right: 646, 615, 584, 553, 522.
    const char* hints[] = {"Exit", "Help", "Figures", "Tables", "Curves"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s.main().button(hints[i])->x(), 646 - 31 * i) << hints[i];
    EXPECT_TRUE(s.main().warningLine()->text().isEmpty());
}

TEST(MainWindow, CommitsOnLeavingARow)
{
    DialogAnswers answers;
    ShownShell s;
    s.type("0.7");
    s.key(Qt::Key_Return); // commits nu, moves to r/h
    EXPECT_EQ(s.cell(1), "    0.500000");
    EXPECT_EQ(s.input().currentRow(), 2);
    s.type("-0.3");
    s.key(Qt::Key_Tab);
    EXPECT_EQ(s.cell(2), "    0.300000");
    EXPECT_EQ(s.input().currentRow(), 3);
    s.type("2");
    s.key(Qt::Key_Down); // e/h = 2 with r/h 0.3 becomes 0.3
    EXPECT_EQ(s.cell(3), "    0.300000");
    // Beyond the range of a double: the largest double, then the row's rule.
    s.key(Qt::Key_Up);
    s.type("-1e999");
    s.key(Qt::Key_Down);
    EXPECT_EQ(s.cell(3), "   -0.300000");
    // A click on another cell commits too.
    s.type("0.1");
    const QRect r6 = s.input().visualRect(s.input().model()->index(6, 1));
    QTest::mouseClick(s.input().viewport(), Qt::LeftButton, {}, r6.center());
    EXPECT_EQ(s.cell(4), "    0.100000");
    EXPECT_EQ(s.input().currentRow(), 6);
    // Row n ignores what is typed; Enter on the last row wraps to row 1.
    s.input().setCurrentCell(5, 1);
    s.type("3");
    s.key(Qt::Key_Return);
    EXPECT_EQ(s.cell(5).trimmed().toInt(), s.shell.session().state().series.nShown);
    s.input().setCurrentCell(7, 1);
    s.type("1");
    s.key(Qt::Key_Return);
    EXPECT_EQ(s.input().currentRow(), 1);
    EXPECT_EQ(s.cell(7), "    0.000000"); // (0, -1) is the cavity centre: the point test gives 0
}

TEST(MainWindow, ApproximationBoxWidensTheOutput)
{
    DialogAnswers answers;
    ShownShell s;
    QCheckBox* box = s.main().checkBox(0);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(s.shell.session().state().flags.approxIncluded);
    EXPECT_EQ(s.main().outputGrid()->width(), 393);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_EQ(s.main().outputGrid()->width(), 272);
}

TEST(MainWindow, NavigationTogglesAndExit)
{
    DialogAnswers answers;
    ShownShell s;
    QToolButton* fig = s.main().button("Figures");
    QToolButton* tables = s.main().button("Tables");
    QToolButton* curves = s.main().button("Curves");
    WindowFlags& f = s.shell.session().state().flags;
    fig->click();
    EXPECT_TRUE(s.shell.figures().isVisible());
    EXPECT_TRUE(f.figuresShown);
    fig->click(); // the flag is still set: hides
    EXPECT_FALSE(s.shell.figures().isVisible());
    curves->click();
    tables->click(); // hides the curves, shows the tables
    EXPECT_FALSE(s.shell.curves().isVisible());
    EXPECT_TRUE(s.shell.tables().isVisible());
    // Re-activating the main window clears the flags: Tables shows again.
    s.main().activateWindow();
    s.main().FormActivate();
    EXPECT_FALSE(f.tablesShown);
    tables->click();
    EXPECT_TRUE(s.shell.tables().isVisible());
    EXPECT_TRUE(f.tablesShown);

    s.main().button("Help")->click();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(answers.messages[0].contains("Arvello - Ground loss and Ovalization."));
    s.main().button("Exit")->click();
    EXPECT_EQ(answers.exitStatus, 0);
}

TEST(MainWindow, APointInsideTheCavityIsNamedInTheWarningLine)
{
    // x/h 0.8 and y/h -1 typed, then r/h 0.999: the point lies inside the cavity.
    DialogAnswers answers;
    ShownShell s;
    for (int r = 1; r < 6; ++r) s.key(Qt::Key_Return);
    for (const char* text : {"0.8", "-1"}) {
        s.type(text);
        s.key(Qt::Key_Return);
    }
    EXPECT_TRUE(s.main().warningLine()->text().isEmpty());
    s.key(Qt::Key_Return);
    s.type("0.999");
    s.key(Qt::Key_Return);
    EXPECT_EQ(s.cell(7), "   -1.000000");
    const QString shown = s.main().warningLine()->text() + s.main().warningLine()->toolTip();
    EXPECT_TRUE(shown.contains("(0.8, -1) lies inside the cavity")) << shown.toStdString();
}

TEST(MainWindow, ClosingItHidesEveryView)
{
    // Closed by its title-bar button or Alt+F4 (a close event), the main
    // window takes the views with it; the program's event loop ends then
    // (tests/qt/main_window_close_ends_program.sh runs a real process).
    DialogAnswers answers;
    ShownShell s;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(s.shell.tables().isVisible());
    EXPECT_TRUE(s.main().close());
    EXPECT_FALSE(s.main().isVisible());
    EXPECT_FALSE(s.shell.tables().isVisible());
    EXPECT_FALSE(s.shell.session().state().flags.tablesShown);
}

TEST(MainWindow, CopyOutputAsTabSeparatedText)
{
    DialogAnswers answers;
    ShownShell s;
    s.main().outputGrid()->setFocus();
    QTest::keyClick(s.main().outputGrid(), Qt::Key_C, Qt::ControlModifier);
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("Output Data\tSolution\tApproximate solution\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("uy/h\t-0.016858\t-0.020000\n")) << text.toStdString();
}

TEST(MainWindow, SketchFollowsTheRadius)
{
    // The sketch's boxes as the rectangles a window canvas draws.
    const auto rect = [](const SketchBox& b) { return QRect(QPoint(b.x1, b.y1), QPoint(b.x2, b.y2)); };
    const auto problemSketch = [&](int W, int H, double rh) {
        const TunnelSketch s = tunnelSketch(W, H, rh);
        struct {
            QRect sky, soil, cavity;
        } r{rect(s.sky), rect(s.soil), rect(s.cavity)};
        return r;
    };
    const auto half = problemSketch(677, 504, 0.5);
    EXPECT_EQ(half.sky, QRect(QPoint(338, 50), QPoint(657, 252)));
    EXPECT_EQ(half.soil, QRect(QPoint(338, 80), QPoint(657, 252)));
    EXPECT_EQ(half.cavity.center(), QPoint(497, 123));
    EXPECT_EQ(half.cavity.width() - 1, 2 * 21);
    EXPECT_EQ(problemSketch(677, 504, 0.999).cavity.width() - 1, 2 * 42);
    EXPECT_EQ(problemSketch(677, 504, 0.02).cavity.width() - 1, 0);
}

TEST(MainWindow, NumbersIgnoreADecimalCommaLocale)
{
    DialogAnswers answers;
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps.sh creates de_DE.UTF-8";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    {
        ShownShell s;
        s.input().setCurrentCell(2, 1);
        s.type("0.3");
        s.key(Qt::Key_Return);
        EXPECT_EQ(s.cell(2), "    0.300000");
        EXPECT_EQ(s.output(2, 1).contains(','), false);
    }
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(MainWindow, OstrelLeavesItsHiddenModeOnActivation)
{
    DialogAnswers answers;
    ShownShell s(ProgramId::Ostrel);
    EXPECT_EQ(s.main().outputGrid()->width(), 242);
    s.input().setCurrentCell(3, 1);
    s.type("-0.5");
    s.key(Qt::Key_Return);
    EXPECT_TRUE(s.shell.session().state().flags.showApproximate);
    EXPECT_EQ(s.main().outputGrid()->width(), 363);
    EXPECT_EQ(s.output(2, 2), "   -0.090911");
    s.main().FormActivate();
    EXPECT_FALSE(s.shell.session().state().flags.showApproximate);
    EXPECT_TRUE(s.shell.session().state().flags.zeroContourMarking);
    EXPECT_EQ(s.main().outputGrid()->width(), 242);
}

TEST(MainWindow, AClickThatActivatesTheWindowChoosesTheRow)
{
    // Back from a view window (its Exit) or from the help box, the window is
    // inactive; a click on a value cell comes first and activates the window
    // after it, as a window manager does. The typed value goes to that row.
    struct Case {
        const char* leftBy;
        std::function<void(ShownShell&)> leave;
    };
    const Case cases[] = {
        {"the tables' Exit",
         [](ShownShell& s) {
             s.main().button("Tables")->click();
             QWidget& tables = s.shell.tables();
             tables.activateWindow();
             ASSERT_TRUE(test_support::waitForActive(&tables));
             for (QToolButton* b : tables.findChildren<QToolButton*>())
                 if (b->toolTip().startsWith("Return to Main Menu")) QTest::mouseClick(b, Qt::LeftButton);
             ASSERT_FALSE(tables.isVisible());
         }},
        {"the help box",
         [](ShownShell& s) {
             QWidget box; // stands in for the modal message box
             dialogs().showMessage = [&box](QWidget*, const QString&, const QString&) {
                 box.show();
                 box.activateWindow();
                 ASSERT_TRUE(test_support::waitForActive(&box));
                 box.hide(); // OK
             };
             QTest::mouseClick(s.main().button("Help"), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        DialogAnswers answers;
        ShownShell s;
        s.input().setCurrentCell(6, 1); // the user was on x/h
        c.leave(s);
        QApplication::processEvents();
        ASSERT_NE(QApplication::activeWindow(), &s.main()) << c.leftBy;
        const QRect r4 = s.input().visualRect(s.input().model()->index(4, 1));
        QTest::mouseClick(s.input().viewport(), Qt::LeftButton, {}, r4.center());
        s.main().activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&s.main()));
        s.type("0.2");
        s.key(Qt::Key_Return);
        EXPECT_EQ(s.cell(4), "    0.200000") << c.leftBy; // d/h
        EXPECT_EQ(s.cell(1), "    0.000000") << c.leftBy; // nu untouched
        EXPECT_EQ(s.input().currentRow(), 5) << c.leftBy;
    }
}

TEST(MainWindow, AnActionCommitsTheTextBeingTypedFirst)
{
    // 2 typed into r/h and not committed: every action of the window (the
    // title buttons clicked or pressed by their keys, the approximation box,
    // saving and opening) first commits it as Enter would (2 becomes 0.999),
    // then acts. Back in the main window the value stays.
    ProgramSession typed(programOf(ProgramId::Arvello).main);
    typed.start();
    typed.state().currentInputRow = 2;
    typed.commitInputRow(2, "2");
    const auto expected = typed.outputGridCells(true);
    struct Case {
        const char* action;
        std::function<void(ShownShell&)> act;
    };
    const auto click = [](const char* hint) {
        return [hint](ShownShell& s) { QTest::mouseClick(s.main().button(hint), Qt::LeftButton); };
    };
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [key, modifiers](ShownShell&) { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
    };
    const Case cases[] = {
        {"Tables", click("Tables")},
        {"Curves", click("Curves")},
        {"Figures", click("Figures")},
        {"Help", click("Help")},
        {"Ctrl+T", press(Qt::Key_T, Qt::ControlModifier)},
        {"Ctrl+G", press(Qt::Key_G, Qt::ControlModifier)},
        {"Ctrl+F", press(Qt::Key_F, Qt::ControlModifier)},
        {"F1", press(Qt::Key_F1, Qt::NoModifier)},
        {"Ctrl+S", press(Qt::Key_S, Qt::ControlModifier)},
        {"Ctrl+O", press(Qt::Key_O, Qt::ControlModifier)},
        {"the approximation box",
         [](ShownShell& s) {
             QCheckBox* box = s.main().checkBox(0);
             QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
         }},
    };
    for (const Case& c : cases) {
        DialogAnswers answers; // a save or open dialog is cancelled
        ShownShell s;
        s.key(Qt::Key_Return);
        s.type("2");
        c.act(s);
        EXPECT_EQ(s.shell.session().state().params.rh, 0.999) << c.action;
        s.main().activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&s.main())) << c.action;
        EXPECT_EQ(s.cell(2).toStdString(), "    0.999000") << c.action;
        for (int r = 1; r < 8; ++r)
            EXPECT_EQ(s.output(r, 1).toStdString(), expected[static_cast<std::size_t>(r)][1]) << c.action << " " << r;
        EXPECT_EQ(s.shell.session().state().params.rh, 0.999) << c.action;
    }
}

TEST(MainWindow, OutputHeadersShowWhole)
{
    // Every fixed text of the output grid fits the room its column gives it
    // (the grids keep their geometry; a narrower face where it is needed),
    // with every column of the program shown.
    const auto clickBox = [](std::size_t i) {
        return [i](ShownShell& s) {
            QCheckBox* box = s.main().checkBox(i);
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        };
    };
    struct Case {
        ProgramId id;
        std::function<void(ShownShell&)> showAll;
    };
    const Case cases[] = {
        {ProgramId::Arvello, clickBox(0)},
        {ProgramId::Merrow, clickBox(1)},
        {ProgramId::Ovalization, clickBox(1)},
        {ProgramId::Tellurin, [](ShownShell&) {}},
        {ProgramId::Ostrel,
         [](ShownShell& s) {
             s.input().setCurrentCell(3, 1);
             s.type("-0.5"); // the hidden mode shows the approximate column
             s.key(Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        DialogAnswers answers;
        ShownShell s(c.id);
        c.showAll(s);
        const StringGrid& grid = *s.main().outputGrid();
        const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        for (int r = 0; r < grid.rowCount(); ++r) {
            for (int col = 0; col < grid.columnCount(); ++col) {
                if (r != 0 && col != 0) continue;
                const QTableWidgetItem* it = grid.item(r, col);
                const QFont font = it->data(Qt::FontRole).isValid() ? it->font() : grid.font();
                const int room = grid.columnWidth(col) - 1 - 2 * margin; // less the grid line
                EXPECT_LE(QFontMetrics(font).horizontalAdvance(it->text()), room)
                    << s.main().windowTitle().toStdString() << ": " << it->text().toStdString();
            }
        }
    }
}

TEST(MainWindow, WarningLineSitsBelowTheOutputGrid)
{
    // The line takes the band from the output grid's bottom to the client
    // bottom and never covers a row of the grid; the window keeps its size.
    // What it shows fits the band: whole lines, the last one cut with a count
    // of the warnings not begun, and the whole text in its tooltip.
    struct Case {
        ProgramId id;
        std::vector<std::pair<std::string, QString>> typed; // field, text
        std::string box;                                    // a check box clicked first
        const char* moreCount;                              // "" when every warning begins
    };
    const Case cases[] = {
        {ProgramId::Arvello, {}, "", ""},
        {ProgramId::Merrow, {{"nTerms", "60"}}, "optimumRequested", ""},
        {ProgramId::Ovalization, {{"nTerms", "60"}}, "optimumRequested", ""},
        {ProgramId::Tellurin, {{"Gwsh", "0"}, {"wt", "2"}}, "initialStressesIncluded", "+2 more"},
        {ProgramId::Ostrel, {}, "", ""},
    };
    for (const Case& c : cases) {
        DialogAnswers answers;
        ShownShell s(c.id);
        const ProgramDefinition& def = s.shell.session().definition();
        const std::string name = def.start.name;
        if (!c.box.empty()) {
            QCheckBox* box =
                s.main().checkBox(static_cast<std::size_t>(def.checkBoxOfName(c.box) - def.checkBoxes.data()));
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        }
        for (const auto& [field, text] : c.typed) {
            s.input().setCurrentCell(def.rowOfName(field), 1);
            s.type(text);
            s.key(Qt::Key_Return);
        }
        EXPECT_EQ(s.main().size(), QSize(def.window.clientWidth, def.window.clientHeight)) << name;
        const QLabel& line = *s.main().warningLine();
        const QRect grid = s.main().outputGrid()->geometry();
        EXPECT_GE(line.y(), grid.y() + grid.height()) << name;
        EXPECT_LE(line.y() + line.height(), def.window.clientHeight) << name;

        QStringList warnings;
        const ProgramSession& session = s.shell.session();
        for (const Warning& w : session.outputWarnings(session.outputValues()))
            warnings << QString::fromStdString(w.text);
        EXPECT_EQ(warnings.isEmpty(), c.typed.empty()) << name;
        EXPECT_EQ(line.text().isEmpty(), warnings.isEmpty()) << name;
        const QFontMetrics metrics(line.font());
        const QStringList shown = line.text().isEmpty() ? QStringList() : line.text().split('\n');
        EXPECT_LE(static_cast<int>(shown.size()) * metrics.lineSpacing(), line.contentsRect().height()) << name;
        for (const QString& l : shown)
            EXPECT_LE(metrics.horizontalAdvance(l), line.contentsRect().width()) << name << ": " << l.toStdString();
        if (!shown.isEmpty() && shown.join(' ') != warnings.join(' ')) {
            EXPECT_EQ(line.toolTip(), warnings.join('\n')) << name;
        }
        if (*c.moreCount) {
            EXPECT_TRUE(shown.back().endsWith(c.moreCount)) << name << ": " << shown.back().toStdString();
        }
    }
}

TEST(WarningLine, LinesForTheRoom)
{
    // One unit a character; each warning starts a line and wraps at blanks.
    const auto advance = [](const QString& s) { return static_cast<int>(s.size()); };
    struct Case {
        QStringList warnings;
        int width, maxLines;
        QStringList lines;
        bool complete;
    };
    const Case cases[] = {
        {{"ab cd", "ef"}, 10, 3, {"ab cd", "ef"}, true},
        {{"aaaa bbbb cccc"}, 10, 3, {"aaaa bbbb", "cccc"}, true},
        // cut inside a warning, two more not begun
        {{"aaaa bbbb cccc dddd eeee", "x", "y"}, 20, 1, {"aaaa bbbb\u2026  +2 more"}, false},
        // the last line kept ends its warning
        {{"aaaa", "bbbb", "cccc"}, 20, 2, {"aaaa", "bbbb  +1 more"}, false},
        // a word wider than the band
        {{"abcdefghijklmnopqrstuvwxyz"}, 10, 3, {"abcdefghi\u2026"}, false},
        {{"ab"}, 10, 0, {}, false},
        {{}, 10, 2, {}, true},
    };
    for (const Case& c : cases) {
        const WarningLines out = layoutWarnings(c.warnings, c.width, c.maxLines, advance);
        EXPECT_EQ(out.lines, c.lines) << c.warnings.join('|').toStdString();
        EXPECT_EQ(out.complete, c.complete) << c.warnings.join('|').toStdString();
    }
}

TEST(MainWindow, TitleButtonShortcuts)
{
    // Each title button's hint names its key, and the key pressed in the
    // window (here in the open editor) does what the button does.
    DialogAnswers answers;
    ShownShell s;
    struct Case {
        const char* hint;
        const char* shownHint;
        QKeyCombination key;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"Tables", "Tables (Ctrl+T)", Qt::CTRL | Qt::Key_T, [&] { return s.shell.tables().isVisible(); }},
        {"Curves", "Curves (Ctrl+G)", Qt::CTRL | Qt::Key_G, [&] { return s.shell.curves().isVisible(); }},
        {"Figures", "Figures (Ctrl+F)", Qt::CTRL | Qt::Key_F, [&] { return s.shell.figures().isVisible(); }},
        {"Help", "Help (F1)", QKeyCombination(Qt::Key_F1), [&] { return answers.messages.size() == 1; }},
        {"Exit", "Exit (Ctrl+Q)", Qt::CTRL | Qt::Key_Q, [&] { return answers.exitStatus == 0; }},
    };
    for (const Case& c : cases) {
        QToolButton* b = s.main().button(c.hint); // found by its plain hint
        ASSERT_NE(b, nullptr) << c.hint;
        EXPECT_EQ(b->toolTip(), c.shownHint);
        s.main().activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&s.main()));
        EXPECT_FALSE(c.done()) << c.hint;
        QTest::keyClick(QApplication::focusWidget(), c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.done()) << c.hint;
    }
}
