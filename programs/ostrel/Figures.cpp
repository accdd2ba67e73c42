// Ostrel's contour and mesh figures: Arvello's, swept round the whole ring
// with levels up to 100 intervals, the approximation in the right half while
// it is shown, the zero contour marked in one PiCTeX file only, intervals in
// units of the weight, a picture as wide as the screen without a button band,
// a taller PiCTeX frame, the short help texts, and no mesh text file.

#include "programs/arvello/Arvello.h"
#include "programs/common/ParameterValues.h"
#include "programs/ostrel/Ostrel.h"

namespace halfplane {

FigureStyle ostrelFigures()
{
    FigureStyle s = arvelloFigures();
    s.programName = "Ostrel";
    s.sweep = ContourSweep::WholeRing;
    s.levelLimit = 100;
    s.approximation = ApproximationRule::RightHalfPassesWhenShown;
    s.zeroMarkingForOneFile = true;
    s.title = "Ostrel : Circular cavity in elastic half plane with uniform gravity.";
    s.contourParameters = {"Ko = %g, nu = %g, r/h = %g.", {ostrelKoOf, nuOf, rhOf}};
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$K_{0} = %g, \\nu = %g, r/h = %g.$", {ostrelKoOf, nuOf, rhOf}};
    s.intervalText = FigureStyle::IntervalText::ContourIntervalPerUnitKind;
    s.meshTextDefaultName.clear(); // no mesh text file
    s.textFileParameters.clear();
    s.screenLayout = {.buttonBand = false, .limitToFourThirds = false};
    s.picTex = {.sizeEnvironment = "small", .frameAreaYFrom = -540, .frameAreaYTo = 50, .marksZeroContour = true};
    s.help = {.shortFiguresHelp = true, .blankAfterListHeadings = true, .blankAfterMeshPrintLine = false};
    return s;
}

} // namespace halfplane
