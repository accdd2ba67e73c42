// Merrow's contour and mesh figures: Arvello's, with levels up to 100
// intervals, the zero contour of the first pass marked in the PiCTeX file, no button band above the
// picture, and the mesh text file without d/h.

#include "programs/arvello/Arvello.h"
#include "programs/common/ParameterValues.h"
#include "programs/merrow/Merrow.h"

namespace halfplane {

FigureStyle merrowFigures()
{
    FigureStyle s = arvelloFigures();
    s.programName = "Merrow";
    s.levelLimit = 100;
    s.zeroMarkingFirstPassOnly = true;
    s.title = "Merrow : Uniform radial displacement of cavity boundary, in elastic half plane.";
    s.contourParameters = {"r/h = %g, nu = %g, e/h = %g.", {rhOf, nuOf, ehOf}};
    s.meshParameters = {"nu = %g, r/h = %g, e/h = %g.", {nuOf, rhOf, ehOf}};
    s.picTexParameters = {"$\\nu = %g, r/h = %g, e/h = %g.$", {nuOf, rhOf, ehOf}};
    s.intervalText = FigureStyle::IntervalText::ContourIntervalPlain;
    s.meshTextDefaultName = "Mer";
    s.textFileParameters = {{"       nu=     ", nuOf}, {"       r/h=    ", rhOf}, {"       e/h=    ", ehOf}};
    s.screenLayout = {.buttonBand = false, .limitToFourThirds = true};
    s.picTex = {.sizeEnvironment = "small", .frameAreaYFrom = -500, .frameAreaYTo = 20, .marksZeroContour = true};
    s.help = {.shortFiguresHelp = false, .blankAfterListHeadings = false, .blankAfterMeshPrintLine = true};
    return s;
}

} // namespace halfplane
