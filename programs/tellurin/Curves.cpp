// Tellurin's curves: the tunnel programs' options without the radial
// displacement about the centre, their texts following the initial-stress
// setting, and the comparison trough of a line sink with the normalised
// settlement.

#include "programs/tellurin/Tellurin.h"

#include "programs/common/CurveOptionLists.h"
#include "programs/common/ParameterValues.h"

namespace halfplane {

namespace {

// "Radial normal stress ..." becomes "Incremental radial normal stress ...".
std::string incremental(std::string title)
{
    if (!title.empty() && title[0] >= 'A' && title[0] <= 'Z') title[0] = static_cast<char>(title[0] - 'A' + 'a');
    return "Incremental " + title;
}

std::vector<CurveOption> tellurinCurveOptions(bool initialStresses)
{
    std::vector<CurveOption> options = tunnelCurveOptions();
    options.pop_back(); // no radial displacement about the centre
    CurveOption& ux = options[1];
    ux.quantity = CurveQuantity::SurfaceUx;
    ux.screenTitle = "ux/h";
    ux.texAxisTitle = "$u_{x}/h$";
    options[3].caption = "Vertical displacement at upper boundary.";
    options[9].screenTitle = "Horizontal displacement, ux/h.";
    options[9].screenTitleFine = "Horizontal displacement (ux)";
    options[9].printTitle = "Horizontal displacement at tunnel boundary, ux/h.";
    options[10].screenTitleFine = "Vertical displacement (uy)";
    if (!initialStresses) {
        // Without the initial stresses the stresses are the increments of the excavation.
        options[0].printTitle = options[0].caption = "Incremental horizontal normal stress at upper boundary.";
        for (int i : {6, 7, 8}) {
            CurveOption& o = options[static_cast<std::size_t>(i)];
            o.screenTitle = incremental(o.screenTitle);
            o.printTitle = incremental(o.printTitle);
            o.caption = incremental(o.caption);
        }
    }
    return options;
}

CurveProgram tellurinCurveProgram(const ProgramState& state)
{
    CurveProgram p;
    p.windowTitle = state.start.name + " - Curves";
    p.options = tellurinCurveOptions(state.params.tellurin.initialStressesIncluded);
    p.comparisonOption = 3;
    return p;
}

} // namespace

CurvesDefinition tellurinCurves()
{
    constexpr NumberStyle F = NumberStyle::Fixed;
    constexpr NumberStyle G = NumberStyle::General;
    CurvesDefinition d;
    d.program = tellurinCurveProgram;
    std::vector<std::string> items = boundaryCurveHelpItems("tunnel");
    items.pop_back(); // no radial displacement about the centre
    d.helpText = curvesHelpText("Tellurin", "tunnel", items);
    d.windowLabels = {{"r/h = ", rhOf, F, ""},         {"nu  = ", nuOf, F, ""},
                      {"Ko  = ", tellurinKoOf, F, ""}, {"G/(ws*h) = ", tellurinGwshOf, F, ""},
                      {"f/h = ", tellurinFhOf, G, ""}, {"e/h = ", ehOf, G, ""},
                      {"d/h = ", dhOf, G, ""},         {"wt = ", tellurinWtOf, G, ""}};
    copyPrintedHeading(d, tellurinTables());
    return d;
}

} // namespace halfplane
