#include "output/DevicePaths.h"

#include "output/Clipping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halfplane {

using Point = PictureWriter::Point;

// The segment a-b cut to the box |x|, |y| <= box.
bool clipToBox(Point& a, Point& b, double box) { return clipSegment(a, b, ClipBox::square(box)); }

// A path through device points (real coordinates, truncated when drawn):
// the first point is moved to, the others are lined to.
void strokePath(PlotSurface& s, const std::vector<Point>& path)
{
    bool haveCurrent = false;
    Point current{};
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point a = path[i - 1], b = path[i];
        if (!clipToBox(a, b)) {
            haveCurrent = false;
            continue;
        }
        if (!haveCurrent || a.x != current.x || a.y != current.y) s.moveTo(toDevice(a.x), toDevice(a.y));
        s.lineTo(toDevice(b.x), toDevice(b.y));
        current = b;
        haveCurrent = true;
    }
}

// A path drawn dashed: `on` pixels drawn, `off` left out, along its length.
void strokeDashed(PlotSurface& s, const std::vector<Point>& path, double on, double off)
{
    std::vector<Point> dash;
    double phase = 0.0; // distance into the current on+off period
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point a = path[i - 1];
        const Point b = path[i];
        double left = std::hypot(b.x - a.x, b.y - a.y);
        while (left > 0.0) {
            const bool drawing = phase < on;
            const double step = std::min(left, (drawing ? on : on + off) - phase);
            const double t = step / left;
            const Point next{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (drawing) {
                if (dash.empty()) dash.push_back(a);
                dash.push_back(next);
            } else if (!dash.empty()) {
                strokePath(s, dash);
                dash.clear();
            }
            phase += step;
            if (phase >= on + off) phase = 0.0;
            left -= step;
            a = next;
        }
    }
    if (dash.size() > 1) strokePath(s, dash);
}

// The parts of a path inside the box |x|, |y| <= box, each a path of at least two points.
std::vector<std::vector<Point>> clippedPaths(const std::vector<Point>& path, double box)
{
    std::vector<std::vector<Point>> parts;
    bool open = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point a = path[i - 1], b = path[i];
        if (!clipToBox(a, b, box)) {
            open = false;
            continue;
        }
        if (!open || a.x != parts.back().back().x || a.y != parts.back().back().y) parts.push_back({a});
        parts.back().push_back(b);
        open = true;
    }
    return parts;
}

// A dotted path on paper: dashes of length a and gaps of length a along the
// whole path, so that a curve of many short segments is dotted too.
void strokeDottedPath(PlotSurface& s, const std::vector<Point>& path, double a)
{
    double phase = 0.0; // distance covered within the current dash-and-gap period
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point p = path[i - 1], q = path[i];
        if (!clipToBox(p, q)) continue;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double d = std::hypot(dx, dy);
        double t = 0.0;
        while (t < d) {
            const double step = std::min(d - t, phase < a ? a - phase : 2.0 * a - phase);
            if (phase < a && step > 0.0) {
                s.moveTo(toDevice(p.x + dx * t / d), toDevice(p.y + dy * t / d));
                s.lineTo(toDevice(p.x + dx * (t + step) / d), toDevice(p.y + dy * (t + step) / d));
            }
            t += step;
            phase += step;
            if (phase >= 2.0 * a) phase -= 2.0 * a;
        }
    }
}

std::vector<Point> circlePoints(double cx, double cy, double radius, double ySign)
{
    std::vector<Point> pts;
    for (int k = 0; k <= 180; ++k) {
        const double a = k * std::numbers::pi / 90.0;
        pts.push_back({cx + radius * std::cos(a), cy + ySign * radius * std::sin(a)});
    }
    return pts;
}

} // namespace halfplane
