// The engineering units in the main window, driven with real keys on the
// offscreen platform: the box in the title panel turns the grid into the
// physical case (the window grows by the extra rows), typed values reach the
// same state as the session's engineering rows, the output grid is in mm and
// kPa, and the choice is saved and opened with the inputs.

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

// The shown main window, typed row by row and read column by column.
struct EngineeringMain : ShownMainWindow {
    using ShownMainWindow::ShownMainWindow;
    // Types `text` into every row from row 1 on, one after another, each
    // left with Enter ("" leaves a row as it is).
    void typeRows(const std::vector<const char*>& texts)
    {
        for (const char* text : texts) {
            if (*text) type(text);
            key(Qt::Key_Return);
        }
    }
    std::vector<std::string> column(StringGrid* grid, int c)
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid->rowCount(); ++r) out.push_back(grid->cellText(r, c).trimmed().toStdString());
        return out;
    }
};

std::vector<std::string> trimmedColumn(const std::vector<std::vector<std::string>>& grid, std::size_t c)
{
    std::vector<std::string> out;
    for (const auto& row : grid)
        out.push_back(c < row.size() ? QString::fromStdString(row[c]).trimmed().toStdString() : "");
    return out;
}

} // namespace

TEST(EngineeringUnitsWindow, BoxShowsThePhysicalCaseAndTypedValuesReachTheSameState)
{
    DialogAnswers answers;
    TemporaryWorkingDirectory dir;
    EngineeringMain m(ProgramId::Arvello);
    const QSize dimensionless = m.main().size();
    EXPECT_FALSE(m.main().unitsBox()->isChecked());
    QTest::mouseClick(m.main().unitsBox(), Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_TRUE(m.main().unitsBox()->isChecked());
    // nu, H, D, G, V_L, dD, n, x, y: two rows more, the window 36 pixels taller.
    EXPECT_EQ(m.column(m.main().dataGrid(), 0),
              (std::vector<std::string>{"Input Data", "nu", "H [m]", "D [m]", "G [MPa]", "V_L [%]", "dD [mm]", "n",
                                        "x [m]", "y [m]"}));
    EXPECT_EQ(m.main().size(), QSize(dimensionless.width(), dimensionless.height() + 36));
    EXPECT_EQ(m.column(m.main().outputGrid(), 0)[1], "ux [mm]");
    EXPECT_EQ(m.column(m.main().outputGrid(), 0)[7], "t [kPa]");

    m.typeRows({"0.3", "15", "6", "20", "1", "12", "", "3", "-2"});
    ProgramSession expected(programOf(ProgramId::Arvello).main);
    expected.start();
    expected.setEngineeringUnits(true);
    int row = 1;
    for (const char* text : {"0.3", "15", "6", "20", "1", "12", "", "3", "-2"}) {
        if (*text) expected.commitInputRow(row, text);
        ++row;
    }
    EXPECT_EQ(m.column(m.main().dataGrid(), 1), trimmedColumn(expected.inputGridCells(), 1));
    std::vector<std::string> output = trimmedColumn(expected.outputGridCells(true), 1);
    output.push_back(""); // the grid's empty last row
    EXPECT_EQ(m.column(m.main().outputGrid(), 1), output);
    EXPECT_DOUBLE_EQ(m.shell.session().state().params.rh, 0.2);

    // Saved and opened in a fresh window: the box ticked, the same grids.
    answers.answer = dir.file("eng.json");
    m.key(Qt::Key_S, Qt::ControlModifier);
    {
        std::ifstream in(dir.path / "eng.json");
        const std::string text(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(text.find("\"engineeringUnits\": true"), std::string::npos) << text;
    }
    EngineeringMain fresh(ProgramId::Arvello);
    answers.openAnswer = dir.file("eng.json");
    fresh.key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(fresh.main().unitsBox()->isChecked());
    EXPECT_EQ(fresh.column(fresh.main().dataGrid(), 1), m.column(m.main().dataGrid(), 1));
    EXPECT_EQ(fresh.column(fresh.main().outputGrid(), 1), m.column(m.main().outputGrid(), 1));
    EXPECT_EQ(fresh.main().size(), m.main().size());

    // Back to the ratios: the start layout, r/h of the same case.
    QTest::mouseClick(fresh.main().unitsBox(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(fresh.main().size(), dimensionless);
    EXPECT_EQ(fresh.main().dataGrid()->rowCount(), 8);
    EXPECT_EQ(fresh.main().dataGrid()->cellText(2, 1).trimmed(), "0.200000");
    EXPECT_EQ(fresh.column(fresh.main().outputGrid(), 0)[1], "ux/h");
    EXPECT_TRUE(answers.messages.isEmpty()) << answers.messages.join('\n').toStdString();
}
