// Arvello: ground loss and ovalization of a tunnel, exact and approximate.

#include "kernels/arvello/ArvelloSolver.h"
#include "model/NumberText.h"
#include "shell/logic/InputRules.h"
#include "shell/logic/ProgramDefinition.h"

namespace halfplane {

// Arvello's rows are listed in the order the grid shows them, with the count row between the
// ratios and the point. The one check box and the solver factory both act on the shared
// ProgramState.
ProgramDefinition makeArvelloDefinition()
{
    ProgramDefinition d;
    d.id = ProgramId::Arvello;

    // The count row sets only a label, display and value, so it shows the count the series reached
    // without storing anything.
    InputRow n;
    n.label = "n";
    n.display = [](const ProgramState& s) { return formatCount(s.series.nShown); };
    n.value = [](const ProgramState& s) { return double(s.series.nShown); };
    n.integerValue = true; // shown only: typed text is ignored

    d.inputRows = {
        valueRow("nu", "nu", &ProblemParameters::nu, [](const ProgramState&, double v) { return correctPoissonRatio(v); }),
        valueRow("r/h", "rh", &ProblemParameters::rh, [](const ProgramState&, double v) { return correctRadius(v); }),
        valueRow("e/h", "eh", &ProblemParameters::eh,
                 [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); }),
        valueRow("d/h", "dh", &ProblemParameters::dh,
                 [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); }),
        n,
        pointXRow(),
        pointYRow(),
    };

    CheckBox approx;
    approx.caption = "Include Approximate Solution";
    // This name is the key for the box in inputs files and in recorded inputs.
    approx.name = "approxIncluded";
    approx.get = [](const ProgramState& s) { return s.flags.approxIncluded; };
    approx.set = [](ProgramState& s, bool on) { s.flags.approxIncluded = on; };
    d.checkBoxes = {approx};

    d.makeSolver = [](ProgramState& s) { return std::make_unique<ArvelloSolver>(s); };
    return d;
}

} // namespace halfplane
