// Merrow's curves: the twelve options on a cavity, the approximate solution
// on the right half when it is included, and the relative ground loss with
// the vertical displacement of the upper boundary.

#include "programs/merrow/Merrow.h"

#include "programs/common/CurveOptionLists.h"
#include "programs/common/ParameterValues.h"

namespace halfplane {

namespace {

CurveProgram merrowCurveProgram(const ProgramState& state)
{
    CurveProgram p;
    p.windowTitle = state.start.name + " - Curves";
    p.options = cavityCurveOptions();
    p.rightHalfApproximation = true;
    p.relativeGroundLossOption = 2;
    return p;
}

} // namespace

CurvesDefinition merrowCurves()
{
    constexpr NumberStyle F = NumberStyle::Fixed;
    CurvesDefinition d;
    d.program = merrowCurveProgram;
    d.helpText = curvesHelpText("Merrow", "cavity", boundaryCurveHelpItems("cavity"));
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {"e/h = ", ehOf, F, ""}};
    copyPrintedHeading(d, merrowTables());
    return d;
}

} // namespace halfplane
