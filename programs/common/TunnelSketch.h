#pragma once
// The sketch of the problem in the main window: a band of sky, the block of
// soil below it and the cavity, a circle whose radius follows r/h.

#include "model/ProgramState.h"
#include "output/PlotSurface.h"

namespace halfplane {

// A box given by two corners, both as a window canvas takes them (the shape
// covers x1 .. x2 - 1, y1 .. y2 - 1).
struct SketchBox {
    int x1, y1, x2, y2;
};

struct TunnelSketch {
    SketchBox sky, soil, cavity; // the cavity as the circle's bounding square
};

// The sketch in a client area W x H: sky and soil in the right half below the
// title panel, the cavity centred in the soil at a quarter of its depth, with
// radius r/h times that quarter (truncated).
TunnelSketch tunnelSketch(int W, int H, double rh);

// Cyan sky, yellow soil and a white cavity, outlined in black.
void drawTunnelSketch(PlotSurface& surface, int W, int H, const ProgramState& state);

} // namespace halfplane
