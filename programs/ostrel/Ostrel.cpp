// Ostrel: the excavation of a cavity in a heavy half-plane. Seven input rows,
// no check boxes; the approximate column is filled on every repaint but shown
// only after a negative r/h has been typed (until the main window is
// activated again).

#include "programs/ostrel/Ostrel.h"
#include "kernels/ostrel/OstrelSolver.h"
#include "model/NumberText.h"
#include "programs/common/TunnelSketch.h"
#include "shell/logic/InputRules.h"

#include <cmath>

namespace halfplane {

namespace {

// d/h: its magnitude, at least 0.001. No upper limit is needed by the
// problem, but beyond 1e6 the logarithms and squares of the formulas lose
// their meaning, so the value is limited there like the other unbounded rows.
double correctFixedDepth(double v)
{
    v = limitMagnitude(std::fabs(v));
    if (v < 0.001) v = 0.001;
    return v;
}

// n: read and clamped to 1..1000, though every computation searches the
// count afresh and overwrites it.
InputRow termCountRow()
{
    InputRow n;
    n.label = "n";
    n.name = "nTerms";
    n.display = [](const ProgramState& s) { return formatCount(s.series.ostrel.nTerms); };
    n.value = [](const ProgramState& s) { return double(s.series.ostrel.nTerms); };
    n.integerValue = true;
    n.commit = [](ProgramState& s, std::string_view text) {
        long long v = readCellInteger(text);
        if (v < 1) v = 1;
        if (v > maxTerms) v = maxTerms;
        s.series.ostrel.nTerms = static_cast<int>(v);
    };
    n.ownRange = correctTermCount;
    n.store = [](ProgramState& s, double v) { s.series.ostrel.nTerms = static_cast<int>(v); };
    n.noEffect = [](const ProgramState&) {
        return std::string("every computation searches the number of terms afresh");
    };
    return n;
}

// The plain sketch on olive soil: the cavity, no tunnel in it.
void drawOstrelSketch(PlotSurface& surface, int W, int H, const ProgramState& state)
{
    drawSketchGround(surface, tunnelSketch(W, H, state.params.rh), sketchOlive, sketchWhite);
}

} // namespace

ProgramDefinition ostrelMainWindow()
{
    ProgramDefinition d;
    // Ko 0, d/h 10, the fixed point at (0, -10): the defaults of its block.
    d.start.name = "Ostrel";
    d.start.cliName = "ostrel";
    d.start.fileStem = "Ost";
    // Its stresses, in units of w h, are of order one, and its displacements
    // of order 0.1 to 1.
    d.start.view.contourResolution = 10;
    d.start.view.contourInterval = 0.1;
    d.start.view.meshFactor = 0.1;
    // Stresses in units of w h, displacements in units of w h^2/G.
    d.start.resultScale = ResultScale::SoilWeight;

    d.inputRows = {
        valueRow("Ko", "Ko", &ProblemParameters::ostrel, &OstrelParameters::Ko,
                 [](double v) { return limitMagnitude(v); }),
        poissonRatioRow(),
        // A negative r/h also marks the zero contour and starts the hidden
        // mode that shows the approximate solution.
        radiusRow([](ProgramState& s) {
            s.flags.zeroContourMarking = true;
            s.flags.showApproximate = true;
        }),
        valueRow("d/h", "fixedDepth", &ProblemParameters::ostrel, &OstrelParameters::fixedDepth, correctFixedDepth),
        termCountRow(),
        pointXRow(),
        pointYRow(),
    };
    // Every commit refers the displacements to (0, -d/h) again, undoing a
    // replacement by the paint step's fixed-point check.
    for (InputRow& r : d.inputRows) {
        r.commit = [rule = r.commit](ProgramState& s, std::string_view text) {
            rule(s, text);
            s.params.ostrel.fixedPointY = -s.params.ostrel.fixedDepth;
        };
        r.store = [store = r.store](ProgramState& s, double v) {
            store(s, v);
            s.params.ostrel.fixedPointY = -s.params.ostrel.fixedDepth;
        };
    }
    d.savedFlags = {savedFlag("zeroContourMarking", &WindowFlags::zeroContourMarking),
                    savedFlag("showApproximate", &WindowFlags::showApproximate)};

    // A smaller window than the others; its title buttons, sketch and grids
    // are placed for 587 x 424.
    d.window.clientWidth = 587;
    d.window.clientHeight = 424;
    d.window.hints.curves = "Show Curves";
    d.window.dataGrid = {12, 48, 243, 156};

    d.output.exactHeader = "Exact solution";
    d.output.approxHeader = "Approximate solution";
    d.output.rowLabels = {"ux*G/(w*h*h)", "uy*G/(w*h*h)", "sxx/(w*h)", "syy/(w*h)", "sxy/(w*h)", "s/(w*h)", "t/(w*h)"};
    d.output.hasApproxColumn = true;
    d.output.approxColumnShown = [](const ProgramState& s) { return s.flags.showApproximate; };
    // Label and exact columns; all three once the hidden mode has started.
    // Every column of both grids is 120 pixels wide, as designed for this
    // narrower window, so all three output columns fit the 363-pixel grid.
    d.window.inputColumnWidths = {120, 120};
    d.window.outputColumnWidths = {120, 120, 120};
    d.window.outputGrid = {12, 256, 363, 154};
    d.window.outputGridWidth = [](const ProgramState& s) { return s.flags.showApproximate ? 363 : 242; };
    // Every activation leaves the hidden mode; the zero-contour marking stays.
    d.window.onActivate = [](ProgramState& s) { s.flags.showApproximate = false; };
    // A fixed point above the ground or inside the cavity is moved to
    // (0, -10) once the values have been shown; the next computation without
    // input (an activation) refers the results to it.
    d.window.onPaint = [](ProgramState& s) { replaceFixedPointOutsideSoil(s); };

    d.makeSolver = [](ProgramState& s) { return std::make_unique<OstrelSolver>(s); };
    d.helpText = ostrelHelpText();
    d.drawSketch = drawOstrelSketch;
    return d;
}

} // namespace halfplane
