#include "views/figures/logic/ContourSweep.h"

#include "model/EngineeringUnits.h"

#include <tbb/enumerable_thread_specific.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace halfplane {

namespace {

double selectedQuantity(const FieldValues& v, int variable)
{
    using Q = FieldValues::Quantity;
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    auto defined = [&](std::uint32_t q) { return (v.undefinedMask & q) == 0; };
    switch (variable) {
    case Ux: return defined(Q::Ux) ? v.ux : undefined;
    case Uy: return defined(Q::Uy) ? v.uy : undefined;
    case Sxx: return defined(Q::Sxx) ? v.sxx : undefined;
    case Syy: return defined(Q::Syy) ? v.syy : undefined;
    case Sxy: return defined(Q::Sxy) ? v.sxy : undefined;
    case MeanStress: return defined(Q::Mean) ? v.mean : undefined;
    case DeviatoricStress: return defined(Q::HalfDifference | Q::Sxy) ? deviatoricStress(v) : undefined;
    default: return undefined;
    }
}

} // namespace

double contourQuantity(const FieldValues& v, int variable)
{
    // An overflow (t of huge stresses) is as undefined as a value the kernel
    // could not form: infinity must neither be drawn nor compared.
    const double q = selectedQuantity(v, variable);
    return std::isfinite(q) ? q : std::numeric_limits<double>::quiet_NaN();
}

bool contourUsesApproximation(const FieldSolver& solver, const FigureStyle& style, double x, bool approximateColumn)
{
    if (!solver.hasApproximation()) return false;
    if (approximateColumn) return true;
    return style.approximation == ApproximationRule::RightHalfWhenIncluded && solver.state().flags.approxIncluded &&
           x > 0.0;
}

double contourValue(const FieldSolver& solver, const FigureStyle& style, int variable, double rho, double theta,
                    bool approximateColumn)
{
    const PlanePoint p = solver.pointOf(rho, theta);
    if (contourUsesApproximation(solver, style, p.x, approximateColumn))
        return contourQuantity(solver.approxAt(p.x, p.y), variable);
    return contourQuantity(solver.exactAt(rho, theta), variable);
}

int levelCrossings(const std::array<ContourCorner, 4>& c, double L, std::array<PlanePoint, 4>& out)
{
    int count = 0;
    for (int e = 0; e < 4; ++e) {
        const ContourCorner& p = c[static_cast<std::size_t>(e)];
        const ContourCorner& q = c[static_cast<std::size_t>((e + 1) % 4)];
        if (p.v <= L && L <= q.v && p.v < q.v) {
            const double t = (L - p.v) / (q.v - p.v);
            out[static_cast<std::size_t>(count++)] = {p.p.x + t * (q.p.x - p.p.x), p.p.y + t * (q.p.y - p.p.y)};
        } else if (q.v <= L && L <= p.v && q.v < p.v) {
            const double t = (L - q.v) / (p.v - q.v);
            out[static_cast<std::size_t>(count++)] = {q.p.x + t * (p.p.x - q.p.x), q.p.y + t * (p.p.y - q.p.y)};
        }
    }
    return count;
}

bool clipToFigure(PlanePoint& P, PlanePoint& Q, double n)
{
    auto outside = [n](const PlanePoint& a) { return std::fabs(a.x) > n || std::fabs(a.y) > n; };
    if (outside(P) && outside(Q)) return false;
    // The sides x = n and x = -n, from whichever end lies within them.
    if (std::fabs(P.x) < n && Q.x > n) {
        Q.y = P.y + (Q.y - P.y) * (n - P.x) / (Q.x - P.x);
        Q.x = n;
    }
    if (std::fabs(P.x) < n && Q.x < -n) {
        Q.y = P.y - (Q.y - P.y) * (n + P.x) / (Q.x - P.x);
        Q.x = -n;
    }
    if (std::fabs(Q.x) < n && P.x > n) {
        P.y = Q.y + (P.y - Q.y) * (n - Q.x) / (P.x - Q.x);
        P.x = n;
    }
    if (std::fabs(Q.x) < n && P.x < -n) {
        P.y = Q.y - (P.y - Q.y) * (n + Q.x) / (P.x - Q.x);
        P.x = -n;
    }
    // The bottom y = -n.
    if (P.y > -n && Q.y < -n) {
        Q.x = P.x + (-n - P.y) * (Q.x - P.x) / (Q.y - P.y);
        Q.y = -n;
    }
    if (Q.y > -n && P.y < -n) {
        P.x = Q.x + (-n - Q.y) * (P.x - Q.x) / (P.y - Q.y);
        P.y = -n;
    }
    return true;
}

PenColour levelColour(double level)
{
    return level > 0.0 ? PenColour::Red : level < 0.0 ? PenColour::Blue : PenColour::Black;
}

ContourSweepSettings contourSweepSettingsOf(const ProgramState& state)
{
    ContourSweepSettings s;
    s.variable = state.view.contourVariable;
    s.blocks = state.view.blocks;
    s.resolution = state.view.contourResolution;
    s.interval = state.view.contourInterval;
    // In engineering units the interval is in the variable's unit (mm or
    // kPa); the sweep compares it with the values as computed.
    if (showsEngineeringUnits(state)) s.interval /= unitFactor(state, unitOfContourVariable(s.variable));
    s.tinyValue = state.view.tinyValue;
    return s;
}

ContourGrid contourGrid(ContourSweep sweep, double alpha, double pi, const ContourSweepSettings& settings)
{
    ContourGrid g;
    g.N = std::max(settings.blocks, 1) * std::max(settings.resolution, 1);
    const int N = g.N;
    const double dRho = (1.0 - alpha) / N;
    g.radii.resize(static_cast<std::size_t>(N) + 1);
    g.radii[0] = alpha;
    for (int i = 0; i < N; ++i) g.radii[static_cast<std::size_t>(i) + 1] = g.radii[static_cast<std::size_t>(i)] + dRho;

    // Column boundaries: the first column starts at `start` and ends at one
    // step; every further column adds one step to the previous end.
    auto pass = [N](double start, double step) {
        std::vector<double> t(static_cast<std::size_t>(N) + 1);
        t[0] = start;
        t[1] = step;
        for (int c = 1; c < N; ++c) t[static_cast<std::size_t>(c) + 1] = t[static_cast<std::size_t>(c)] + step;
        return t;
    };
    if (sweep == ContourSweep::TwoHalves) {
        const double dTheta = pi / N;
        g.passes.push_back(pass(settings.tinyValue, dTheta));
        g.passes.push_back(pass(-settings.tinyValue, -dTheta));
    } else {
        g.passes.push_back(pass(0.0, 2.0 * pi / N));
    }
    return g;
}

bool isApproximateColumn(const FigureStyle& style, const ProgramState& state, int column, int N)
{
    return style.approximation == ApproximationRule::RightHalfPassesWhenShown && state.flags.showApproximate &&
           2 * column + 1 < N;
}

namespace {

// The quantities (FieldValues::Quantity bits) a contour variable is formed from.
std::uint32_t quantitiesOf(int variable)
{
    using Q = FieldValues::Quantity;
    switch (variable) {
    case Ux: return Q::Ux;
    case Uy: return Q::Uy;
    case Sxx: return Q::Sxx;
    case Syy: return Q::Syy;
    case Sxy: return Q::Sxy;
    case MeanStress: return Q::Mean;
    case DeviatoricStress: return Q::HalfDifference | Q::Sxy;
    default: return 0;
    }
}

// contourQuantity of point i of a batch that holds quantitiesOf(variable).
double batchQuantity(const FieldBatch& b, std::size_t i, int variable)
{
    constexpr double undefined = std::numeric_limits<double>::quiet_NaN();
    const std::uint32_t needed = quantitiesOf(variable);
    if (needed == 0 || (b.undefinedMask[i] & needed) != 0) return undefined;
    double q = undefined;
    switch (variable) {
    case Ux: q = b.ux[i]; break;
    case Uy: q = b.uy[i]; break;
    case Sxx: q = b.sxx[i]; break;
    case Syy: q = b.syy[i]; break;
    case Sxy: q = b.sxy[i]; break;
    case MeanStress: q = b.mean[i]; break;
    case DeviatoricStress: q = std::hypot(b.halfDifference[i], b.sxy[i]); break;
    default: break;
    }
    return std::isfinite(q) ? q : undefined;
}

// The level band of a corner value: the j with level'(j) < v < level'(j + 1),
// where level'(j) runs through the levels in increasing value (k = j for a
// positive interval, k = -j for a negative one); -limit - 1 below all of
// them, limit above all of them. A cell whose defined corners all lie in one
// band crosses no level (a crossing needs v_p <= L <= v_q with v_p < v_q).
// A value on a level, or too close to one for the division to tell, has no
// band and makes its cells test their levels.
constexpr int noBand = std::numeric_limits<int>::min();
constexpr int undefinedBand = noBand + 1; // never crosses: ignored

int levelBand(double v, double interval, int limit)
{
    if (!std::isfinite(v)) return undefinedBand;
    if (interval == 0.0) return v > 0.0 ? 1 : v < 0.0 ? -1 : noBand; // every level is 0
    if (!(interval == interval)) return noBand;
    const int sign = interval > 0.0 ? 1 : -1;
    auto level = [&](int j) { return contourLevel(sign * j, interval); };
    const double lowest = level(-limit), highest = level(limit);
    if (v < lowest) return -limit - 1;
    if (v > highest) return limit;
    if (v == lowest || v == highest) return noBand;
    const double q = std::floor(v / std::fabs(interval));
    const int guess = static_cast<int>(std::clamp(q, -static_cast<double>(limit), static_cast<double>(limit) - 1.0));
    // The division's guess, or one of its neighbours where it rounded the other way.
    for (const int j : {guess, guess - 1, guess + 1})
        if (j >= -limit && j <= limit - 1 && level(j) < v && v < level(j + 1)) return j;
    return noBand;
}

// The corners along one column boundary at angle theta, for the columns
// that take (or do not take) the approximation as a whole: one per ring
// radius, and where the first or last column of a pass uses this boundary
// the outermost one pulled in to ContourGrid::outerRadius (index N + 1).
struct Ray {
    std::vector<ContourCorner> corners;
    std::vector<int> bands;
};

struct RayRequest {
    int boundary;
    bool approximate;
};

class RayEvaluator {
public:
    RayEvaluator(const FieldSolver& solver, const FigureStyle& style, const ContourGrid& grid,
                 const ContourSweepSettings& settings, int limit)
        : solver_(solver), style_(style), grid_(grid), settings_(settings), limit_(limit),
          wanted_(quantitiesOf(settings.variable)), alpha_(solver.state().derived.alpha)
    {
    }

    // All corners of the ray at theta: theta's sine and cosine once for the
    // whole ray, each plane point once (it places the corner and, where the
    // approximation applies, is where it is evaluated), the values in two
    // batches with only the quantities of the variable.
    void evaluate(Ray& ray, double theta, bool withPulledIn, bool approximate) const
    {
        const int N = grid_.N;
        const std::size_t count = static_cast<std::size_t>(N) + (withPulledIn ? 2 : 1);
        const double c = std::cos(theta), s = std::sin(theta);
        ray.corners.resize(count);
        ray.bands.resize(count);
        // The arrays of the batches, one set per thread, kept from ray to ray.
        Scratch& scratch = scratch_.local();
        std::vector<std::size_t>&exact = scratch.exact, &approx = scratch.approx;
        std::vector<double>&r = scratch.rho, &t = scratch.theta, &x = scratch.x, &y = scratch.y;
        FieldBatch& batch = scratch.batch;
        exact.clear();
        approx.clear();
        r.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const double rho = i <= static_cast<std::size_t>(N) ? grid_.radii[i] : ContourGrid::outerRadius;
            const PlanePoint p = pointOf(rho, c, s, alpha_);
            ray.corners[i].p = p;
            if (contourUsesApproximation(solver_, style_, p.x, approximate)) {
                approx.push_back(i);
            } else {
                exact.push_back(i);
                r.push_back(rho);
            }
        }
        if (!exact.empty()) {
            t.assign(exact.size(), theta);
            solver_.exactBatch(r.data(), t.data(), r.size(), wanted_, batch);
            for (std::size_t k = 0; k < exact.size(); ++k)
                ray.corners[exact[k]].v = batchQuantity(batch, k, settings_.variable);
        }
        if (!approx.empty()) {
            x.resize(approx.size());
            y.resize(approx.size());
            for (std::size_t k = 0; k < approx.size(); ++k) {
                x[k] = ray.corners[approx[k]].p.x;
                y[k] = ray.corners[approx[k]].p.y;
            }
            solver_.approxBatch(x.data(), y.data(), x.size(), wanted_, batch);
            for (std::size_t k = 0; k < approx.size(); ++k)
                ray.corners[approx[k]].v = batchQuantity(batch, k, settings_.variable);
        }
        for (std::size_t i = 0; i < count; ++i) ray.bands[i] = levelBand(ray.corners[i].v, settings_.interval, limit_);
    }

private:
    struct Scratch {
        std::vector<std::size_t> exact, approx;
        std::vector<double> rho, theta, x, y;
        FieldBatch batch;
    };
    mutable tbb::enumerable_thread_specific<Scratch> scratch_;
    const FieldSolver& solver_;
    const FigureStyle& style_;
    const ContourGrid& grid_;
    const ContourSweepSettings& settings_;
    int limit_;
    std::uint32_t wanted_;
    double alpha_;
};

// The range of k whose level L_k = k * interval may lie between lo and hi
// (the extreme finite corner values), widened by one on each side against
// rounding; the crossing test itself decides. Empty when first > last.
struct LevelRange {
    int first, last;
};
LevelRange candidateLevels(double lo, double hi, double interval, int limit)
{
    auto toLevel = [limit](double q) {
        if (!(q == q)) return 0.0;
        return std::clamp(q, -static_cast<double>(limit) - 1.0, static_cast<double>(limit) + 1.0);
    };
    double a = 0.0, b = 0.0;
    if (interval > 0.0) {
        a = std::ceil(toLevel(lo / interval)) - 1.0;
        b = std::floor(toLevel(hi / interval)) + 1.0;
    } else if (interval < 0.0) {
        a = std::ceil(toLevel(hi / interval)) - 1.0;
        b = std::floor(toLevel(lo / interval)) + 1.0;
    } else if (interval == 0.0 && lo <= 0.0 && 0.0 <= hi) {
        // Every level is the zero level: the zero contour is drawn once, as k = 0.
        return {0, 0};
    } else {
        return {1, 0};
    }
    return {std::max(static_cast<int>(a), -limit), std::min(static_cast<int>(b), limit)};
}

// Whether the cell's defined corners share one band (no level to test).
bool inOneBand(const std::array<int, 4>& bands)
{
    int common = undefinedBand;
    for (const int b : bands) {
        if (b == undefinedBand) continue;
        if (b == noBand) return false;
        if (common == undefinedBand) common = b;
        else if (b != common) return false;
    }
    return true;
}

// The segments of one column, cell by cell outward from the cavity, each
// cell's levels in increasing k.
void columnSegments(const Ray& a, const Ray& b, int column, int N, int pass, const ContourSweepSettings& settings,
                    int limit, double n, std::vector<ContourSegment>& out)
{
    out.clear();
    for (int ring = 0; ring < N; ++ring) {
        const std::size_t i = static_cast<std::size_t>(ring);
        const bool pulledIn = ring == N - 1 && (column == 0 || column == N - 1);
        const std::size_t o = pulledIn ? i + 2 : i + 1; // the outer corners
        if (inOneBand({a.bands[i], b.bands[i], b.bands[o], a.bands[o]})) continue;
        const std::array<ContourCorner, 4> c{a.corners[i], b.corners[i], b.corners[o], a.corners[o]};
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const ContourCorner& k : c) {
            if (!std::isfinite(k.v)) continue;
            lo = std::min(lo, k.v);
            hi = std::max(hi, k.v);
        }
        if (!(lo <= hi)) continue;
        const LevelRange range = candidateLevels(lo, hi, settings.interval, limit);
        std::array<PlanePoint, 4> points;
        for (int k = range.first; k <= range.last; ++k) {
            if (levelCrossings(c, contourLevel(k, settings.interval), points) < 2) continue;
            ContourSegment s{points[0], points[1], k, pass, column, ring, hi - lo};
            if (!clipToFigure(s.p, s.q, n)) continue;
            out.push_back(s);
        }
    }
}

// How many columns are evaluated between two looks at the sink: enough
// corners to keep every thread busy, few enough that the progress bar moves
// and Abort answers within a fraction of a second even for the slowest series.
int columnsPerStep(int N)
{
    const int threads = std::max(1, tbb::this_task_arena::max_concurrency());
    const int byCorners = 32768 / (N + 1);
    return std::clamp(byCorners, 2 * threads, 64);
}

} // namespace

void ContourExtremes::note(const ContourCorner& c, double n)
{
    if (!std::isfinite(c.v) || !std::isfinite(c.p.x) || !std::isfinite(c.p.y)) return;
    if (std::fabs(c.p.x) > n || c.p.y > 0.0 || c.p.y < -n) return;
    if (!found) {
        low = high = c;
        found = true;
        return;
    }
    if (c.v < low.v) low = c;
    if (c.v > high.v) high = c;
}

void sweepContours(const FieldSolver& solver, const FigureStyle& style, const ContourSweepSettings& settings,
                   ContourSink& sink)
{
    const ProgramState& state = solver.state();
    const ContourGrid grid = contourGrid(style.sweep, state.derived.alpha, state.derived.pi, settings);
    const int N = grid.N;
    const int limit = style.levelLimit;
    const double n = std::max(settings.blocks, 1);
    const RayEvaluator evaluator(solver, style, grid, settings, limit);
    const int step = columnsPerStep(N);

    std::vector<RayRequest> requests;
    std::vector<Ray> rays;
    std::vector<std::vector<ContourSegment>> segments(static_cast<std::size_t>(step));
    std::vector<std::array<std::size_t, 2>> columnRays(static_cast<std::size_t>(step));
    Ray carriedRay;
    RayRequest carriedRequest{0, false};
    bool carried = false;
    // Corners without a value, each boundary counted once; the image of the
    // point at infinity (rho = 1, theta = 0 or 2 pi) has none in any program
    // and is not counted.
    int undefined = 0;
    ContourExtremes extremes;
    auto noteCorners = [&](const Ray& r) {
        for (const ContourCorner& c : r.corners) extremes.note(c, n);
    };
    auto undefinedIn = [](const Ray& r) {
        int count = 0;
        for (std::size_t i = 0; i < r.bands.size(); ++i) {
            const PlanePoint& p = r.corners[i].p;
            count += r.bands[i] == undefinedBand && std::isfinite(p.x) && std::isfinite(p.y) ? 1 : 0;
        }
        return count;
    };

    for (int pass = 0; pass < static_cast<int>(grid.passes.size()); ++pass) {
        const std::vector<double>& thetas = grid.passes[static_cast<std::size_t>(pass)];
        for (int first = 0; first < N; first += step) {
            const int last = std::min(first + step, N); // columns first .. last - 1
            // The rays of these columns, each boundary once per kind of
            // column that uses it (a boundary between an approximate and an
            // exact column is evaluated both ways).
            requests.clear();
            for (int column = first; column < last; ++column) {
                const bool approximate = isApproximateColumn(style, state, column, N);
                auto index = [&](int boundary) {
                    for (std::size_t r = requests.size(); r-- > 0;)
                        if (requests[r].boundary == boundary && requests[r].approximate == approximate) return r;
                    requests.push_back({boundary, approximate});
                    return requests.size() - 1;
                };
                const std::size_t left = index(column);
                columnRays[static_cast<std::size_t>(column - first)] = {left, index(column + 1)};
            }
            if (rays.size() < requests.size()) rays.resize(requests.size());
            // The boundary between this block and the previous one is
            // evaluated once, for the previous block.
            std::size_t fromBefore = requests.size();
            for (std::size_t r = 0; r < requests.size(); ++r)
                if (carried && requests[r].boundary == carriedRequest.boundary &&
                    requests[r].approximate == carriedRequest.approximate) {
                    std::swap(rays[r], carriedRay);
                    fromBefore = r;
                }
            tbb::parallel_for(std::size_t{0}, requests.size(), [&](std::size_t r) {
                if (r == fromBefore) return;
                const int boundary = requests[r].boundary;
                const bool pulledIn = boundary <= 1 || boundary >= N - 1;
                evaluator.evaluate(rays[r], thetas[static_cast<std::size_t>(boundary)], pulledIn,
                                   requests[r].approximate);
            });
            tbb::parallel_for(first, last, [&](int column) {
                const std::size_t k = static_cast<std::size_t>(column - first);
                columnSegments(rays[columnRays[k][0]], rays[columnRays[k][1]], column, N, pass, settings, limit, n,
                               segments[k]);
            });
            // Drawn in the order of the single sweep, column by column.
            for (int column = first; column < last; ++column) {
                const std::size_t k = static_cast<std::size_t>(column - first);
                undefined +=
                    undefinedIn(rays[columnRays[k][0]]) + (column == N - 1 ? undefinedIn(rays[columnRays[k][1]]) : 0);
                noteCorners(rays[columnRays[k][0]]);
                if (column == N - 1) noteCorners(rays[columnRays[k][1]]);
                for (const ContourSegment& s : segments[k]) sink.segment(s);
                if (!sink.columnDone(pass, column)) return;
            }
            const std::size_t right = columnRays[static_cast<std::size_t>(last - 1 - first)][1];
            carriedRequest = requests[right];
            std::swap(carriedRay, rays[right]);
            carried = true;
        }
        carried = false;
    }
    sink.undefinedCorners(undefined);
    sink.extremes(extremes);
}

} // namespace halfplane
