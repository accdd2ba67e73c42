// The count search checked by the residual: past a dip of the terms where the
// count found misses the boundary conditions, and at the rounding floor where
// small cavities converge within a few terms.

#include "tests/kernels/ComputedProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace halfplane;
using test_support::ComputedProgram;
using test_support::computeProgram;

namespace {

const char* nameOf(ProgramId id) { return programOf(id).main.start.name.c_str(); }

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
        const std::string what = std::string(nameOf(c.id)) + " nu=" + std::to_string(k.state->params.nu) +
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
        const std::string what =
            std::string(nameOf(c.id)) + " nu=" + std::to_string(q.nu) + " rh=" + std::to_string(q.rh);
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
