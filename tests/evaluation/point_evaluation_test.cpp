// The values of many points in the run's units against the scalar path (the
// reference): every program, points in the soil, on and beside its
// boundaries, inside the cavity, above the surface and without a position;
// the unit factors, t, the in-soil test and what is counted.

#include "evaluation/PointEvaluation.h"
#include "tests/support/ComputedProgram.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace halfplane;
using test_support::computeProgram;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Points {
    std::vector<double> x, y;
    void add(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
};

// Random points of the frame |x| <= 3, -3 <= y <= 0.5 (some inside the
// cavity of radius r/h about (0, -1), some above the surface), the surface
// and the cavity boundary, the axis, and points without a position; more
// than one block, so that the blocks' seams are crossed.
Points testPoints(double rh, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> ux(-3.0, 3.0), uy(-3.0, 0.5), angle(0.0, 6.283185307179586);
    Points p;
    for (int i = 0; i < 5000; ++i) p.add(ux(random), uy(random));
    for (int i = 0; i < 50; ++i) {
        const double a = angle(random);
        p.add(rh * std::cos(a), -1.0 + rh * std::sin(a));
        p.add(ux(random), 0.0);
        p.add(0.0, uy(random));
    }
    p.add(nan, -1.0);
    p.add(0.5, std::numeric_limits<double>::infinity());
    return p;
}

bool agree(double batch, double scalar, double floor)
{
    return std::fabs(batch - scalar) <= std::max(1e-12 * std::fabs(scalar), floor);
}

struct Evaluated {
    std::vector<std::vector<double>> values = std::vector<std::vector<double>>(pointQuantityCount);
    std::vector<std::uint8_t> inSoil, undefined;
    PointNotes notes;
};

Evaluated evaluate(const FieldSolver& solver, const RunUnits& units, const Points& p, bool approximate)
{
    Evaluated e;
    PointValueArrays out;
    for (std::size_t q = 0; q < pointQuantityCount; ++q) {
        e.values[q].assign(p.x.size(), -1.0);
        out.values[q] = e.values[q].data();
    }
    e.inSoil.assign(p.x.size(), 7);
    e.undefined.assign(p.x.size(), 7);
    e.notes = evaluatePoints(solver, units, p.x.data(), p.y.data(), p.x.size(), approximate, out, e.inSoil.data(),
                             e.undefined.data());
    return e;
}

} // namespace

TEST(PointEvaluation, TheSevenQuantitiesAreTheScalarPathsInTheRunsUnits)
{
    // In engineering units positions are in m (H = 12.5) and the values
    // scaled by their factors; the factors here are arbitrary.
    const RunUnits units[] = {RunUnits{}, RunUnits{true, 12.5, 1000.0 * 12.5, 20.0 * 1000.0}};
    for (const ProgramId id : allProgramIds) {
        const auto c = computeProgram(id, [](ProblemParameters& p) { p.rh = 0.45; });
        const FieldSolver& solver = *c.solver;
        const Points base = testPoints(0.45, 7);
        for (const RunUnits& u : units) {
            SCOPED_TRACE(programOf(id).main.start.name + (u.engineering ? " engineering" : ""));
            Points given = base;
            for (double& v : given.x) v *= u.length;
            for (double& v : given.y) v *= u.length;
            const Evaluated e = evaluate(solver, u, given, false);
            long outside = 0, undefined = 0;
            for (std::size_t i = 0; i < base.x.size(); ++i) {
                const double x = base.x[i], y = base.y[i];
                if (!std::isfinite(x) || !std::isfinite(y)) {
                    for (const auto& v : e.values) EXPECT_TRUE(std::isnan(v[i]));
                    EXPECT_EQ(e.inSoil[i], 0);
                    EXPECT_EQ(e.undefined[i], 0);
                    continue;
                }
                const bool in = solver.isInElasticRegion(x, y);
                EXPECT_EQ(e.inSoil[i], in) << x << " " << y;
                outside += !in;
                const FieldValues f = c.at(x, y);
                const double t = std::hypot(f.syy - f.sxx, f.sxy);
                const double expected[pointQuantityCount] = {
                    f.ux * u.displacement, f.uy * u.displacement, f.sxx * u.stress, f.syy * u.stress,
                    f.sxy * u.stress,      f.mean * u.stress,     t * u.stress};
                const std::uint32_t bits[pointQuantityCount] = {FieldValues::Ux,
                                                                FieldValues::Uy,
                                                                FieldValues::Sxx,
                                                                FieldValues::Syy,
                                                                FieldValues::Sxy,
                                                                FieldValues::Mean,
                                                                FieldValues::Sxx | FieldValues::Syy | FieldValues::Sxy};
                bool anyUndefined = false;
                for (std::size_t q = 0; q < pointQuantityCount; ++q) {
                    const double v = e.values[q][i];
                    if ((f.undefinedMask & bits[q]) != 0) {
                        EXPECT_TRUE(std::isnan(v)) << q;
                        anyUndefined = true;
                        continue;
                    }
                    // A floor for values that vanish by symmetry: rounding
                    // noise of terms of the size of the largest stress.
                    const double floor = 1e-13 * (q < 2 ? u.displacement : u.stress);
                    EXPECT_TRUE(agree(v, expected[q], floor))
                        << q << " at " << x << " " << y << ": " << v << " vs " << expected[q];
                }
                EXPECT_EQ(e.undefined[i], anyUndefined);
                undefined += anyUndefined;
            }
            EXPECT_GT(outside, 100); // the frame holds the cavity and the air above the surface
            EXPECT_EQ(e.notes.outside, outside);
            EXPECT_EQ(e.notes.undefined, undefined);
        }
    }
}

TEST(PointEvaluation, TheApproximationAndTheQuantitiesNotAskedFor)
{
    const auto c = computeProgram(ProgramId::Arvello, [](ProblemParameters& p) { p.rh = 0.3; });
    Points p;
    p.add(0.5, -0.5);
    p.add(0.0, -1.0); // the cavity's centre: the approximation has no value there
    std::vector<double> uy(2, -1.0), t(2, -1.0);
    PointValueArrays out;
    out[PointQuantity::Uy] = uy.data();
    out[PointQuantity::T] = t.data();
    std::vector<std::uint8_t> undefined(2);
    const PointNotes notes =
        evaluatePoints(*c.solver, RunUnits{}, p.x.data(), p.y.data(), 2, true, out, nullptr, undefined.data());
    const FieldValues a = c.solver->approxAt(0.5, -0.5);
    EXPECT_DOUBLE_EQ(uy[0], a.uy);
    EXPECT_DOUBLE_EQ(t[0], std::hypot(a.syy - a.sxx, a.sxy));
    EXPECT_EQ(undefined[0], 0);
    // The approximation counts no point outside the soil.
    EXPECT_EQ(notes.outside, 0);
    EXPECT_EQ(notes.undefined, c.solver->approxAt(0.0, -1.0).undefinedMask != 0 ? 1 : 0);
}

TEST(PointEvaluation, AValueTheFactorTakesPastTheLargestDoubleIsUndefined)
{
    const auto c = computeProgram(ProgramId::Arvello);
    Points p;
    p.add(0.5, -0.5);
    std::vector<double> ux(1), sxx(1);
    PointValueArrays out;
    out[PointQuantity::Ux] = ux.data();
    out[PointQuantity::Sxx] = sxx.data();
    std::uint8_t undefined = 0;
    const PointNotes notes = evaluatePoints(*c.solver, RunUnits{true, 1.0, 1e308 / 1e-4, 1.0}, p.x.data(), p.y.data(),
                                            1, false, out, nullptr, &undefined);
    EXPECT_TRUE(std::isnan(ux[0]));
    EXPECT_FALSE(std::isnan(sxx[0]));
    EXPECT_EQ(undefined, 1);
    EXPECT_EQ(notes.undefined, 1);
}
