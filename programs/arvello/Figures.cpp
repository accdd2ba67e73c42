// Arvello's contour and mesh figures: two half sweeps with levels up to 200
// intervals, the approximation on the right half when it is included, and
// the mesh text file with all four parameters.

#include "programs/arvello/Arvello.h"
#include "programs/common/ParameterValues.h"

namespace halfplane {

FigureStyle arvelloFigures()
{
    FigureStyle s;
    s.programName = "Arvello";
    s.sweep = ContourSweep::TwoHalves;
    s.levelLimit = 200;
    s.approximation = ApproximationRule::RightHalfWhenIncluded;
    s.zeroMarkingFirstPassOnly = false;
    s.cavityEndsOnAxis = false;
    s.zeroMarkingForOneFile = false;
    s.title = "Arvello : Tunnel in elastic half plane with ground loss and ovalization.";
    s.contourParameters = {"r/h = %g, nu = %g, e/h = %g, d/h = %g.", {rhOf, nuOf, ehOf, dhOf}};
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$r/h = %g,~\\nu = %g,~e/h = %g,~d/h = %g.$", {rhOf, nuOf, ehOf, dhOf}};
    s.intervalText = FigureStyle::IntervalText::WithUnit;
    s.incrementalStressCaptions = false;
    s.meshTextDefaultName = "Arvello";
    s.solutionLabel = "     Solution:";
    s.exactLabel = "      Exact";
    s.approximateLabel = "      Approx.";
    s.textFileParameters = {
        {"       nu=     ", nuOf}, {"       r/h=    ", rhOf}, {"       e/h=    ", ehOf}, {"       d/h=    ", dhOf}};
    s.meshCancelClearsTextRequest = true;
    s.screenLayout = {.buttonBand = true, .limitToFourThirds = true};
    s.picTex = {.sizeEnvironment = "scriptsize", .frameAreaYFrom = -500, .frameAreaYTo = 20, .marksZeroContour = false};
    s.help = {.shortFiguresHelp = false, .blankAfterListHeadings = false, .blankAfterMeshPrintLine = false};
    return s;
}

} // namespace halfplane
