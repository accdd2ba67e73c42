// Ovalization: Merrow's main window with the ovalization amplitude d/h, which
// may be negative (-r/h .. r/h), in place of the ground loss e/h.

#include "programs/ovalization/Ovalization.h"

#include "kernels/term_controlled/OvalizationSolver.h"
#include "programs/arvello/Arvello.h"
#include "programs/common/InterimHelpText.h"
#include "programs/common/TermControlledMainWindow.h"
#include "shell/logic/InputRules.h"

namespace halfplane {

ProgramDefinition ovalizationMainWindow()
{
    // The amplitude is d/h; there is no ground loss. The contour interval is
    // one tenth of the default amplitude: 0.001.
    ProgramStart start;
    start.name = "Ovalization";
    start.cliName = "ovalization";
    start.fileStem = "Oval";
    start.params.eh = 0.0;
    start.params.dh = 0.01;
    start.view.contourInterval = 0.1 * start.params.dh;
    ProgramDefinition d = makeTermControlledMainWindow(
        std::move(start),
        valueRow("d/h", "dh", &ProblemParameters::dh,
                 [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); }),
        "Include Approximate Solution", [](ProgramState& s) { return std::make_unique<OvalizationSolver>(s); });
    CheckBox& approx = d.checkBoxes.at(1);
    approx.y = 240;
    approx.width = 170;
    d.helpText = withProgramName(arvelloHelpText(), d.start.name);
    return d;
}

} // namespace halfplane
