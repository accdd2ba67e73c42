// Arvello: ground loss and ovalization of a tunnel, exact and approximate.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "programs/arvello/Arvello.h"
#include "programs/common/TunnelSketch.h"
#include "shell/logic/InputRules.h"

namespace halfplane {

ProgramDefinition arvelloMainWindow()
{
    ProgramDefinition d;
    // The core defaults of the parameters and views are Arvello's.
    d.start.name = "Arvello";
    d.start.cliName = "arvello";
    d.start.fileStem = "Wex";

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
    d.helpText = arvelloHelpText();
    d.drawSketch = drawTunnelSketch;
    return d;
}

} // namespace halfplane
