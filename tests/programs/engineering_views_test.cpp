// Engineering units in the views and files: every table column, curve label,
// contour interval and mesh value is the dimensionless one times its scale
// worked out by hand, and every header names its unit; the tool reads and
// reports the physical case. The 6 m tunnel at 15 m in clay of 20 MPa.

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "programs/Registry.h"
#include "tests/support/CliRun.h"
#include "tests/support/SessionHelpers.h"
#include "views/curves/logic/CurvePlot.h"
#include "views/figures/logic/ContourSweep.h"
#include "views/figures/logic/FigureTexts.h"
#include "views/figures/logic/MeshPlot.h"
#include "views/tables/logic/TableCsv.h"
#include "views/tables/logic/TableOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// Arvello with H 15 m, D 6 m, G 20 MPa, V_L 1 %, dD 12 mm, typed in
// engineering units; lengths scale by 15 m, displacements by 15000 mm and
// stresses by 20000 kPa.
constexpr double metresPerH = 15.0, mmPerH = 15000.0, kPaPerG = 20000.0;

ProgramSession engineeringArvello()
{
    ProgramSession s = startedSession(ProgramId::Arvello);
    s.setEngineeringUnits(true);
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"nu", "0.3"}, {"H", "15"}, {"D", "6"}, {"G", "20"}, {"VL", "1"}, {"dD", "12"}})
        commitShown(s, name, text);
    return s;
}

// The same ratios in a session that stays dimensionless.
ProgramSession dimensionlessTwin(const ProgramSession& eng)
{
    // Reads the ratios nu, rh, eh and dh back from the engineering session's rows (rowOfName
    // counts from 1, hence the minus one) and commits them as seventeen-digit text, so each double
    // comes back unchanged. For example, D 6 m at H 15 m gives r/h = 3/15 = 0.2.
    ProgramSession s = startedSession(ProgramId::Arvello);
    for (const char* name : {"nu", "rh", "eh", "dh"})
        commit(s, name,
               formatSeventeenDigits(
                   eng.definition().inputRows[static_cast<std::size_t>(eng.definition().rowOfName(name) - 1)].value(
                       eng.state())));
    return s;
}

// Picks the scale from the unit tag in a column or axis title. "[mm]" does not contain "[m]", so
// the two tests cannot mix. An untagged title, such as a ratio to u0, keeps scale 1.
double scaleOf(const std::string& title)
{
    if (title.find("[m]") != std::string::npos) return metresPerH;
    if (title.find("[mm]") != std::string::npos) return mmPerH;
    if (title.find("[kPa]") != std::string::npos) return kPaPerG;
    return 1.0;
}

} // namespace

// Builds each boundary table twice, once from the engineering solver and once from its
// dimensionless twin. Every engineering cell must equal the dimensionless cell times the scale
// named in its column title, to a relative 1e-12.
TEST(EngineeringViews, TableColumnsAreTheDimensionlessOnesTimesTheirScales)
{
    const ProgramSession eng = engineeringArvello();
    const ProgramSession dim = dimensionlessTwin(eng);
    const TablesDefinition& def = tablesOf(eng);
    // Surface stresses and displacements, cavity tractions and stresses.
    for (const int option : {0, 1, 2, 3}) {
        const BoundarySamples e = buildBoundaryTable(def, eng.solver(), option, SolutionKind::Exact);
        const BoundarySamples d = buildBoundaryTable(def, dim.solver(), option, SolutionKind::Exact);
        ASSERT_EQ(e.rows.size(), d.rows.size());
        for (std::size_t k = 0; k < e.columns.size(); ++k) {
            // The titles start with the index column "i", so value column k has title k + 1.
            const std::string& title = e.columnTitles[k + 1];
            // Every value column either names a unit or is a ratio to u0.
            EXPECT_TRUE(title.find('[') != std::string::npos || title.find("u0") != std::string::npos) << title;
            const double scale = scaleOf(title);
            for (std::size_t r = 0; r < e.rows.size(); ++r)
                EXPECT_NEAR(*e.rows[r].values[k], *d.rows[r].values[k] * scale,
                            1e-12 * std::max(1.0, std::fabs(*e.rows[r].values[k])))
                    << title << " row " << r;
        }
    }
    const BoundarySamples stresses = buildBoundaryTable(def, eng.solver(), 0, SolutionKind::Exact);
    // Row 0 of the grid holds the padded header cells, and cell 1 is the first coordinate.
    EXPECT_EQ(tableGridCells(stresses)[0][1], "   x [m]");
    EXPECT_EQ(tableGridCells(stresses)[0][3], "sxx [kPa]");
    EXPECT_EQ(tableCsv(stresses).substr(0, tableCsv(stresses).find('\n')),
              "i,x [m],y [m],sxx [kPa],syy [kPa],sxy [kPa]");
    // Option 1 is the displacement file. Its parameter header also gives H in metres.
    const std::string text = tableTextFile(def, eng.solver(), 1, SolutionKind::Exact, "Arvello");
    EXPECT_NE(text.find("      H [m]=  "), std::string::npos) << text;
    EXPECT_NE(text.find("      ux [mm]      uy [mm]"), std::string::npos) << text;
    // The dimensionless file keeps its layout.
    EXPECT_EQ(tableTextFile(def, dim.solver(), 1, SolutionKind::Exact, "Arvello").find("[m]"), std::string::npos);
}

// The curves must draw the same picture in both systems: the same plot scale and the same
// right-hand values. Only the labels change, by the factor of the variable's unit.
TEST(EngineeringViews, CurvesKeepTheirPictureAndLabelTheUnit)
{
    const ProgramSession eng = engineeringArvello();
    const ProgramSession dim = dimensionlessTwin(eng);
    const CurvesDefinition& curves = curvesOf(eng);
    const CurveProgram program = curves.program(eng.state());
    EXPECT_EQ(program.options[0].screenTitle, "sxx [kPa]");
    EXPECT_EQ(program.options[2].screenTitle, "uy [mm]");
    EXPECT_EQ(program.options[2].texAxisTitle, "$u_{y}\\,[{\\rm mm}]$");
    EXPECT_EQ(program.options[3].screenTitle, "uy/u0"); // a ratio in either system
    EXPECT_EQ(program.options[9].screenTitle, "Horizontal displacement, |ux| [mm].");
    EXPECT_EQ(curves.program(dim.state()).options[2].screenTitle, "uy/h");
    for (const int option : {0, 2, 3, 6, 10}) {
        const CurvePlot e = buildCurvePlot(eng.solver(), curves, option, screenCurveSampling(eng.state()));
        const CurvePlot d = buildCurvePlot(dim.solver(), curves, option, screenCurveSampling(dim.state()));
        EXPECT_EQ(e.scale, d.scale) << option;
        ASSERT_EQ(e.rightValues.size(), d.rightValues.size());
        for (std::size_t i = 0; i < e.rightValues.size(); ++i)
            EXPECT_EQ(e.rightValues[i].value, d.rightValues[i].value);
        // Options 0 and 6 are stresses in kPa, option 3 is the ratio uy/u0 and keeps factor 1, and
        // the rest are displacements in mm.
        const double factor = option == 0 || option == 6 ? kPaPerG : option == 3 ? 1.0 : mmPerH;
        // Labels use four significant digits. The dimensionless label is read back, scaled, then
        // formatted again.
        EXPECT_EQ(e.labelPlus, formatGeneral(readCellNumber(d.labelPlus) * factor, 4)) << option;
        // A curve without an outer label must have none in either system.
        EXPECT_EQ(e.outerLabel, d.outerLabel.empty() ? "" : formatGeneral(readCellNumber(d.outerLabel) * factor, 4));
    }
    const CurvePlot profile = buildCurvePlot(eng.solver(), curves, 2, screenCurveSampling(eng.state()));
    // The profile's depth tick at -2 reads -2 × 15 m = -30 in metres.
    EXPECT_EQ(profileTickLabel(profile, -2), "-30");
    EXPECT_EQ(profileTickLabel(buildCurvePlot(dim.solver(), curves, 2, screenCurveSampling(dim.state())), -2), "-2");

    // Ostrel's displacements in units of w h^2/G.
    ProgramSession ostrel = startedSession(ProgramId::Ostrel);
    // Ostrel is switched without committing any rows, so only its titles are checked.
    ostrel.setEngineeringUnits(true);
    const CurveProgram o = curvesOf(ostrel).program(ostrel.state());
    EXPECT_EQ(o.options[2].screenTitle, "uy [mm]");
    EXPECT_EQ(o.options[0].screenTitle, "sxx [kPa]");
    EXPECT_EQ(o.options[4].screenTitleFine, "Radial displacement (ur) [mm]");
}

TEST(EngineeringViews, ContourIntervalInTheVariablesUnitDrawsTheSamePicture)
{
    ProgramSession s = engineeringArvello();
    ProgramState& st = s.state();
    // Switches to dimensionless first, so that the interval 0.001 is read as a fraction of G.
    s.setEngineeringUnits(false);
    st.view.contourVariable = 3; // sxx
    st.view.contourInterval = 0.001;
    // Records the interval the contour sweep actually uses, to compare after the switch.
    const double sweepInterval = contourSweepSettingsOf(st).interval;
    // Switching keeps the picture: the stored interval becomes 20 kPa.
    s.setEngineeringUnits(true);
    // Switching to engineering scales the stored interval by 20000 kPa, giving 20 kPa, while the
    // sweep's interval stays the same. So the same contours are drawn.
    EXPECT_NEAR(st.view.contourInterval, 0.001 * kPaPerG, 1e-12);
    EXPECT_NEAR(contourSweepSettingsOf(st).interval, sweepInterval, 1e-18);
    const FigureStyle& style = figuresOf(ProgramId::Arvello);
    EXPECT_EQ(contourCaption(style, st, false), "Contours of sxx, horizontal normal stress. Interval = 20 kPa.");
    const FigureTextBlock block = figureTextBlock(style, st, FigureKind::Contour);
    EXPECT_NE(std::find(block.screenLines.begin(), block.screenLines.end(),
                        "h = 15 m, G = 20 MPa. Displacements in mm, stresses in kPa."),
              block.screenLines.end());
    // Switching back divides by the same scale and restores 0.001.
    s.setEngineeringUnits(false);
    EXPECT_NEAR(st.view.contourInterval, 0.001, 1e-15);
}

TEST(EngineeringViews, MeshTextFileInMetresMillimetresAndKilopascals)
{
    const ProgramSession eng = engineeringArvello();
    const ProgramSession dim = dimensionlessTwin(eng);
    const FigureStyle& style = figuresOf(ProgramId::Arvello);
    const std::string e = meshTextFile(eng.solver(), style, "mesh", nullptr);
    const std::string d = meshTextFile(dim.solver(), style, "mesh", nullptr);
    // The mesh file's value header must name mm and kPa.
    EXPECT_NE(e.find("   ux [mm]       uy [mm]       sxx [kPa]"), std::string::npos) << e.substr(0, 600);
    // The node (1, -1) h = (15, -15) m, row by row.
    auto nodeLine = [](const std::string& text, const std::string& start) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(start, 0) == 0) return line;
        return std::string();
    };
    // Node coordinates are written fixed, 12 wide with 6 decimals. So the node (15, -15) m of the
    // engineering mesh is found by its own printed text, and (1, -1) in the twin.
    std::istringstream el(nodeLine(e, "  " + formatFixed(15.0, 12, 6) + "  " + formatFixed(-15.0, 12, 6)));
    std::istringstream dl(nodeLine(d, "  " + formatFixed(1.0, 12, 6) + "  " + formatFixed(-1.0, 12, 6)));
    // Column order is x, y, ux, uy, sxx, syy, sxy, with metres, millimetres and kilopascals
    // applied in that order.
    const double scales[] = {metresPerH, metresPerH, mmPerH, mmPerH, kPaPerG, kPaPerG, kPaPerG};
    for (const double scale : scales) {
        double ev = 0.0, dv = 0.0;
        ASSERT_TRUE(el >> ev);
        ASSERT_TRUE(dl >> dv);
        // The absolute part of the tolerance allows for the rounding of the printed decimals.
        EXPECT_NEAR(ev, dv * scale, 1e-9 * scale + 1e-6);
    }
}

TEST(EngineeringViews, ToolReadsThePhysicalCaseAndReportsUnits)
{
    // The command line reads the physical case directly. nu is not given, so the inputs report it
    // as 0.
    const CliRun eng =
        run({"arvello", "--units", "engineering", "H=15", "D=6", "G=20", "VL=1", "x=3", "y=-2", "--json"});
    ASSERT_EQ(eng.status, 0) << eng.err;
    EXPECT_TRUE(contains(eng.out, R"("inputs":{"nu":0,"H":15,"D":)")) << eng.out;
    EXPECT_TRUE(contains(eng.out, R"("units":{"H":"m","D":"m","G":"MPa","VL":"%","dD":"mm","x":"m","y":"m",)"
                                  R"("ux":"mm","uy":"mm","sxx":"kPa","syy":"kPa","sxy":"kPa","s":"kPa","t":"kPa"})"))
        << eng.out;
    // The same case as ratios: uy in mm is 15000 uy/h.
    const CliRun dim = run({"arvello", "rh=0.2", "eh=0.001", "xh=0.2", "yh=-0.13333333333333333", "--json"});
    // Takes the first "uy" after the start of the "exact" object, skipping the five characters of
    // `"uy":` before reading the number.
    auto uyOf = [](const std::string& json) {
        const std::size_t at = json.find("\"exact\":{");
        const std::size_t uy = json.find("\"uy\":", at);
        return readCellNumber(json.substr(uy + 5));
    };
    EXPECT_NEAR(uyOf(eng.out), uyOf(dim.out) * mmPerH, 1e-9);

    // --points reads metres and writes mm and kPa.
    const CliRun points =
        run({"arvello", "--units", "engineering", "H=15", "D=6", "G=20", "VL=1", "--points", "-"}, "3 -2\n");
    ASSERT_EQ(points.status, 0) << points.err;
    EXPECT_EQ(points.out.substr(0, points.out.find('\n')),
              "x [m],y [m],ux [mm],uy [mm],sxx [kPa],syy [kPa],sxy [kPa],ux_approx [mm],uy_approx [mm],"
              "sxx_approx [kPa],syy_approx [kPa],sxy_approx [kPa]");
    const std::string line = points.out.substr(points.out.find('\n') + 1);
    EXPECT_EQ(line.substr(0, 5), "3,-2,");
    // The row starts "3,-2,", so ux begins at position 5. The next comma ends ux, and the field
    // after it is uy, which must match the JSON result.
    EXPECT_NEAR(readCellNumber(line.substr(line.find(',', 5) + 1)), uyOf(eng.out), 1e-9);

    // Names belong to their system; --help lists the engineering names.
    EXPECT_EQ(run({"arvello", "H=15"}).status, 2);
    // The reverse also fails: a ratio name under engineering units.
    EXPECT_EQ(run({"arvello", "--units", "engineering", "rh=0.2"}).status, 2);
    // An unknown unit system is refused with the same status.
    EXPECT_EQ(run({"arvello", "--units", "metric"}).status, 2);
    const CliRun help = run({"--help"});
    for (const char* name : {"H=", "D=", "G=", "gamma=", "VL=", "dD=", "x=, y="})
        EXPECT_TRUE(contains(help.out, name)) << name;
}
