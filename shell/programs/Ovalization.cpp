// Ovalization: Merrow's main window with the ovalization amplitude d/h, which
// may be negative (-r/h .. r/h), in place of the ground loss e/h.

#include "kernels/ovalization/OvalizationSolver.h"
#include "shell/logic/InputRules.h"
#include "shell/programs/TermControlledProgram.h"

namespace halfplane {

ProgramDefinition makeOvalizationDefinition()
{
    return makeTermControlledDefinition(
        ProgramId::Ovalization,
        valueRow("d/h", "dh", &ProblemParameters::dh,
                 [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); }),
        "Include Approximate Solution", [](ProgramState& s) { return std::make_unique<OvalizationSolver>(s); });
}

} // namespace halfplane
