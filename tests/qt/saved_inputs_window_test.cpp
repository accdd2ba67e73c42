// Ctrl+S and Ctrl+O in the main window, driven with real keys on the
// offscreen platform: a state typed far from the start values, saved and
// opened in a fresh program, shows the same grids and boxes; a broken file
// and another program's file are reported and change nothing.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "shell/logic/SavedInputs.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/ShownMainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// The shown main window, and what it shows.
struct ShownMain : ShownMainWindow {
    using ShownMainWindow::ShownMainWindow;
    // What the window shows: both grids and the boxes.
    std::string shown()
    {
        QString text = main().dataGrid()->asTabSeparatedText() + main().outputGrid()->asTabSeparatedText();
        for (std::size_t i = 0; i < shell.program().main.checkBoxes.size(); ++i)
            text += main().checkBox(i)->isChecked() ? "[x]" : "[ ]";
        return text.toStdString();
    }
};

// Moves to grid row `row` with Enter from row 1, types `text` and leaves the row.
void typeRow(ShownMain& m, int row, const char* text)
{
    for (int r = 1; r < row; ++r) m.key(Qt::Key_Return);
    m.type(text);
    m.key(Qt::Key_Return);
}

} // namespace

TEST(SavedInputsWindow, TypedStateSavedAndOpenedInAFreshWindowShowsTheSameGrids)
{
    DialogAnswers answers;
    TemporaryWorkingDirectory dir;
    std::string saved;
    {
        ShownMain m(ProgramId::Merrow);
        const std::string start = m.shown();
        // nu, r/h, e/h, n, x/h typed and left with Enter; y/h typed and left
        // open: Ctrl+S saves what is typed.
        for (const char* text : {"0.15", "0.2512345678", "0.1012345678", "37", "-0.6123456789"}) {
            m.type(text);
            m.key(Qt::Key_Return);
        }
        QTest::mouseClick(m.main().checkBox(0), Qt::LeftButton, {}, QPoint(5, 8)); // optimum n off
        QTest::mouseClick(m.main().checkBox(1), Qt::LeftButton, {}, QPoint(5, 8)); // approximation on
        m.type("-1.4123456789");
        answers.answer = dir.file("far");
        m.key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answers.proposals.size(), 1);
        EXPECT_EQ(answers.proposals[0], "Merrow.json");
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join('\n').toStdString();
        saved = m.shown();
        EXPECT_NE(saved, start);
        EXPECT_NE(saved.find("-1.412346"), std::string::npos) << saved;
    }
    ShownMain fresh(ProgramId::Merrow);
    const std::string start = fresh.shown();
    answers.openAnswer = dir.file("far.json");
    fresh.key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(answers.openFilters.size(), 1);
    EXPECT_TRUE(answers.openFilters[0].startsWith("Merrow inputs (*.json)"));
    EXPECT_EQ(fresh.shown(), saved);
    EXPECT_EQ(fresh.main().dataGrid()->currentRow(), 1);

    // A broken file, another program's file and a missing one: a message
    // each, and the window as it was.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path / name) << text;
        return dir.file(name);
    };
    ProgramSession arvello(programOf(ProgramId::Arvello).main);
    arvello.start();
    const struct {
        QString file;
        const char* message;
    } refused[] = {
        {write("broken.json", "{\"program\": \"merrow\", \"inputs\": {\"nu\": 0.2,"), "unexpected end of the file"},
        {write("arvello.json", savedInputsText(arvello)), "inputs of 'arvello', not of Merrow"},
        {dir.file("none.json"), "cannot be read"},
    };
    for (const auto& r : refused) {
        answers.openAnswer = r.file;
        fresh.key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_FALSE(answers.messages.isEmpty());
        EXPECT_TRUE(answers.messages.back().contains("nothing has changed")) << answers.messages.back().toStdString();
        EXPECT_TRUE(answers.messages.back().contains(r.message)) << answers.messages.back().toStdString();
        EXPECT_EQ(fresh.shown(), saved) << r.message;
    }
    // A cancelled dialog does nothing; a file that cannot be written is reported.
    const auto messages = answers.messages.size();
    answers.openAnswer.clear();
    fresh.key(Qt::Key_O, Qt::ControlModifier);
    answers.answer.clear();
    fresh.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(answers.messages.size(), messages);
    answers.answer = "/nonexistent-dir/x.json";
    fresh.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(answers.messages.back().contains("could not be written:\n/nonexistent-dir/x.json"));
    EXPECT_NE(fresh.shown(), start);
}

TEST(SavedInputsWindow, EveryProgramOpensAFileIntoItsGridsAndBoxesAndSavesItBack)
{
    // A file written from a session far from the start values, opened with
    // Ctrl+O in each program's window: the grids show what the session
    // shows, the boxes are ticked as stored, and Ctrl+S writes the same file.
    DialogAnswers answers;
    TemporaryWorkingDirectory dir;
    const struct {
        ProgramId id;
        std::vector<std::pair<const char*, const char*>> typed;
    } cases[] = {
        {ProgramId::Arvello, {{"rh", "0.3"}, {"eh", "0.05"}, {"dh", "-0.02"}, {"xh", "1.2"}, {"yh", "-0.7"}}},
        {ProgramId::Merrow, {{"rh", "0.6"}, {"eh", "-0.03"}, {"xh", "0.4"}, {"yh", "-0.1"}}},
        {ProgramId::Ovalization, {{"nu", "0.1"}, {"rh", "0.4"}, {"dh", "0.08"}, {"xh", "-2"}, {"yh", "-1"}}},
        {ProgramId::Tellurin,
         {{"Ko", "1.5"}, {"rh", "0.3"}, {"fh", "2"}, {"eh", "0.01"}, {"wt", "0.5"}, {"xh", "0.9"}}},
        {ProgramId::Ostrel, {{"Ko", "0.8"}, {"rh", "0.2"}, {"fixedDepth", "3"}, {"xh", "0.5"}, {"yh", "-2.5"}}},
    };
    for (const auto& c : cases) {
        const ProgramDefinition& def = programOf(c.id).main;
        SCOPED_TRACE(def.start.name);
        ProgramSession typed(def);
        typed.start();
        for (const CheckBox& box : def.checkBoxes)
            typed.setCheckBox(static_cast<std::size_t>(&box - def.checkBoxes.data()), !box.get(typed.state()));
        for (const auto& [name, text] : c.typed) {
            const int row = def.rowOfName(name);
            ASSERT_NE(row, 0) << name;
            typed.state().currentInputRow = row;
            typed.commitInputRow(row, text);
        }
        const std::string text = savedInputsText(typed);
        std::ofstream(dir.path / "in.json") << text;

        ShownMain m(c.id);
        answers.openAnswer = dir.file("in.json");
        m.key(Qt::Key_O, Qt::ControlModifier);
        const auto input = typed.inputGridCells();
        for (std::size_t r = 1; r < input.size(); ++r)
            EXPECT_EQ(m.main().dataGrid()->cellText(static_cast<int>(r), 1).trimmed().toStdString(),
                      QString::fromStdString(input[r][1]).trimmed().toStdString())
                << input[r][0];
        const auto output = typed.outputGridCells(true);
        for (std::size_t r = 1; r < output.size(); ++r)
            EXPECT_EQ(m.main().outputGrid()->cellText(static_cast<int>(r), 1).trimmed().toStdString(),
                      QString::fromStdString(output[r][1]).trimmed().toStdString())
                << output[r][0];
        for (std::size_t b = 0; b < def.checkBoxes.size(); ++b)
            EXPECT_EQ(m.main().checkBox(b)->isChecked(), def.checkBoxes[b].get(typed.state())) << b;

        answers.answer = dir.file("out.json");
        m.key(Qt::Key_S, Qt::ControlModifier);
        std::ifstream in(dir.path / "out.json");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    }
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join('\n').toStdString();
}

TEST(SavedInputsWindow, APointInsideTheCavityAndTheMarksOfANegativeRadiusReopenExactly)
{
    // Typed with real keys: x/h 0.8 and y/h -1, then r/h 0.999, which puts
    // the point inside the cavity (a row's bounds are checked only when that
    // row is typed). Saved and opened in a fresh window, y/h stays -1 and
    // every grid cell is as it was.
    DialogAnswers answers;
    TemporaryWorkingDirectory dir;
    std::string saved;
    {
        ShownMain m(ProgramId::Arvello);
        for (int r = 1; r < 6; ++r) m.key(Qt::Key_Return);
        for (const char* text : {"0.8", "-1"}) {
            m.type(text);
            m.key(Qt::Key_Return);
        }
        m.key(Qt::Key_Return); // row 1 to row 2, r/h
        m.type("0.999");
        m.key(Qt::Key_Return);
        answers.answer = dir.file("inside.json");
        m.key(Qt::Key_S, Qt::ControlModifier);
        saved = m.shown();
        ASSERT_NE(saved.find("-1.000000"), std::string::npos) << saved;
    }
    {
        ShownMain fresh(ProgramId::Arvello);
        answers.openAnswer = dir.file("inside.json");
        fresh.key(Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(fresh.shown(), saved);
        EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join('\n').toStdString();
    }
    {
        // Ostrel's approximate column, shown after a negative r/h, is shown
        // again when the file is opened.
        ShownMain ostrel(ProgramId::Ostrel);
        typeRow(ostrel, 3, "-0.3");
        ASSERT_EQ(ostrel.main().outputGrid()->width(), 363);
        answers.answer = dir.file("ostrel.json");
        ostrel.key(Qt::Key_S, Qt::ControlModifier);
        const std::string shown = ostrel.shown();
        ShownMain fresh(ProgramId::Ostrel);
        answers.openAnswer = dir.file("ostrel.json");
        fresh.key(Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(fresh.shown(), shown);
        EXPECT_EQ(fresh.main().outputGrid()->width(), 363);
    }
}

TEST(SavedInputsWindow, AHandEditedValueOutsideItsRangeIsCorrectedAndReported)
{
    DialogAnswers answers;
    TemporaryWorkingDirectory dir;
    std::ofstream(dir.path / "edited.json") << R"({"program": "arvello", "inputs": {"nu": 0.7, "rh": 0.3}})";
    ShownMain m(ProgramId::Arvello);
    answers.openAnswer = dir.file("edited.json");
    m.key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m.main().dataGrid()->cellText(1, 1).trimmed(), "0.500000");
    EXPECT_EQ(m.main().dataGrid()->cellText(2, 1).trimmed(), "0.300000");
    ASSERT_EQ(answers.messages.size(), 1);
    const QString message = answers.messages[0];
    EXPECT_TRUE(message.contains("nu") && message.contains("0.7") && message.contains("0.5")) << message.toStdString();
    EXPECT_FALSE(message.contains("r/h")) << message.toStdString();
}
