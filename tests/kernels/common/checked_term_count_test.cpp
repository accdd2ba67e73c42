// The count search checked by the residual: past a dip of the terms where the
// count found misses the boundary conditions, and at the rounding floor where
// small cavities converge within a few terms.

#include "kernels/common/TermCount.h"
#include "tests/support/ComputedProgram.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace halfplane;
using test_support::ComputedProgram;
using test_support::computeProgram;
using test_support::programNameOf;

namespace {

// Every acting part meets its boundary conditions to better than `bound`.
void expectResidualsBelow(const ComputedProgram& k, double bound, const std::string& what)
{
    for (const PartResidual& r : k.state->series.residuals) {
        if (!r.acts) continue;
        EXPECT_LT(r.cavity, bound) << what << " " << r.part;
        EXPECT_LT(r.surface, bound) << what << " " << r.part;
    }
}

int countOf(const ComputedProgram& k, const std::string& name)
{
    for (const StateReport::Count& c : k.solver->stateReport().counts)
        if (c.name == name) return c.value;
    return -1;
}

// A series whose measure m_J = J |b_J| alpha^-J takes the given values
// (d = 0), for the search rules alone.
SeriesCoefficients seriesWithMeasure(const std::vector<double>& m, double alpha)
{
    SeriesCoefficients s{};
    for (std::size_t J = 1; J < m.size(); ++J) s.b[J] = m[J] * std::pow(alpha, double(J)) / double(J);
    return s;
}

} // namespace

// Where today's count stops at a dip of m_J, the count goes on to the next
// local minimum while the residual falls: Ovalization at nu = 0.45,
// r/h = 0.8 (n = 12 missed the cavity condition by 4.2e-3 of the amplitude),
// Arvello's ovalization part at nu = 0.444, r/h = 0.999 (n = 147 left a
// surface shear of a third of the stress scale; from 300 terms on the series
// converges).
TEST(CheckedTermCount, LooksPastADipOfTheTerms)
{
    struct Case {
        ProgramId id;
        std::function<void(ProblemParameters&)> set;
        std::map<std::string, int> counts; // -1: at least 300
    };
    using P = ProblemParameters;
    const std::vector<Case> cases = {
        {ProgramId::Ovalization,
         [](P& p) {
             p.nu = 0.45;
             p.rh = 0.8;
             p.dh = 0.03;
         },
         {{"nTerms", 32}}},
        {ProgramId::Arvello,
         [](P& p) {
             p.nu = 0.45;
             p.rh = 0.8;
             p.dh = 0.03;
         },
         {{"nLoss", 29}, {"nOval", 32}}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.nu = 0.45;
             p.rh = 0.8;
             p.dh = 0.03;
             p.tellurin.wt = 0.5;
         },
         {{"nOval", 32}}},
        {ProgramId::Arvello,
         [](P& p) {
             p.nu = 0.444;
             p.rh = 0.999;
             p.dh = -0.59;
         },
         {{"nLoss", 410}, {"nOval", -1}}},
    };
    for (const Case& c : cases) {
        ComputedProgram k = computeProgram(c.id, c.set);
        const std::string what = programNameOf(c.id) + " nu=" + std::to_string(k.state->params.nu) +
                                 " rh=" + std::to_string(k.state->params.rh);
        for (const auto& [name, count] : c.counts) {
            if (count < 0) {
                EXPECT_GE(countOf(k, name), 300) << what << " " << name;
            } else {
                EXPECT_EQ(countOf(k, name), count) << what << " " << name;
            }
        }
        expectResidualsBelow(k, 1e-5, what);
        EXPECT_TRUE(k.state->series.warnings.empty()) << what;

        // A recalculation without input starts the ovalization part from the
        // count found and keeps it.
        const int before = countOf(k, c.id == ProgramId::Ovalization ? "nTerms" : "nOval");
        k.solver->computeCoefficients();
        EXPECT_EQ(countOf(k, c.id == ProgramId::Ovalization ? "nTerms" : "nOval"), before) << what;
        expectResidualsBelow(k, 1e-5, what + " recalculated");
    }
}

// For small cavities the terms reach the rounding floor within a few terms and
// hover there: the series has converged to machine precision. It is cut before
// the floor, without a warning, and every value is defined.
TEST(CheckedTermCount, TheRoundingFloorIsConvergence)
{
    struct Case {
        ProgramId id;
        std::function<void(ProblemParameters&)> set;
        std::map<std::string, int> counts;
        PlanePoint point; // a point near the cavity, where the exact and approximate values agree
    };
    using P = ProblemParameters;
    const std::vector<Case> cases = {
        {ProgramId::Arvello,
         [](P& p) {
             p.rh = 0.01;
             p.nu = 0.3;
             p.dh = 0.001;
         },
         {{"nLoss", 5}, {"nOval", 5}},
         {0.015, -1.0}},
        {ProgramId::Ovalization,
         [](P& p) {
             p.nu = 0.5;
             p.rh = 0.01;
         },
         {{"nTerms", 5}},
         {0.3, -0.1}},
        {ProgramId::Ovalization, [](P& p) { p.rh = 0.002; }, {{"nTerms", 4}}, {0.3, -0.1}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.rh = 0.002;
             p.dh = 0.0005;
             p.tellurin.wt = 0.0;
         },
         {{"nLoss", 5}, {"nOval", 4}, {"nBuoyancy", 6}},
         {0.003, -1.0}},
        {ProgramId::Tellurin,
         [](P& p) {
             p.nu = 0.3;
             p.rh = 0.01;
             p.dh = 0.005;
         },
         {{"nOval", 5}},
         {0.015, -1.0}},
        {ProgramId::Ostrel,
         [](P& p) {
             p.ostrel.Ko = 2.0;
             p.rh = 0.02;
         },
         {{"nTerms", 10}},
         {0.5, -1.0}},
        {ProgramId::Ostrel,
         [](P& p) {
             p.ostrel.Ko = 2.0;
             p.rh = 0.002;
         },
         {{"nTerms", 7}},
         {0.5, -1.0}},
        {ProgramId::Ostrel,
         [](P& p) {
             p.ostrel.Ko = 2.0;
             p.nu = 0.3;
             p.rh = 0.005;
         },
         {{"nTerms", 8}},
         {0.5, -1.0}},
        {ProgramId::Ostrel, [](P& p) { p.rh = 0.001; }, {{"nTerms", 7}}, {0.5, -1.0}},
    };
    for (const Case& c : cases) {
        const ComputedProgram k = computeProgram(c.id, c.set);
        const ProblemParameters& q = k.state->params;
        const std::string what = programNameOf(c.id) + " nu=" + std::to_string(q.nu) + " rh=" + std::to_string(q.rh);
        for (const auto& [name, count] : c.counts) EXPECT_EQ(countOf(k, name), count) << what << " " << name;
        EXPECT_TRUE(k.state->series.warnings.empty()) << what;
        expectResidualsBelow(k, 1e-5, what);
        // Every value is defined, on the cavity boundary too.
        for (const PlanePoint p : {c.point, PlanePoint{0.0, 0.0}, PlanePoint{0.0, -1.0 + q.rh}, PlanePoint{q.rh, -1.0},
                                   PlanePoint{0.0, -1.0 - q.rh}}) {
            const FieldValues v = k.at(p.x, p.y);
            EXPECT_EQ(v.undefinedMask, 0u) << what << " at " << p.x << ", " << p.y;
        }
        // Close to the cavity the closed form is close to exact for so small
        // a cavity.
        if (k.solver->hasApproximation()) {
            const FieldValues e = k.at(c.point.x, c.point.y), a = k.solver->approxAt(c.point.x, c.point.y);
            const double scale = std::fabs(a.sxx) + std::fabs(a.syy) + std::fabs(a.sxy);
            EXPECT_NEAR(e.sxx, a.sxx, 0.02 * scale) << what;
            EXPECT_NEAR(e.syy, a.syy, 0.02 * scale) << what;
            EXPECT_NEAR(e.sxy, a.sxy, 0.02 * scale) << what;
        }
    }
}

// The rules of the search on series made up for them.
TEST(CheckedTermCount, SearchRules)
{
    const double alpha = 0.5;
    // m falls, dips at 5 (rises to 6), and has further local minima at 9 and 12;
    // from 13 on it rises.
    const std::vector<double> dips = {0.0,    0.5,    0.3,    0.1,   0.005, 0.002, 0.003, 0.0025, 0.001, 0.0005, 0.0007,
                                      0.0004, 0.0002, 0.0003, 0.001, 0.002, 0.003, 0.004, 0.005,  0.006, 0.007};
    const int N = 20;
    const SeriesCoefficients s = seriesWithMeasure(dips, alpha);
    EXPECT_EQ(findTermCount(s, N, alpha).count, 5);
    EXPECT_EQ(nextLocalMinimum(s, 5, N, alpha), 9);
    EXPECT_EQ(nextLocalMinimum(s, 9, N, alpha), 12);
    EXPECT_EQ(nextLocalMinimum(s, 12, N, alpha), 0);

    struct Case {
        const char* what;
        std::map<int, double> residual; // by count; N is the last candidate
        int count;
        std::vector<int> asked;
    };
    const std::vector<Case> cases = {
        {"small at the count found", {{5, 1e-5}}, 5, {5}},
        {"at the level", {{5, residualSearchLevel}}, 5, {5}},
        {"falls, then rises", {{5, 1e-2}, {9, 1e-3}, {12, 5e-3}}, 9, {5, 9, 12}},
        {"falls below the level", {{5, 1e-2}, {9, 1e-3}, {12, 1e-6}}, 12, {5, 9, 12}},
        {"rises at once", {{5, 1e-2}, {9, 2e-2}}, 5, {5, 9}},
        {"falls to the truncation", {{5, 1e-2}, {9, 1e-3}, {12, 5e-4}, {N, 1e-6}}, N, {5, 9, 12, N}},
    };
    for (const Case& c : cases) {
        std::vector<int> asked;
        const TermCountResult r = findCheckedTermCount(s, N, alpha, [&](int n) {
            asked.push_back(n);
            return c.residual.at(n);
        });
        EXPECT_TRUE(r.found) << c.what;
        EXPECT_EQ(r.count, c.count) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
    }

    // No count: m jumps past 0.01 in one step. Without the rounding floor the
    // series is cut at its smallest term, with `found` false and no residual
    // asked for.
    const std::vector<double> jump = {0.0, 0.5, 0.2, 0.05, 0.004, 0.002, 0.5, 1.0, 2.0, 4.0, 8.0};
    const SeriesCoefficients j = seriesWithMeasure(jump, alpha);
    EXPECT_FALSE(findTermCount(j, 10, alpha).found);
    EXPECT_EQ(countBeforeRoundingFloor(j, 10, alpha), 0);
    int asked = 0;
    const TermCountResult cut = findCheckedTermCount(j, 10, alpha, [&](int) { return ++asked, 1.0; });
    EXPECT_FALSE(cut.found);
    EXPECT_EQ(cut.count, 5);
    EXPECT_EQ(asked, 0);

    // The rounding floor: the terms |b_J| fall to 1e-16 of the first at J = 6
    // and stay there, which m (alpha = 0.01) sees as a jump from 6e-4 past
    // 0.01.
    SeriesCoefficients f{};
    const double sizes[] = {0.0, 1.0, 0.1, 1e-3, 1e-6, 1e-10, 1e-16, 1e-16, 1e-16, 1e-16, 1e-16};
    for (int J = 1; J <= 10; ++J) f.b[J] = sizes[J];
    EXPECT_FALSE(findTermCount(f, 10, 0.01).found);
    EXPECT_EQ(countBeforeRoundingFloor(f, 10, 0.01), 5);
    const TermCountResult floor = findCheckedTermCount(f, 10, 0.01, [](int) { return 1e-9; });
    EXPECT_TRUE(floor.found);
    EXPECT_EQ(floor.count, 5);
    // Terms that decay fast past 1e-15 of the first are no floor; one that is
    // exactly zero is.
    for (int J = 6; J <= 10; ++J) f.b[J] = 1e-16 * std::pow(1e-5, J - 6);
    EXPECT_EQ(countBeforeRoundingFloor(f, 10, 0.01), 0);
    f.b[8] = 0.0;
    EXPECT_EQ(countBeforeRoundingFloor(f, 10, 0.01), 7);
}
