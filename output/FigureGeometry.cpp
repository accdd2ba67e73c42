/*
 * Computes where a block-frame figure lands on a screen window or a printed page, and draws that
 * frame with its numbers and the cavity circle. The screen layout picks a block length from the
 * screen size, then shrinks the client area tightly around the frame and its text block. A later
 * resize keeps that layout's band and minimum size and fits a new length. All screen layouts go
 * through placeFigure. drawFrame uses drawDashedLine for every line of a dotted or printer frame.
 */
#include "output/FigureGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace halfplane {

namespace {

// The client area around the frame (2n s + 20 across) and under it: the title
// panel, 32 pixels to the frame's top and 110 for the text block.
constexpr int frameMarginX = 20;
constexpr int textRoom = 32 + 110;

// The figure of block length s in a client area of clientW x clientH with
// `band` pixels between the title panel and the picture.
void placeFigure(ScreenFigureLayout& l, int clientW, int clientH, int s, int titlePanelHeight, int band)
{
    l.clientWidth = clientW;
    l.clientHeight = clientH;
    l.pictureTop = band;
    FigureGeometry& g = l.geometry;
    g.kind = SurfaceKind::Screen;
    g.W = clientW;
    g.H = clientH - band;
    g.X0 = g.W / 2;
    g.Y0 = titlePanelHeight + 20;
    g.s = s;
}

} // namespace

ScreenFigureLayout fittedFigureLayout(const ScreenFigureLayout& designed, int clientWidth, int clientHeight, int blocks,
                                      int titlePanelHeight)
{
    const int n = std::max(blocks, 1);
    ScreenFigureLayout l = designed;
    const int band = designed.pictureTop;
    const int W = std::max(clientWidth, designed.minimumWidth);
    const int H = std::max(clientHeight, designed.minimumHeight);
    // The largest whole s for which 2n s + 20 fits the width and n s + 142 fits below the title
    // and band, at least 1. Example: n = 3, W = 800, H = 600, title 40, band 50 gives min(780/6,
    // 368/3) = min(130, 122) = 122.
    const int s = std::max(1, std::min((W - frameMarginX) / (2 * n), (H - titlePanelHeight - textRoom - band) / n));
    placeFigure(l, W, H, s, titlePanelHeight, band);
    // The picture only grows, so what is already painted at a larger size stays in range.
    l.pictureWidth = std::max(designed.pictureWidth, l.geometry.W);
    l.pictureHeight = std::max(designed.pictureHeight, l.geometry.H);
    return l;
}

ScreenFigureLayout screenFigureLayout(int Ws, int Hs, int blocks, int titlePanelHeight, const ScreenLayoutStyle& style)
{
    const int n = std::max(blocks, 1);
    ScreenFigureLayout l{};
    int w = Ws;
    // Example: 1920 x 1080 gives 4*1080/3 = 1440 < 1920, so w = 1440.
    if (style.limitToFourThirds && 4 * Hs / 3 < w) w = 4 * Hs / 3;
    const int h = Hs;
    l.pictureWidth = w;
    l.pictureHeight = h;
    int clientW = static_cast<int>(0.8 * w);
    int clientH = static_cast<int>(0.8 * h);
    l.left = static_cast<int>(0.1 * w);
    l.top = static_cast<int>(0.1 * h);
    // A first s from 80% of the picture, with small fixed margins (16 across, 4 below the title).
    // Example: 1440 x 1080 with n = 3 and title 40 gives min(1136/6, 820/3) = min(189, 273) = 189.
    const int s = std::max(1, std::min((clientW - 16) / (2 * n), (clientH - titlePanelHeight - 4) / n));
    const int band = style.buttonBand ? 50 : 0;
    // The client area is then rebuilt exactly around the frame and the text block under it.
    // Example: s = 189, n = 3, band 50 gives 1154 x 799. This becomes the window's minimum.
    clientW = 2 * n * s + frameMarginX;
    clientH = titlePanelHeight + textRoom + n * s + band;
    placeFigure(l, clientW, clientH, s, titlePanelHeight, band);
    l.minimumWidth = clientW;
    l.minimumHeight = clientH;
    return l;
}

FigureGeometry printerFigureGeometry(int pageWidth, int blocks)
{
    const int n = std::max(blocks, 1);
    FigureGeometry g;
    g.kind = SurfaceKind::Printer;
    const double m = 0.1 * pageWidth;
    // Here s is fractional. Example: P = 4960 gives m = 496 and s = 3968/(2n).
    g.s = (pageWidth - 2 * m) / (2 * n);
    g.X0 = pageWidth / 2;
    g.Y0 = toDevice(m);
    return g;
}

void drawDashedLine(PlotSurface& surface, double x1, double y1, double x2, double y2, double a)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double d = std::sqrt(dx * dx + dy * dy);
    // The negated test also returns on a NaN length, not just on zero.
    if (!(d > 0.0)) return;
    const double ex = dx / d, ey = dy / d;
    double px = x1, py = y1;
    // A dash covers [t + a, t + 2a] along the line. Example: d = 10, a = 1 gives dashes at 1-2,
    // 3-4, 5-6, 7-8 and 9-10.
    for (double t = 0.0; t < d - a; t += 2.0 * a) {
        surface.moveTo(toDevice(px + a * ex), toDevice(py + a * ey));
        surface.lineTo(toDevice(px + 2.0 * a * ex), toDevice(py + 2.0 * a * ey));
        px += 2.0 * a * ex;
        py += 2.0 * a * ey;
    }
}

void drawFrame(PlotSurface& surface, const FigureGeometry& g, int blocks, double rh, bool dotted)
{
    const int n = std::max(blocks, 1);
    const double s = g.s, r = rh;
    const bool screen = g.kind == SurfaceKind::Screen;
    // The screen frame is solid unless dotted is set.
    const bool dashedLines = dotted || !screen; // the printer frame is always dashed
    const double a = g.dashStep();
    if (screen) {
        surface.fillWhite(0, 0, g.W, g.H);
        surface.setPenColour(PenColour::Black);
    }
    auto line = [&](double x1, double y1, double x2, double y2) {
        if (dashedLines) {
            drawDashedLine(surface, x1, y1, x2, y2, a);
        } else {
            surface.moveTo(toDevice(x1), toDevice(y1));
            surface.lineTo(toDevice(x2), toDevice(y2));
        }
    };
    const double X0 = g.X0, Y0 = g.Y0;
    for (int j = -n; j <= n; ++j) {
        const double X = X0 + j * s;
        if (j != 0) {
            line(X, Y0, X, Y0 + n * s);
        } else {
            // The centre line stops at the cavity top (depth 1 - r). It resumes below the cavity
            // only if 1 + r < n, so it is not drawn past the frame's foot.
            line(X, Y0, X, Y0 + (1 - r) * s);
            if (1 + r < n) line(X, Y0 + (1 + r) * s, X, Y0 + n * s);
        }
        if (screen) surface.textAt(toDevice(X - 3), toDevice(Y0 - 14), std::to_string(j));
        else surface.textAt(toDevice(X - 20), toDevice(Y0 - 64), std::to_string(j));
    }
    for (int i = 0; i <= n; ++i) {
        const double Y = Y0 + i * s;
        if (i != 1) {
            line(X0 - n * s, Y, X0 + n * s, Y);
        } else {
            // Line i = 1 passes through the cavity centre (cy = Y0 + s), so it is cut at ±r on
            // both sides.
            line(X0 - n * s, Y, X0 - r * s, Y);
            line(X0 + r * s, Y, X0 + n * s, Y);
        }
        if (i >= 2) {
            if (screen) surface.textAt(toDevice(X0 - 7), toDevice(Y - 6), std::to_string(i));
            else surface.textAt(toDevice(X0 - 40), toDevice(Y - 30), std::to_string(i));
        }
    }
    // The circle, from its lowest point (phi = 0) round, as far as it lies
    // above the frame's foot (depth 1 + r cos phi at most n): whole with two
    // blocks or more, its upper half with one, whose foot runs through its
    // centre; nothing is drawn over the text under the frame.
    const double cx = X0, cy = Y0 + s, R = r * s;
    // The 1e-12 lets the point at exactly depth n count as inside, despite rounding in cos.
    auto inFrame = [&](double phi) { return 1.0 + r * std::cos(phi) <= n + 1e-12; };
    auto at = [&](double phi, int& x, int& y) {
        x = toDevice(cx + R * std::sin(phi));
        y = toDevice(cy + R * std::cos(phi));
    };
    int x = 0, y = 0;
    if (screen && !dotted) {
        bool drawing = false;
        // A solid outline uses 361 points at one-degree steps. After any point outside the frame,
        // the next point starts a new stroke with moveTo, so no chord crosses the gap.
        for (int k = 0; k <= 360; ++k) {
            const double phi = k * std::numbers::pi / 180.0;
            if (!inFrame(phi)) {
                drawing = false;
                continue;
            }
            at(phi, x, y);
            if (drawing) surface.lineTo(x, y);
            else surface.moveTo(x, y);
            drawing = true;
        }
    } else {
        // There are 121 dashes, each 1.5 degrees long and starting every 3 degrees. A dash is
        // drawn only if both its ends lie inside the frame.
        for (int k = 0; k <= 120; ++k) {
            const double phi = k * std::numbers::pi / 60.0;
            if (!inFrame(phi) || !inFrame(phi + std::numbers::pi / 120.0)) continue;
            at(phi, x, y);
            surface.moveTo(x, y);
            at(phi + std::numbers::pi / 120.0, x, y);
            surface.lineTo(x, y);
        }
    }
    // The picture is shown only once it is complete.
    if (screen) surface.present();
}

} // namespace halfplane
