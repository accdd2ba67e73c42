/*
 * Walks each pass of the contour grid column by column, keeping the two boundary rays of the
 * current column as cached corners. prepare refills a ray only where its angle, approximation or
 * outer corner changed. candidateLevels narrows the levels a cell can cross, and each crossing
 * becomes a clipped segment for the sink, whose columnDone can end the sweep.
 */
#pragma once
// The contour sweep as it was before the batch path, kept as the benchmarks'
// baseline: each corner through the scalar calls (its plane point formed
// twice, the sine and cosine of its angle each time), every cell testing its
// candidate levels, one column after the other on one core. It draws the
// same segments as sweepContours.

#include "views/figures/logic/ContourSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace halfplane::baseline {

namespace detail {

// Holds the N + 1 corners of one ray, one per grid radius. valid stays false until prepare first
// fills it.
struct Ray {
    std::vector<ContourCorner> corners;
    double theta = 0.0;
    bool outerPulledIn = false;
    bool approximate = false;
    bool valid = false;
};

inline void prepare(const FieldSolver& solver, const FigureStyle& style, const ContourGrid& grid, int variable,
                    Ray& ray, double theta, bool outerPulledIn, bool approximate)
{
    auto corner = [&](double rho) {
        return ContourCorner{solver.pointOf(rho, theta), contourValue(solver, style, variable, rho, theta, approximate)};
    };
    const int N = grid.N;
    // For example, after the swap at column 1, a holds the old b at thetas[1] and is kept, while b
    // holds thetas[0] and is refilled for thetas[2].
    const bool reusable = ray.valid && ray.theta == theta && ray.approximate == approximate;
    if (!reusable) {
        ray.corners.resize(static_cast<std::size_t>(N) + 1);
        for (int i = 0; i < N; ++i) ray.corners[static_cast<std::size_t>(i)] = corner(grid.radii[static_cast<std::size_t>(i)]);
    }
    // Only the outer corner depends on outerPulledIn. At column N - 1 the reused ray keeps its
    // inner corners, but its last corner moves to outerRadius.
    if (!reusable || ray.outerPulledIn != outerPulledIn)
        ray.corners[static_cast<std::size_t>(N)] =
            corner(outerPulledIn ? ContourGrid::outerRadius : grid.radii[static_cast<std::size_t>(N)]);
    ray.theta = theta;
    ray.outerPulledIn = outerPulledIn;
    ray.approximate = approximate;
    ray.valid = true;
}

inline std::pair<int, int> candidateLevels(double lo, double hi, double interval, int limit)
{
    // A NaN quotient becomes level 0, and other quotients are clamped to one past limit, so the
    // int conversion below stays in range.
    auto toLevel = [limit](double q) {
        if (!(q == q)) return 0.0;
        return std::clamp(q, -static_cast<double>(limit) - 1.0, static_cast<double>(limit) + 1.0);
    };
    double a = 0.0, b = 0.0;
    if (interval > 0.0) {
        // One extra level is added on each side. For example, lo 0.23, hi 0.71 and interval 0.25
        // give ceil(0.92) - 1 = 0 and floor(2.84) + 1 = 3.
        a = std::ceil(toLevel(lo / interval)) - 1.0;
        b = std::floor(toLevel(hi / interval)) + 1.0;
    } else if (interval < 0.0) {
        // Dividing by a negative interval reverses the order of lo and hi.
        a = std::ceil(toLevel(hi / interval)) - 1.0;
        b = std::floor(toLevel(lo / interval)) + 1.0;
    } else if (interval == 0.0 && lo <= 0.0 && 0.0 <= hi) {
        return {-limit, limit};
    } else {
        // Here first exceeds last, so the caller's loop tests no level.
        return {1, 0};
    }
    return {std::max(static_cast<int>(a), -limit), std::min(static_cast<int>(b), limit)};
}

} // namespace detail

inline void scalarSweepContours(const FieldSolver& solver, const FigureStyle& style, const ContourSweepSettings& settings,
                                ContourSink& sink)
{
    const ProgramState& state = solver.state();
    const ContourGrid grid = contourGrid(style.sweep, state.derived.alpha, state.derived.pi, settings);
    const int N = grid.N;
    const int limit = style.levelLimit;
    const double n = std::max(settings.blocks, 1);
    for (int pass = 0; pass < static_cast<int>(grid.passes.size()); ++pass) {
        const std::vector<double>& thetas = grid.passes[static_cast<std::size_t>(pass)];
        detail::Ray a, b;
        for (int column = 0; column < N; ++column) {
            const bool pulledIn = column == 0 || column == N - 1;
            const bool approximate = isApproximateColumn(style, state, column, N);
            // The swap turns the previous column's right ray into this column's left one, so
            // prepare can reuse it.
            std::swap(a, b);
            detail::prepare(solver, style, grid, settings.variable, a, thetas[static_cast<std::size_t>(column)], pulledIn, approximate);
            detail::prepare(solver, style, grid, settings.variable, b, thetas[static_cast<std::size_t>(column) + 1], pulledIn, approximate);
            for (int ring = 0; ring < N; ++ring) {
                const std::size_t i = static_cast<std::size_t>(ring);
                const std::array<ContourCorner, 4> c{a.corners[i], b.corners[i], b.corners[i + 1], a.corners[i + 1]};
                double lo = std::numeric_limits<double>::infinity(), hi = -lo;
                for (const ContourCorner& k : c) {
                    if (!std::isfinite(k.v)) continue;
                    lo = std::min(lo, k.v);
                    hi = std::max(hi, k.v);
                }
                // This is false when no corner is finite, because lo then stays infinite.
                if (!(lo <= hi)) continue;
                const auto [first, last] = detail::candidateLevels(lo, hi, settings.interval, limit);
                std::array<PlanePoint, 4> points;
                for (int k = first; k <= last; ++k) {
                    // Only the first two crossing points form the segment.
                    if (levelCrossings(c, contourLevel(k, settings.interval), points) < 2) continue;
                    ContourSegment s{points[0], points[1], k, pass};
                    if (!clipToFigure(s.p, s.q, n)) continue;
                    sink.segment(s);
                }
            }
            // A false return stops every remaining column and pass.
            if (!sink.columnDone(pass, column)) return;
        }
    }
}

} // namespace halfplane::baseline
