// The contour sweep as the figures view draws it (batch evaluation of each
// boundary once, cells between two levels passed over, blocks of columns on
// all cores) against the scalar sweep it replaced (the baseline: corners
// through the scalar calls, one column after the other) and against the
// step-by-step transcription (four corner evaluations per cell, every level
// tested); and the largest contour plot end to end through the command-line
// tool, PiCTeX file included. Times are wall times; the CPU column is the
// whole process's (all threads), so that the work saved shows apart from
// the work shared out.

#include "bench/ScalarContourSweep.h"
#include "cli/Cli.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/reference/DirectContourSweep.h"
#include "views/figures/logic/ContourSweep.h"

#include "bench/RunOnce.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

class CountingSink final : public ContourSink {
public:
    void segment(const ContourSegment&) override { ++segments; }
    bool columnDone(int, int) override { return true; }
    long segments = 0;
};

// The programs timed: a two-pass one and a whole-ring one, each with its
// sweep as the transcription states it.
struct BenchedProgram {
    ProgramId id;
    reference::DirectSweepRules rules;
};
constexpr BenchedProgram benchedPrograms[] = {{ProgramId::Arvello, reference::arvelloSweep},
                                              {ProgramId::Tellurin, reference::tellurinSweep}};

// Arguments: program (its place in benchedPrograms), blocks, resolution,
// contour variable, r/h in thousandths (0: the program's default).
struct BenchedSession {
    explicit BenchedSession(benchmark::State& bs)
        : benched(benchedPrograms[bs.range(0)]), program(programOf(benched.id)), session(program.main)
    {
        session.start();
        std::string label = program.main.start.name;
        if (bs.range(4) != 0) {
            const std::string rh = std::to_string(static_cast<double>(bs.range(4)) / 1000.0);
            session.commitInputRow(session.definition().rowOfName("rh"), rh);
            label += " rh=" + rh;
        }
        bs.SetLabel(label);
        settings = contourSweepSettingsOf(session.state());
        settings.blocks = static_cast<int>(bs.range(1));
        settings.resolution = static_cast<int>(bs.range(2));
        settings.variable = static_cast<int>(bs.range(3));
    }
    const BenchedProgram& benched;
    const Program& program;
    ProgramSession session;
    ContourSweepSettings settings;
};

void BM_ContourSweep(benchmark::State& bs)
{
    BenchedSession b(bs);
    long segments = 0;
    for (auto _ : bs) {
        CountingSink sink;
        sweepContours(b.session.solver(), b.program.figures, b.settings, sink);
        segments = sink.segments;
    }
    bs.counters["segments"] = static_cast<double>(segments);
}

void BM_ContourSweepScalarBaseline(benchmark::State& bs)
{
    BenchedSession b(bs);
    long segments = 0;
    for (auto _ : bs) {
        CountingSink sink;
        baseline::scalarSweepContours(b.session.solver(), b.program.figures, b.settings, sink);
        segments = sink.segments;
    }
    bs.counters["segments"] = static_cast<double>(segments);
}

void BM_ContourSweepTranscribed(benchmark::State& bs)
{
    BenchedSession b(bs);
    long segments = 0;
    for (auto _ : bs)
        segments = static_cast<long>(
            reference::directContourSweep(b.session.solver(), b.program.figures, b.benched.rules, b.settings).size());
    bs.counters["segments"] = static_cast<double>(segments);
}

// Every benched program with the default plot (3 blocks, resolution 20) of s.
void defaultPlots(benchmark::internal::Benchmark* b)
{
    for (std::size_t i = 0; i < std::size(benchedPrograms); ++i)
        b->Args({static_cast<std::int64_t>(i), 3, 20, MeanStress, 0});
}
// The largest plot (10 blocks, resolution 100): both programs' s, Arvello's
// sxy, and Arvello's s at r/h 0.999 (about 900 terms).
void largestPlots(benchmark::internal::Benchmark* b)
{
    for (std::size_t i = 0; i < std::size(benchedPrograms); ++i)
        b->Args({static_cast<std::int64_t>(i), 10, 100, MeanStress, 0});
    b->Args({0, 10, 100, Sxy, 0});
    b->Args({0, 10, 100, MeanStress, 999});
}

BENCHMARK(BM_ContourSweep)
    ->Apply(defaultPlots)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);
BENCHMARK(BM_ContourSweepScalarBaseline)
    ->Apply(defaultPlots)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);
BENCHMARK(BM_ContourSweepTranscribed)
    ->Apply(defaultPlots)
    ->Unit(benchmark::kMillisecond)
    ->Apply(halfplane::bench::onceUnderTests);
BENCHMARK(BM_ContourSweep)
    ->Apply(largestPlots)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);
BENCHMARK(BM_ContourSweepScalarBaseline)
    ->Apply(largestPlots)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);
// The transcription of the largest plot takes seconds: one run each.
BENCHMARK(BM_ContourSweepTranscribed)
    ->Args({0, 10, 100, MeanStress, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(halfplane::bench::onceUnderTests);

// `halfplane arvello [rh=R] contour blocks=10 contourResolution=100
// contourVariable=V --tex F` in process: the session's start, the sweep and
// the PiCTeX file. Arguments: contour variable, r/h in thousandths (0: default).
void BM_LargestContourCommand(benchmark::State& bs)
{
    const std::string tex = (std::filesystem::temp_directory_path() / "halfplane-bench-contour.tex").string();
    std::vector<std::string> words{"halfplane", "arvello"};
    if (bs.range(1) != 0) words.push_back("rh=" + std::to_string(static_cast<double>(bs.range(1)) / 1000.0));
    for (const char* w : {"contour", "blocks=10", "contourResolution=100"}) words.emplace_back(w);
    words.push_back("contourVariable=" + std::to_string(bs.range(0)));
    words.push_back("--tex");
    words.push_back(tex);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    for (auto _ : bs) {
        std::ostringstream out, err;
        std::istringstream in;
        if (runCli(static_cast<int>(argv.size()), argv.data(), out, err, in) != 0) bs.SkipWithError(err.str().c_str());
    }
    std::error_code ec;
    bs.counters["bytes"] = static_cast<double>(std::filesystem::file_size(tex, ec));
    std::filesystem::remove(tex, ec);
}
BENCHMARK(BM_LargestContourCommand)
    ->Args({MeanStress, 0})
    ->Args({Sxy, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);
BENCHMARK(BM_LargestContourCommand)
    ->Args({MeanStress, 999})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);

} // namespace
