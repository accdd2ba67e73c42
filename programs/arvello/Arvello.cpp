// Arvello: ground loss and ovalization of a tunnel, exact and approximate.

#include "kernels/arvello/ArvelloSolver.h"
#include "shell/logic/InputRules.h"
#include "shell/logic/ProgramDefinition.h"

namespace halfplane {

ProgramDefinition makeArvelloDefinition()
{
    ProgramDefinition d;
    d.id = ProgramId::Arvello;

    d.inputRows = {
        poissonRatioRow(),
        radiusRow(),
        amplitudeRow("e/h", "eh", &ProblemParameters::eh),
        amplitudeRow("d/h", "dh", &ProblemParameters::dh),
        shownCountRow(),
        pointXRow(),
        pointYRow(),
    };

    d.checkBoxes = {approximationBox("Include Approximate Solution")};

    d.makeSolver = [](ProgramState& s) { return std::make_unique<ArvelloSolver>(s); };
    return d;
}

} // namespace halfplane
