// The curves window: options, files through injected dialog answers,
// printing, the layout beside the picture; the keys of every view window.

#include "apps/shell/ProgramShell.h"
#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/FigureParameterDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "widgets/Dialogs.h"
#include "widgets/Printing.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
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
    EXPECT_EQ(curves.picture().deviceIndependentSize().toSize(), QSize(414, 400));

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

    // Without a printer the page goes to the PDF file named in a save dialog,
    // which proposes the next numbered name of the current directory.
    if (!hasDefaultPrinter()) {
        answers.answer = QString::fromStdString((dir.path / "Arvello-print-001.pdf").string());
        curves.SpeedButtonPrintClick();
        EXPECT_EQ(answers.proposals.back(), "Arvello-print-001.pdf");
        EXPECT_TRUE(std::filesystem::exists(dir.path / "Arvello-print-001.pdf"));
        EXPECT_EQ(nextPrintFileName(QDir::currentPath(), "Arvello"), QDir::current().filePath("Arvello-print-002.pdf"));
    }

    // Exit hides the window and clears its flag.
    curves.button("Return to Main Menu")->click();
    EXPECT_FALSE(curves.isVisible());
    EXPECT_FALSE(shell.session().state().flags.curvesShown);
}

TEST(CurvesWindow, EveryParameterAndEveryOptionTextFitsBesideThePicture)
{
    Answers answers;
    for (ProgramId id :
         {ProgramId::Arvello, ProgramId::Merrow, ProgramId::Ovalization, ProgramId::Tellurin, ProgramId::Ostrel}) {
        ProgramShell shell(id);
        const Program& program = shell.program();
        SCOPED_TRACE(program.main.start.name);
        auto& curves = static_cast<TCurves&>(shell.curves());
        shell.SpeedButtonCurvesClick();
        ASSERT_TRUE(curves.isVisible());
        // The designed 630 x 460, taller where the probe's lines and the
        // section panel need it.
        EXPECT_EQ(curves.width(), 630);
        EXPECT_GE(curves.height(), 496);
        const QRect column(0, 35, 200, curves.height() - 35); // left of the picture at x = 200

        const std::vector<std::string> expected = curvesParameterLabels(program.curves, shell.session().state());
        ASSERT_EQ(curves.parameterLabels().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const QLabel* l = curves.parameterLabels()[i];
            SCOPED_TRACE(expected[i]);
            EXPECT_EQ(l->text().toStdString(), expected[i]);
            EXPECT_TRUE(l->isVisible());
            EXPECT_TRUE(column.contains(QRect(l->mapTo(&curves, QPoint(0, 0)), l->size())));
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width());
        }
        const std::size_t options = program.curves.program(shell.session().state()).options.size();
        for (int i = 0; i < static_cast<int>(options); ++i) {
            QAbstractButton* b = curves.optionButton(i);
            ASSERT_NE(b, nullptr);
            SCOPED_TRACE(b->text().toStdString());
            EXPECT_TRUE(column.contains(QRect(b->mapTo(&curves, QPoint(0, 0)), b->size())));
            EXPECT_LE(b->sizeHint().width(), b->width());
            EXPECT_LE(b->sizeHint().height(), b->height() + 2);
            EXPECT_GE(b->font().pixelSize(), 10);
        }
        // A click on the last option draws it.
        const QImage first = curves.picture();
        QTest::mouseClick(curves.optionButton(static_cast<int>(options) - 1), Qt::LeftButton);
        EXPECT_EQ(curves.option(), static_cast<int>(options) - 1);
        EXPECT_NE(curves.picture(), first);
    }
}

TEST(ViewWindows, KeysDoWhatTheirButtonsDoAndTheHintsNameThem)
{
    Answers answers;
    TempDir dir;
    ProgramShell shell(ProgramId::Arvello);
    auto& figures = static_cast<TFigures&>(shell.figures());
    const struct {
        const char* window;
        std::function<void()> open;
        QWidget& w;
        const char* exitHint;
        const char* printHint; // none where the window has no print button
        const bool& shown;     // the flag the window's Exit clears
    } cases[] = {
        {"tables", [&] { shell.SpeedButtonTablesClick(); }, shell.tables(), "Return to Main Menu", "Print Table",
         shell.session().state().flags.tablesShown},
        {"curves", [&] { shell.SpeedButtonCurvesClick(); }, shell.curves(), "Return to Main Menu", "Print",
         shell.session().state().flags.curvesShown},
        {"figures", [&] { shell.SpeedButtonFigClick(); }, shell.figures(), "Return to Main Program", nullptr,
         shell.session().state().flags.figuresShown},
        {"contours",
         [&] {
             shell.SpeedButtonFigClick();
             QTest::mouseClick(figures.button("Contours"), Qt::LeftButton);
         },
         shell.contourDialog(), "Return to Graphics", nullptr, shell.session().state().flags.contourDialogShown},
    };
    int pages = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        c.open();
        ASSERT_TRUE(c.w.isVisible());
        c.w.activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&c.w));
        ASSERT_TRUE(test_support::waitUntil([&] { return !figures.drawing(); }));
        if (auto* d = qobject_cast<FigureParameterDialog*>(&c.w)) {
            // A click into the open editor of the grid: the keys go there.
            QWidget* editor = d->grid()->indexWidget(d->grid()->currentIndex());
            ASSERT_NE(editor, nullptr);
            QTest::mouseClick(editor, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), editor);
        }
        auto& view = static_cast<ViewWindow&>(c.w);
        // Keys go to the focus widget, as the user's keys do.
        const auto focus = [&]() -> QWidget* {
            QWidget* f = QApplication::focusWidget();
            return f && c.w.isAncestorOf(f) ? f : &c.w;
        };
        ASSERT_NE(view.button(c.exitHint), nullptr);
        EXPECT_EQ(view.button(c.exitHint)->toolTip(), QString(c.exitHint) + " (Esc)");
        if (c.printHint) {
            ASSERT_NE(view.button(c.printHint), nullptr);
            EXPECT_EQ(view.button(c.printHint)->toolTip(), QString(c.printHint) + " (Ctrl+P)");
            if (!hasDefaultPrinter()) {
                // The page goes to the file named in the save dialog, which
                // proposes the next numbered name.
                const std::string name = "Arvello-print-00" + std::to_string(++pages) + ".pdf";
                answers.answer = QString::fromStdString((dir.path / name).string());
                QTest::keyClick(focus(), Qt::Key_P, Qt::ControlModifier);
                EXPECT_EQ(answers.proposals.back().toStdString(), name);
                EXPECT_TRUE(std::filesystem::exists(dir.path / name));
            }
        }
        answers.exitStatus = -1;
        QTest::keyClick(focus(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(answers.exitStatus, 0);
        EXPECT_TRUE(c.w.isVisible());
        QTest::keyClick(focus(), Qt::Key_Escape);
        EXPECT_FALSE(c.w.isVisible());
        EXPECT_FALSE(c.shown);
    }
}

TEST(CurvesWindow, SettlementCurvesCarryTheGaussianOverlay)
{
    // The picture is the logic's drawing with the overlay, and the K Gaussian
    // follows the typed setting; in both unit systems.
    Answers answers;
    TempDir dir;
    ProgramShell shell(ProgramId::Arvello);
    auto& curves = static_cast<TCurves&>(shell.curves());
    shell.mainWindow().button("Curves")->click();
    const CurvesDefinition& def = programOf(ProgramId::Arvello).curves;
    for (const bool engineering : {false, true}) {
        SCOPED_TRACE(engineering);
        shell.session().setEngineeringUnits(engineering);
        for (const int option : {2, 3}) {
            curves.setOption(option);
            CurveSampling sampling = screenCurveSampling(shell.session().state());
            // Drawn as the window draws, at the screen's ratio.
            const double ratio = curves.picture().devicePixelRatio();
            RasterSurface without(414, 400, 11, 16, ratio);
            drawCurvePicture(without, shell.session().solver(), def, option, sampling);
            EXPECT_NE(curves.picture(), without.image()) << "the overlay is drawn";
            sampling.gaussian.sameVolume = true;
            RasterSurface with(414, 400, 11, 16, ratio);
            drawCurvePicture(with, shell.session().solver(), def, option, sampling);
            EXPECT_EQ(curves.picture(), with.image());
            curves.setGaussianK(true, "0.5");
            const QImage withK = curves.picture();
            EXPECT_NE(withK, with.image());
            // The TeX figure and the printed page carry both troughs with
            // their legends, as shown.
            const std::filesystem::path tex = dir.path / ("curve" + std::to_string(option) + ".tex");
            answers.answer = QString::fromStdString(tex.string());
            curves.SpeedButtonTeXClick();
            const std::string texText = test_support::fileContents(tex);
            EXPECT_NE(texText.find("Gaussian, same $S_{\\max}$, $V_s$"), std::string::npos);
            EXPECT_NE(texText.find("Gaussian, $K = 0.5$"), std::string::npos);
            if (!hasDefaultPrinter()) {
                const std::filesystem::path page = dir.path / ("curve" + std::to_string(option) + ".pdf");
                answers.answer = QString::fromStdString(page.string());
                curves.SpeedButtonPrintClick();
                const std::string pageText = test_support::pdfText(page);
                EXPECT_NE(pageText.find("Gaussian, same S_max, V_s"), std::string::npos) << pageText;
                EXPECT_NE(pageText.find("Gaussian, K = 0.5"), std::string::npos) << pageText;
            }
            if (const char* shots = std::getenv("HALFPLANE_SCREENSHOTS"))
                curves.grab().save(QString::fromStdString(std::string(shots) + "/curve" + std::to_string(option) +
                                                          (engineering ? "-engineering" : "") + ".png"));
            // A text that is no positive number shows no K Gaussian.
            curves.setGaussianK(true, "-2");
            EXPECT_EQ(curves.picture(), with.image());
            curves.setGaussianK(false, "0.5");
        }
    }
}
