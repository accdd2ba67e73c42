// Sections along a line through the soil: the samples kept and left out, the
// lines that have no point in the soil, the values against the scalar path,
// and the picture of a section that could not be sampled.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/SessionHelpers.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/SectionPicture.h"
#include "views/curves/logic/Section.h"
#include "views/curves/logic/SectionFields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace halfplane;
using test_support::startedSession;

namespace {

SectionLine sectionLineOf(SectionDirection d, double at, double from, double to, int samples)
{
    SectionLine l;
    l.direction = d;
    l.at = at;
    l.from = from;
    l.to = to;
    l.samples = samples;
    return l;
}

} // namespace

TEST(SectionSampling, PointsInsideTheCavityAndAboveTheSurfaceAreLeftOutAndCounted)
{
    ProgramSession s = startedSession(ProgramId::Arvello);
    s.commitInputRow(s.definition().rowOfName("rh"), "0.45");
    // x = 0 from y = 1 down to y = -3 in steps of 0.1: y = 0.1 .. 1 lie above
    // the surface (10), y = -0.6 .. -1.4 inside the cavity of radius 0.45 (9);
    // the surface point y = 0 is kept.
    const SectionResult r = sampleSection(s.solver(), sectionLineOf(SectionDirection::Vertical, 0.0, 1.0, -3.0, 41));
    ASSERT_TRUE(r.ok()) << r.error;
    const SectionValues& v = r.values;
    EXPECT_EQ(v.aboveSurface, 10);
    EXPECT_EQ(v.insideCavity, 9);
    ASSERT_EQ(v.index.size(), 41u - 19u);
    EXPECT_EQ(v.index.front(), 10);
    EXPECT_DOUBLE_EQ(v.position.front(), 0.0);
    // The gap in the indexes is the cavity: -0.5 is the last kept before it, -1.5 the first after.
    for (std::size_t i = 1; i < v.index.size(); ++i) {
        if (v.index[i] == v.index[i - 1] + 1) continue;
        EXPECT_NEAR(v.position[i - 1], -0.5, 1e-12);
        EXPECT_NEAR(v.position[i], -1.5, 1e-12);
        EXPECT_EQ(v.index[i] - v.index[i - 1], 10);
    }
    EXPECT_EQ(v.position.back(), -3.0);
    EXPECT_EQ(sectionLeftOutNote(v), "9 points inside the cavity and 10 points above the ground surface left out");
    for (const auto& column : v.exact.values) EXPECT_EQ(column.size(), v.index.size());
    EXPECT_TRUE(v.hasApproximation);
    for (const auto& column : v.approx.values) EXPECT_EQ(column.size(), v.index.size());
}

TEST(SectionSampling, LinesWithoutAPointInTheSoilAndBadLinesAreErrors)
{
    const ProgramSession s = startedSession(ProgramId::Ovalization);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double r = s.state().params.rh;
    struct Case {
        SectionLine line;
        const char* error;
    } cases[] = {
        {sectionLineOf(SectionDirection::Horizontal, 0.5, -3, 3, 11), "entirely above the ground surface"},
        {sectionLineOf(SectionDirection::Vertical, 0.0, -1.0 + 0.9 * r, -1.0 - 0.9 * r, 11),
         "entirely inside the cavity"},
        {sectionLineOf(SectionDirection::Horizontal, -1.0, -0.5 * r, 0.5 * r, 5), "entirely inside the cavity"},
        {sectionLineOf(SectionDirection::Horizontal, -2.0, -3, 3, 1), "number of samples"},
        {sectionLineOf(SectionDirection::Horizontal, -2.0, -3, 3, SectionLine::largestSamples + 1),
         "number of samples"},
        {sectionLineOf(SectionDirection::Horizontal, -2.0, 1, 1, 11), "ends must differ"},
        {sectionLineOf(SectionDirection::Vertical, nan, 0, -3, 11), "finite"},
        {sectionLineOf(SectionDirection::Vertical, 1.0, 0, -HUGE_VAL, 11), "finite"},
    };
    for (const Case& c : cases) {
        const SectionResult result = sampleSection(s.solver(), c.line);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(result.values.index.empty());
    }
}

TEST(SectionSampling, ValuesAreThoseOfTheScalarPathAtEachPoint)
{
    // Tellurin has no approximation; Ostrel's stresses are in units of w h.
    for (ProgramId id : {ProgramId::Tellurin, ProgramId::Ostrel, ProgramId::Arvello}) {
        const ProgramSession s = startedSession(id);
        const SectionResult r =
            sampleSection(s.solver(), sectionLineOf(SectionDirection::Horizontal, -1.3, 2.0, -2.0, 17),
                          s.definition().output.rowLabels);
        ASSERT_TRUE(r.ok()) << r.error;
        const SectionValues& v = r.values;
        EXPECT_EQ(v.labels[0], s.definition().output.rowLabels[0]);
        EXPECT_EQ(v.hasApproximation, s.solver().hasApproximation());
        for (std::size_t i = 0; i < v.index.size(); ++i) {
            const RingPoint z = s.solver().zetaOf(v.x[i], v.y[i]);
            const std::vector<OutputQuantity> exact = outputQuantities(s.solver().exactAt(z.rho, z.theta));
            for (std::size_t k = 0; k < exact.size(); ++k) {
                EXPECT_EQ(static_cast<bool>(v.exact.defined[k][i]), exact[k].defined);
                EXPECT_NEAR(v.exact.values[k][i], exact[k].value, 1e-12 * std::fabs(exact[k].value) + 1e-300)
                    << exact[k].key << " at x = " << v.x[i];
            }
        }
        // Samples run from `from` to `to`, the last exactly at `to`.
        EXPECT_EQ(v.x.front(), 2.0);
        EXPECT_EQ(v.x.back(), -2.0);
    }
}

TEST(SectionSampling, AnUnsampledSectionIsDrawnAsItsErrorInWords)
{
    const ProgramSession s = startedSession(ProgramId::Arvello);
    const SectionResult r = sampleSection(s.solver(), sectionLineOf(SectionDirection::Horizontal, 2.0, -3, 3, 11));
    RecordingSurface surface;
    drawSectionPicture(surface, r, SectionQuantity::Uy, "Arvello");
    bool saidIt = false;
    for (const std::string& op : surface.ops)
        saidIt = saidIt || (op.rfind("textAt", 0) == 0 && op.find("above the ground surface") != std::string::npos);
    EXPECT_TRUE(saidIt);
}

// The windows' section fields: each kind of line keeps its texts, and a
// change of unit system converts every number so that the line stays put.
TEST(SectionFieldTexts, EachKindKeepsItsTextsAndAUnitChangeKeepsTheLine)
{
    using Texts = SectionFieldTexts::Texts;
    SectionFieldTexts ratios(false, 10.0);
    EXPECT_EQ(ratios.texts(0), (Texts{"2", "-3", "3"}));
    EXPECT_EQ(ratios.texts(1), (Texts{"1.5", "0", "3"}));
    EXPECT_EQ(SectionFieldTexts(true, 12.5).texts(0), (Texts{"25", "-37.5", "37.5"}));

    // Typed texts are kept per kind.
    EXPECT_EQ(ratios.show({"0.7", "-2", "x"}, 1, false, 10.0), (Texts{"1.5", "0", "3"}));
    EXPECT_EQ(ratios.show({"1.5", "0", "3"}, 0, false, 10.0), (Texts{"0.7", "-2", "x"}));
    // Into metres and back: the numbers times H and divided again (without
    // a rounding residue), a text that is no number as it was.
    EXPECT_EQ(ratios.show({"0.7", "-2", "x"}, 0, true, 10.0), (Texts{"7", "-20", "x"}));
    EXPECT_EQ(ratios.texts(1), (Texts{"15", "0", "30"}));
    EXPECT_EQ(ratios.show({"7", "-20", "x"}, 0, true, 20.0), (Texts{"7", "-20", "x"})) << "a new H keeps metres";
    EXPECT_EQ(ratios.show({"7", "-20", "x"}, 1, false, 3.0), (Texts{"5", "0", "10"}));
    EXPECT_EQ(ratios.show({"5", "0", "10"}, 0, false, 3.0), (Texts{"2.33333333333", "-6.66666666667", "x"}));
    // An H that cannot scale leaves the texts in their own system until one can.
    EXPECT_EQ(ratios.show({"1", "2", "3"}, 0, true, 0.0), (Texts{"1", "2", "3"}));
    EXPECT_EQ(ratios.show({"1", "2", "3"}, 0, true, 2.0), (Texts{"2", "4", "6"}));
}
