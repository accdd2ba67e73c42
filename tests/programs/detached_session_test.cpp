// A detached copy of a session, which a drawing reads while the user types
// on: it gives the values of the session it was taken from, bit for bit,
// after a commit and after a plain recalculation (which starts from the term
// counts the one before left), and later commits do not reach it.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

// Row number (1-based) of the input row named `name`.
int rowNumberNamed(const ProgramSession& s, const std::string& name)
{
    const auto& rows = s.definition().inputRows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<double> copiedValuesOf(const FieldSolver& solver)
{
    std::vector<double> out;
    const double alpha = solver.state().derived.alpha;
    for (const double rho : {alpha, 0.5 * (alpha + 1.0), 0.999})
        for (const double theta : {0.3, 1.7, 3.0, -2.2}) {
            const FieldValues v = solver.exactAt(rho, theta);
            out.insert(out.end(), {v.ux, v.uy, v.sxx, v.syy, v.sxy});
            if (solver.hasApproximation()) {
                const PlanePoint p = solver.pointOf(rho, theta);
                const FieldValues a = solver.approxAt(p.x, p.y);
                out.insert(out.end(), {a.ux, a.uy, a.sxx, a.syy});
            }
        }
    return out;
}

} // namespace

TEST(DetachedSession, GivesTheValuesOfItsSessionAndKeepsThemWhileItChanges)
{
    for (const ProgramId id : allProgramIds) {
        SCOPED_TRACE(test_support::programNameOf(id));
        auto session = test_support::startedSessionOnHeap(id);
        const int rh = rowNumberNamed(*session, "rh");
        ASSERT_GT(rh, 0);
        session->commitInputRow(rh, "0.35");
        for (const bool plain : {false, true}) {
            SCOPED_TRACE(plain ? "after a plain recalculation" : "after a commit");
            if (plain) session->recalculate();
            const std::unique_ptr<ProgramSession> copy = session->detachedCopy();
            copy->recalculate();
            const std::vector<double> values = copiedValuesOf(session->solver());
            EXPECT_EQ(copiedValuesOf(copy->solver()), values);
            EXPECT_EQ(copy->state().series.nLoss, session->state().series.nLoss);
            EXPECT_EQ(copy->state().series.nOval, session->state().series.nOval);

            session->commitInputRow(rh, "0.6");
            EXPECT_EQ(copy->state().params.rh, 0.35);
            EXPECT_EQ(copiedValuesOf(copy->solver()), values);
            session->commitInputRow(rh, "0.35");
        }
    }
}
