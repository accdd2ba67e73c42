// The curves window: options, files through injected dialog answers, printing.

#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "widgets/Dialogs.h"
#include "shell/window/MainWindow.h"
#include "widgets/Printing.h"
#include "apps/shell/ProgramShell.h"
#include "views/curves/window/CurvesWindow.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace halfplane;

namespace {

using Answers = test_support::DialogAnswers;
using TempDir = test_support::TemporaryWorkingDirectory;

} // namespace

TEST(CurvesWindow, OptionsFilesAndPrinting)
{
    Answers answers;
    TempDir dir;
    ProgramShell shell(ProgramId::Arvello);
    auto& curves = static_cast<TCurves&>(shell.curves());
    shell.mainWindow().button("Curves")->click();
    ASSERT_TRUE(curves.isVisible());
    const QImage first = curves.picture();
    curves.setOption(2);
    EXPECT_NE(curves.picture(), first);
    EXPECT_EQ(curves.picture().size(), QSize(414, 400));

    // TeX: the numbered proposal, the chosen name without extension gets ".tex".
    answers.answer = QString::fromStdString((dir.path / "trough").string());
    curves.SpeedButtonTeXClick();
    ASSERT_EQ(answers.proposals.size(), 1);
    EXPECT_EQ(answers.proposals[0], "Wex001.tex");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "trough.tex"));
    // Bitmap: saved from the paint; a cancelled dialog writes nothing.
    answers.answer = QString::fromStdString((dir.path / "b007.bmp").string());
    curves.SpeedButtonBMPClick();
    EXPECT_EQ(answers.proposals[1], "Wex001.bmp");
    EXPECT_TRUE(std::filesystem::exists(dir.path / "b007.bmp"));
    answers.answer.clear();
    curves.SpeedButtonBMPClick();
    EXPECT_EQ(answers.proposals[2], "b008.bmp");
    // An unwritable file is reported.
    answers.answer = "/nonexistent-dir/x.tex";
    curves.SpeedButtonTeXClick();
    EXPECT_TRUE(answers.messages.back().contains("could not be written"));

    // Without a printer the page goes to a numbered PDF in the current directory.
    if (!hasDefaultPrinter()) {
        curves.SpeedButtonPrintClick();
        EXPECT_TRUE(std::filesystem::exists(dir.path / "Arvello-print-001.pdf"));
        EXPECT_TRUE(answers.messages.back().contains("Arvello-print-001.pdf"));
        EXPECT_EQ(nextPrintFileName(QDir::currentPath(), "Arvello"), QDir::current().filePath("Arvello-print-002.pdf"));
    }

    // Exit hides the window and clears its flag.
    curves.button("Return to Main Menu")->click();
    EXPECT_FALSE(curves.isVisible());
    EXPECT_FALSE(shell.session().state().flags.curvesShown);
}
