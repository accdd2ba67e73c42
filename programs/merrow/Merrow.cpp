// Merrow: the ground-loss problem with a user-controlled number of terms. Its
// main window is also Ovalization's, with d/h in place of e/h.

#include "programs/merrow/Merrow.h"

#include "kernels/term_controlled/MerrowSolver.h"
#include "programs/arvello/Arvello.h"
#include "programs/common/InterimHelpText.h"
#include "programs/common/TermControlledMainWindow.h"
#include "shell/logic/InputRules.h"

namespace halfplane {

namespace {

// e/h: the ground loss is an inward displacement, 0 .. r/h.
double correctGroundLoss(double v, double rh)
{
    if (v < 0.0) v = 0.0;
    if (v > rh) v = rh;
    return v;
}

} // namespace

ProgramDefinition merrowMainWindow()
{
    // e/h 0.01, n 10 and the optimum search are the core defaults; the
    // contour interval is one tenth of the default ground loss: 0.001.
    ProgramStart start;
    start.name = "Merrow";
    start.cliName = "merrow";
    start.fileStem = "Mer";
    start.params.dh = 0.0;
    start.view.contourInterval = 0.1 * start.params.eh;
    ProgramDefinition d = makeTermControlledMainWindow(
        std::move(start),
        valueRow("e/h", "eh", &ProblemParameters::eh,
                 [](const ProgramState& s, double v) { return correctGroundLoss(v, s.params.rh); }),
        "Include approximate solution", [](ProgramState& s) { return std::make_unique<MerrowSolver>(s); });
    d.helpText = withProgramName(arvelloHelpText(), d.start.name);
    return d;
}

} // namespace halfplane
