// The views' probe: the values it shows at a point are those of the
// command-line tool's point list at the same point (within 1e-12 relative to
// max(1, |v|)), in the ratios and in engineering units; a probed point made
// the output point is stored as given, even when the old output point would
// put the new x inside the cavity.

#include "shell/logic/PointProbe.h"
#include "tests/support/PointListValues.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

void expectSameValues(const std::vector<OutputQuantity>& probed, const std::vector<double>& listed, std::size_t from)
{
    ASSERT_EQ(probed.size(), 7u);
    ASSERT_GE(listed.size(), from + 5);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(probed[i].key);
        const double v = listed[from + i];
        ASSERT_EQ(probed[i].defined, !std::isnan(v));
        if (probed[i].defined) {
            EXPECT_NEAR(probed[i].value, v, 1e-12 * std::max(1.0, std::fabs(v)));
        }
    }
}

} // namespace

TEST(PointProbe, GivesThePointListValuesAtTheProbedPoint)
{
    struct Case {
        double x, y;
    };
    // Near the surface, beside and just under the cavity, far away, and in
    // the cavity (the values of its boundary, as the list gives them).
    const Case cases[] = {{0.3, -0.02}, {0.62, -1.0}, {-0.1, -1.52}, {4.5, -6.0}, {0.05, -1.1}};
    for (const ProgramId id : allProgramIds) {
        for (const bool engineering : {false, true}) {
            SCOPED_TRACE(test_support::programNameOf(id) + (engineering ? " in engineering units" : ""));
            ProgramSession s = test_support::startedSession(id);
            s.setEngineeringUnits(engineering);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
                const std::optional<ProbePoint> p = probePoint(s.state(), c.x, c.y);
                ASSERT_TRUE(p);
                // The list reads the point in the rows' unit, as typed.
                const std::vector<double> listed = test_support::pointListValues(s.solver(), p->shownX, p->shownY);
                const ProbeValues v = probeValues(s.solver(), *p);
                expectSameValues(v.exact, listed, 2);
                EXPECT_EQ(v.approx.empty(), !s.solver().hasApproximation());
                if (!v.approx.empty()) expectSameValues(v.approx, listed, 7);
                EXPECT_EQ(v.inSoil, s.solver().isInElasticRegion(p->x, p->y));
            }
        }
    }
}

TEST(PointProbe, RoundsToTheTypedStepAndRefusesNonFinitePointers)
{
    ProgramSession s = test_support::startedSession(ProgramId::Arvello);
    const std::optional<ProbePoint> p = probePoint(s.state(), 0.12345, -0.00004);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, 0.123);
    EXPECT_EQ(p->y, 0.0);
    EXPECT_EQ(probePositionText(s.state(), *p), "x/h = 0.123  y/h = 0.000");
    EXPECT_FALSE(probePoint(s.state(), std::nan(""), 0.0));
    EXPECT_FALSE(probePoint(s.state(), 0.0, -INFINITY));
    // No NaN or infinity in the texts, even for a far point.
    const std::optional<ProbePoint> far = probePoint(s.state(), 1e300, -1e300);
    ASSERT_TRUE(far);
    const std::string text = probeValuesText(s.state(), probeValues(s.solver(), *far));
    EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << text;
}

TEST(PointProbe, ACommittedPointIsStoredAsGivenWhateverTheOldPoint)
{
    for (const ProgramId id : allProgramIds) {
        for (const bool engineering : {false, true}) {
            SCOPED_TRACE(test_support::programNameOf(id) + (engineering ? " in engineering units" : ""));
            ProgramSession s = test_support::startedSession(id);
            s.setEngineeringUnits(engineering);
            // The old y at the cavity centre's depth: the new x = 0 with it
            // lies in the cavity, and its first commit is moved.
            const std::optional<ProbePoint> old = probePoint(s.state(), 1.5, -1.0);
            ASSERT_TRUE(old);
            ASSERT_TRUE(s.commitOutputPoint(typedCoordinate(old->shownX), typedCoordinate(old->shownY)));
            const std::optional<ProbePoint> p = probePoint(s.state(), 0.0, -2.5);
            ASSERT_TRUE(p);
            ASSERT_TRUE(s.commitOutputPoint(typedCoordinate(p->shownX), typedCoordinate(p->shownY)));
            EXPECT_NEAR(s.state().params.xh, p->x, 1e-12);
            EXPECT_NEAR(s.state().params.yh, p->y, 1e-12);
            // The output grid then shows the probe's values.
            const ProbeValues v = probeValues(s.solver(), *p);
            const std::vector<OutputQuantity> grid = outputQuantities(s.outputValues().exact, s.state());
            for (std::size_t i = 0; i < grid.size(); ++i)
                EXPECT_NEAR(grid[i].value, v.exact[i].value, 1e-12 * std::max(1.0, std::fabs(v.exact[i].value)));
            // A point in the cavity is corrected as typed values are.
            const std::optional<ProbePoint> centre = probePoint(s.state(), 0.0, -1.0);
            ASSERT_TRUE(centre);
            ASSERT_TRUE(s.commitOutputPoint(typedCoordinate(centre->shownX), typedCoordinate(centre->shownY)));
            EXPECT_TRUE(s.solver().isInElasticRegion(s.state().params.xh, s.state().params.yh));
        }
    }
}
