// The contour sweep as the figures view draws it (each corner evaluated once,
// only the levels within reach of a cell tested) against the step-by-step
// transcription (four corner evaluations per cell, every level tested), for
// the default plot (3 blocks, resolution 20) and the largest one (10 blocks,
// resolution 100), for a two-pass program and a whole-ring program.

#include "shell/logic/ProgramSession.h"
#include "tests/reference/DirectContourSweep.h"
#include "views/figures/logic/ContourSweep.h"

#include <benchmark/benchmark.h>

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

// Arguments: program, blocks, resolution.
void BM_ContourSweep(benchmark::State& bs)
{
    ProgramSession session(static_cast<ProgramId>(bs.range(0)));
    session.start();
    const ContourSweepSettings set = plotOf(session.state(), static_cast<int>(bs.range(1)), static_cast<int>(bs.range(2)));
    long segments = 0;
    for (auto _ : bs) {
        CountingSink sink;
        sweepContours(session.solver(), set, sink);
        segments = sink.segments;
    }
    bs.counters["segments"] = static_cast<double>(segments);
}

void BM_ContourSweepTranscribed(benchmark::State& bs)
{
    ProgramSession session(static_cast<ProgramId>(bs.range(0)));
    session.start();
    const ContourSweepSettings set = plotOf(session.state(), static_cast<int>(bs.range(1)), static_cast<int>(bs.range(2)));
    long segments = 0;
    for (auto _ : bs) segments = static_cast<long>(reference::directContourSweep(session.solver(), set).size());
    bs.counters["segments"] = static_cast<double>(segments);
}

constexpr int arvello = static_cast<int>(ProgramId::Arvello);
constexpr int tellurin = static_cast<int>(ProgramId::Tellurin);

BENCHMARK(BM_ContourSweep)->Args({arvello, 3, 20})->Args({tellurin, 3, 20})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourSweepTranscribed)->Args({arvello, 3, 20})->Args({tellurin, 3, 20})->Unit(benchmark::kMillisecond);
// The largest plot takes seconds: one run each.
BENCHMARK(BM_ContourSweep)->Args({arvello, 10, 100})->Args({tellurin, 10, 100})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourSweepTranscribed)->Args({arvello, 10, 100})->Args({tellurin, 10, 100})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
