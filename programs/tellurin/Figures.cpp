// Tellurin's contour and mesh figures: Arvello's, swept round the whole ring
// without an approximation, the mesh cavity's ends kept on the axis, the
// stresses called incremental while the initial stresses are left out, and
// the gravity parameters in the texts. The mesh dialog's Cancel keeps the
// text-file request.

#include "programs/arvello/Arvello.h"
#include "programs/common/ParameterValues.h"
#include "programs/tellurin/Tellurin.h"

namespace halfplane {

FigureStyle tellurinFigures()
{
    FigureStyle s = arvelloFigures();
    s.programName = "Tellurin";
    s.sweep = ContourSweep::WholeRing;
    s.approximation = ApproximationRule::None;
    s.cavityEndsOnAxis = true;
    s.title = "Tellurin : Tunnel in elastic half plane with uniform gravity, ground loss and ovalization.";
    s.contourParameters = {"r/h = %g, nu = %g, K0 = %g, G/(ws*h) = %g, e/h = %g, d/h = %g, f/h = %g, wt = %g.",
                           {rhOf, nuOf, tellurinKoOf, tellurinGwshOf, ehOf, dhOf, tellurinFhOf, tellurinWtOf}};
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$r/h = %g,~\\nu = %g,~K_{0} = %g,~G/\\gamma_{s}h = %g,~e/h = %g,~d/h = %g,~f/h = "
                          "%g,~w_{t} = %g.$",
                          {rhOf, nuOf, tellurinKoOf, tellurinGwshOf, ehOf, dhOf, tellurinFhOf, tellurinWtOf}};
    s.incrementalStressCaptions = true;
    s.meshTextDefaultName = "Tellurin";
    s.solutionLabel = "    Solution:";
    s.exactLabel = "     Exact";
    s.approximateLabel = "     Exact"; // Tellurin has no approximation
    s.textFileParameters = {{"      nu=    ", nuOf},          {"      r/h=   ", rhOf},
                            {"      e/h=   ", ehOf},          {"      d/h=   ", dhOf},
                            {"      f/h=   ", tellurinFhOf},  {"      wt/ws= ", tellurinWtOf}};
    s.meshCancelClearsTextRequest = false;
    s.screenLayout = {.buttonBand = true, .limitToFourThirds = true};
    s.picTex = {.sizeEnvironment = "scriptsize", .frameAreaYFrom = -500, .frameAreaYTo = 20, .marksZeroContour = false};
    s.help = {.shortFiguresHelp = false, .blankAfterListHeadings = false, .blankAfterMeshPrintLine = false};
    return s;
}

} // namespace halfplane
