// Tellurin: ground loss, ovalization and buoyancy of a tunnel in a heavy
// half-plane; the exact solution only, with the initial stresses on request.

#include "kernels/tellurin/TellurinSolver.h"
#include "model/NumberText.h"
#include "shell/logic/InputRules.h"
#include "shell/logic/ProgramDefinition.h"

#include <cmath>

namespace halfplane {

namespace {

// A row of the Tellurin parameter block.
InputRow tellurinRow(std::string label, std::string name, double TellurinParameters::*field,
                     std::function<double(const ProgramState&, double)> rule)
{
    return valueRow(std::move(label), std::move(name), &ProblemParameters::tellurin, field, std::move(rule));
}

// r/h: a negative value is taken as its magnitude and remembered (it switches
// on a comparison curve of the curves view), then limited to 0.001 .. 0.999.
InputRow radiusRow()
{
    InputRow r = valueRow("r/h", "rh", &ProblemParameters::rh, [](const ProgramState&, double v) { return correctRadius(v); });
    r.commit = [](ProgramState& s, std::string_view text) {
        bool negative = false;
        s.params.rh = correctRadius(readCellNumber(text), &negative);
        if (negative) s.flags.negativeRadiusTyped = true;
    };
    return r;
}

// A value that is only bounded below by 0 (and, so that the formulas cannot
// overflow, limited in magnitude).
double nonNegative(const ProgramState&, double v)
{
    v = limitMagnitude(v);
    return v < 0.0 ? 0.0 : v;
}

} // namespace

ProgramDefinition makeTellurinDefinition()
{
    ProgramDefinition d;
    d.id = ProgramId::Tellurin;

    InputRow n;
    n.label = "n";
    n.display = [](const ProgramState& s) { return formatCount(s.series.nShown); };
    n.value = [](const ProgramState& s) { return double(s.series.nShown); };
    n.integerValue = true; // shown only: typed text is ignored

    d.inputRows = {
        tellurinRow("Ko", "Ko", &TellurinParameters::Ko, [](const ProgramState&, double v) { return limitMagnitude(v); }),
        valueRow("nu", "nu", &ProblemParameters::nu, [](const ProgramState&, double v) { return correctPoissonRatio(v); }),
        radiusRow(),
        tellurinRow("f/h", "fh", &TellurinParameters::fh,
                    [](const ProgramState&, double v) { return std::fabs(limitMagnitude(v)); }),
        valueRow("e/h", "eh", &ProblemParameters::eh,
                 [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); }),
        valueRow("d/h", "dh", &ProblemParameters::dh,
                 [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); }),
        tellurinRow("G/(ws*h)", "Gwsh", &TellurinParameters::Gwsh, nonNegative),
        tellurinRow("Relative weight of tunnel", "wt", &TellurinParameters::wt, nonNegative),
        n,
        pointXRow(),
        pointYRow(),
    };

    CheckBox stresses;
    stresses.caption = "Include initial stresses";
    stresses.name = "initialStressesIncluded";
    stresses.get = [](const ProgramState& s) { return s.params.tellurin.initialStressesIncluded; };
    stresses.set = [](ProgramState& s, bool on) { s.params.tellurin.initialStressesIncluded = on; };
    stresses.x = 32, stresses.y = 292, stresses.width = 140;
    d.checkBoxes = {stresses};

    d.output.hasApproxColumn = false;
    // A taller input grid (eleven rows), the box below it, the exact column only.
    d.window.dataGrid = {12, 48, 243, 232};
    d.window.outputGrid = {12, 320, 242, 154};
    d.window.outputGridWidth = [](const ProgramState&) { return 242; };
    d.makeSolver = [](ProgramState& s) { return std::make_unique<TellurinSolver>(s); };
    return d;
}

} // namespace halfplane
