// Ovalization's curves: the twelve options on a cavity, the approximate
// solution on the right half when it is included.

#include "programs/ovalization/Ovalization.h"

#include "programs/common/CurveOptionLists.h"
#include "programs/common/ParameterValues.h"

namespace halfplane {

namespace {

CurveProgram ovalizationCurveProgram(const ProgramState& state)
{
    CurveProgram p;
    p.windowTitle = state.start.name + " - Curves";
    p.options = cavityCurveOptions();
    p.rightHalfApproximation = true;
    return p;
}

} // namespace

CurvesDefinition ovalizationCurves()
{
    constexpr NumberStyle F = NumberStyle::Fixed;
    CurvesDefinition d;
    d.program = ovalizationCurveProgram;
    d.helpText = curvesHelpText("Ovalization", "cavity", boundaryCurveHelpItems("cavity"));
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {"d/h = ", dhOf, F, ""}};
    copyPrintedHeading(d, ovalizationTables());
    return d;
}

} // namespace halfplane
