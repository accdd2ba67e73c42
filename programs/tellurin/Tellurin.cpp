// Tellurin: ground loss, ovalization and buoyancy of a tunnel in a heavy
// half-plane; the exact solution only, with the initial stresses on request.

#include "programs/tellurin/Tellurin.h"
#include "kernels/tellurin/TellurinSolver.h"
#include "model/NumberText.h"
#include "programs/common/TunnelSketch.h"
#include "shell/logic/InputRules.h"

#include <cmath>

namespace halfplane {

namespace {

// A row of the Tellurin parameter block.
InputRow tellurinRow(std::string label, std::string name, double TellurinParameters::*field,
                     std::function<double(double)> rule)
{
    return valueRow(std::move(label), std::move(name), &ProblemParameters::tellurin, field, std::move(rule));
}

// A value that is only bounded below by 0 (and, so that the formulas cannot
// overflow, limited in magnitude).
double nonNegative(double v)
{
    v = limitMagnitude(v);
    return v < 0.0 ? 0.0 : v;
}

// The sky and the soil, the cavity as a grey circle of radius truncate(d r/h)
// and the tunnel in it as a white circle of radius truncate(0.8 r/h d).
void drawTellurinSketch(PlotSurface& surface, int W, int H, const ProgramState& state)
{
    const double rh = state.params.rh;
    const TunnelSketch sketch = tunnelSketch(W, H, rh);
    drawSketchGround(surface, sketch, sketchYellow, sketchGrey);
    drawSketchCircle(surface, sketch, static_cast<int>(0.8 * rh * sketch.depth), sketchWhite);
}

} // namespace

ProgramDefinition tellurinMainWindow()
{
    ProgramDefinition d;
    // Ko 0, f/h 5, G/(ws*h) 50, wt 1: the defaults of its parameter block.
    d.start.name = "Tellurin";
    d.start.cliName = "tellurin";
    d.start.fileStem = "Wy";
    d.start.view.contourInterval = 1.0;
    // Stresses in units of G, which engineering units take from G/(ws*h).
    d.start.resultScale = ResultScale::DepthAndShearModulusOfWeight;

    d.inputRows = {
        tellurinRow("Ko", "Ko", &TellurinParameters::Ko, [](double v) { return limitMagnitude(v); }),
        poissonRatioRow(),
        // A negative r/h is remembered: it switches on a comparison curve of the curves view.
        radiusRow([](ProgramState& s) { s.flags.negativeRadiusTyped = true; }),
        tellurinRow("f/h", "fh", &TellurinParameters::fh, [](double v) { return std::fabs(limitMagnitude(v)); }),
        amplitudeRow("e/h", "eh", &ProblemParameters::eh),
        amplitudeRow("d/h", "dh", &ProblemParameters::dh),
        tellurinRow("G/(ws*h)", "Gwsh", &TellurinParameters::Gwsh, nonNegative),
        tellurinRow("Relative weight of tunnel", "wt", &TellurinParameters::wt, nonNegative),
        shownCountRow(),
        pointXRow(),
        pointYRow(),
    };

    d.savedFlags = {savedFlag("negativeRadiusTyped", &WindowFlags::negativeRadiusTyped)};

    CheckBox stresses;
    stresses.caption = "Include initial stresses";
    stresses.name = "initialStressesIncluded";
    stresses.get = [](const ProgramState& s) { return s.params.tellurin.initialStressesIncluded; };
    stresses.set = [](ProgramState& s, bool on) { s.params.tellurin.initialStressesIncluded = on; };
    stresses.x = 32, stresses.y = 292, stresses.width = 140;
    d.checkBoxes = {stresses};

    d.output.hasApproxColumn = false;
    // A taller input grid (eleven rows), the box below it, the exact column only.
    d.window.dataGrid = {12, 48, 243, 232};
    d.window.outputGrid = {12, 320, 242, 154};
    d.window.outputGridWidth = [](const ProgramState&) { return 242; };
    d.makeSolver = [](ProgramState& s) { return std::make_unique<TellurinSolver>(s); };
    d.helpText = tellurinHelpText();
    d.drawSketch = drawTellurinSketch;
    return d;
}

} // namespace halfplane
