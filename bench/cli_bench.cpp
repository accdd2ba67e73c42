// The command-line tool's --points on a million points.

#include "cli/Cli.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

void BM_PointsMillion(benchmark::State& bs)
{
    std::string list;
    list.reserve(20'000'000);
    const int n = 1'000'000;
    for (int i = 0; i < n; ++i) {
        const double x = -5.0 + 10.0 * (i % 1000) / 999.0;
        const double y = -0.001 - 4.0 * (i / 1000) / 999.0;
        list += std::to_string(x) + ' ' + std::to_string(y) + '\n';
    }
    const char* argv[] = {"halfplane", "arvello", "--points", "-"};
    for (auto _ : bs) {
        std::istringstream in(list);
        std::ostringstream out, err;
        benchmark::DoNotOptimize(halfplane::runCli(4, argv, out, err, in));
        bs.counters["bytes"] = static_cast<double>(out.tellp());
    }
}
BENCHMARK(BM_PointsMillion)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
