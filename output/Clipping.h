#pragma once
// Clipping a straight segment to a rectangle (Liang-Barsky): long lines far
// outside a picture are cut before they reach a device or a PiCTeX file,
// whose coordinates and line lengths are bounded.

#include <algorithm>

namespace halfplane {

struct ClipBox {
    double left, right, bottom, top;
    static ClipBox square(double halfWidth) { return {-halfWidth, halfWidth, -halfWidth, halfWidth}; }
};

// Replaces a-b (points with members x and y) by its part inside the box;
// false when nothing of it is inside. An end inside the box stays exactly
// as it was, so that a path cut into pieces keeps its joints.
template <class Point>
bool clipSegment(Point& a, Point& b, const ClipBox& box)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.bottom, box.top - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const Point from = a;
    if (t0 > 0.0) {
        a.x = from.x + t0 * dx;
        a.y = from.y + t0 * dy;
    }
    if (t1 < 1.0) {
        b.x = from.x + t1 * dx;
        b.y = from.y + t1 * dy;
    }
    return true;
}

} // namespace halfplane
