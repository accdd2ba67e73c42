// The batch path (SIMD sums of summed tables) against the scalar path, which
// stays the reference: every program, random ring points with the cavity
// boundary, the surface and the axis among them, several masks of wanted
// quantities; and the summed tables, which must keep each part's own limits
// and never read a part's entries past its count.

#include "kernels/common/ParticularSolution.h"
#include "kernels/common/SeriesBatch.h"
#include "tests/support/ComputedProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace halfplane;
using test_support::ComputedProgram;
using test_support::computeProgram;
using Q = FieldValues::Quantity;

namespace {

constexpr std::uint32_t allQuantities = FieldValues::Displacements | FieldValues::Stresses;

// Batch and scalar values agree to 1e-12 relative, or to `floor` times the
// largest value of the quantity over the points. The floor covers values
// that pass through zero or vanish by symmetry or on a free boundary (syy at
// the foot of a traction-free cavity, sxy on the axis): they are rounding
// noise of sums whose terms are of the size of the largest value, and a fixed
// absolute bound such as 1e-15 lies below one unit in the last place of
// Ostrel's stresses of order 1. The floor is 1e-14 for ordinary parameters;
// at r/h 0.999, where hundreds of terms cancel, 2e-12 (the one-pass scalar
// sums and the per-operation transcription themselves differ there by 1e-11
// of the largest value).
bool agree(double batch, double scalar, double floor)
{
    return std::fabs(batch - scalar) <= std::max(1e-12 * std::fabs(scalar), floor);
}

struct RingPoints {
    std::vector<double> rho, theta;
};

// Random points of the ring alpha <= rho <= 1, with the cavity boundary, the
// ground surface, points just off the cavity and the axis (theta = 0 and pi,
// where ux and sxy vanish) among them, and a few points off the ring. An odd count leaves a short last
// vector.
RingPoints ringPoints(double alpha, std::size_t count, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pi = std::numbers::pi;
    RingPoints p;
    auto add = [&p](double rho, double theta) {
        p.rho.push_back(rho);
        p.theta.push_back(theta);
    };
    for (const double theta : {0.0, pi, 0.3, 2.0, 4.5}) {
        add(alpha, theta);
        add(alpha * (1.0 + 1e-9), theta);
        add(1.0, theta);
    }
    add(0.5 * (1.0 + alpha), 0.0);
    add(0.5 * (1.0 + alpha), pi);
    // Off the ring (evaluated without clamping) and no point at all.
    add(0.9 * alpha, 1.0);
    add(1.05, 2.0);
    add(std::numeric_limits<double>::quiet_NaN(), 1.0);
    while (p.rho.size() < count) {
        const double u = unit(random);
        // Half of them within 2 % of the ring's width from the cavity.
        const double rho = p.rho.size() % 2 ? alpha + (1.0 - alpha) * u : alpha + 0.02 * (1.0 - alpha) * u;
        add(rho, 2.0 * pi * unit(random));
    }
    return p;
}

std::string quantityName(std::uint32_t q)
{
    switch (q) {
    case Q::Ux: return "ux";
    case Q::Uy: return "uy";
    case Q::UyUncorrected: return "uyUncorrected";
    case Q::Sxx: return "sxx";
    case Q::Syy: return "syy";
    case Q::Sxy: return "sxy";
    case Q::Mean: return "mean";
    case Q::HalfDifference: return "halfDifference";
    }
    return "?";
}

double valueOf(const FieldValues& v, std::uint32_t q)
{
    switch (q) {
    case Q::Ux: return v.ux;
    case Q::Uy: return v.uy;
    case Q::UyUncorrected: return v.uyUncorrected;
    case Q::Sxx: return v.sxx;
    case Q::Syy: return v.syy;
    case Q::Sxy: return v.sxy;
    case Q::Mean: return v.mean;
    case Q::HalfDifference: return v.halfDifference;
    }
    return 0.0;
}

// Compares a batch with exactAt point by point; returns the first
// disagreements found (empty when all agree).
std::string compareWithScalar(const FieldSolver& solver, const RingPoints& p, std::uint32_t wanted,
                              const FieldBatch& batch, double floor = 1e-14)
{
    std::ostringstream faults;
    int shown = 0;
    if (batch.size() != p.rho.size()) return "batch has " + std::to_string(batch.size()) + " points";
    std::vector<FieldValues> scalar;
    double largest[Q::HalfDifference + 1] = {};
    for (std::size_t i = 0; i < p.rho.size(); ++i) {
        scalar.push_back(solver.exactAt(p.rho[i], p.theta[i]));
        for (std::uint32_t q = 1; q <= Q::HalfDifference; q <<= 1)
            largest[q] = std::max(largest[q], std::fabs(valueOf(scalar.back(), q)));
    }
    for (std::size_t i = 0; i < p.rho.size() && shown < 5; ++i) {
        const FieldValues& s = scalar[i];
        const FieldValues b = batch.at(i);
        for (std::uint32_t q = 1; q <= Q::HalfDifference; q <<= 1) {
            if (!(wanted & q)) {
                if (b.isDefined(Q(q))) faults << quantityName(q) << " not wanted but defined; ";
                continue;
            }
            const bool sDefined = s.isDefined(Q(q)), bDefined = b.isDefined(Q(q));
            const double sv = valueOf(s, q), bv = valueOf(b, q);
            if (sDefined != bDefined || !std::isfinite(bv) || (sDefined && !agree(bv, sv, floor * largest[q]))) {
                faults.precision(17);
                faults << "point " << i << " (rho " << p.rho[i] << ", theta " << p.theta[i] << ") " << quantityName(q)
                       << ": batch " << bv << (bDefined ? "" : " undefined") << ", scalar " << sv
                       << (sDefined ? "" : " undefined") << "\n";
                ++shown;
            }
        }
    }
    return faults.str();
}

struct BatchCase {
    const char* name;
    ProgramId program;
    std::function<void(ProblemParameters&)> set;
    double floor = 1e-14; // see agree()
};

const std::vector<BatchCase>& batchCases()
{
    static const std::vector<BatchCase> cases = {
        {"Arvello defaults", ProgramId::Arvello, {}},
        {"Arvello both parts", ProgramId::Arvello, [](ProblemParameters& p) { p.dh = 0.005; }},
        {"Arvello both parts r/h 0.999", ProgramId::Arvello,
         [](ProblemParameters& p) {
             p.rh = 0.999;
             p.dh = 0.005;
         },
         2e-12},
        {"Arvello ovalization alone nu 0.5 r/h 0.9", ProgramId::Arvello,
         [](ProblemParameters& p) {
             p.nu = 0.5;
             p.rh = 0.9;
             p.eh = 0.0;
             p.dh = -0.02;
         }},
        {"Merrow optimum", ProgramId::Merrow, {}},
        {"Merrow fixed n 12 r/h 0.7", ProgramId::Merrow,
         [](ProblemParameters& p) {
             p.rh = 0.7;
             p.terms = {12, false};
         }},
        // Coefficients that overflow: values undefined wherever the scalar
        // sums overflow.
        {"Merrow fixed n 1000 past divergence", ProgramId::Merrow,
         [](ProblemParameters& p) {
             p.terms = {1000, false};
         }},
        {"Merrow r/h 0.999", ProgramId::Merrow, [](ProblemParameters& p) { p.rh = 0.999; }, 2e-12},
        {"Ovalization nu 0.3", ProgramId::Ovalization,
         [](ProblemParameters& p) {
             p.nu = 0.3;
             p.dh = 0.01;
         }},
        {"Ovalization r/h 0.999", ProgramId::Ovalization,
         [](ProblemParameters& p) {
             p.rh = 0.999;
             p.dh = 0.01;
         },
         2e-12},
        {"Tellurin defaults", ProgramId::Tellurin, {}},
        {"Tellurin three parts with initial stresses", ProgramId::Tellurin,
         [](ProblemParameters& p) {
             p.dh = 0.005;
             p.nu = 0.25;
             p.tellurin.wt = 0.4;
             p.tellurin.Ko = 0.6;
             p.tellurin.initialStressesIncluded = true;
         }},
        {"Tellurin G/(ws*h) 0", ProgramId::Tellurin,
         [](ProblemParameters& p) {
             p.tellurin.wt = 0.4;
             p.tellurin.Gwsh = 0.0;
             p.tellurin.initialStressesIncluded = true;
         }},
        {"Tellurin r/h 0.999", ProgramId::Tellurin,
         [](ProblemParameters& p) {
             p.rh = 0.999;
             p.dh = 0.005;
             p.tellurin.wt = 0.5;
         },
         2e-12},
        {"Ostrel defaults", ProgramId::Ostrel, {}},
        {"Ostrel Ko 1.5 nu 0.3", ProgramId::Ostrel,
         [](ProblemParameters& p) {
             p.ostrel.Ko = 1.5;
             p.nu = 0.3;
         }},
        {"Ostrel r/h 0.999", ProgramId::Ostrel, [](ProblemParameters& p) { p.rh = 0.999; }, 2e-12},
    };
    return cases;
}

class BatchAgainstScalar : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchAgainstScalar, EveryMaskAgreesAtRandomRingPoints)
{
    const ComputedProgram c = computeProgram(GetParam().program, GetParam().set);
    const RingPoints p = ringPoints(c.state->derived.alpha, 301, 15);
    for (const std::uint32_t wanted :
         {allQuantities, std::uint32_t(Q::HalfDifference | Q::Sxy), std::uint32_t(FieldValues::Displacements),
          std::uint32_t(Q::Mean), std::uint32_t(Q::Sxx | Q::Uy)}) {
        FieldBatch batch;
        c.solver->exactBatch(p.rho.data(), p.theta.data(), p.rho.size(), wanted, batch);
        EXPECT_EQ(compareWithScalar(*c.solver, p, wanted, batch, GetParam().floor), "") << "mask " << wanted;
    }
}

// Plane points handed over as rho and the direction of zeta (the Python
// module's path, no angle formed): the images of the ring points above plus
// points inside the cavity and above the surface, which move onto the nearer
// bound. The direction is that of zetaThetaOf's angle to rounding and rho is
// zetaRhoOf's exactly; the values agree with exactAt at zetaOf's ring point.
TEST_P(BatchAgainstScalar, DirectionsOfPlanePointsAgreeWithTheAngles)
{
    const ComputedProgram c = computeProgram(GetParam().program, GetParam().set);
    const double alpha = c.state->derived.alpha;
    const RingPoints ring = ringPoints(alpha, 301, 16);
    std::vector<PlanePoint> plane;
    for (std::size_t i = 0; i < ring.rho.size(); ++i) plane.push_back(pointOf(ring.rho[i], ring.theta[i], alpha));
    const double rh = c.state->params.rh;
    for (const PlanePoint q : {PlanePoint{0.0, -1.0}, PlanePoint{0.3 * rh, -1.0 + 0.2 * rh}, PlanePoint{0.0, 0.5},
                               PlanePoint{-2.0, 1e-3}, PlanePoint{0.0, 0.0}, PlanePoint{0.0, -1.0 - rh}})
        plane.push_back(q);
    RingPoints reference;
    std::vector<double> rho, cosTheta, sinTheta;
    for (const PlanePoint q : plane) {
        const RingPoint z = zetaOf(q.x, q.y, alpha);
        const RingDirection d = ringDirectionOf(q.x, q.y, alpha);
        reference.rho.push_back(z.rho);
        reference.theta.push_back(z.theta);
        rho.push_back(d.rho);
        cosTheta.push_back(d.cosTheta);
        sinTheta.push_back(d.sinTheta);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(d.rho), std::bit_cast<std::uint64_t>(z.rho)) << q.x << " " << q.y;
        if (std::isfinite(z.theta)) {
            EXPECT_NEAR(d.cosTheta, std::cos(z.theta), 1e-15) << q.x << " " << q.y;
            EXPECT_NEAR(d.sinTheta, std::sin(z.theta), 1e-15) << q.x << " " << q.y;
        }
    }
    // The two paths start from points an ulp of theta apart (some 4e-16
    // absolute, the rounding of the angle the scalar path takes). At r/h
    // 0.999 the sums of hundreds of terms magnify that by about the term
    // count and more where they cancel (Ostrel's sxy near theta = 2 pi
    // differed by 4e-12 of its value), hence a floor of 1e-11 of the
    // largest value there; the scalar sums are no more accurate than that.
    const double floor = GetParam().floor > 1e-14 ? 1e-11 : GetParam().floor;
    for (const std::uint32_t wanted : {allQuantities, std::uint32_t(Q::HalfDifference | Q::Sxy)}) {
        FieldBatch batch;
        c.solver->exactBatchByDirection(rho.data(), cosTheta.data(), sinTheta.data(), rho.size(), wanted, batch);
        EXPECT_EQ(compareWithScalar(*c.solver, reference, wanted, batch, floor), "") << "mask " << wanted;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, BatchAgainstScalar, testing::ValuesIn(batchCases()),
                         [](const testing::TestParamInfo<BatchCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Every SIMD target this build carries and the processor runs (AVX-512,
// AVX2, SSE4, ... down to the portable fallback) gives the same agreement.
TEST(BatchEvaluation, EveryTargetAgreesWithTheScalarPath)
{
    const std::vector<std::string> targets = seriesBatchTargets();
    ASSERT_FALSE(targets.empty());
    for (const std::string& target : targets) {
        ASSERT_TRUE(useOnlySeriesBatchTarget(target));
        EXPECT_EQ(seriesBatchTarget(), target);
        for (const BatchCase& bc : batchCases()) {
            const ComputedProgram c = computeProgram(bc.program, bc.set);
            const RingPoints p = ringPoints(c.state->derived.alpha, 37, 21);
            for (const std::uint32_t wanted : {allQuantities, std::uint32_t(Q::HalfDifference | Q::Sxy)}) {
                FieldBatch batch;
                c.solver->exactBatch(p.rho.data(), p.theta.data(), p.rho.size(), wanted, batch);
                EXPECT_EQ(compareWithScalar(*c.solver, p, wanted, batch, bc.floor), "") << target << ", " << bc.name;
            }
        }
    }
    useOnlySeriesBatchTarget("");
}

// Fewer points than one vector, and none.
TEST(BatchEvaluation, ShortAndEmptyBatches)
{
    const ComputedProgram c = computeProgram(ProgramId::Arvello, [](ProblemParameters& p) { p.dh = 0.005; });
    const RingPoints p = ringPoints(c.state->derived.alpha, 3, 7);
    for (std::size_t n : {0u, 1u, 3u}) {
        FieldBatch batch;
        c.solver->exactBatch(p.rho.data(), p.theta.data(), n, allQuantities, batch);
        const RingPoints first{{p.rho.begin(), p.rho.begin() + n}, {p.theta.begin(), p.theta.begin() + n}};
        EXPECT_EQ(compareWithScalar(*c.solver, first, allQuantities, batch), "") << n << " points";
    }
}

// Points along rays share theta, and the sums take its cosine and sine once
// per run: runs of one theta, +0 beside -0 (sines of different signs), and a
// NaN in between give each point what a batch of that point alone gives.
TEST(BatchEvaluation, RaysOfOneThetaAgreeWithSinglePoints)
{
    for (const ProgramId id : {ProgramId::Arvello, ProgramId::Ostrel}) {
        const ComputedProgram c = computeProgram(id, [](ProblemParameters& p) { p.dh = 0.005; });
        const double alpha = c.state->derived.alpha;
        std::vector<double> rho, theta;
        for (const double t : {0.0, -0.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 0.0, 2.5, 2.5, -1e-300})
            for (int k = 0; k < 5; ++k) {
                rho.push_back(alpha + (1.0 - alpha) * (k + 0.5) / 5.0);
                theta.push_back(t);
            }
        FieldBatch all, one;
        c.solver->exactBatch(rho.data(), theta.data(), rho.size(), allQuantities, all);
        for (std::size_t i = 0; i < rho.size(); ++i) {
            c.solver->exactBatch(&rho[i], &theta[i], 1, allQuantities, one);
            const FieldValues a = all.at(i), b = one.at(0);
            EXPECT_EQ(a.undefinedMask, b.undefinedMask) << i;
            for (const auto& [x, y] : {std::pair{a.ux, b.ux}, {a.uy, b.uy}, {a.sxx, b.sxx}, {a.sxy, b.sxy}})
                EXPECT_EQ(std::bit_cast<std::uint64_t>(x), std::bit_cast<std::uint64_t>(y)) << i;
        }
    }
}

// Several threads on one const solver, each with its own batch.
TEST(BatchEvaluation, ConcurrentCallsOnOneSolverAgree)
{
    const ComputedProgram c = computeProgram(ProgramId::Ostrel);
    const RingPoints p = ringPoints(c.state->derived.alpha, 2000, 3);
    FieldBatch alone;
    c.solver->exactBatch(p.rho.data(), p.theta.data(), p.rho.size(), allQuantities, alone);
    std::vector<FieldBatch> batches(4);
    std::vector<std::thread> threads;
    for (FieldBatch& b : batches)
        threads.emplace_back(
            [&] { c.solver->exactBatch(p.rho.data(), p.theta.data(), p.rho.size(), allQuantities, b); });
    for (std::thread& t : threads) t.join();
    for (const FieldBatch& b : batches) {
        EXPECT_EQ(b.sxx, alone.sxx);
        EXPECT_EQ(b.ux, alone.ux);
    }
}

// A state changed without a recalculation: the batch reads it as exactAt does.
TEST(BatchEvaluation, FollowsAStateChangedWithoutRecalculation)
{
    ComputedProgram c = computeProgram(ProgramId::Arvello, [](ProblemParameters& p) { p.dh = 0.005; });
    c.state->params.eh *= 2.0;
    const RingPoints p = ringPoints(c.state->derived.alpha, 50, 5);
    FieldBatch batch;
    c.solver->exactBatch(p.rho.data(), p.theta.data(), p.rho.size(), allQuantities, batch);
    EXPECT_EQ(compareWithScalar(*c.solver, p, allQuantities, batch), "");
}

// Recomputing with smaller counts after larger ones: the summed tables must
// hold the new counts only, although the coefficient arrays keep the old
// entries beyond them.
TEST(BatchEvaluation, RecalculationWithSmallerCountsLeavesNoStaleTerms)
{
    struct Step {
        ProgramId program;
        std::function<void(ProblemParameters&)> first, second;
    };
    const std::vector<Step> steps = {
        {ProgramId::Arvello,
         [](ProblemParameters& p) {
             p.rh = 0.95;
             p.dh = 0.005;
         },
         [](ProblemParameters& p) {
             p.rh = 0.3;
             p.dh = 0.005;
         }},
        {ProgramId::Merrow, [](ProblemParameters& p) { p.rh = 0.9; },
         [](ProblemParameters& p) {
             p.terms = {6, false};
         }},
        {ProgramId::Tellurin,
         [](ProblemParameters& p) {
             p.rh = 0.95;
             p.tellurin.wt = 0.5;
         },
         [](ProblemParameters& p) {
             p.rh = 0.2;
             p.tellurin.wt = 0.5;
         }},
    };
    for (const Step& s : steps) {
        ComputedProgram c = computeProgram(s.program, s.first);
        const int before = c.state->series.nShown;
        s.second(c.state->params);
        c.state->updateDerived();
        c.state->resetTermCounts();
        c.solver->computeCoefficients();
        const RingPoints p = ringPoints(c.state->derived.alpha, 120, 9);
        FieldBatch batch;
        c.solver->exactBatch(p.rho.data(), p.theta.data(), p.rho.size(), allQuantities, batch);
        EXPECT_EQ(compareWithScalar(*c.solver, p, allQuantities, batch), "")
            << static_cast<int>(s.program) << " after a count of " << before;
    }
}

// The summed table itself: each part zero-padded beyond its count, the
// first-derivative slots of phi to count - 1, entries past a count (here
// NaN) never read.
TEST(SeriesTable, EachPartKeepsItsOwnLimits)
{
    const double stale = std::numeric_limits<double>::quiet_NaN();
    auto series = [stale](int count, double scale) {
        auto s = std::make_unique<SeriesCoefficients>();
        s->a.fill(stale);
        s->b.fill(stale);
        s->c.fill(stale);
        s->d.fill(stale);
        for (int k = 0; k <= count; ++k) {
            s->a[k] = scale * (1.0 + k);
            s->b[k] = scale * (2.0 - k);
            s->c[k] = scale * (3.0 + 0.5 * k);
            s->d[k] = scale * (0.25 * k - 1.0);
        }
        return s;
    };
    const auto first = series(5, 1.0), second = series(3, 10.0);
    SeriesTable t;
    t.add(*first, 5, 2.0);
    t.add(*second, 3, 3.0);
    ASSERT_EQ(t.terms(), 5);
    EXPECT_EQ(t.a0(), 2.0 * first->a[0] + 3.0 * second->a[0]);
    EXPECT_EQ(t.c0(), 2.0 * first->c[0] + 3.0 * second->c[0]);
    using S = SeriesTable::Slot;
    for (int k = 1; k <= 5; ++k) {
        // What each part contributes to slot s at term k, by the definitions.
        auto part = [k, stale](const SeriesCoefficients& s, int n, double w, S slot) {
            const double dk = k;
            if (k > n) return 0.0;
            switch (slot) {
            case S::A0: return w * s.a[k];
            case S::C0: return w * s.c[k];
            case S::B0: return w * s.b[k];
            case S::D0: return w * s.d[k];
            case S::A1: return k < n ? w * (dk * s.a[k]) : 0.0;
            case S::B1: return k < n ? w * (dk * s.b[k]) : 0.0;
            case S::A2: return k < n ? w * ((dk + 1.0) * dk * s.a[k + 1]) : 0.0;
            case S::C1: return w * (dk * s.c[k]);
            case S::B2: return w * (dk * (dk + 1.0) * s.b[k]);
            case S::D1: return w * (dk * s.d[k]);
            }
            return stale;
        };
        for (int slot = 0; slot < SeriesTable::slots; ++slot) {
            const S sl = S(slot);
            EXPECT_EQ(t.at(k, sl), part(*first, 5, 2.0, sl) + part(*second, 3, 3.0, sl))
                << "k " << k << " slot " << slot;
        }
    }
    t.clear();
    t.add(*second, 2, 1.0);
    EXPECT_EQ(t.terms(), 2);
    EXPECT_EQ(t.at(2, S::A2), 0.0);
    EXPECT_EQ(t.at(1, S::A2), 2.0 * second->a[2]);
}

// The particular solution with its angle multiples by complex
// multiplication, against the one with a sine and cosine per multiple.
TEST(ParticularSolution, MultiplesByComplexMultiplicationAgree)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> ux(-4.0, 4.0), uy(-4.0, 0.0);
    std::vector<PlanePoint> points = {{0.0, -0.2}, {0.0, -3.0}, {1e-9, -2.0}, {0.7, 0.0}, {0.0, 0.0}};
    for (int i = 0; i < 200; ++i) points.push_back({ux(random), uy(random)});
    for (const double nu : {0.0, 0.3, 0.5}) {
        for (const PlanePoint z : points) {
            if (std::hypot(z.x, z.y + 1.0) < 0.05) continue; // the cavity centre is no point of the soil
            const PartPotentials s = particularPotentials(z, nu), b = particularPotentialsByMultiples(z, nu, true);
            const PartPotentials f = particularPotentialsByMultiples(z, nu, false);
            const ComplexNumber ss[] = {s.phi, s.psi, s.F, s.G, s.H}, bb[] = {b.phi, b.psi, b.F, b.G, b.H};
            for (int j = 0; j < 5; ++j) {
                const double scale = std::max(std::hypot(ss[j].re, ss[j].im), 1.0);
                EXPECT_NEAR(bb[j].re, ss[j].re, 1e-14 * scale) << j << " at " << z.x << ", " << z.y;
                EXPECT_NEAR(bb[j].im, ss[j].im, 1e-14 * scale) << j << " at " << z.x << ", " << z.y;
            }
            EXPECT_EQ(f.F.re, b.F.re);
            EXPECT_EQ(f.H.im, b.H.im);
            EXPECT_EQ(f.phi.re, 0.0);
        }
    }
}

} // namespace

// The mapping of plane points on the lanes (the Python module's path) gives
// ringDirectionOf's ring points on every target, for any count (whole
// vectors and a short last one); a point with a coordinate that is no number
// is mapped as the origin, whose image is zeta = -1.
TEST(BatchEvaluation, PlanePointsMapOntoTheRingOnEveryTarget)
{
    const double alpha = 0.2679491924311227; // r/h 0.5
    constexpr double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> xs, ys;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> across(-4.0, 4.0), down(-5.0, 0.0);
    for (int i = 0; i < 29; ++i) {
        xs.push_back(across(random));
        ys.push_back(down(random));
    }
    // The cavity's centre and boundary, the surface, above it, far away, and
    // the pole of the mapping (0, A) above the surface, where zeta is 0/0.
    const double A = mapScaleOf(alpha);
    for (const PlanePoint q : {PlanePoint{0.0, -1.0}, PlanePoint{0.5, -1.0}, PlanePoint{0.0, 0.0}, PlanePoint{3.0, 0.0},
                               PlanePoint{1.0, 2.0}, PlanePoint{1e200, -1e200}, PlanePoint{0.0, A}}) {
        xs.push_back(q.x);
        ys.push_back(q.y);
    }
    const std::size_t withPosition = xs.size();
    for (const PlanePoint q : {PlanePoint{nan, -1.0}, PlanePoint{0.5, inf}, PlanePoint{-inf, nan}}) {
        xs.push_back(q.x);
        ys.push_back(q.y);
    }
    auto same = [](double a, double b) {
        return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) <= 4e-16 * std::max(1.0, std::fabs(b));
    };
    for (const std::string& target : seriesBatchTargets()) {
        ASSERT_TRUE(useOnlySeriesBatchTarget(target));
        for (const std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{9}, xs.size()}) {
            std::vector<double> rho(n, -1.0), c(n, -1.0), s(n, -1.0);
            ringDirectionsOfPlanePoints(xs.data(), ys.data(), n, alpha, rho.data(), c.data(), s.data());
            for (std::size_t i = 0; i < n; ++i) {
                const RingDirection want = i < withPosition ? ringDirectionOf(xs[i], ys[i], alpha)
                                                            : ringDirectionOf(0.0, 0.0, alpha);
                EXPECT_TRUE(same(rho[i], want.rho) && same(c[i], want.cosTheta) && same(s[i], want.sinTheta))
                    << target << ", point " << i << " of " << n << ": " << rho[i] << " " << c[i] << " " << s[i]
                    << " against " << want.rho << " " << want.cosTheta << " " << want.sinTheta;
            }
        }
    }
    useOnlySeriesBatchTarget("");
}

// A quantity in a unit: marked values and values the factor takes past the
// largest double come out NaN, and the latter are counted.
TEST(BatchEvaluation, ValuesInUnitAreNaNWhereUndefined)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<double> values = {1.0, -2.0, 1e300, 3.0, 4.0, nan, -1e305, 5.0, 6.0, 7.0, 8.0};
    const std::vector<std::uint32_t> mask = {0, Q::Ux, 0, Q::Sxy, Q::Ux | Q::Sxx, 0, 0, 0, Q::Sxx, 0, 0};
    for (const std::string& target : seriesBatchTargets()) {
        ASSERT_TRUE(useOnlySeriesBatchTarget(target));
        std::vector<double> out(values.size(), 0.0);
        const std::size_t lost = valuesInUnitOrNaN(values.data(), mask.data(), Q::Ux, 1e10, values.size(), out.data());
        // 1e300 and -1e305 overflow, the NaN stays one: three lost.
        EXPECT_EQ(lost, 3u) << target;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double v = values[i] * 1e10;
            const bool defined = (mask[i] & Q::Ux) == 0 && std::isfinite(v);
            if (defined) EXPECT_EQ(out[i], v) << target << ", value " << i;
            else EXPECT_TRUE(std::isnan(out[i])) << target << ", value " << i;
        }
    }
    useOnlySeriesBatchTarget("");
}
