// The command-line tool's --points on a million random points of the box
// -3 < x < 3, -3 < y < -1.6 (below Arvello's cavity), read from a file and
// written to /dev/null: the whole command in process, and beside it the
// writing as it was before (scalar calls one point after the other, 17
// significant digits through printf-style formatting, one thread) as the
// baseline.

#include "cli/Cli.h"
#include "cli/PointList.h"
#include "cli/PointValues.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"

#include "bench/RunOnce.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using namespace halfplane;

constexpr int millionPoints = 1'000'000;

std::vector<double> randomPoints()
{
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> x(-3.0, 3.0), y(-3.0, -1.6);
    std::vector<double> xy;
    xy.reserve(2 * millionPoints);
    for (int i = 0; i < millionPoints; ++i) {
        xy.push_back(x(random));
        xy.push_back(y(random));
    }
    return xy;
}

// The list file, written once per run of the benchmark binary.
const std::string& pointListFile()
{
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "halfplane-bench-points.txt").string();
        std::ofstream f(p);
        const std::vector<double> xy = randomPoints();
        char buf[64];
        for (std::size_t i = 0; i < xy.size(); i += 2) {
            auto end = std::to_chars(buf, buf + sizeof buf, xy[i]).ptr;
            *end++ = ' ';
            end = std::to_chars(end, buf + sizeof buf, xy[i + 1]).ptr;
            *end++ = '\n';
            f.write(buf, end - buf);
        }
        return p;
    }();
    return path;
}

void BM_PointsMillion(benchmark::State& bs)
{
    const std::string& file = pointListFile();
    const char* argv[] = {"halfplane", "arvello", "--points", file.c_str()};
    for (auto _ : bs) {
        std::ofstream out("/dev/null");
        std::ostringstream err;
        std::istringstream in;
        if (runCli(4, argv, out, err, in) != 0) bs.SkipWithError(err.str().c_str());
    }
}
BENCHMARK(BM_PointsMillion)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);

// The baseline: the evaluation and writing of --points as it was (the list
// already read).
void writePointsBaseline(std::ostream& out, const FieldSolver& solver, const std::vector<double>& xy)
{
    using Q = FieldValues::Quantity;
    auto appendNumber = [](std::string& line, bool defined, double v) {
        if (!defined) return;
        char buf[40];
        const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
        line.append(buf, ptr);
    };
    const bool approx = solver.hasApproximation();
    std::string buffer = "x,y,ux,uy,sxx,syy,sxy";
    if (approx) buffer += ",ux_approx,uy_approx,sxx_approx,syy_approx,sxy_approx";
    buffer += '\n';
    auto appendValues = [&](const FieldValues& v) {
        const std::pair<Q, double> q[] = {
            {Q::Ux, v.ux}, {Q::Uy, v.uy}, {Q::Sxx, v.sxx}, {Q::Syy, v.syy}, {Q::Sxy, v.sxy}};
        for (const auto& [quantity, value] : q) {
            buffer += ',';
            appendNumber(buffer, v.isDefined(quantity), value);
        }
    };
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        const double x = xy[i], y = xy[i + 1];
        appendNumber(buffer, true, x);
        buffer += ',';
        appendNumber(buffer, true, y);
        const RingPoint z = solver.zetaOf(x, y);
        appendValues(solver.exactAt(z.rho, z.theta));
        if (approx) appendValues(solver.approxAt(x, y));
        buffer += '\n';
        if (buffer.size() > (1u << 20)) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
}

void BM_PointsMillionWritingBaseline(benchmark::State& bs)
{
    const std::vector<double> xy = randomPoints();
    ProgramSession session(programOf(ProgramId::Arvello).main);
    session.start();
    for (auto _ : bs) {
        std::ofstream out("/dev/null");
        writePointsBaseline(out, session.solver(), xy);
    }
}
BENCHMARK(BM_PointsMillionWritingBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);

// The same through today's writing: batches, all cores, shortest numbers.
void BM_PointsMillionWriting(benchmark::State& bs)
{
    const std::vector<double> xy = randomPoints();
    ProgramSession session(programOf(ProgramId::Arvello).main);
    session.start();
    for (auto _ : bs) {
        std::ofstream out("/dev/null");
        benchmark::DoNotOptimize(writePointValues(out, session.solver(), xy, {}));
    }
}
BENCHMARK(BM_PointsMillionWriting)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Apply(halfplane::bench::onceUnderTests);

} // namespace

namespace {

// A point list of `lines` lines made as it is read (about 15 bytes a line,
// as "1.2345 -2.3456"), so that the source itself holds nothing.
class GeneratedList final : public std::streambuf {
public:
    explicit GeneratedList(long lines) : left_(lines) {}

protected:
    int_type underflow() override
    {
        if (left_ == 0) return traits_type::eof();
        chunk_.clear();
        for (int i = 0; i < 4096 && left_ > 0; ++i, --left_) {
            const long k = left_ % 100000;
            chunk_ += std::to_string(-3.0 + 6.0 * static_cast<double>(k) / 100000.0).substr(0, 7) + " -" +
                      std::to_string(1.6 + static_cast<double>(k % 1400) / 1000.0).substr(0, 6) + "\n";
        }
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    long left_;
    std::string chunk_;
};

// A stream buffer that throws away what it is given.
class Discard final : public std::streambuf {
protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// The memory --points takes for a list of ten million lines (some 150 MB of
// text): checked, then read again and evaluated, as the tool does. The
// counter peak_MB is the process's peak resident size (run it alone,
// --benchmark_filter=TenMillion, for it to be this benchmark's); it does not
// grow with the list's length (the list was held whole before: about 400 MB).
void BM_PointsTenMillionLinesMemory(benchmark::State& bs)
{
    ProgramSession session(programOf(ProgramId::Arvello).main);
    session.start();
    constexpr long lines = 10'000'000;
    for (auto _ : bs) {
        GeneratedList first(lines);
        std::istream checked(&first);
        benchmark::DoNotOptimize(checkPointList(checked));
        GeneratedList second(lines);
        std::istream again(&second);
        PointListReader reader(again, std::size_t{1} << 16);
        Discard discard;
        std::ostream out(&discard);
        PointListError error;
        benchmark::DoNotOptimize(writePointValues(out, session.solver(), reader, error));
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bs.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PointsTenMillionLinesMemory)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime()
    ->Apply(halfplane::bench::onceUnderTests);

} // namespace
