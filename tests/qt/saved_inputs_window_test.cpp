// Ctrl+S and Ctrl+O in the main window, driven with real keys on the
// offscreen platform: a state typed far from the start values, saved and
// opened in a fresh program, shows the same grids and boxes; a broken file
// and another program's file are reported and change nothing.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "shell/logic/SavedInputs.h"
#include "shell/window/MainWindow.h"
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

struct ShownMain {
    explicit ShownMain(ProgramId id) : shell(id)
    {
        shell.mainWindow().show();
        shell.mainWindow().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shell.mainWindow()));
    }
    TFTun& main() { return shell.mainWindow(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &main();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
    void type(const QString& text)
    {
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // What the window shows: both grids and the boxes.
    std::string shown()
    {
        QString text = main().dataGrid()->asTabSeparatedText() + main().outputGrid()->asTabSeparatedText();
        for (std::size_t i = 0; i < shell.program().main.checkBoxes.size(); ++i)
            text += main().checkBox(i)->isChecked() ? "[x]" : "[ ]";
        return text.toStdString();
    }
    ProgramShell shell;
};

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
