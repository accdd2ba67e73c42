// Engineering units: the physical case typed into every program converts to
// the ratios and back to the same numbers; its results are those of the
// dimensionless run times the scales worked out by hand; the rows' rules
// act on the ratios and their corrections show converted back; a saved file
// reopens to the same state in either system.

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/SavedInputs.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// The 6 m tunnel with its axis at 15 m in clay of G = 20 MPa, 1 % volume
// loss, the output point at x = 3 m, y = -2 m, with each program's other
// inputs. H comes first: a new H keeps every physical value.
struct PhysicalCase {
    ProgramId program;
    std::vector<std::pair<std::string, double>> typed;
    double mmPerUnit, kPaPerUnit; // the scales of the program's results, by hand
};

const std::vector<PhysicalCase>& physicalCases()
{
    static const std::vector<PhysicalCase> all = {
        {ProgramId::Arvello,
         {{"H", 15}, {"nu", 0.3}, {"D", 6}, {"G", 20}, {"VL", 1}, {"dD", 12.5}, {"x", 3}, {"y", -2}},
         15000.0,
         20000.0},
        {ProgramId::Merrow, {{"H", 15}, {"D", 6}, {"G", 20}, {"VL", 1}, {"x", 3}, {"y", -2}}, 15000.0, 20000.0},
        {ProgramId::Ovalization, {{"H", 15}, {"D", 6}, {"G", 20}, {"dD", 20}, {"x", 3}, {"y", -2}}, 15000.0, 20000.0},
        // G/(ws h) = 1000 * 20 / (19 * 15) = 70.175...: G stays 20 MPa.
        {ProgramId::Tellurin,
         {{"Ko", 0.5},
          {"H", 15},
          {"D", 6},
          {"f", 40},
          {"VL", 1},
          {"dD", 10},
          {"G", 20},
          {"gamma", 19},
          {"wt", 0.4},
          {"x", 3},
          {"y", -2}},
         15000.0,
         20000.0},
        // Units w h^2/G = 19 * 15^2 / 20 mm = 213.75 mm and w h = 285 kPa.
        {ProgramId::Ostrel,
         {{"Ko", 0.5}, {"H", 15}, {"D", 6}, {"G", 20}, {"gamma", 19}, {"d", 50}, {"x", 3}, {"y", -2}},
         213.75,
         285.0},
    };
    return all;
}

ProgramSession engineeringSession(const PhysicalCase& c)
{
    ProgramSession s = startedSession(c.program);
    s.setEngineeringUnits(true);
    for (const auto& [name, v] : c.typed) commitShown(s, name, formatSeventeenDigits(v));
    return s;
}

double valueOf(const PhysicalCase& c, const std::string& name)
{
    for (const auto& [n, v] : c.typed)
        if (n == name) return v;
    return 0.0;
}

void expectRelativelyNear(double actual, double expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected))) << what;
}

} // namespace

TEST(EngineeringUnits, TypedPhysicalCaseConvertsToRatiosAndBackInEveryProgram)
{
    for (const PhysicalCase& c : physicalCases()) {
        const ProgramSession s = engineeringSession(c);
        const std::string name = programNameOf(c.program);
        for (const auto& [row, v] : c.typed) expectRelativelyNear(shownValue(s, row), v, 1e-12, name + " " + row);
        // The ratios the kernels receive: r = D/2, e = r V_L/200, d = dD/2.
        const ProblemParameters& p = s.state().params;
        expectRelativelyNear(p.rh, 6.0 / 2.0 / 15.0, 1e-15, name + " rh");
        expectRelativelyNear(p.eh, valueOf(c, "VL") == 0.0 ? p.eh : 3.0 * 0.01 / 2.0 / 15.0, 1e-15, name + " eh");
        expectRelativelyNear(p.dh, valueOf(c, "dD") / 2.0 / 1000.0 / 15.0, 1e-15, name + " dh");
        expectRelativelyNear(p.xh, 3.0 / 15.0, 1e-15, name + " xh");
        expectRelativelyNear(p.yh, -2.0 / 15.0, 1e-15, name + " yh");
    }
    // Tellurin's G/(ws h) and Ostrel's fixed depth.
    EXPECT_NEAR(engineeringSession(physicalCases()[3]).state().params.tellurin.Gwsh, 20000.0 / (19.0 * 15.0), 1e-12);
    EXPECT_NEAR(engineeringSession(physicalCases()[4]).state().params.ostrel.fixedDepth, 50.0 / 15.0, 1e-14);
}

TEST(EngineeringUnits, CaseStoredAndReadBackBothWays)
{
    for (const ProgramId id : allProgramIds) {
        // Engineering -> ratios -> engineering.
        ProgramState state(programOf(id).main.start);
        EngineeringCase c;
        c.H = 23.7, c.D = 7.9, c.VL = 1.37, c.dD = -11.3, c.x = -4.1, c.y = -31.9, c.f = 61.3, c.fixedDepth = 80.1;
        c.G = 43.2, c.gamma = 18.4;
        storeEngineeringCase(state, c);
        const EngineeringCase back = engineeringCaseOf(state);
        for (const auto& [got, want] : std::vector<std::pair<double, double>>{{back.H, c.H},
                                                                              {back.D, c.D},
                                                                              {back.VL, c.VL},
                                                                              {back.dD, c.dD},
                                                                              {back.x, c.x},
                                                                              {back.y, c.y},
                                                                              {back.f, c.f},
                                                                              {back.fixedDepth, c.fixedDepth},
                                                                              {back.G, c.G},
                                                                              {back.gamma, c.gamma}})
            expectRelativelyNear(got, want, 1e-12, programNameOf(id));

        // Ratios -> engineering -> ratios.
        ProgramState ratios(programOf(id).main.start);
        ratios.params.rh = 0.37, ratios.params.eh = 0.0123, ratios.params.dh = -0.0071;
        ratios.params.xh = 0.61, ratios.params.yh = -1.7, ratios.params.tellurin.fh = 3.3;
        ratios.params.ostrel.fixedDepth = 7.5;
        // G/(ws h) is an input of Tellurin alone; elsewhere it keeps its start value.
        if (id == ProgramId::Tellurin) ratios.params.tellurin.Gwsh = 123.4;
        ProgramState again(programOf(id).main.start);
        storeEngineeringCase(again, engineeringCaseOf(ratios));
        for (const auto& [got, want] : std::vector<std::pair<double, double>>{
                 {again.params.rh, 0.37},
                 {again.params.eh, 0.0123},
                 {again.params.dh, -0.0071},
                 {again.params.xh, 0.61},
                 {again.params.yh, -1.7},
                 {again.params.tellurin.fh, 3.3},
                 {again.params.ostrel.fixedDepth, 7.5},
                 {again.params.tellurin.Gwsh, id == ProgramId::Tellurin ? 123.4 : ratios.params.tellurin.Gwsh}})
            expectRelativelyNear(got, want, 1e-12, programNameOf(id));
    }
}

TEST(EngineeringUnits, ResultsAreTheDimensionlessRunTimesTheScales)
{
    for (const PhysicalCase& c : physicalCases()) {
        const ProgramSession eng = engineeringSession(c);
        // The same case typed as ratios into a session that stays dimensionless.
        ProgramSession dim = startedSession(c.program);
        for (const InputRow& r : dim.definition().inputRows)
            if (r.commit && !r.name.empty() && r.name != "nTerms")
                commit(dim, r.name, formatSeventeenDigits(r.value(eng.state())));
        const std::string name = programNameOf(c.program);
        const OutputPointValues ev = eng.outputValues(), dv = dim.outputValues();
        const auto e = outputQuantities(ev.exact, eng.state());
        const auto d = outputQuantities(dv.exact, dim.state());
        ASSERT_EQ(e.size(), d.size());
        for (std::size_t i = 0; i < e.size(); ++i) {
            ASSERT_TRUE(e[i].defined && d[i].defined) << name << " " << e[i].key;
            const double scale = i < 2 ? c.mmPerUnit : c.kPaPerUnit;
            expectRelativelyNear(e[i].value, d[i].value * scale, 1e-12, name + " " + e[i].key);
        }
        // The grid says so.
        const auto cells = eng.outputGridCells(true);
        EXPECT_EQ(cells[1][0], "ux [mm]") << name;
        EXPECT_EQ(cells[3][0], "sxx [kPa]") << name;
        EXPECT_EQ(cells[1][1], formatResult(e[0].value)) << name;
        EXPECT_EQ(dim.outputGridCells(true)[1][1], formatResult(d[0].value)) << name;
    }
}

TEST(EngineeringUnits, SettlementOfOnePercentVolumeLossIsOfTheOrderOfMillimetres)
{
    // Merrow, nu 0.5: the 6 m tunnel at 15 m with V_L = 1 % has e = 15 mm.
    // The trough of an incompressible soil, -2 e r h/(x^2 + h^2), holds the
    // lost area 2 pi r e and settles above the axis by 2 e r/h = 6 mm; the
    // exact solution agrees within a few per cent.
    ProgramSession s = startedSession(ProgramId::Merrow);
    s.setEngineeringUnits(true);
    for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"nu", "0.5"}, {"H", "15"}, {"D", "6"}, {"VL", "1"}, {"x", "0"}, {"y", "0"}})
        commitShown(s, name, text);
    const auto q = outputQuantities(s.outputValues().exact, s.state());
    EXPECT_NEAR(q[1].value, -6.0, 0.3);
}

TEST(EngineeringUnits, RulesActOnTheRatiosAndCorrectionsShowConvertedBack)
{
    struct Case {
        ProgramId program;
        std::vector<std::pair<std::string, std::string>> typed;
        std::string row;
        double shown;
    };
    const std::vector<Case> cases = {
        // r/h at most 0.999: D of 40 m at 15 m becomes 29.97 m.
        {ProgramId::Arvello, {{"H", "15"}, {"D", "40"}}, "D", 2 * 0.999 * 15},
        // |e/h| <= r/h: at most 200 % volume loss; Merrow's ground loss is not negative.
        {ProgramId::Arvello, {{"VL", "300"}}, "VL", 200.0},
        {ProgramId::Merrow, {{"VL", "-1"}}, "VL", 0.0},
        // |d/h| <= r/h: dD at most 2 r in mm.
        {ProgramId::Ovalization, {{"H", "10"}, {"D", "4"}, {"dD", "-9000"}}, "dD", -4000.0},
        // The scales: magnitude, at least 0.001.
        {ProgramId::Arvello, {{"H", "-15"}}, "H", 15.0},
        {ProgramId::Arvello, {{"G", "0"}}, "G", 0.001},
        {ProgramId::Ostrel, {{"gamma", "-18"}}, "gamma", 18.0},
        // A point typed into the cavity moves as the ratio's rule says (y/h to 0).
        {ProgramId::Arvello, {{"H", "12"}, {"y", "-12"}}, "y", 0.0},
        // y above the ground becomes its mirror below.
        {ProgramId::Merrow, {{"H", "12"}, {"y", "6"}}, "y", -6.0},
        // Tellurin's G from G/(ws h) >= 0.
        {ProgramId::Tellurin, {{"G", "-5"}}, "G", 0.0},
    };
    for (const Case& c : cases) {
        ProgramSession s = startedSession(c.program);
        s.setEngineeringUnits(true);
        for (const auto& [name, text] : c.typed) commitShown(s, name, text);
        EXPECT_NEAR(shownValue(s, c.row), c.shown, 1e-9) << programNameOf(c.program) << " " << c.row;
    }
}

TEST(EngineeringUnits, NewDepthOrUnitWeightKeepsThePhysicalCase)
{
    // H from 15 to 20 m: D, V_L, dD, x, y, f stay; the ratios follow.
    ProgramSession s = engineeringSession(physicalCases()[3]);
    commitShown(s, "H", "20");
    for (const char* row : {"D", "f", "VL", "dD", "G", "gamma", "x", "y"})
        expectRelativelyNear(shownValue(s, row), valueOf(physicalCases()[3], row), 1e-12, row);
    EXPECT_NEAR(s.state().params.rh, 0.15, 1e-15);
    EXPECT_NEAR(s.state().params.tellurin.Gwsh, 20000.0 / (19.0 * 20.0), 1e-12);
    // gamma from 19 to 25: G stays, G/(ws h) follows.
    commitShown(s, "gamma", "25");
    EXPECT_NEAR(shownValue(s, "G"), 20.0, 1e-12);
    EXPECT_NEAR(s.state().params.tellurin.Gwsh, 20000.0 / (25.0 * 20.0), 1e-12);
}

TEST(EngineeringUnits, NegativeDiameterSetsTheMarksOfANegativeRadius)
{
    ProgramSession s = startedSession(ProgramId::Ostrel);
    s.setEngineeringUnits(true);
    commitShown(s, "D", "-4");
    EXPECT_TRUE(s.state().flags.zeroContourMarking);
    EXPECT_TRUE(s.state().flags.showApproximate);
    EXPECT_NEAR(shownValue(s, "D"), 4.0, 1e-12);
    // Ostrel's fixed point follows every commit, an H too.
    commitShown(s, "d", "30");
    commitShown(s, "H", "5");
    EXPECT_NEAR(s.state().params.ostrel.fixedPointY, -6.0, 1e-12);
}

TEST(EngineeringUnits, SavedFileReopensTheSameStateInEitherSystem)
{
    for (const PhysicalCase& c : physicalCases())
        for (const bool engineering : {true, false}) {
            ProgramSession saved = engineeringSession(c);
            saved.setEngineeringUnits(engineering);
            const std::string text = savedInputsText(saved);
            EXPECT_NE(text.find("\"H\": 15"), std::string::npos) << text;
            ProgramSession reopened = startedSession(c.program);
            const SavedInputsResult read = readSavedInputs(text, reopened.definition());
            ASSERT_EQ(read.error, "") << text;
            EXPECT_TRUE(applySavedInputs(reopened, read.inputs).empty()) << text;
            EXPECT_EQ(reopened.engineeringUnits(), engineering);
            EXPECT_EQ(reopened.inputGridCells(), saved.inputGridCells()) << text;
            EXPECT_EQ(reopened.outputGridCells(true), saved.outputGridCells(true)) << text;
            EXPECT_EQ(savedInputsText(reopened), text);
            reopened.setEngineeringUnits(true);
            for (const auto& [row, v] : c.typed)
                expectRelativelyNear(shownValue(reopened, row), v, 1e-12, programNameOf(c.program) + " " + row);
        }
}

TEST(EngineeringUnits, ScalesOutOfRangeInAFileAreCorrectedAndReported)
{
    ProgramSession s = startedSession(ProgramId::Ostrel);
    const SavedInputsResult read = readSavedInputs(
        R"({"program": "ostrel", "inputs": {"H": -12, "gamma": 0, "engineeringUnits": true}})", s.definition());
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(applySavedInputs(s, read.inputs).size(), 2u);
    EXPECT_EQ(s.state().params.units.H, 12.0);
    EXPECT_EQ(s.state().params.units.gamma, 0.001);
    EXPECT_TRUE(s.engineeringUnits());
    // Tellurin keeps no G of its own: G/(ws h) holds it.
    EXPECT_NE(readSavedInputs(R"({"program": "tellurin", "inputs": {"G": 20}})",
                              startedSession(ProgramId::Tellurin).definition())
                  .error,
              "");
}
