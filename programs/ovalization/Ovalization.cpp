// Ovalization: Merrow's main window with the ovalization amplitude d/h, which
// may be negative (-r/h .. r/h), in place of the ground loss e/h.

#include "kernels/ovalization/OvalizationSolver.h"
#include "shell/logic/InputRules.h"
#include "shell/programs/TermControlledProgram.h"

namespace halfplane {

ProgramDefinition makeOvalizationDefinition()
{
    ProgramDefinition d = makeTermControlledDefinition(
        ProgramId::Ovalization,
        valueRow("d/h", "dh", &ProblemParameters::dh,
                 [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); }),
        "Include Approximate Solution", [](ProgramState& s) { return std::make_unique<OvalizationSolver>(s); });
    CheckBox& approx = d.checkBoxes.at(1);
    approx.y = 240;
    approx.width = 170;
    return d;
}

} // namespace halfplane
