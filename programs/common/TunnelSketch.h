#pragma once
// The sketch of the problem in the main window: a band of sky, the block of
// soil below it and the cavity, a circle whose radius follows r/h. Each
// program draws its own sketch from these pieces: the plain one, a dashed
// tunnel outline inside the cavity, a tunnel circle, another soil colour.

#include "model/ProgramState.h"
#include "output/PlotSurface.h"

#include <functional>
#include <vector>

namespace halfplane {

// A box given by two corners, both as a window canvas takes them (the shape
// covers x1 .. x2 - 1, y1 .. y2 - 1).
struct SketchBox {
    int x1, y1, x2, y2;
};

struct TunnelSketch {
    SketchBox sky, soil, cavity; // the cavity as the circle's bounding square
    int cx, cy;                  // the cavity centre
    int depth;                   // d: the depth of that centre below the surface line, the sketch's unit h
};

// The sketch in a client area W x H: sky and soil in the right half below the
// title panel, the cavity centred in the soil at a quarter of its depth, with
// radius r/h times that quarter (truncated).
TunnelSketch tunnelSketch(int W, int H, double rh);

// The fill colours of the sketches.
inline constexpr Rgb sketchAqua{0, 255, 255};
inline constexpr Rgb sketchYellow{255, 255, 0};
inline constexpr Rgb sketchOlive{128, 128, 0};
inline constexpr Rgb sketchGrey{128, 128, 128};
inline constexpr Rgb sketchWhite{255, 255, 255};

// Cyan sky, yellow soil and a white cavity, outlined in black.
void drawTunnelSketch(PlotSurface& surface, int W, int H, const ProgramState& state);

// The output point (x/h, y/h) on the sketch of a client area W x H: a red
// cross where the soil block shows it, the sketch's depth d standing for h
// (the ground surface at the soil's top edge, the cavity centre at depth d).
// A point beyond the block is not marked.
void drawSketchOutputPoint(PlotSurface& surface, int W, int H, const ProgramState& state);

// The sky, the soil in `soil` and the cavity in `cavity`, outlined with the
// default pen (black, 1 pixel, solid), which the surface keeps afterwards.
void drawSketchGround(PlotSurface& surface, const TunnelSketch& sketch, Rgb soil, Rgb cavity);

// A filled circle of `radius` pixels around the cavity centre, outlined.
void drawSketchCircle(PlotSurface& surface, const TunnelSketch& sketch, int radius, Rgb fill);

// A dash of an outline, from (x1, y1) to (x2, y2).
struct SketchSegment {
    int x1, y1, x2, y2;
};

// Thirty dashes of 6 degrees separated by gaps of 6 degrees around (cx, cy):
// for k = 0, 2, ..., 58 the line between the angles a1 = 2 pi k/60 and
// a2 = 2 pi (k + 1)/60, each end at (truncate(cx + R(a) cos a),
// truncate(cy + R(a) sin a)). Screen y grows downward, so the outline is the
// mirror image of R(a) in the model; a shape symmetric about the horizontal
// axis is unchanged by that.
std::vector<SketchSegment> dashedOutline(int cx, int cy, const std::function<double(double a)>& radius);

// The dashes drawn with the current pen.
void drawSegments(PlotSurface& surface, const std::vector<SketchSegment>& segments);

} // namespace halfplane
