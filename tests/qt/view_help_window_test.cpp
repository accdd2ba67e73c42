// The help of the view windows and the figure dialogs: each view's own text
// as it has always read, then the features added since, in every program.

#include "apps/shell/ProgramShell.h"
#include "programs/Registry.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/figures/logic/FigureHelpTexts.h"
#include "widgets/ViewWindow.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace halfplane;

TEST(ViewHelp, EachViewShowsItsOwnTextThenTheAddedFeatures)
{
    for (const ProgramId id : allProgramIds) {
        const Program& program = programOf(id);
        SCOPED_TRACE(program.main.start.name);
        test_support::DialogAnswers answers;
        ProgramShell shell(id);
        struct Case {
            QWidget& window;
            std::string own;
            std::vector<QString> added; // texts the addendum must hold
        };
        const Case cases[] = {
            {shell.tables(), program.tables.helpText, {"CSV file (*.csv)", "follows the inputs", "Engineering units"}},
            {shell.curves(), program.curves.helpText, {"TikZ (*.tikz", "PDF (*.pdf)", "Ctrl+S saves the figure"}},
            {shell.figures(), figuresHelpText(program.figures), {"Abort button", "PNG (*.png)", "Ctrl+O"}},
            {shell.contourDialog(), contourDialogHelpText(program.figures), {"unit of the variable"}},
            {shell.meshDialog(), meshDialogHelpText(program.figures), {"Esc cancels"}},
        };
        for (const Case& c : cases) {
            answers.messages.clear();
            auto& view = static_cast<ViewWindow&>(c.window);
            QToolButton* help = view.button("Help");
            ASSERT_NE(help, nullptr);
            QTest::mouseClick(help, Qt::LeftButton);
            ASSERT_EQ(answers.messages.size(), 1);
            const QString& text = answers.messages[0];
            std::string own = c.own;
            while (!own.empty() && own.back() == '\n') own.pop_back();
            // The view's own lines stand first and unchanged.
            EXPECT_TRUE(text.startsWith(QString::fromStdString(own) + "\n\nAdded features\n\n")) << text.toStdString();
            for (const QString& part : c.added) EXPECT_TRUE(text.contains(part)) << part.toStdString();
        }
    }
}
