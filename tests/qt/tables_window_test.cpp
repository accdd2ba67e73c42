// The tables window: rows from the sampler, the solution choice, text file
// and print-out through injected dialog answers; a grid whose numbers are
// never cut, whose header stays in view and whose selection is kept in view.

#include "apps/shell/ProgramShell.h"
#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/tables/logic/BoundaryTable.h"
#include "views/tables/logic/TableCsv.h"
#include "views/tables/logic/TablesDefinition.h"
#include "views/tables/logic/TroughTable.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/Dialogs.h"
#include "widgets/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace halfplane;

namespace {

using Answers = test_support::DialogAnswers;

} // namespace

// The Arvello tables window is driven through its own slots: option changes rebuild the grid, the
// approximate solution is recorded in the session, Enter and Ctrl+C act on the grid, and the text,
// CSV and print outputs take their file names from the injected dialog answers.
TEST(TablesWindow, RowsSolutionFilesAndPrinting)
{
    // While it lives, save dialogs return `answer` and log their proposed name in `proposals`, and
    // message boxes append their text to `messages`; an empty answer writes nothing.
    Answers answers;
    // The process id in the name keeps runs that happen at the same time out of each other's
    // directories.
    const auto dir = std::filesystem::temp_directory_path() / ("halfplane_tables_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const QString previous = QDir::currentPath();
    // The window runs with the scratch directory as its working directory, and the previous one is
    // restored at the end.
    QDir::setCurrent(QString::fromStdString(dir.string()));
    {
        // The inner block destroys the shell and its windows before the working directory is
        // restored and the scratch directory is removed.
        ProgramShell shell(ProgramId::Arvello);
        const TablesDefinition& arvello = programOf(ProgramId::Arvello).tables;
        auto& tables = static_cast<TTables&>(shell.tables());
        shell.mainWindow().button("Tables")->click();
        ASSERT_TRUE(tables.isVisible());
        EXPECT_EQ(tables.grid()->rowCount(), 60); // header + 59 surface points
        tables.setOption(2);
        EXPECT_EQ(tables.grid()->rowCount(), 62); // header + 61 cavity points
        // The expected text comes from building the same table straight from the session's solver,
        // so the grid must show exactly what tableGridCells formats.
        const auto cells =
            tableGridCells(buildBoundaryTable(arvello, shell.session().solver(), 2, SolutionKind::Exact));
        EXPECT_EQ(tables.grid()->cellText(5, 3).toStdString(), cells[5][3]);

        tables.setOption(1);
        // Choosing the approximate solution is stored in the session state as tablesSolution 1.
        tables.setApproximate(true);
        EXPECT_EQ(shell.session().state().view.tablesSolution, 1);
        const BoundarySamples approx1 =
            buildBoundaryTable(arvello, shell.session().solver(), 1, SolutionKind::Approximate);
        const auto approx = tableGridCells(approx1);
        EXPECT_EQ(tables.grid()->cellText(30, 4).toStdString(), approx[30][4]);

        // Enter moves through the rows and wraps to the first one.
        tables.grid()->setCurrentCell(59, 1);
        // The wrap lands on row 1, not row 0, because row 0 holds the column titles.
        QTest::keyClick(tables.grid(), Qt::Key_Return);
        EXPECT_EQ(tables.grid()->currentRow(), 1);
        // Ctrl+C copies the grid as tab-separated text with the title row first.
        QTest::keyClick(tables.grid(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith("i\tx/h\ty/h\tux/h\tuy/h\tuy/u0\n"))
            << QApplication::clipboard()->text().toStdString();

        // The text file: the proposal, ".txt" added, first line the base name.
        answers.answer = QString::fromStdString((dir / "run7").string());
        // The dialog proposes the program name "Arvello", and the answer has no extension, so
        // ".txt" is added and the file is run7.txt.
        tables.SpeedButtonTXTClick();
        ASSERT_EQ(answers.proposals.size(), 1);
        EXPECT_EQ(answers.proposals[0], "Arvello");
        std::ifstream in(dir / "run7.txt");
        std::string first, second, third;
        std::getline(in, first);
        std::getline(in, second);
        std::getline(in, third);
        EXPECT_EQ(first, "run7");
        EXPECT_EQ(second, "");
        // The third line shows "Approx." because the approximate solution chosen above still
        // applies.
        EXPECT_EQ(third, "    Solution:     Approx.");
        // A file that cannot be written is reported; a cancel writes nothing.
        answers.answer = "/nonexistent-dir/t.txt";
        tables.SpeedButtonTXTClick();
        ASSERT_FALSE(answers.messages.isEmpty());
        EXPECT_TRUE(answers.messages.back().contains("could not be written"));
        // The count is kept so the cancel that follows can be shown to add no message.
        const auto messagesBefore = answers.messages.size();
        answers.answer.clear();
        tables.SpeedButtonTXTClick();
        EXPECT_EQ(answers.messages.size(), messagesBefore);

        // The CSV file: the text file's proposal with ".csv", ".csv" added,
        // the table the window shows at full precision.
        answers.answer = QString::fromStdString((dir / "run8").string());
        tables.SpeedButtonCSVClick();
        EXPECT_EQ(answers.proposals.back(), "Arvello.csv");
        std::ifstream csv(dir / "run8.csv", std::ios::binary);
        const std::string csvText{std::istreambuf_iterator<char>(csv), {}};
        // Option 1 with the approximate solution is still shown, so the CSV file must equal
        // tableCsv of approx1 exactly.
        EXPECT_EQ(csvText, tableCsv(approx1));
        EXPECT_TRUE(csvText.starts_with("i,x/h,y/h,ux/h,uy/h,uy/u0\n")) << csvText.substr(0, 80);
        answers.answer = "/nonexistent-dir/t.csv";
        tables.SpeedButtonCSVClick();
        EXPECT_TRUE(answers.messages.back().contains("The CSV file could not be written:\n/nonexistent-dir/t.csv"));
        EXPECT_NE(tables.button("Save CSV"), nullptr);
        {
            // A proposal with an extension loses it.
            ProgramShell merrow(ProgramId::Merrow);
            answers.answer.clear();
            // The cleared answer cancels the dialog, so only the proposal is checked.
            static_cast<TTables&>(merrow.tables()).SpeedButtonCSVClick();
            EXPECT_EQ(answers.proposals.back(), "Mer.csv");
        }

        // The print path is only exercised when no default printer exists, so that no page is sent
        // to a real printer; "table" then gains ".pdf".
        if (!hasDefaultPrinter()) {
            // Without a printer the page goes to the PDF file named in a save dialog.
            answers.answer = QString::fromStdString((dir / "table").string());
            tables.SpeedButtonPrintClick();
            EXPECT_EQ(answers.proposals.back(), "Arvello-print-001.pdf");
            EXPECT_TRUE(std::filesystem::exists(dir / "table.pdf"));
        }
    }
    // The working directory is restored before the scratch directory is deleted, so the process is
    // not left standing in a removed directory.
    QDir::setCurrent(previous);
    std::filesystem::remove_all(dir);
}

// For each case, the value that must fit is shown, each column is wide enough for its text, all
// columns fit the viewport, and keyboard moves keep both the selection and the header visible.
TEST(TablesWindow, NumbersAreNeverCutAndTheHeaderAndSelectionStayInView)
{
    Answers answers;
    const struct {
        ProgramId id;
        int option;
        const char* widest; // a value cut at its left edge before
    } cases[] = {
        {ProgramId::Arvello, 0, "-16.524749"}, // surface stresses: x/h of the last row
        {ProgramId::Ostrel, 4, "110.000000"},  // Ostrel's values: beta
    };
    for (const auto& c : cases) {
        ProgramShell shell(c.id);
        SCOPED_TRACE(shell.program().main.start.name);
        auto& tables = static_cast<TTables&>(shell.tables());
        shell.SpeedButtonTablesClick();
        ASSERT_TRUE(tables.isVisible());
        // A mouse click on the option button must select that option, just as setOption does.
        QTest::mouseClick(tables.optionButton(c.option), Qt::LeftButton);
        ASSERT_EQ(tables.option(), c.option);
        StringGrid& g = *tables.grid();
        // The value must appear in the grid, so the width checks below actually cover it.
        EXPECT_TRUE(g.asTabSeparatedText().contains(c.widest));

        // Every text fits its column, and every column the grid.
        const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
        int columns = 0;
        for (int col = 0; col < g.columnCount(); ++col) {
            columns += g.columnWidth(col);
            EXPECT_GE(g.columnWidth(col), 65);
            for (int r = 0; r < g.rowCount(); ++r)
                EXPECT_LE(g.fontMetrics().horizontalAdvance(g.cellText(r, col).trimmed()) + margin, g.columnWidth(col))
                    << g.cellText(r, col).toStdString();
        }
        // The sum of the column widths must fit the viewport, so no horizontal scrolling is
        // needed.
        EXPECT_LE(columns, g.viewport()->width());
        EXPECT_LE(g.geometry().right(), tables.width());

        // The keyboard takes the selection down the table: it stays in view,
        // and so do the column titles.
        g.setCurrentCell(1, 1);
        // Starting at row 1, rowCount-2 presses of Down reach the last row; for example, 62 rows
        // take 60 presses to reach row 61.
        for (int r = 1; r < g.rowCount() - 1; ++r) QTest::keyClick(&g, Qt::Key_Down);
        EXPECT_EQ(g.currentRow(), g.rowCount() - 1);
        // The item's rectangle is in viewport coordinates, so containment means the grid scrolled
        // the selection into view.
        EXPECT_TRUE(g.viewport()->rect().contains(g.visualItemRect(g.currentItem())));
        QHeaderView* header = g.horizontalHeader();
        EXPECT_TRUE(header->isVisible());
        for (int col = 0; col < g.columnCount(); ++col) {
            ASSERT_NE(g.horizontalHeaderItem(col), nullptr);
            // The header items repeat row 0's titles, so the titles stay readable once row 0 has
            // scrolled away.
            EXPECT_EQ(g.horizontalHeaderItem(col)->text(), g.cellText(0, col));
            EXPECT_EQ(header->sectionSize(col), g.columnWidth(col));
        }
        // The header ends above the viewport's top, so it never covers a row.
        EXPECT_LT(header->geometry().bottom(), g.viewport()->geometry().top());
        // Enter wraps to the first row and brings it back into view.
        QTest::keyClick(&g, Qt::Key_Return);
        EXPECT_EQ(g.currentRow(), 1);
        EXPECT_TRUE(g.viewport()->rect().contains(g.visualItemRect(g.currentItem())));
    }
}

// In Arvello and Ostrel, the option just past the defined ones shows the surface trough, in plain
// and in engineering units, and is saved as CSV and as a printed page.
TEST(TablesWindow, SurfaceTroughOptionShowsTheFiguresInTheRunsUnits)
{
    Answers answers;
    const auto dir = std::filesystem::temp_directory_path() / ("halfplane_trough_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const ProgramId id : {ProgramId::Arvello, ProgramId::Ostrel}) {
        ProgramShell shell(id);
        const TablesDefinition& def = programOf(id).tables;
        auto& tables = static_cast<TTables&>(shell.tables());
        shell.mainWindow().button("Tables")->click();
        // The trough's button index equals the number of defined options; with five options, for
        // example, it is button 5.
        const int option = static_cast<int>(def.options.size());
        ASSERT_NE(tables.optionButton(option), nullptr);
        EXPECT_EQ(tables.optionButton(option)->text(), "Surface trough");
        for (const bool engineering : {false, true}) {
            SCOPED_TRACE(engineering);
            shell.session().setEngineeringUnits(engineering);
            // setOption runs after the units change, and the expected cells are built from the
            // same session state, so both use the chosen units.
            tables.setOption(option);
            const auto cells =
                troughWindowCells(def, troughOfProgram(def, shell.session().solver()), shell.session().state());
            ASSERT_EQ(tables.grid()->rowCount(), static_cast<int>(cells.size()));
            EXPECT_EQ(tables.grid()->cellText(0, 0).toStdString(), "Surface trough");
            for (std::size_t r = 0; r < cells.size(); ++r)
                EXPECT_EQ(tables.grid()->cellText(static_cast<int>(r), 1).toStdString(), cells[r][1]);
            // Screenshots are saved only when HALFPLANE_SCREENSHOTS names a directory.
            if (const char* shots = std::getenv("HALFPLANE_SCREENSHOTS"))
                tables.grab().save(QString::fromStdString(std::string(shots) + "/trough-" + def.programName +
                                                          (engineering ? "-engineering" : "") + ".png"));
        }
        // Its CSV file is the trough's.
        answers.answer = QString::fromStdString((dir / "trough").string());
        tables.SpeedButtonCSVClick();
        std::ifstream csv(dir / "trough.csv", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(csv), {}};
        // The last loop pass left engineering units on, and troughCsv takes the same state, so the
        // units agree.
        EXPECT_EQ(text, troughCsv(troughOfProgram(def, shell.session().solver()), shell.session().state()));
        answers.answer = "/nonexistent-dir/t.txt";
        tables.SpeedButtonTXTClick();
        EXPECT_TRUE(answers.messages.back().contains("could not be written"));
        if (!hasDefaultPrinter()) {
            // Printed under the tables' heading: the trough's title and figures.
            answers.answer = QString::fromStdString((dir / "trough-page").string());
            tables.SpeedButtonPrintClick();
            ASSERT_TRUE(std::filesystem::exists(dir / "trough-page.pdf"));
            const std::string page = test_support::pdfText(dir / "trough-page.pdf");
            // When pdfText returns nothing, only the file's existence is checked.
            if (!page.empty()) {
                const auto cells =
                    troughWindowCells(def, troughOfProgram(def, shell.session().solver()), shell.session().state());
                EXPECT_NE(page.find(def.programName + " : Surface trough"), std::string::npos) << page;
                // Row 0 holds the title, so the labels in column 0 are searched from row 1.
                for (std::size_t r = 1; r < cells.size(); ++r)
                    EXPECT_NE(page.find(cells[r][0]), std::string::npos) << cells[r][0];
            }
        }
    }
    std::filesystem::remove_all(dir);
}
