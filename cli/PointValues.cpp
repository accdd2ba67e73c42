#include "cli/PointValues.h"

#include <tbb/concurrent_queue.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include "evaluation/PointEvaluation.h"
#include "model/EngineeringUnits.h"
#include "model/NumberText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>

namespace halfplane {

namespace {

// The shortest text that reads back to v (-0.04, not
// -0.040000000000000001), or nothing where it is NaN (undefined); written
// at `at`, which has room for it.
constexpr std::size_t longestNumber = shortestRoundTripMaxChars;
char* putNumber(char* at, double v) { return std::isnan(v) ? at : writeShortestRoundTrip(at, v); }

// The five quantities a line carries, of each solution.
constexpr PointQuantity written[] = {PointQuantity::Ux, PointQuantity::Uy, PointQuantity::Sxx, PointQuantity::Syy,
                                     PointQuantity::Sxy};
constexpr std::size_t writtenCount = std::size(written);

// One solution's values of a block, in the run's units (NaN: undefined).
struct SolutionArrays {
    std::array<std::vector<double>, writtenCount> values;
    std::vector<std::uint8_t> undefined;

    PointValueArrays sized(std::size_t count)
    {
        PointValueArrays out;
        for (std::size_t q = 0; q < writtenCount; ++q) {
            values[q].resize(count);
            out[written[q]] = values[q].data();
        }
        undefined.resize(count);
        return out;
    }
    char* put(char* at, std::size_t k) const
    {
        for (const std::vector<double>& v : values) {
            *at++ = ',';
            at = putNumber(at, v[k]);
        }
        return at;
    }
};

void note(PointNotice& n, long line)
{
    if (n.count++ == 0) n.firstLine = line;
}

void merge(PointNotice& into, const PointNotice& from)
{
    if (from.count == 0) return;
    if (into.count == 0) into.firstLine = from.firstLine;
    into.count += from.count;
}

// One block of points: the text it was read from (when it comes from a
// list read as a stream), its points, the text of its values and what it
// noticed, and the arrays it is evaluated in (kept with the block, which is
// used again, so that memory is not handed back to the system and taken
// anew for every block).
struct Block {
    std::string input;
    long firstLine = 0;
    PointListError error;     // a bad line of the input
    std::vector<double> x, y; // as read (in m in engineering units)
    std::vector<long> lines;
    std::string text;
    PointNotices notices;
    SolutionArrays exact, closed;
    std::vector<std::uint8_t> inSoil;
};

void evaluate(const FieldSolver& solver, Block& b)
{
    if (!b.input.empty()) {
        b.x.clear();
        b.y.clear();
        b.lines.clear();
        b.error = readPointPiece(b.input, b.firstLine, b.x, b.y, b.lines);
        if (b.error) return;
    }
    const bool approx = solver.hasApproximation();
    const std::size_t count = b.x.size();
    const RunUnits units = runUnitsOf(solver.state());
    b.inSoil.resize(count);
    const PointValueArrays exact = b.exact.sized(count);
    evaluatePointBlock(solver, units, b.x.data(), b.y.data(), count, false, exact, b.inSoil.data(),
                       b.exact.undefined.data());
    if (approx) {
        const PointValueArrays closed = b.closed.sized(count);
        evaluatePointBlock(solver, units, b.x.data(), b.y.data(), count, true, closed, nullptr,
                           b.closed.undefined.data());
    }
    // Room for the longest line; the text is cut to what was written.
    const std::size_t numbers = approx ? 12 : 7;
    b.text.resize(count * numbers * (longestNumber + 1));
    char* at = b.text.data();
    for (std::size_t k = 0; k < count; ++k) {
        const long line = b.lines[k];
        if (!b.inSoil[k]) note(b.notices.outside, line);
        if (b.exact.undefined[k] || (approx && b.closed.undefined[k])) note(b.notices.undefined, line);
        at = putNumber(at, b.x[k]);
        *at++ = ',';
        at = putNumber(at, b.y[k]);
        at = b.exact.put(at, k);
        if (approx) at = b.closed.put(at, k);
        *at++ = '\n';
    }
    b.text.resize(static_cast<std::size_t>(at - b.text.data()));
}

// Writes the header and the values of the blocks that `fill` gives (false:
// no more), evaluated on all cores and written in order. A block with a bad
// line ends the writing and its error goes to `error`.
PointNotices writeBlocks(std::ostream& out, const FieldSolver& solver, const std::function<bool(Block&)>& fill,
                         PointListError& error)
{
    std::string header = "x,y,ux,uy,sxx,syy,sxy";
    if (solver.hasApproximation()) header += ",ux_approx,uy_approx,sxx_approx,syy_approx,sxy_approx";
    if (showsEngineeringUnits(solver.state())) {
        header = "x [m],y [m],ux [mm],uy [mm],sxx [kPa],syy [kPa],sxy [kPa]";
        if (solver.hasApproximation())
            header += ",ux_approx [mm],uy_approx [mm],sxx_approx [kPa],syy_approx [kPa],sxy_approx [kPa]";
    }
    header += '\n';
    out.write(header.data(), static_cast<std::streamsize>(header.size()));

    // A few blocks per thread in flight; the last stage writes them in order.
    const std::size_t tokens = 4 * static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
    PointNotices notices;
    tbb::concurrent_queue<Block*> spare;
    std::atomic<bool> failed = !out; // set by the writing stage, read by the first
    tbb::parallel_pipeline(
        tokens, tbb::make_filter<void, Block*>(tbb::filter_mode::serial_in_order, [&](tbb::flow_control& fc) -> Block* {
                    if (failed) {
                        fc.stop();
                        return nullptr;
                    }
                    // A block whose text was written is used again: its
                    // memory is touched once, not once per block.
                    Block* b = nullptr;
                    if (!spare.try_pop(b)) b = new Block;
                    b->notices = {};
                    b->error = {};
                    if (!fill(*b)) {
                        spare.push(b);
                        fc.stop();
                        return nullptr;
                    }
                    return b;
                }) & tbb::make_filter<Block*, Block*>(tbb::filter_mode::parallel, [&](Block* b) {
                    evaluate(solver, *b);
                    return b;
                }) & tbb::make_filter<Block*, void>(tbb::filter_mode::serial_in_order, [&](Block* b) {
                    if (!failed && b->error) {
                        error = b->error;
                        failed = true;
                    }
                    if (!failed) {
                        out.write(b->text.data(), static_cast<std::streamsize>(b->text.size()));
                        failed = !out;
                        merge(notices.undefined, b->notices.undefined);
                        merge(notices.outside, b->notices.outside);
                    }
                    spare.push(b);
                }));
    for (Block* b = nullptr; spare.try_pop(b);) delete b;
    return notices;
}

} // namespace

PointNotices writePointValues(std::ostream& out, const FieldSolver& solver, const std::vector<double>& xy,
                              const std::vector<long>& lines)
{
    // Blocks of a few thousand points (a few hundred kilobytes of text).
    constexpr std::size_t blockPoints = 4096;
    const std::size_t points = xy.size() / 2;
    std::size_t next = 0;
    PointListError unused;
    return writeBlocks(
        out, solver,
        [&](Block& b) {
            if (next >= points) return false;
            const std::size_t count = std::min(blockPoints, points - next);
            b.input.clear();
            b.x.resize(count);
            b.y.resize(count);
            b.lines.resize(count);
            for (std::size_t k = 0; k < count; ++k) {
                b.x[k] = xy[2 * (next + k)];
                b.y[k] = xy[2 * (next + k) + 1];
                b.lines[k] = next + k < lines.size() ? lines[next + k] : static_cast<long>(next + k + 1);
            }
            next += count;
            return true;
        },
        unused);
}

PointNotices writePointValues(std::ostream& out, const FieldSolver& solver, PointListReader& list,
                              PointListError& error)
{
    error = {};
    PointNotices notices = writeBlocks(
        out, solver, [&](Block& b) { return list.next(b.input, b.firstLine); }, error);
    if (!error && list.error()) error = list.error();
    return notices;
}

std::vector<std::string> pointWarnings(const PointNotices& n)
{
    std::vector<std::string> w;
    auto where = [](const PointNotice& k) {
        const std::string line = std::to_string(k.firstLine);
        return k.count == 1 ? "1 point (line " + line + ")"
                            : std::to_string(k.count) + " points (the first on line " + line + ")";
    };
    if (n.outside.count > 0) w.push_back(where(n.outside) + outsideSoilText(n.outside.count));
    if (n.undefined.count > 0) w.push_back(where(n.undefined) + " with undefined values, left empty");
    return w;
}

} // namespace halfplane
