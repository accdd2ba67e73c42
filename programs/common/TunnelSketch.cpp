#include "programs/common/TunnelSketch.h"

namespace halfplane {

TunnelSketch tunnelSketch(int W, int H, double rh)
{
    const int L = W / 2, Rt = W - 20, B = H / 2;
    const int d = (B - 80) / 4;
    const int cy = 80 + d, cx = (L + Rt) / 2;
    const int radius = static_cast<int>(d * rh);
    return {{L, 50, Rt, B}, {L, 80, Rt, B}, {cx - radius, cy - radius, cx + radius, cy + radius}};
}

void drawTunnelSketch(PlotSurface& surface, int W, int H, const ProgramState& state)
{
    const TunnelSketch s = tunnelSketch(W, H, state.params.rh);
    surface.setPenColour(PenColour::Black);
    surface.filledRectangle(s.sky.x1, s.sky.y1, s.sky.x2, s.sky.y2, {0, 255, 255});
    surface.filledRectangle(s.soil.x1, s.soil.y1, s.soil.x2, s.soil.y2, {255, 255, 0});
    surface.filledEllipse(s.cavity.x1, s.cavity.y1, s.cavity.x2, s.cavity.y2, {255, 255, 255});
}

} // namespace halfplane
