// The colours of a contour plot in the figures window, on the screen, in its
// bitmap and on its printed page, and where the page goes without a printer:
// a contour is red where its level is positive and blue where negative,
// whatever the sign of the interval; an interval of 0 draws the zero contour
// alone; saving the bitmap leaves the figure on the screen; the PDF page is
// in colour; the page's file is asked for in a save dialog.

#include "apps/shell/ProgramShell.h"
#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/figures/window/ContourDialog.h"
#include "views/figures/window/FiguresWindow.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

using namespace halfplane;

namespace {

// Arvello's figures window with ux chosen: the ground moves towards the
// tunnel, positive on the left half of the figure, negative on the right.
struct ColourFigures {
    ColourFigures() : shell(ProgramId::Arvello)
    {
        shell.mainWindow().show();
        shell.mainWindow().activateWindow();
        EXPECT_TRUE(test_support::waitForActive(&shell.mainWindow()));
        window().screenSize = [] { return QSize(1280, 1024); };
        shell.session().state().view.contourResolution = 10;
        QTest::mouseClick(shell.mainWindow().button("Figures"), Qt::LeftButton);
        EXPECT_TRUE(waitForDrawings(1));
    }
    TFigures& window() { return static_cast<TFigures&>(shell.figures()); }
    TGrafPars& dialog() { return static_cast<TGrafPars&>(shell.contourDialog()); }
    bool waitForDrawings(int count)
    {
        return test_support::waitUntil([&] { return window().drawingsRun() >= count && !window().drawing(); });
    }
    // Contours of ux at `interval` (typed into the dialog), with the boxes given.
    void draw(const QString& interval, std::set<QString> boxes = {})
    {
        QTest::mouseClick(window().button("Contours"), Qt::LeftButton);
        ASSERT_TRUE(dialog().isVisible());
        dialog().activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&dialog()));
        QTest::mouseClick(dialog().variables()->button(0), Qt::LeftButton); // ux
        for (const char* box : {"PRINT", "BMP", "TeX"})
            if (dialog().checkBox(box)->isChecked() != (boxes.count(box) > 0))
                QTest::mouseClick(dialog().checkBox(box), Qt::LeftButton);
        StringGrid* grid = dialog().grid();
        grid->setCurrentCell(3, 1);
        grid->setFocus();
        test_support::deliverPendingEvents();
        QWidget* editor = grid->indexWidget(grid->currentIndex());
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, interval);
        QTest::keyClick(editor, Qt::Key_Return); // commits the interval
        const int before = window().drawingsRun();
        QTest::mouseClick(dialog().okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitForDrawings(before + 1));
    }
    ProgramShell shell;
};

// The pixels of the pure contour colours.
std::pair<std::set<std::pair<int, int>>, std::set<std::pair<int, int>>> redAndBlue(const QImage& image)
{
    std::set<std::pair<int, int>> red, blue;
    // In logical pixels, the figure's coordinates, whatever the screen's ratio.
    const int r = std::max(1, static_cast<int>(std::lround(image.devicePixelRatio())));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(Qt::red)) red.emplace(x / r, y / r);
            if (c == QColor(Qt::blue)) blue.emplace(x / r, y / r);
        }
    return {red, blue};
}

} // namespace

TEST(FigureColours, TheColourOfAContourIsTheSignOfItsLevelForEveryInterval)
{
    test_support::DialogAnswers answers;
    ColourFigures f;
    f.draw("0.001");
    ASSERT_EQ(f.shell.session().state().view.contourInterval, 0.001);
    const auto [red, blue] = redAndBlue(f.window().picture());
    ASSERT_GT(red.size(), 200u);
    ASSERT_GT(blue.size(), 200u);
    // Red on the left of the axis, blue on the right.
    const int X0 = f.window().lastResult()->layout.geometry.X0;
    int redLeft = 0, blueRight = 0;
    for (const auto& [x, y] : red) redLeft += x < X0;
    for (const auto& [x, y] : blue) blueRight += x > X0;
    EXPECT_GT(redLeft, static_cast<int>(red.size()) * 9 / 10);
    EXPECT_GT(blueRight, static_cast<int>(blue.size()) * 9 / 10);

    // The negative interval numbers the levels the other way round: the same
    // lines in the same colours.
    f.draw("-0.001");
    ASSERT_EQ(f.shell.session().state().view.contourInterval, -0.001);
    const auto [red2, blue2] = redAndBlue(f.window().picture());
    EXPECT_EQ(red2, red);
    EXPECT_EQ(blue2, blue);

    // An interval of 0: the zero contour alone, in black.
    f.draw("0");
    const auto [red0, blue0] = redAndBlue(f.window().picture());
    EXPECT_TRUE(red0.empty());
    EXPECT_TRUE(blue0.empty());
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST(FigureColours, TheSavedBitmapLeavesTheFigureAndThePdfPageIsInColour)
{
    test_support::DialogAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    ColourFigures f;
    answers.paths = {{"bmp", dir.file("plot.bmp")}, {"pdf", dir.file("plot.pdf")}};
    f.draw("0.001", {"BMP", "PRINT"});
    ASSERT_TRUE(f.window().lastResult()->failures.empty());
    // The figure stays in the window after its bitmap was saved: the window
    // shows what the file holds.
    const QImage bmp(dir.file("plot.bmp"));
    ASSERT_FALSE(bmp.isNull());
    if (f.window().picture().devicePixelRatio() == 1.0)
        EXPECT_TRUE(bmp.convertToFormat(f.window().picture().format()) == f.window().picture());
    else // the same figure in the screen's finer pixels
        EXPECT_EQ(bmp.size(), f.window().picture().deviceIndependentSize().toSize());
    const QImage shown = f.window().grab().toImage();
    const auto [red, blue] = redAndBlue(shown.convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(red.size(), 200u);
    EXPECT_GT(blue.size(), 200u);

    if (hasDefaultPrinter()) GTEST_SKIP() << "a printer is installed: the page was printed";
    // Without a printer the page went to the PDF file named in the save dialog.
    EXPECT_TRUE(answers.proposals.contains("Arvello-print-001.pdf"));
    ASSERT_TRUE(std::filesystem::exists(dir.path / "plot.pdf"));
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is needed to look at the page";
    ASSERT_EQ(QProcess::execute(pdftoppm, {"-r", "100", "-png", dir.file("plot.pdf"), dir.file("page")}), 0);
    QImage page(dir.file("page-1.png"));
    ASSERT_FALSE(page.isNull());
    int reddish = 0, bluish = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            reddish += c.red() > c.green() + 60 && c.red() > c.blue() + 60;
            bluish += c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
        }
    EXPECT_GT(reddish, 20);
    EXPECT_GT(bluish, 20);
}

TEST(FigureColours, WithoutAPrinterEveryWindowAsksWhereThePageGoes)
{
    if (hasDefaultPrinter()) GTEST_SKIP() << "a printer is installed";
    test_support::DialogAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    ProgramShell shell(ProgramId::Merrow);
    TFTun& main = shell.mainWindow();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(test_support::waitForActive(&main));
    // A numbered file already there: the next free number is proposed.
    std::filesystem::create_directories(dir.path);
    {
        std::ofstream(dir.path / "Merrow-print-001.pdf") << "x";
    }
    for (const char* hint : {"Tables", "Curves"}) {
        SCOPED_TRACE(hint);
        QTest::mouseClick(main.button(hint), Qt::LeftButton);
        auto& view = static_cast<ViewWindow&>(hint[0] == 'T' ? shell.tables() : shell.curves());
        ASSERT_TRUE(view.isVisible());
        view.activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&view));
        // Cancelled: nothing is written and nothing reported.
        answers.answer.clear();
        QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(answers.proposals.back(), "Merrow-print-002.pdf");
        EXPECT_FALSE(std::filesystem::exists(dir.path / "Merrow-print-002.pdf"));
        // A name typed without its extension gets it.
        answers.answer = dir.file(std::string(hint) + "-page");
        QTest::keyClick(&view, Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(test_support::fileContents(dir.path / (std::string(hint) + "-page.pdf")).substr(0, 5), "%PDF-");
        EXPECT_TRUE(answers.messages.isEmpty());
        main.activateWindow();
        ASSERT_TRUE(test_support::waitForActive(&main));
    }
}
