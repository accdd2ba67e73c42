#include "cli/PointValues.h"

#include <tbb/concurrent_queue.h>
#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>

namespace halfplane {

namespace {

using Q = FieldValues::Quantity;
constexpr std::uint32_t written = Q::Ux | Q::Uy | Q::Sxx | Q::Syy | Q::Sxy;

// The shortest text that reads back to v (-0.04, not
// -0.040000000000000001), or nothing when undefined; written at `at`, which
// has room for it.
constexpr std::size_t longestNumber = shortestRoundTripMaxChars;
char* putNumber(char* at, bool defined, double v) { return defined ? writeShortestRoundTrip(at, v) : at; }

// The factors of the engineering units (all 1 in the program's own units):
// positions read in m are divided by H, displacements written in mm,
// stresses in kPa.
struct PointUnits {
    bool engineering = false;
    double length = 1.0, displacement = 1.0, stress = 1.0;
};

PointUnits pointUnitsOf(const ProgramState& st)
{
    PointUnits u;
    if (!showsEngineeringUnits(st)) return u;
    u.engineering = true;
    u.length = unitFactor(st, QuantityUnit::Length);
    u.displacement = unitFactor(st, QuantityUnit::Displacement);
    u.stress = unitFactor(st, QuantityUnit::Stress);
    return u;
}

char* putValues(char* at, const FieldBatch& b, std::size_t i, const PointUnits& u)
{
    const std::uint32_t undefined = b.undefinedMask[i];
    const std::pair<Q, double> q[] = {{Q::Ux, b.ux[i] * u.displacement},
                                      {Q::Uy, b.uy[i] * u.displacement},
                                      {Q::Sxx, b.sxx[i] * u.stress},
                                      {Q::Syy, b.syy[i] * u.stress},
                                      {Q::Sxy, b.sxy[i] * u.stress}};
    for (const auto& [quantity, value] : q) {
        *at++ = ',';
        at = putNumber(at, (undefined & quantity) == 0 && (!u.engineering || std::isfinite(value)), value);
    }
    return at;
}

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
    PointListError error; // a bad line of the input
    std::vector<double> x, y, rho, theta;
    std::vector<double> xRead, yRead; // the points as read, in m, in engineering units
    std::vector<long> lines;
    std::string text;
    PointNotices notices;
    FieldBatch exact, closed;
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
    const PointUnits units = pointUnitsOf(solver.state());
    if (units.engineering) {
        // Metres to units of h; the line echoes the point as read.
        b.xRead = b.x;
        b.yRead = b.y;
        for (std::size_t k = 0; k < count; ++k) {
            b.x[k] /= units.length;
            b.y[k] /= units.length;
        }
    }
    std::vector<double>&x = b.x, &y = b.y, &rho = b.rho, &theta = b.theta;
    rho.resize(count);
    theta.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const RingPoint z = solver.zetaOf(x[k], y[k]);
        rho[k] = z.rho;
        theta[k] = z.theta;
    }
    FieldBatch &exact = b.exact, &closed = b.closed;
    solver.exactBatch(rho.data(), theta.data(), count, written, exact);
    if (approx) solver.approxBatch(x.data(), y.data(), count, written, closed);
    // Room for the longest line; the text is cut to what was written.
    const std::size_t numbers = approx ? 12 : 7;
    b.text.resize(count * numbers * (longestNumber + 1));
    char* at = b.text.data();
    for (std::size_t k = 0; k < count; ++k) {
        const long line = b.lines[k];
        if (!solver.isInElasticRegion(x[k], y[k])) note(b.notices.outside, line);
        if (exact.undefinedMask[k] != 0 || (approx && closed.undefinedMask[k] != 0)) note(b.notices.undefined, line);
        at = putNumber(at, true, units.engineering ? b.xRead[k] : x[k]);
        *at++ = ',';
        at = putNumber(at, true, units.engineering ? b.yRead[k] : y[k]);
        at = putValues(at, exact, k, units);
        if (approx) at = putValues(at, closed, k, units);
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

std::string outsideSoilText(long count)
{
    return std::string(" outside the soil: ") +
           (count == 1 ? "its exact values are those of the boundary point it is moved to"
                       : "their exact values are those of the boundary points they are moved to");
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
