#include "views/figures/logic/ContourSweep.h"

#include <algorithm>
#include <cmath>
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

PenColour levelColour(int k) { return k > 0 ? PenColour::Red : k < 0 ? PenColour::Blue : PenColour::Black; }

ContourSweepSettings contourSweepSettingsOf(const ProgramState& state)
{
    ContourSweepSettings s;
    s.variable = state.view.contourVariable;
    s.blocks = state.view.blocks;
    s.resolution = state.view.contourResolution;
    s.interval = state.view.contourInterval;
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

// The corners along one column boundary: one per ring radius, the last one
// possibly pulled in to the outer radius of the first and last column.
struct Ray {
    std::vector<ContourCorner> corners;
    double theta = 0.0;
    bool outerPulledIn = false;
    bool approximate = false;
    bool valid = false;
};

class RayEvaluator {
public:
    RayEvaluator(const FieldSolver& solver, const FigureStyle& style, const ContourGrid& grid, int variable)
        : solver_(solver), style_(style), grid_(grid), variable_(variable)
    {
    }

    ContourCorner corner(double rho, double theta, bool approximate) const
    {
        return {solver_.pointOf(rho, theta), contourValue(solver_, style_, variable_, rho, theta, approximate)};
    }

    // Makes `ray` the boundary at theta for a column with these properties,
    // reusing what it already holds where it is the same.
    void prepare(Ray& ray, double theta, bool outerPulledIn, bool approximate) const
    {
        const int N = grid_.N;
        const bool reusable = ray.valid && ray.theta == theta && ray.approximate == approximate;
        if (!reusable) {
            ray.corners.resize(static_cast<std::size_t>(N) + 1);
            for (int i = 0; i < N; ++i)
                ray.corners[static_cast<std::size_t>(i)] = corner(grid_.radii[static_cast<std::size_t>(i)], theta, approximate);
        }
        if (!reusable || ray.outerPulledIn != outerPulledIn) {
            const double rho = outerPulledIn ? ContourGrid::outerRadius : grid_.radii[static_cast<std::size_t>(N)];
            ray.corners[static_cast<std::size_t>(N)] = corner(rho, theta, approximate);
        }
        ray.theta = theta;
        ray.outerPulledIn = outerPulledIn;
        ray.approximate = approximate;
        ray.valid = true;
    }

private:
    const FieldSolver& solver_;
    const FigureStyle& style_;
    const ContourGrid& grid_;
    int variable_;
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
        return {-limit, limit}; // every level is the zero level
    } else {
        return {1, 0};
    }
    return {std::max(static_cast<int>(a), -limit), std::min(static_cast<int>(b), limit)};
}

} // namespace

void sweepContours(const FieldSolver& solver, const FigureStyle& style, const ContourSweepSettings& settings,
                   ContourSink& sink)
{
    const ProgramState& state = solver.state();
    const ContourGrid grid = contourGrid(style.sweep, state.derived.alpha, state.derived.pi, settings);
    const int N = grid.N;
    const int limit = style.levelLimit;
    const double n = std::max(settings.blocks, 1);
    const RayEvaluator evaluator(solver, style, grid, settings.variable);

    for (int pass = 0; pass < static_cast<int>(grid.passes.size()); ++pass) {
        const std::vector<double>& thetas = grid.passes[static_cast<std::size_t>(pass)];
        Ray a, b;
        for (int column = 0; column < N; ++column) {
            const bool pulledIn = column == 0 || column == N - 1;
            const bool approximate = isApproximateColumn(style, state, column, N);
            std::swap(a, b); // the previous column's end is this column's start
            evaluator.prepare(a, thetas[static_cast<std::size_t>(column)], pulledIn, approximate);
            evaluator.prepare(b, thetas[static_cast<std::size_t>(column) + 1], pulledIn, approximate);
            for (int ring = 0; ring < N; ++ring) {
                const std::size_t i = static_cast<std::size_t>(ring);
                const std::array<ContourCorner, 4> c{a.corners[i], b.corners[i], b.corners[i + 1], a.corners[i + 1]};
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
                    ContourSegment s{points[0], points[1], k, pass};
                    if (!clipToFigure(s.p, s.q, n)) continue;
                    sink.segment(s);
                }
            }
            if (!sink.columnDone(pass, column)) return;
        }
    }
}

} // namespace halfplane
