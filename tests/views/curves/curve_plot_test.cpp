// The curve data: scales and labels, the samples of profiles and polar
// diagrams, the approximate right half, Tellurin's comparison trough and
// Merrow's relative ground loss.

#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/ComputedProgram.h"
#include "tests/support/SessionHelpers.h"
#include "views/curves/logic/CurvePlot.h"
#include "evaluation/SurfaceTrough.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace halfplane;
using test_support::curvesOf;
using test_support::startedSession;

namespace {

// Looks up the named input row in the session's definition and commits the text to it, as typing
// into that row would. If the lookup fails, ASSERT_GT ends only this helper, and the calling test
// records the failure and goes on.
void commit(ProgramSession& s, const char* name, const char* text)
{
    const int row = s.definition().rowOfName(name);
    // The name is streamed into the failure message, so a mistyped row name shows which one was
    // wrong.
    ASSERT_GT(row, 0) << name;
    s.commitInputRow(row, text);
}

using test_support::setBox;

// Builds the plot for one option index with the sampling the window uses, taken from the session
// state. Each test therefore checks what the screen would draw.
CurvePlot screenPlot(const ProgramSession& s, int option)
{
    return buildCurvePlot(s.solver(), curvesOf(s), option, screenCurveSampling(s.state()));
}

} // namespace

// Each case pairs a maxAbs with its expected scale and with labels that are ±1/scale. For example,
// 5.0 gives scale 0.1 and labels ±10.0. A maxAbs equal to a decade, such as 100.0, takes the next
// step (0.001, not 0.01), and 0.0 takes the same finest step as 0.0005.
TEST(CurveScale, SteppedDecadesAndTheirLabels)
{
    struct Case {
        double maxAbs, scale;
        const char *plus, *minus;
    } cases[] = {
        {150.0, 0.001, "1000.0", "-1000.0"}, {100.0, 0.001, "1000.0", "-1000.0"}, {99.9, 0.01, "100.0", "-100.0"},
        {5.0, 0.1, "10.0", "-10.0"},         {0.5, 1.0, "1.0", "-1.0"},           {0.05, 10.0, "0.1", "-0.1"},
        {0.005, 100.0, "0.01", "-0.01"},     {0.0005, 1000.0, "0.001", "-0.001"}, {0.0, 1000.0, "0.001", "-0.001"},
    };
    for (const Case& c : cases) {
        const CurveScale s = steppedCurveScale(c.maxAbs);
        // Every expectation streams the input maxAbs, so a failing row of the table identifies
        // itself.
        EXPECT_EQ(s.scale, c.scale) << c.maxAbs;
        EXPECT_EQ(s.labelPlus, c.plus) << c.maxAbs;
        EXPECT_EQ(s.labelMinus, c.minus) << c.maxAbs;
    }
}

// The cases fit scale = 0.5 / maxAbs, capped at 75: 0.1 gives 5, 1.0 gives 0.5, and 0.005 (which
// would give 100) and 0 both get 75. The reference level is the power of ten at or below maxAbs,
// but never below 0.01: 0.5 gives 0.1, and 0.005 gives 0.01.
TEST(CurveScale, ContinuousScaleAndReferenceLevel)
{
    struct Case {
        double maxAbs, scale, level;
        const char* plus;
    } cases[] = {
        {0.005, 75.0, 0.01, "0.01"}, // 150 maxAbs < 1
        {0.0, 75.0, 0.01, "0.01"},   // every value 0
        {0.05, 10.0, 0.01, "0.01"},  {0.1, 5.0, 0.1, "0.1"}, {0.5, 1.0, 0.1, "0.1"}, {1.0, 0.5, 1.0, "1.0"},
    };
    for (const Case& c : cases) {
        const CurveScale s = continuousCurveScale(c.maxAbs);
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.maxAbs;
        EXPECT_EQ(s.referenceLevel, c.level) << c.maxAbs;
        EXPECT_EQ(s.labelPlus, c.plus) << c.maxAbs;
        // The minus label is the plus label with a leading minus sign.
        EXPECT_EQ(s.labelMinus, std::string("-").append(c.plus)) << c.maxAbs;
    }
}

TEST(CurveScale, NormalisedDecimalAndHalfExtremeRules)
{
    EXPECT_EQ(normalisedCurveScale(0.005, false).scale, 1.0); // the screen keeps 1
    EXPECT_EQ(normalisedCurveScale(1.0, true).labelPlus, "1.0");
    // With the flag set, small values are magnified: 0.05 gets scale 10, unlike the unflagged case
    // just above, which stays at 1.
    EXPECT_EQ(normalisedCurveScale(0.05, true).scale, 10.0);
    EXPECT_EQ(normalisedCurveScale(0.005, true).labelMinus, "-0.01");

    EXPECT_EQ(decimalCurveScale(0.73, 100).labelPlus, "1.0");
    // The second argument bounds the scale. 0.0005 would call for the 1000 step, but with a bound
    // of 100 the scale stops at 100. With a bound of 1000 it reaches the 0.001 label.
    EXPECT_EQ(decimalCurveScale(0.0005, 100).scale, 100.0);
    EXPECT_EQ(decimalCurveScale(0.0005, 1000).labelPlus, "0.001");

    // 4.0 gives 0.5/4 = 0.125. 0.2 gets 0.5, not 2.5, so small extremes are not magnified by this
    // rule.
    EXPECT_DOUBLE_EQ(halfExtremeCurveScale(4.0).scale, 0.125);
    EXPECT_DOUBLE_EQ(halfExtremeCurveScale(0.2).scale, 0.5);
}

TEST(CurvePlotProfile, HalvesMeetBesideTheAxis)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    const CurvePlot p = screenPlot(s, 2);
    ASSERT_EQ(p.kind, CurveKind::Profile);
    // Each half of the profile carries 180 samples.
    ASSERT_EQ(p.rightValues.size(), 180u);
    ASSERT_EQ(p.leftValues.size(), 180u);
    // The first samples sit 1e-12 to each side of the axis rather than on it.
    EXPECT_EQ(p.rightValues[0].position, 1e-12);
    EXPECT_EQ(p.leftValues[0].position, -1e-12);
    for (std::size_t i = 1; i < p.rightValues.size(); ++i) {
        EXPECT_GT(p.rightValues[i].position, p.rightValues[i - 1].position);
        // The tolerance is relative to the position, so far samples may differ by more in absolute
        // terms than near ones.
        EXPECT_NEAR(p.leftValues[i].position, -p.rightValues[i].position,
                    1e-12 * p.rightValues[i].position); // symmetric
    }
    // The two halves of a symmetric trough start at the same value.
    EXPECT_NEAR(p.rightValues[0].value, p.leftValues[0].value, 1e-12);
    // Arvello's default trough is already deeper than 0.015 beside the axis, so the values are not
    // trivially zero.
    EXPECT_LT(p.rightValues[0].value, -0.015);
}

TEST(CurvePlotProfile, NegativeExtremeIsDrawnUpwardsWithItsLabel)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    const CurvePlot p = screenPlot(s, 2); // the settlement trough, uy < 0
    EXPECT_LT(p.extreme, 0.0);
    // maxAbs is the magnitude of the signed extreme.
    EXPECT_EQ(p.maxAbs, std::fabs(p.extreme));
    // The stepped magnitude 10 takes the sign of the negative extreme. The scale is therefore
    // negative, and its label is the minus label.
    EXPECT_EQ(p.scale, -10.0);
    EXPECT_EQ(p.scaleLabel, "-0.1");
    EXPECT_GT(p.scale * p.extreme, 0.0); // above the axis

    const CurvePlot stress = screenPlot(s, 0);
    // The label shown follows the extreme's sign, whichever sign the stress curve has.
    EXPECT_EQ(stress.scaleLabel, stress.extreme > 0 ? stress.labelPlus : stress.labelMinus);
    EXPECT_GT(stress.scale * stress.extreme, 0.0);
}

TEST(CurvePlotProfile, ExtremeSearchLeavesOutTheAxisSampleExceptForTheNormalisedTrough)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    const CurvePlot uy = screenPlot(s, 2);
    // Starts at index 1, mirroring the rule that the sample beside the axis is left out of the
    // extreme search for this curve.
    double largest = 0;
    for (std::size_t i = 1; i < uy.rightValues.size(); ++i)
        largest = std::max(largest, std::fabs(uy.rightValues[i].value));
    EXPECT_EQ(uy.maxAbs, largest);
    // The normalised trough reaches -1 exactly at the axis, the surface point
    // above the cavity that defines u0.
    const CurvePlot normalised = screenPlot(s, 3);
    EXPECT_NEAR(normalised.extreme, -1.0, 1e-9);
    // Exactly -1 in magnitude selects scale 1 with the extreme's sign.
    EXPECT_EQ(normalised.scale, -1.0);
    EXPECT_EQ(normalised.scaleLabel, "-1.0");
}

TEST(CurvePlotProfile, EveryValueZero)
{
    ProgramSession s = startedSession(ProgramId::Arvello);
    // With eh committed as 0, every profile value is expected to vanish.
    commit(s, "eh", "0");
    const CurvePlot profile = screenPlot(s, 2);
    EXPECT_EQ(profile.maxAbs, 0.0);
    // This matches steppedCurveScale(0.0).
    EXPECT_EQ(profile.scale, 1000.0); // the finest step
    // A flat curve keeps the positive scale, and the tick tells its value.
    EXPECT_EQ(profile.scaleLabel, "0.001");
    const CurvePlot polar = screenPlot(s, 11);
    // The polar curve falls back to the continuous rule's zero case: scale 75 and level 0.01.
    EXPECT_EQ(polar.scale, 75.0);
    EXPECT_EQ(polar.referenceLevel, 0.01);
    // u0 never falls below 1e-6: the normalised trough stays finite.
    const CurvePlot normalised = screenPlot(s, 3);
    // Every normalised value must stay finite, even though the settlement being normalised is
    // zero.
    for (const CurvePoint& q : normalised.rightValues) EXPECT_TRUE(std::isfinite(q.value));
}

TEST(CurvePlotProfile, ApproximationReplacesTheRightHalfOnly)
{
    ProgramSession s = startedSession(ProgramId::Arvello);
    const CurvePlot exact = screenPlot(s, 2);
    setBox(s, "approxIncluded", true);
    // The assertion guards against setBox silently failing, which would make the comparison below
    // vacuous.
    ASSERT_TRUE(s.state().flags.approxIncluded);
    const CurvePlot mixed = screenPlot(s, 2);
    EXPECT_TRUE(mixed.approximateRight);
    EXPECT_EQ(mixed.extreme, exact.extreme); // the scale follows the exact values
    bool differs = false;
    // The left half stays identical. Each right sample must equal the approximation at the same
    // surface position, that is, approxAt with y = 0.
    for (std::size_t i = 0; i < exact.rightValues.size(); ++i) {
        EXPECT_EQ(mixed.leftValues[i].value, exact.leftValues[i].value);
        const double x = mixed.rightValues[i].position;
        const double approx = s.solver().approxAt(x, 0.0).uy;
        EXPECT_DOUBLE_EQ(mixed.rightValues[i].value, approx);
        differs = differs || mixed.rightValues[i].value != exact.rightValues[i].value;
    }
    // At least one right value must change, or the test would pass even with the approximation
    // ignored.
    EXPECT_TRUE(differs);
}

TEST(CurvePlotPolar, LeftHalfMirrorsTheExactRightHalf)
{
    ProgramSession s = startedSession(ProgramId::Arvello);
    commit(s, "dh", "0.02");
    setBox(s, "approxIncluded", true);
    for (int option : {4, 7, 11}) {
        const CurvePlot p = screenPlot(s, option);
        ASSERT_EQ(p.kind, CurveKind::Polar);
        // The polar half-curves hold 61 samples from -π/2 to π/2.
        ASSERT_EQ(p.rightValues.size(), 61u);
        ASSERT_EQ(p.leftValues.size(), 61u);
        EXPECT_DOUBLE_EQ(p.rightValues[0].position, -std::numbers::pi / 2);
        EXPECT_DOUBLE_EQ(p.rightValues[60].position, std::numbers::pi / 2);
        // The box is turned off to get the exact curve and turned back on at once, so the next
        // option in the loop is again built with the approximation.
        setBox(s, "approxIncluded", false);
        const CurvePlot exact = screenPlot(s, option);
        setBox(s, "approxIncluded", true);
        for (std::size_t i = 0; i < p.leftValues.size(); ++i) {
            // The left half mirrors the right across the vertical: angle θ maps to -π - θ, so -π/2
            // stays -π/2 and π/2 becomes -3π/2.
            EXPECT_DOUBLE_EQ(p.leftValues[i].position, -std::numbers::pi - p.rightValues[i].position);
            // The left values come from the exact right half, not from the approximation that
            // replaces the right.
            EXPECT_EQ(p.leftValues[i].value, exact.rightValues[i].value) << option << " " << i;
        }
        // Option 11 draws one radial line fewer than the other polar options.
        EXPECT_EQ(p.radialLines, option == 11 ? 60 : 61);
    }
}

TEST(CurvePlotPolar, QuantitiesWithCompressionPositive)
{
    // Ground loss pulls the boundary inwards: the radial displacement about
    // the centre is -e/h all round, the hoop stress compressive (drawn positive).
    const ProgramSession s = startedSession(ProgramId::Arvello);
    const CurvePlot ur = screenPlot(s, 11);
    // Every sample of the default state is -0.01 within 1e-6.
    for (const CurvePoint& p : ur.rightValues) EXPECT_NEAR(p.value, -0.01, 1e-6);
    // 0.5/0.01 = 50, which is the continuous rule for a maxAbs of 0.01.
    EXPECT_NEAR(ur.scale, 50.0, 1e-4);
    EXPECT_EQ(ur.referenceLevel, 0.01);
    EXPECT_NEAR(ur.innerRadius, 0.5, 1e-6);
    const CurvePlot stt = screenPlot(s, 7);
    for (const CurvePoint& p : stt.rightValues) EXPECT_GT(p.value, 0.0);
    // The dotted circles 50 pixels off the base circle stand for 0.5/scale.
    EXPECT_EQ(stt.scale, 10.0);
    // labelPlus is 1/scale = 0.1, while the dotted circles' labels are half that value.
    EXPECT_EQ(stt.labelPlus, "0.1");
    EXPECT_EQ(stt.outerLabel, "0.05");
    EXPECT_EQ(stt.innerLabel, "-0.05");
}

TEST(CurvePlotPolar, OstrelDrawsTheWholeCircle)
{
    const ProgramSession s = startedSession(ProgramId::Ostrel);
    const CurvePlot stt = screenPlot(s, 3);
    // The whole circle is 121 samples starting at angle 0, with nothing left for a mirrored half.
    ASSERT_EQ(stt.rightValues.size(), 121u);
    EXPECT_TRUE(stt.leftValues.empty());
    EXPECT_EQ(stt.radialLines, 120);
    EXPECT_EQ(stt.rightValues[0].position, 0.0);
    EXPECT_GE(stt.maxAbs, 1.0);
    // The scale is 0.5/maxAbs without the 75 cap, since maxAbs is at least 1 here.
    EXPECT_DOUBLE_EQ(stt.scale, 0.5 / stt.maxAbs);
    // The outer circle lies one scale unit beyond the unit base circle.
    EXPECT_DOUBLE_EQ(stt.outerRadius, 1.0 + stt.scale);
    EXPECT_EQ(stt.outerLabel, "1.0");

    const CurvePlot profile = screenPlot(s, 2);
    EXPECT_EQ(profile.scale, 1.0); // drawn with its own sign
    EXPECT_EQ(profile.scaleLabel, "1.0");
}

TEST(CurvePlotTellurin, ComparisonTroughAfterANegativeRadius)
{
    ProgramSession s = startedSession(ProgramId::Tellurin);
    // Without a negative radius, no comparison trough is drawn.
    EXPECT_TRUE(screenPlot(s, 3).comparisonRight.empty());
    commit(s, "rh", "-0.5");
    const CurvePlot p = screenPlot(s, 3);
    ASSERT_EQ(p.comparisonRight.size(), p.rightValues.size());
    ASSERT_EQ(p.comparisonLeft.size(), p.leftValues.size());
    for (std::size_t i = 0; i < p.rightValues.size(); ++i) {
        const double x = p.rightValues[i].position;
        EXPECT_EQ(p.comparisonRight[i].position, x);
        // The comparison has magnitude 1/(1 + x²) at the trough's own positions: 1 beside the
        // axis, and 0.5 at x = 1.
        EXPECT_DOUBLE_EQ(std::fabs(p.comparisonRight[i].value), 1.0 / (1.0 + x * x));
    }
    // The trough is drawn upwards, and so is the comparison lying over it.
    EXPECT_LT(p.scale, 0.0);
    EXPECT_GT(p.scale * p.comparisonRight[0].value, 0.0);
    // Beside the axis, the comparison and the normalised trough agree within 1e-9.
    EXPECT_NEAR(p.comparisonRight[0].value, p.rightValues[0].value, 1e-9);
    // Only the normalised trough (option 3) carries the comparison.
    EXPECT_TRUE(screenPlot(s, 2).comparisonRight.empty());
}

TEST(CurvePlotTellurin, UndefinedDisplacementsAreNotDrawn)
{
    ProgramSession s = startedSession(ProgramId::Tellurin);
    // With these inputs, every surface displacement is undefined.
    commit(s, "Gwsh", "0");
    commit(s, "wt", "0.5");
    const CurvePlot p = screenPlot(s, 2);
    for (const CurvePoint& q : p.rightValues) {
        EXPECT_FALSE(q.defined);
        // Undefined samples store 0 and do not count toward maxAbs.
        EXPECT_EQ(q.value, 0.0);
    }
    EXPECT_EQ(p.maxAbs, 0.0);
}

TEST(CurveRelativeGroundLoss, MerrowDefaultsByTheSimpsonRule)
{
    const ProgramSession s = startedSession(ProgramId::Merrow);
    const std::optional<double> rgl = relativeGroundLoss(s.solver());
    ASSERT_TRUE(rgl);
    // formatFixed with 5 and 3 shows three decimals, the precision used in the window text.
    EXPECT_EQ(formatFixed(*rgl, 5, 3), "1.780");
    EXPECT_EQ(relativeGroundLossText(rgl), "Relative Ground Loss : 1.780");

    // An independent integration of the trough: the midpoint rule in the ring
    // angle on a fine, uniform grid that reaches almost to the point at
    // infinity, where the integrand stays finite.
    const double alpha = s.state().derived.alpha;
    const double A = (1 - alpha * alpha) / (1 + alpha * alpha);
    // Midpoints keep θ away from 0 and 2π, where 1 - cos θ vanishes. For example, the first sample
    // is at π/n ≈ 1.6e-5.
    const int n = 200000;
    double integral = 0;
    for (int k = 0; k < n; ++k) {
        const double theta = 2 * std::numbers::pi * (k + 0.5) / n;
        integral += s.solver().exactAt(1.0, theta).uy * A / (1 - std::cos(theta)) * (2 * std::numbers::pi / n);
    }
    // The integral is divided by this amount, and the result is compared with the Simpson value
    // within 0.01.
    const double lost = 4 * std::numbers::pi * alpha * s.state().params.eh / (1 + alpha * alpha);
    EXPECT_NEAR(*rgl, -integral / lost, 0.01);

    const CurvePlot p = screenPlot(s, 2);
    EXPECT_TRUE(p.showsRelativeGroundLoss);
    EXPECT_EQ(p.relativeGroundLoss, rgl);
    // The ground-loss text is shown only with the settlement curve, not with option 1.
    EXPECT_FALSE(screenPlot(s, 1).showsRelativeGroundLoss);
}

TEST(CurveRelativeGroundLoss, UndefinedWithoutGroundLoss)
{
    ProgramSession s = startedSession(ProgramId::Merrow);
    commit(s, "eh", "0");
    // With no ground loss, the ratio has no value, and the text shows a dash instead.
    EXPECT_FALSE(relativeGroundLoss(s.solver()));
    EXPECT_EQ(relativeGroundLossText(std::nullopt), "Relative Ground Loss : -");
}

TEST(CurveOptions, ListsOfThePrograms)
{
    struct Case {
        ProgramId id;
        std::string name;
        std::size_t count;
        const char* item4;
    } cases[] = {
        {ProgramId::Arvello, "Arvello", 12, "Tunnel boundary : tx/G"},
        {ProgramId::Merrow, "Merrow", 12, "Cavity boundary : tx/G"},
        {ProgramId::Ovalization, "Ovalization", 12, "Cavity boundary : tx/G"},
        {ProgramId::Tellurin, "Tellurin", 11, "Tunnel boundary : tx/G"},
        {ProgramId::Ostrel, "Ostrel", 6, "Cavity boundary : ur*G/w*h*h"},
    };
    for (const Case& c : cases) {
        const Program& program = programOf(c.id);
        // Each option list is built from the program's starting state.
        const ProgramState state(program.main.start);
        const CurveProgram p = program.curves.program(state);
        EXPECT_EQ(p.options.size(), c.count);
        EXPECT_EQ(p.options[4].item, c.item4);
        EXPECT_EQ(p.windowTitle, c.name + " - Curves");
        // The help text must contain the window title followed by a newline.
        EXPECT_NE(program.curves.helpText.find(c.name + " - Curves\n"), std::string::npos);
    }
}

TEST(CurveOptions, TellurinTitlesFollowTheInitialStressSetting)
{
    const Program& tellurin = programOf(ProgramId::Tellurin);
    ProgramState state(tellurin.main.start);
    CurveProgram p = tellurin.curves.program(state);
    EXPECT_EQ(p.options[6].screenTitle, "Incremental radial normal stress, srr/G.");
    EXPECT_EQ(p.options[8].caption, "Incremental shear stress $(\\sigma_{rt}/G)x/|x|$ at tunnel boundary.");
    EXPECT_EQ(p.options[0].caption, "Incremental horizontal normal stress at upper boundary.");
    // Switching initial stresses on drops the "Incremental" prefix and changes option 1 to show
    // ux/h.
    state.params.tellurin.initialStressesIncluded = true;
    p = tellurin.curves.program(state);
    EXPECT_EQ(p.options[6].screenTitle, "Radial normal stress, srr/G.");
    EXPECT_EQ(p.options[1].screenTitle, "ux/h");
    EXPECT_EQ(p.options[1].quantity, CurveQuantity::SurfaceUx);
}

TEST(CurveOptions, WindowLabelsKeepEachProgramsNumberStyle)
{
    const Program& arvello = programOf(ProgramId::Arvello);
    ProgramState a(arvello.main.start);
    a.params.rh = 0.37;
    a.params.nu = 0.3;
    a.params.eh = 0.0125;
    a.params.dh = -0.004;
    // r/h and nu appear as padded six-decimal values, while e/h and d/h keep the short forms
    // 0.0125 and -0.004.
    EXPECT_EQ(curvesParameterLabels(arvello.curves, a),
              (std::vector<std::string>{"r/h =     0.370000", "nu  =     0.300000", "e/h = 0.0125", "d/h = -0.004"}));

    const Program& merrow = programOf(ProgramId::Merrow);
    ProgramState m(merrow.main.start);
    m.params.eh = 0.0125;
    // Merrow shows e/h in the padded six-decimal form instead.
    EXPECT_EQ(curvesParameterLabels(merrow.curves, m).back(), "e/h =     0.012500");

    const Program& tellurin = programOf(ProgramId::Tellurin);
    ProgramState t(tellurin.main.start);
    t.params.tellurin.Gwsh = 123.5;
    t.params.tellurin.wt = 1.5e-7;
    const std::vector<std::string> labels = curvesParameterLabels(tellurin.curves, t);
    ASSERT_EQ(labels.size(), 8u);
    EXPECT_EQ(labels[3], "G/(ws*h) =   123.500000");
    // A small wt keeps its exponent form rather than printing as zeros.
    EXPECT_EQ(labels[7], "wt = 1.5e-07");
}

TEST(CurveOptions, TellurinHelpListsElevenOptions)
{
    // The whole text is compared, so any edit to the option list or button lines must be made here
    // too.
    EXPECT_EQ(programOf(ProgramId::Tellurin).curves.helpText,
              "Tellurin - Curves\n\n"
              "This part of the program shows a graphical representation of a variable,\n"
              "at the upper boundary, or at the tunnel boundary.\n\n"
              "The available options are :\n"
              "   1. The horizontal stress sxx at the upper boundary.\n"
              "   2. The horizontal displacement ux at the upper boundary.\n"
              "   3. The vertical displacement uy at the upper boundary.\n"
              "   4. The vertical displacement uy at the upper boundary, normalized.\n"
              "   5. The horizontal traction at the tunnel boundary.\n"
              "   6. The vertical traction at the tunnel boundary.\n"
              "   7. The radial normal stress at the tunnel boundary.\n"
              "   8. The tangential normal stress at the tunnel boundary.\n"
              "   9. The shear stress at the tunnel boundary.\n"
              "  10. The horizontal displacement ux at the tunnel boundary.\n"
              "  11. The vertical displacement uy at the tunnel boundary.\n\n"
              "A figure can be printed by clicking the PRINT button.\n"
              "A Bitmap file (*.bmp) can be created by clicking the BMP button.\n"
              "A PiCTeX file (*.tex) can be created by clicking the TeX button.");
}

TEST(CurvePlotGaussian, OverlayHasTheTroughsSettlementAndWidth)
{
    // Arvello's surface settlement (option 2) and its normalised form (3):
    // the Gaussian of the trough's S_max and V_s at the curve's positions,
    // divided by u0 on the normalised curve; the K Gaussian of width K h.
    const auto c = test_support::computeProgram(ProgramId::Arvello);
    const CurvesDefinition& curves = programOf(ProgramId::Arvello).curves;
    const SurfaceTrough t = computeSurfaceTrough(*c.solver, std::nullopt);
    ASSERT_TRUE(t.gaussianI && t.smax);
    CurveSampling sampling = screenCurveSampling(*c.state);
    // The default sampling asks for no Gaussian overlay.
    EXPECT_TRUE(buildCurvePlot(*c.solver, curves, 2, sampling).gaussianRight.empty());
    sampling.gaussian.sameVolume = true;
    // k = 0.5 means the K Gaussian's exponent is -x² / (2 · 0.5²) = -x² / 0.5.
    sampling.gaussian.k = 0.5;
    for (const int option : {2, 3}) {
        SCOPED_TRACE(option);
        const CurvePlot plot = buildCurvePlot(*c.solver, curves, option, sampling);
        // The normalised curve divides by |uy| at ring point (1, π), so its expected values are
        // multiplied back by that factor.
        const double u0 = option == 3 ? std::fabs(c.solver->exactAt(1.0, std::numbers::pi).uy) : 1.0;
        ASSERT_EQ(plot.gaussianRight.size(), plot.rightValues.size());
        ASSERT_EQ(plot.gaussianKLeft.size(), plot.leftValues.size());
        // Every seventeenth sample is checked, which keeps the loop short while covering the whole
        // range.
        for (std::size_t k = 0; k < plot.rightValues.size(); k += 17) {
            const double x = plot.rightValues[k].position;
            // On the curve's datum (the far value of uy).
            EXPECT_NEAR(plot.gaussianRight[k].value * u0,
                        t.datumValue + *t.smax * std::exp(-x * x / (2 * *t.gaussianI * *t.gaussianI)), 1e-12);
            EXPECT_NEAR(plot.gaussianKRight[k].value * u0, t.datumValue + *t.smax * std::exp(-x * x / 0.5), 1e-12);
        }
        // The fitted trough's own K is reported in the legend.
        EXPECT_NE(plot.gaussianLegend.find("K = 1.33"), std::string::npos) << plot.gaussianLegend;
        EXPECT_EQ(plot.gaussianKLegend, "Gaussian, K = 0.5");
    }
    // Other curves and troughs without a Gaussian (Ovalization) get none.
    EXPECT_TRUE(buildCurvePlot(*c.solver, curves, 1, sampling).gaussianRight.empty());
    const auto oval = test_support::computeProgram(ProgramId::Ovalization, [](ProblemParameters& p) { p.nu = 0.5; });
    const CurvePlot ovalPlot = buildCurvePlot(*oval.solver, programOf(ProgramId::Ovalization).curves, 2, sampling);
    // Ovalization's trough with nu = 0.5 yields no fitted Gaussian, but the K overlay is still
    // built for it.
    EXPECT_TRUE(ovalPlot.gaussianRight.empty());
    EXPECT_FALSE(ovalPlot.gaussianKRight.empty());
}
