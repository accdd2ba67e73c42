#pragma once
// Where a figure lands on a surface: the device position (X0, Y0) of the
// model point (0, 0) (the ground surface above the cavity centre) and the
// block length s in device units per h. A model point (x, y) maps to
// (X0 + s x, Y0 - s y), truncated toward zero.

#include "output/PlotSurface.h"

namespace halfplane {

enum class SurfaceKind { Screen, Printer };

struct FigureGeometry {
    SurfaceKind kind = SurfaceKind::Screen;
    int X0 = 0;
    int Y0 = 0;
    double s = 1.0;
    int W = 0; // drawing area (screen): (0, 0) .. (W, H)
    int H = 0;

    int deviceX(double x) const { return toDevice(X0 + s * x); }
    int deviceY(double y) const { return toDevice(Y0 - s * y); }
    // Step of dotted and dashed lines: one pixel on screen, five printer units.
    double dashStep() const { return kind == SurfaceKind::Screen ? 1.0 : 5.0; }
};

// The layout of the figures window for a screen of Ws x Hs pixels.
struct ScreenFigureLayout {
    int pictureWidth, pictureHeight; // the off-screen picture, painted white
    int clientWidth, clientHeight;   // the window's client area after the layout
    int minimumWidth, minimumHeight; // the client area of the screen's layout: the window's smallest
    int left, top;                   // the window's position
    int pictureTop;                  // client y where the picture is shown (50, or 0 without the band)
    FigureGeometry geometry;
};

// How the programs' figures windows differ in their layout (each program
// gives its own).
struct ScreenLayoutStyle {
    bool buttonBand = true;        // a 50-pixel band between title and picture
    bool limitToFourThirds = true; // the picture no wider than 4/3 of the screen height
};

ScreenFigureLayout screenFigureLayout(int screenWidth, int screenHeight, int blocks, int titlePanelHeight,
                                      const ScreenLayoutStyle& style);

// The layout of a window resized to a client area of clientWidth x
// clientHeight (at least the screen layout's `designed`): the largest whole
// block length s with which the frame (2n s + 20 wide) and the text block
// under it (n s + 142 below the title panel and the band) fit, the frame
// centred across. The screen layout's own client size gives that layout.
ScreenFigureLayout fittedFigureLayout(const ScreenFigureLayout& designed, int clientWidth, int clientHeight, int blocks,
                                      int titlePanelHeight);

// A4 page P device units wide: margin 0.1 P, s = (P - 2 margin)/(2n),
// X0 = P div 2, Y0 = margin.
FigureGeometry printerFigureGeometry(int pageWidth, int blocks);

// Dotted (screen) or dashed (printer) straight line: dashes of length a from
// P + a e to P + 2 a e along the unit vector e, advancing 2a, while the
// distance covered is below d - a (a = geometry.dashStep()).
void drawDashedLine(PlotSurface& surface, double x1, double y1, double x2, double y2, double a);

// The block frame of a figure: vertical lines j = -n..n with their numbers,
// horizontal lines i = 0..n (depth numbers from 2), both cut by the cavity,
// and the cavity circle (solid on a solid screen frame, dashed otherwise).
void drawFrame(PlotSurface& surface, const FigureGeometry& g, int blocks, double rh, bool dotted);

} // namespace halfplane
