// Ovalization: Merrow's main window with the ovalization amplitude d/h, which
// may be negative (-r/h .. r/h), in place of the ground loss e/h.

#include "programs/ovalization/Ovalization.h"

#include "kernels/term_controlled/OvalizationSolver.h"
#include "programs/common/TermControlledMainWindow.h"
#include "programs/common/TunnelSketch.h"
#include "shell/logic/InputRules.h"

#include <cmath>

namespace halfplane {

namespace {

// The plain sketch (its white circle the undeformed cavity, radius
// c = truncate(d r/h)), then the ovalized tunnel as a dashed closed curve
// R(a) = c + D cos 2a with the amplitude D = d d/h in pixels, not truncated:
// the shape r + d cos 2a of the help text.
void drawOvalizationSketch(PlotSurface& surface, int W, int H, const ProgramState& state)
{
    const TunnelSketch sketch = tunnelSketch(W, H, state.params.rh);
    drawSketchGround(surface, sketch, sketchYellow, sketchWhite);
    const double c = static_cast<int>(sketch.depth * state.params.rh);
    const double D = sketch.depth * state.params.dh;
    drawSegments(surface, dashedOutline(sketch.cx, sketch.cy, [c, D](double a) { return c + D * std::cos(2.0 * a); }));
}

} // namespace

ProgramDefinition ovalizationMainWindow()
{
    // The amplitude is d/h; there is no ground loss. The contour interval is
    // one tenth of the default amplitude: 0.001.
    ProgramStart start;
    start.name = "Ovalization";
    start.cliName = "ovalization";
    start.fileStem = "Oval";
    start.params.eh = 0.0;
    start.params.dh = 0.01;
    start.view.contourInterval = 0.1 * start.params.dh;
    ProgramDefinition d = makeTermControlledMainWindow(
        std::move(start),
        valueRow(
            "d/h", "dh", &ProblemParameters::dh,
            [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); },
            [](double v) { return correctAmplitude(v, largestRadius); }),
        "Include Approximate Solution", [](ProgramState& s) { return std::make_unique<OvalizationSolver>(s); });
    CheckBox& approx = d.checkBoxes.at(1);
    approx.y = 240;
    approx.width = 170;
    d.helpText = ovalizationHelpText();
    d.drawSketch = drawOvalizationSketch;
    return d;
}

} // namespace halfplane
