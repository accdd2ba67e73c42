// Coefficients and one-point evaluation of Arvello, against the
// per-operation formulas evaluated one by one.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "kernels/common/SeriesBatch.h"
#include "programs/Registry.h"
#include "tests/reference/LiteralFieldFormulas.h"

#include "bench/RunOnce.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

using namespace halfplane;

namespace {

std::unique_ptr<ProgramState> arvelloState(double rh)
{
    auto s = std::make_unique<ProgramState>(programOf(ProgramId::Arvello).main.start);
    s->params.rh = rh;
    s->params.dh = 0.005; // both parts active
    s->updateDerived();
    s->resetTermCounts();
    return s;
}

void BM_ComputeCoefficients(benchmark::State& bs)
{
    auto s = arvelloState(bs.range(0) / 1000.0);
    ArvelloSolver solver(*s);
    for (auto _ : bs) {
        s->resetTermCounts();
        solver.computeCoefficients();
        benchmark::DoNotOptimize(s->series.lossSeries.a[1]);
    }
    bs.counters["nShown"] = s->series.nShown;
}
BENCHMARK(BM_ComputeCoefficients)
    ->Arg(500)
    ->Arg(999)
    ->Unit(benchmark::kMillisecond)
    ->Apply(halfplane::bench::onceUnderTests);

// Every quantity at one point, both parts, in one pass.
void BM_AllQuantitiesOnePass(benchmark::State& bs)
{
    auto s = arvelloState(bs.range(0) / 1000.0);
    ArvelloSolver solver(*s);
    solver.computeCoefficients();
    const RingPoint z = solver.zetaOf(0.7, -1.3);
    for (auto _ : bs) benchmark::DoNotOptimize(solver.exactAt(z.rho, z.theta));
    bs.counters["nShown"] = s->series.nShown;
}
BENCHMARK(BM_AllQuantitiesOnePass)
    ->Arg(500)
    ->Arg(999)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(halfplane::bench::onceUnderTests);

// The same quantities through the per-operation formulas, one call each.
void BM_AllQuantitiesPerOperation(benchmark::State& bs)
{
    auto s = arvelloState(bs.range(0) / 1000.0);
    ArvelloSolver solver(*s);
    solver.computeCoefficients();
    const RingPoint z = solver.zetaOf(0.7, -1.3);
    const literal::Part parts[] = {{&s->series.lossSeries, s->series.nLoss, s->params.eh, s->series.uyInfinity},
                                   {&s->series.ovalSeries, s->series.nOval, s->params.dh, 0.0}};
    for (auto _ : bs) {
        double sum = 0.0;
        for (const auto& p : parts) {
            sum += literal::exactUx(*s, p, z.rho, z.theta);
            sum += literal::exactUy(*s, p, z.rho, z.theta);
            sum += literal::exactUyUncorrected(*s, p, z.rho, z.theta);
            sum += literal::exactSxx(*s, p, z.rho, z.theta);
            sum += literal::exactSyy(*s, p, z.rho, z.theta);
            sum += literal::exactSxy(*s, p, z.rho, z.theta);
            sum += literal::exactMeanStress(*s, p, z.rho, z.theta);
            sum += literal::exactHalfDifference(*s, p, z.rho, z.theta);
        }
        benchmark::DoNotOptimize(sum);
    }
    bs.counters["nShown"] = s->series.nShown;
}
BENCHMARK(BM_AllQuantitiesPerOperation)
    ->Arg(500)
    ->Arg(999)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(halfplane::bench::onceUnderTests);

// Many points: today's scalar one-pass evaluation (exactAt per point) beside
// the batch path (exactBatch: summed tables, sums on the SIMD lanes), on the
// same random ring points, so that each figure is a ratio in one run. The
// counter per_pt is the time per point.

// The programs and parameters of the point benchmarks.
enum PointCase : int {
    ArvelloBothParts = 0, // the defaults with d/h 0.005, so that both parts count
    ArvelloDeep = 1,      // the same at r/h 0.999
    OstrelDefaults = 2,
    TellurinDefaults = 3,
    MerrowDefaults = 4,
};

struct PointBench {
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<FieldSolver> solver;
    std::vector<double> rho, theta;
};

PointBench pointBench(int which)
{
    const ProgramId ids[] = {ProgramId::Arvello, ProgramId::Arvello, ProgramId::Ostrel, ProgramId::Tellurin,
                             ProgramId::Merrow};
    const ProgramDefinition& definition = programOf(ids[which]).main;
    PointBench b{std::make_unique<ProgramState>(definition.start), nullptr, {}, {}};
    ProblemParameters& p = b.state->params;
    if (which == ArvelloBothParts || which == ArvelloDeep) p.dh = 0.005;
    if (which == ArvelloDeep) p.rh = 0.999;
    p.ostrel.fixedPointY = -p.ostrel.fixedDepth;
    b.state->updateDerived();
    b.state->resetTermCounts();
    b.solver = definition.makeSolver(*b.state);
    b.solver->computeCoefficients();
    // 4096 points spread over the ring alpha <= rho <= 1.
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double alpha = b.state->derived.alpha;
    for (int i = 0; i < 4096; ++i) {
        b.rho.push_back(alpha + (1.0 - alpha) * unit(random));
        b.theta.push_back(2.0 * std::numbers::pi * unit(random));
    }
    return b;
}

void perPoint(benchmark::State& bs, const PointBench& b)
{
    bs.counters["per_pt"] = benchmark::Counter(double(b.rho.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
    bs.counters["nShown"] = b.state->series.nShown;
}

constexpr std::uint32_t allQuantities = FieldValues::Displacements | FieldValues::Stresses;

// The baseline: every quantity, exactAt point by point.
void BM_PointsScalar(benchmark::State& bs)
{
    const PointBench b = pointBench(int(bs.range(0)));
    for (auto _ : bs)
        for (std::size_t i = 0; i < b.rho.size(); ++i)
            benchmark::DoNotOptimize(b.solver->exactAt(b.rho[i], b.theta[i]));
    perPoint(bs, b);
}
BENCHMARK(BM_PointsScalar)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Apply(halfplane::bench::onceUnderTests);

// The batch path with every quantity (a table row, --points) and with what a
// contour of s needs (halfDifference and sxy).
void BM_PointsBatch(benchmark::State& bs)
{
    const PointBench b = pointBench(int(bs.range(0)));
    const std::uint32_t wanted = bs.range(1) ? allQuantities : FieldValues::HalfDifference | FieldValues::Sxy;
    FieldBatch out;
    for (auto _ : bs) {
        b.solver->exactBatch(b.rho.data(), b.theta.data(), b.rho.size(), wanted, out);
        benchmark::DoNotOptimize(out.undefinedMask.data());
        benchmark::ClobberMemory();
    }
    perPoint(bs, b);
    bs.SetLabel(seriesBatchTarget());
}
BENCHMARK(BM_PointsBatch)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)
    ->Apply(halfplane::bench::onceUnderTests);

} // namespace
