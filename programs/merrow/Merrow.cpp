// Merrow: the ground-loss problem with a user-controlled number of terms. Its
// main window is also Ovalization's, with d/h in place of e/h.

#include "programs/merrow/Merrow.h"

#include "kernels/term_controlled/MerrowSolver.h"
#include "programs/common/TermControlledMainWindow.h"
#include "programs/common/TunnelSketch.h"
#include "shell/logic/InputRules.h"

namespace halfplane {

namespace {

// e/h: the ground loss is an inward displacement, 0 .. r/h.
double correctGroundLoss(double v, double rh)
{
    if (v < 0.0) v = 0.0;
    if (v > rh) v = rh;
    return v;
}

// The plain sketch, then the tunnel inside the cavity as a dashed circle of
// radius truncate(0.8 r/h d): a tunnel somewhat smaller than the cavity.
void drawMerrowSketch(PlotSurface& surface, int W, int H, const ProgramState& state)
{
    const double rh = state.params.rh;
    const TunnelSketch sketch = tunnelSketch(W, H, rh);
    drawSketchGround(surface, sketch, sketchYellow, sketchWhite);
    const int q = static_cast<int>(0.8 * rh * sketch.depth);
    drawSegments(surface, dashedOutline(sketch.cx, sketch.cy, [q](double) { return double(q); }));
}

} // namespace

ProgramDefinition merrowMainWindow()
{
    // e/h 0.01, n 10 and the optimum search are the core defaults; the
    // contour interval is one tenth of the default ground loss: 0.001.
    ProgramStart start;
    start.name = "Merrow";
    start.cliName = "merrow";
    start.fileStem = "Mer";
    start.params.dh = 0.0;
    start.view.contourInterval = 0.1 * start.params.eh;
    ProgramDefinition d = makeTermControlledMainWindow(
        std::move(start),
        valueRow(
            "e/h", "eh", &ProblemParameters::eh,
            [](const ProgramState& s, double v) { return correctGroundLoss(v, s.params.rh); },
            [](double v) { return correctGroundLoss(v, largestRadius); }),
        "Include approximate solution", [](ProgramState& s) { return std::make_unique<MerrowSolver>(s); });
    d.helpText = merrowHelpText();
    d.drawSketch = drawMerrowSketch;
    return d;
}

} // namespace halfplane
