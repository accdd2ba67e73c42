#pragma once
// The test command runs every benchmark once (HALFPLANE_BENCH_ONCE set in
// its environment), so that none of them stops building or running
// unnoticed. Each registration ends in ->Apply(onceUnderTests): there it
// takes a single iteration whatever it asks for otherwise. The figures of
// such a run mean nothing.

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace halfplane::bench {

inline void onceUnderTests(benchmark::internal::Benchmark* b)
{
    static const bool once = std::getenv("HALFPLANE_BENCH_ONCE") != nullptr;
    if (once) b->Iterations(1);
}

} // namespace halfplane::bench
