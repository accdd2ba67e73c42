// Sections in the curves and tables windows, driven with real clicks and
// keys: the two options, the typed line and range, the quantity, the points
// left out, a line with no soil, and the files of a section.

#include "apps/shell/ProgramShell.h"
#include "output/qt/QtSurface.h"
#include "programs/Registry.h"
#include "shell/window/MainWindow.h"
#include "tests/qt/support/WindowTestSupport.h"
#include "views/curves/window/CurvesWindow.h"
#include "views/tables/window/TablesWindow.h"
#include "widgets/StringGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

using namespace halfplane;

namespace {

// Replaces the text of a field as a user does: select all, type, Enter.
void typeIntoSectionField(QLineEdit* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

TEST(SectionWindows, CurvesWindowDrawsTheTypedLinesAndSavesThem)
{
    test_support::DialogAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    ProgramShell shell(ProgramId::Arvello);
    auto& curves = static_cast<TCurves&>(shell.curves());
    shell.SpeedButtonCurvesClick();
    ASSERT_TRUE(curves.isVisible());
    EXPECT_FALSE(curves.sectionAt()->parentWidget()->isEnabled()); // until a section is chosen

    // The horizontal line: its option, then a depth and a range typed.
    const QImage profile = curves.picture();
    QTest::mouseClick(curves.optionButton(curves.horizontalSectionOption()), Qt::LeftButton);
    ASSERT_TRUE(curves.showsSection());
    EXPECT_TRUE(curves.sectionAt()->parentWidget()->isEnabled());
    EXPECT_NE(curves.picture(), profile);
    typeIntoSectionField(curves.sectionAt(), "2.5");
    typeIntoSectionField(curves.sectionFrom(), "-1");
    typeIntoSectionField(curves.sectionTo(), "4");
    ASSERT_TRUE(curves.section().ok()) << curves.section().error;
    const SectionValues& h = curves.section().values;
    EXPECT_EQ(h.line.direction, SectionDirection::Horizontal);
    EXPECT_EQ(h.line.at, -2.5);
    EXPECT_EQ(h.position.front(), -1.0);
    EXPECT_EQ(h.position.back(), 4.0);

    // Another quantity, chosen with the keyboard, draws another picture.
    const QImage uy = curves.picture();
    curves.sectionQuantity()->setFocus();
    QTest::keyClick(curves.sectionQuantity(), Qt::Key_Down);
    EXPECT_EQ(curves.sectionQuantity()->currentText(), "sxx");
    EXPECT_NE(curves.picture(), uy);

    // The vertical line through the cavity: its own fields, points left out.
    QTest::mouseClick(curves.optionButton(curves.verticalSectionOption()), Qt::LeftButton);
    typeIntoSectionField(curves.sectionAt(), "0");
    ASSERT_TRUE(curves.section().ok());
    EXPECT_EQ(curves.section().values.line.direction, SectionDirection::Vertical);
    EXPECT_GT(curves.section().values.insideCavity, 0);
    EXPECT_EQ(curves.section().values.line.from, 0.0); // depth 0 to 3 is y = 0 to -3
    EXPECT_EQ(curves.section().values.line.to, -3.0);
    // The horizontal line kept what was typed for it.
    QTest::mouseClick(curves.optionButton(curves.horizontalSectionOption()), Qt::LeftButton);
    EXPECT_EQ(curves.sectionAt()->text(), "2.5");
    EXPECT_EQ(curves.section().values.line.at, -2.5);

    // A line above the surface is drawn as its error and has no file.
    typeIntoSectionField(curves.sectionAt(), "-1");
    EXPECT_FALSE(curves.section().ok());
    curves.SpeedButtonTeXClick();
    ASSERT_FALSE(answers.messages.isEmpty());
    EXPECT_TRUE(answers.messages.back().contains("above the ground surface"));

    // A section's PiCTeX file and bitmap.
    typeIntoSectionField(curves.sectionAt(), "2");
    answers.answer = QString::fromStdString((dir.path / "sec.tex").string());
    curves.SpeedButtonTeXClick();
    const std::string tex = test_support::fileContents(dir.path / "sec.tex");
    EXPECT_NE(tex.find("Arvello: sxx/G along the horizontal line y = -2"), std::string::npos) << tex.substr(0, 400);
    answers.answer = QString::fromStdString((dir.path / "sec.bmp").string());
    curves.SpeedButtonBMPClick();
    EXPECT_TRUE(std::filesystem::exists(dir.path / "sec.bmp"));
    // The Save button's formats: the screen picture as SVG, the TikZ figure, the printed page.
    for (const char* name : {"sec.svg", "sec.tikz", "sec.pdf"}) {
        answers.answer = QString::fromStdString((dir.path / name).string());
        curves.saveFigure();
        const std::string saved = test_support::fileContents(dir.path / name);
        EXPECT_FALSE(saved.empty()) << name;
        if (std::string(name) != "sec.pdf") {
            EXPECT_NE(saved.find("horizontal line y = -2"), std::string::npos) << name;
        }
    }
    EXPECT_TRUE(answers.proposals.back().endsWith("-section.svg")) << answers.proposals.back().toStdString();
}

TEST(SectionWindows, TablesWindowShowsAndSavesTheSectionTable)
{
    test_support::DialogAnswers answers;
    test_support::TemporaryWorkingDirectory dir;
    ProgramShell shell(ProgramId::Ovalization);
    auto& tables = static_cast<TTables&>(shell.tables());
    shell.SpeedButtonTablesClick();
    ASSERT_TRUE(tables.isVisible());

    QTest::mouseClick(tables.optionButton(tables.verticalSectionOption()), Qt::LeftButton);
    ASSERT_TRUE(tables.showsSection());
    typeIntoSectionField(tables.sectionAt(), "0.75");
    typeIntoSectionField(tables.sectionSamples(), "7");
    StringGrid* grid = tables.grid();
    ASSERT_EQ(grid->rowCount(), 8); // the titles and 7 depths from 0 to 3
    EXPECT_EQ(grid->cellText(0, 0).trimmed(), "y/h");
    EXPECT_EQ(grid->cellText(0, 2).trimmed(), "uy/h");
    EXPECT_EQ(grid->cellText(7, 0).trimmed(), "-3.000000");

    answers.paths = {{"csv", QString::fromStdString((dir.path / "v.csv").string())},
                     {"txt", QString::fromStdString((dir.path / "v.txt").string())}};
    tables.SpeedButtonCSVClick();
    tables.SpeedButtonTXTClick();
    EXPECT_EQ(answers.proposals.back().toStdString().find("-section.txt") != std::string::npos, true);
    const std::string csv = test_support::fileContents(dir.path / "v.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "x/h,y/h,ux/h,uy/h,sxx/G,syy/G,sxy/G,s/G,t/G,ux_approx/h,uy_approx/h,sxx_approx/G,syy_approx/G,"
              "sxy_approx/G,s_approx/G,t_approx/G");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 8);
    const std::string text = test_support::fileContents(dir.path / "v.txt");
    EXPECT_EQ(text.substr(0, text.find('\n')), "Ovalization : vertical line x = 0.75 (y from 0 to -3, 7 samples)");
    if (!hasDefaultPrinter()) {
        // Printed (to the PDF file named in the save dialog, without a
        // printer) under the tables' heading, with the section's own lines
        // and its rows.
        answers.paths = {{"pdf", QString::fromStdString((dir.path / "v.pdf").string())}};
        tables.SpeedButtonPrintClick();
        const std::string page = test_support::pdfText(dir.path / "v.pdf");
        ASSERT_TRUE(std::filesystem::exists(dir.path / "v.pdf"));
        if (!page.empty()) {
            EXPECT_NE(page.find("Ovalization : vertical line x = 0.75"), std::string::npos) << page;
            EXPECT_NE(page.find("-3.000000"), std::string::npos) << page;
            EXPECT_NE(page.find("uy/h"), std::string::npos) << page;
        }
    }

    EXPECT_TRUE(tables.sectionNote()->text().isEmpty());
    // Through the cavity: the points left out are said under the panel.
    typeIntoSectionField(tables.sectionAt(), "0");
    EXPECT_EQ(tables.sectionNote()->text().toStdString(),
              "1 point inside the cavity left out"); // y = -1; -0.5 and -1.5 lie on the boundary
    EXPECT_EQ(grid->rowCount(), 7);

    // A line entirely inside the cavity says so in the grid.
    typeIntoSectionField(tables.sectionAt(), "0");
    typeIntoSectionField(tables.sectionFrom(), "0.9");
    typeIntoSectionField(tables.sectionTo(), "1.1");
    EXPECT_TRUE(grid->cellText(1, 0).contains("inside the cavity")) << grid->cellText(1, 0).toStdString();
}

// The main window's units box converts the typed lines of both windows, so
// that a section stays where it was (H = 10 m at start).
TEST(SectionWindows, AChangeOfUnitsKeepsTheTypedLines)
{
    ProgramShell shell(ProgramId::Arvello);
    auto& curves = static_cast<TCurves&>(shell.curves());
    auto& tables = static_cast<TTables&>(shell.tables());
    shell.SpeedButtonCurvesClick();
    QTest::mouseClick(curves.optionButton(curves.horizontalSectionOption()), Qt::LeftButton);
    typeIntoSectionField(curves.sectionAt(), "1.6");
    ASSERT_TRUE(curves.section().ok());
    const std::size_t uy = static_cast<std::size_t>(SectionQuantity::Uy);
    const std::vector<double> before = curves.section().values.exact.values[uy];
    shell.SpeedButtonTablesClick();
    QTest::mouseClick(tables.optionButton(tables.verticalSectionOption()), Qt::LeftButton);
    typeIntoSectionField(tables.sectionAt(), "0.75");

    const double H = shell.session().state().params.units.H;
    ASSERT_EQ(H, 10.0);
    QTest::mouseClick(shell.mainWindow().unitsBox(), Qt::LeftButton);
    ASSERT_TRUE(shell.session().engineeringUnits());
    // The tables window is shown: at once; the curves window when shown again.
    EXPECT_EQ(tables.sectionAt()->text(), "7.5");
    EXPECT_EQ(tables.sectionTo()->text(), "30");
    shell.SpeedButtonCurvesClick();
    ASSERT_TRUE(curves.isVisible());
    EXPECT_EQ(curves.sectionAt()->text(), "16");
    EXPECT_EQ(curves.sectionFrom()->text(), "-30");
    // The same line: its values in mm are those in units of h times 1000 H.
    ASSERT_TRUE(curves.section().ok());
    EXPECT_EQ(curves.section().values.line.at, -16.0);
    const std::vector<double>& after = curves.section().values.exact.values[uy];
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR(after[i], before[i] * 1000.0 * H, 1e-9 * std::max(1.0, std::fabs(after[i])));

    // The other kind of line was converted too, and back again.
    QTest::mouseClick(curves.optionButton(curves.verticalSectionOption()), Qt::LeftButton);
    EXPECT_EQ(curves.sectionAt()->text(), "15");
    QTest::mouseClick(shell.mainWindow().unitsBox(), Qt::LeftButton);
    EXPECT_EQ(curves.sectionAt()->text(), "1.5");
    QTest::mouseClick(curves.optionButton(curves.horizontalSectionOption()), Qt::LeftButton);
    EXPECT_EQ(curves.sectionAt()->text(), "1.6");
    shell.SpeedButtonTablesClick();
    EXPECT_EQ(tables.sectionAt()->text(), "0.75");
}
