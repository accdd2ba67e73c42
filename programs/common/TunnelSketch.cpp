/*
 * Computes the main-window sketch's geometry in pixels from the client size and r/h, then draws
 * from it. Each drawing call recomputes the same geometry, so the output cross lands on the drawn
 * ground whenever both receive the same W, H and r/h. Dashed outlines are returned as segments,
 * and drawSegments draws them later with whatever pen is current.
 */
#include "programs/common/TunnelSketch.h"

#include <cmath>
#include <numbers>

namespace halfplane {

TunnelSketch tunnelSketch(int W, int H, double rh)
{
    // Worked example with W = 400, H = 600 and r/h = 0.5. L = 200, Rt = 380, B = 300, d = (300 -
    // 80) / 4 = 55, cy = 135, cx = 290, and the radius is truncate(27.5) = 27.
    const int L = W / 2, Rt = W - 20, B = H / 2;
    const int d = (B - 80) / 4;
    const int cy = 80 + d, cx = (L + Rt) / 2;
    const int radius = static_cast<int>(d * rh);
    return {{L, 50, Rt, B}, {L, 80, Rt, B}, {cx - radius, cy - radius, cx + radius, cy + radius}, cx, cy, d};
}

void drawTunnelSketch(PlotSurface& surface, int W, int H, const ProgramState& state)
{
    drawSketchGround(surface, tunnelSketch(W, H, state.params.rh), sketchYellow, sketchWhite);
}

void drawSketchOutputPoint(PlotSurface& surface, int W, int H, const ProgramState& state)
{
    const TunnelSketch s = tunnelSketch(W, H, state.params.rh);
    // Model y/h is negative in the soil, so subtracting depth times y/h moves the point down from
    // the soil's top edge. For example, y/h = -1 lands at the cavity centre's row.
    const double x = s.cx + s.depth * state.params.xh;
    const double y = s.soil.y1 - s.depth * state.params.yh;
    constexpr int arm = 4;
    // The whole cross, including its 4-pixel arms, must fit inside the soil box. The box covers
    // only x1 .. x2 - 1 and y1 .. y2 - 1, hence the extra 1.
    if (!(x >= s.soil.x1 + arm && x <= s.soil.x2 - 1 - arm && y >= s.soil.y1 + arm && y <= s.soil.y2 - 1 - arm)) return;
    const int px = toDevice(x), py = toDevice(y);
    surface.setPenColour(PenColour::Red);
    surface.setPenWidth(2);
    surface.setPenStyle(PenStyle::Solid);
    surface.line(px - arm, py - arm, px + arm, py + arm);
    surface.line(px - arm, py + arm, px + arm, py - arm);
    // The pen is reset to black and 1 pixel, the default pen that drawSketchGround sets, so later
    // drawing is not red or thick.
    surface.setPenColour(PenColour::Black);
    surface.setPenWidth(1);
}

void drawSketchGround(PlotSurface& surface, const TunnelSketch& s, Rgb soil, Rgb cavity)
{
    surface.setPenColour(PenColour::Black);
    surface.setPenWidth(1);
    surface.setPenStyle(PenStyle::Solid);
    surface.filledRectangle(s.sky.x1, s.sky.y1, s.sky.x2, s.sky.y2, sketchAqua);
    surface.filledRectangle(s.soil.x1, s.soil.y1, s.soil.x2, s.soil.y2, soil);
    surface.filledEllipse(s.cavity.x1, s.cavity.y1, s.cavity.x2, s.cavity.y2, cavity);
}

void drawSketchCircle(PlotSurface& surface, const TunnelSketch& s, int radius, Rgb fill)
{
    surface.filledEllipse(s.cx - radius, s.cy - radius, s.cx + radius, s.cy + radius, fill);
}

std::vector<SketchSegment> dashedOutline(int cx, int cy, const std::function<double(double a)>& radius)
{
    // Sixty intervals of 6 degrees; dashes take the even ones, so 30 dashes are drawn.
    constexpr int sampleIntervals = 60;
    const auto pointAt = [&](int k, int& x, int& y) {
        const double a = 2.0 * std::numbers::pi * k / sampleIntervals;
        const double r = radius(a);
        // The cast truncates toward zero, so a model point at x = 12.7 is drawn at pixel 12.
        x = static_cast<int>(cx + r * std::cos(a));
        y = static_cast<int>(cy + r * std::sin(a));
    };
    std::vector<SketchSegment> dashes;
    // The last dash runs from k = 58 to k = 59. The gap from 59 to 60 closes the ring before angle
    // 2 pi.
    for (int k = 0; k < sampleIntervals; k += 2) {
        SketchSegment s{};
        pointAt(k, s.x1, s.y1);
        pointAt(k + 1, s.x2, s.y2);
        dashes.push_back(s);
    }
    return dashes;
}

void drawSegments(PlotSurface& surface, const std::vector<SketchSegment>& segments)
{
    for (const SketchSegment& s : segments) surface.line(s.x1, s.y1, s.x2, s.y2);
}

} // namespace halfplane
