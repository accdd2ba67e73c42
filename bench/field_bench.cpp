// Coefficients and one-point evaluation of Arvello, against the
// per-operation formulas evaluated one by one.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "programs/Registry.h"
#include "tests/reference/LiteralFieldFormulas.h"

#include <benchmark/benchmark.h>

#include <memory>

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
BENCHMARK(BM_ComputeCoefficients)->Arg(500)->Arg(999)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_AllQuantitiesOnePass)->Arg(500)->Arg(999)->Unit(benchmark::kMicrosecond);

// The same quantities through the per-operation formulas, one call each.
void BM_AllQuantitiesPerOperation(benchmark::State& bs)
{
    auto s = arvelloState(bs.range(0) / 1000.0);
    ArvelloSolver solver(*s);
    solver.computeCoefficients();
    const RingPoint z = solver.zetaOf(0.7, -1.3);
    const literal::Part parts[] = {
        {&s->series.lossSeries, s->series.nLoss, s->params.eh, s->series.uyInfinity},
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
BENCHMARK(BM_AllQuantitiesPerOperation)->Arg(500)->Arg(999)->Unit(benchmark::kMicrosecond);

} // namespace
