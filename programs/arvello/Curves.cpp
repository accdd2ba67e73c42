// Arvello's curves: the twelve options of the tunnel programs, the
// approximate solution on the right half when it is included.

#include "programs/arvello/Arvello.h"

#include "programs/common/CurveOptionLists.h"
#include "programs/common/ParameterValues.h"

namespace halfplane {

namespace {

CurveProgram arvelloCurveProgram(const ProgramState& state)
{
    CurveProgram p;
    p.windowTitle = state.start.name + " - Curves";
    p.options = tunnelCurveOptions();
    p.rightHalfApproximation = true;
    return p;
}

} // namespace

CurvesDefinition arvelloCurves()
{
    constexpr NumberStyle F = NumberStyle::Fixed;
    constexpr NumberStyle G = NumberStyle::General;
    CurvesDefinition d;
    d.program = arvelloCurveProgram;
    d.helpText = curvesHelpText("Arvello", "tunnel", boundaryCurveHelpItems("tunnel"));
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {"e/h = ", ehOf, G, ""}, {"d/h = ", dhOf, G, ""}};
    copyPrintedHeading(d, arvelloTables());
    return d;
}

} // namespace halfplane
