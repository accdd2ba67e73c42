// Ovalization's contour and mesh figures: Merrow's, with d/h in place of e/h
// and the help texts in the common layout.

#include "programs/common/ParameterValues.h"
#include "programs/merrow/Merrow.h"
#include "programs/ovalization/Ovalization.h"

namespace halfplane {

FigureStyle ovalizationFigures()
{
    FigureStyle s = merrowFigures();
    s.programName = "Ovalization";
    s.title = "Ovalization : Periodic radial displacement of cavity boundary, in elastic half plane.";
    s.contourParameters = {"nu = %g, r/h = %g, d/h = %g.", {nuOf, rhOf, dhOf}};
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$\\nu = %g, r/h = %g, d/h = %g.$", {nuOf, rhOf, dhOf}};
    s.meshTextDefaultName = "OV";
    s.textFileParameters = {{"       nu=     ", nuOf}, {"       r/h=    ", rhOf}, {"       d/h=    ", dhOf}};
    s.help = {.shortFiguresHelp = false, .blankAfterListHeadings = false, .blankAfterMeshPrintLine = false};
    return s;
}

} // namespace halfplane
