// The contour sweep as the figures view draws it (each corner evaluated once,
// only the levels within reach of a cell tested) against the step-by-step
// transcription (four corner evaluations per cell, every level tested), for
// the default plot (3 blocks, resolution 20) and the largest one (10 blocks,
// resolution 100), for a two-pass program and a whole-ring program.

#include "shell/logic/ProgramSession.h"
#include "programs/Registry.h"
#include "tests/reference/DirectContourSweep.h"
#include "views/figures/logic/ContourSweep.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>

using namespace halfplane;

namespace {

class CountingSink final : public ContourSink {
public:
    void segment(const ContourSegment&) override { ++segments; }
    bool columnDone(int, int) override { return true; }
    long segments = 0;
};

ContourSweepSettings plotOf(const ProgramState& state, int blocks, int resolution)
{
    ContourSweepSettings s = contourSweepSettingsOf(state);
    s.blocks = blocks;
    s.resolution = resolution;
    return s;
}

// The programs timed: a two-pass one and a whole-ring one, each with its
// sweep as the transcription states it.
struct BenchedProgram {
    ProgramId id;
    reference::DirectSweepRules rules;
};
constexpr BenchedProgram benchedPrograms[] = {{ProgramId::Arvello, reference::arvelloSweep},
                                              {ProgramId::Tellurin, reference::tellurinSweep}};

// The started program of the first argument (its place in benchedPrograms).
struct BenchedSession {
    explicit BenchedSession(benchmark::State& bs)
        : benched(benchedPrograms[bs.range(0)]), program(programOf(benched.id)), session(program.main)
    {
        session.start();
        bs.SetLabel(program.main.start.name);
    }
    const BenchedProgram& benched;
    const Program& program;
    ProgramSession session;
};

// Arguments: program (its place in benchedPrograms), blocks, resolution.
void BM_ContourSweep(benchmark::State& bs)
{
    BenchedSession b(bs);
    const ContourSweepSettings set = plotOf(b.session.state(), static_cast<int>(bs.range(1)), static_cast<int>(bs.range(2)));
    long segments = 0;
    for (auto _ : bs) {
        CountingSink sink;
        sweepContours(b.session.solver(), b.program.figures, set, sink);
        segments = sink.segments;
    }
    bs.counters["segments"] = static_cast<double>(segments);
}

void BM_ContourSweepTranscribed(benchmark::State& bs)
{
    BenchedSession b(bs);
    const ContourSweepSettings set = plotOf(b.session.state(), static_cast<int>(bs.range(1)), static_cast<int>(bs.range(2)));
    long segments = 0;
    for (auto _ : bs)
        segments = static_cast<long>(
            reference::directContourSweep(b.session.solver(), b.program.figures, b.benched.rules, set).size());
    bs.counters["segments"] = static_cast<double>(segments);
}

// Every benched program with the default plot (3 blocks, resolution 20), or
// with the largest one (10 blocks, resolution 100).
void defaultPlots(benchmark::internal::Benchmark* b)
{
    for (std::size_t i = 0; i < std::size(benchedPrograms); ++i) b->Args({static_cast<std::int64_t>(i), 3, 20});
}
void largestPlots(benchmark::internal::Benchmark* b)
{
    for (std::size_t i = 0; i < std::size(benchedPrograms); ++i) b->Args({static_cast<std::int64_t>(i), 10, 100});
}

BENCHMARK(BM_ContourSweep)->Apply(defaultPlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourSweepTranscribed)->Apply(defaultPlots)->Unit(benchmark::kMillisecond);
// The largest plot takes seconds: one run each.
BENCHMARK(BM_ContourSweep)->Apply(largestPlots)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourSweepTranscribed)->Apply(largestPlots)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
