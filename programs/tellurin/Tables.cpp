// Tellurin's tables: units of G, the tunnel boundary, the exact solution only.

#include "programs/tellurin/Tellurin.h"

#include "model/EngineeringUnits.h"
#include "programs/common/ParameterValues.h"
#include "views/tables/logic/TableBuilders.h"

namespace halfplane {

// This builds on the units-of-G table set, worded for a tunnel and holding only the exact
// solution.
TablesDefinition tellurinTables()
{
    using C = TableColumn;
    const std::string name = "Tellurin";
    constexpr NumberStyle G = NumberStyle::General;
    constexpr NumberStyle F = NumberStyle::Fixed;
    TablesDefinition d;
    d.programName = name;
    // Option 4 is the cavity displacement table. It is retitled, and its on-screen columns are
    // switched to Cartesian x, y, ux, uy below.
    d.options = unitsOfGOptions("Tunnel", "tunnel");
    // The window shows the cavity displacements themselves; the text file
    // keeps their polar components.
    d.options[4].columns = {C::X, C::Y, C::Ux, C::Uy};
    d.options[4].printTitle = "Displacements at tunnel boundary.";
    d.headers = unitsOfGHeaders();
    d.windowLabels = {{"r/h = ", rhOf, G, ""},         {"nu  = ", nuOf, G, ""},
                      {"Ko  = ", tellurinKoOf, G, ""}, {"G/(ws*h) = ", tellurinGwshOf, G, ""},
                      {"f/h = ", tellurinFhOf, G, ""}, {"e/h = ", ehOf, G, ""},
                      {"d/h = ", dhOf, G, ""},         {"wt = ", tellurinWtOf, G, ""}};
    // The printed heading ends with the period after wt. Curves.cpp reuses this heading through
    // copyPrintedHeading.
    d.printedParameters = {{"r/h = ", rhOf, G, ","},          {"nu = ", nuOf, G, ", "},
                           {"Ko = ", tellurinKoOf, G, ", "},  {"G/(ws*h) = ", tellurinGwshOf, G, ", "},
                           {"f/h = ", tellurinFhOf, G, ", "}, {"e/h = ", ehOf, G, ", "},
                           {"d/h = ", dhOf, G, ", "},         {"wt = ", tellurinWtOf, G, ". "}};
    // The text file carries six parameters in fixed notation, leaving out Ko and G/(ws*h), and
    // labels wt as wt/ws.
    d.fileParameters = {{"      nu=    ", nuOf, F, ""},         {"      r/h=   ", rhOf, F, ""},
                        {"      e/h=   ", ehOf, F, ""},         {"      d/h=   ", dhOf, F, ""},
                        {"      f/h=   ", tellurinFhOf, F, ""}, {"      wt/ws= ", tellurinWtOf, F, ""}};
    d.printTitle = tablesTitleOf(name, "Ground loss, Ovalization and Buoyancy.");
    d.exactCredit = "Exact solution : complex variable method; ground loss, ovalization and buoyancy superposed.";
    d.initialTextFileName = name;
    HelpPattern help = unitsOfGHelp(name, "tunnel");
    // With no approximation, the help leaves out the choice between solutions.
    help.solutionChoice = false;
    // These two lines give the buoyancy-only check: with no ground loss and no ovalization, the
    // boundary table should show ux zero and uy constant.
    help.cavityDisplacementNote = {"(if e/h=d/h=0 the displacement ux must be zero,",
                                   " and the displacement uy must be constant)."};
    d.helpText = helpTextOf(help);
    // V_L = 100 (2 pi r e) / (pi r^2) = 200 e / r.
    d.lossPercentOf = [](const ProgramState& s) -> std::optional<double> {
        // With e/h = 0.005 and r/h = 0.25, 200 × 0.005 / 0.25 gives a loss of 4 percent. The
        // surface trough figures receive it through lossPercentOf.
        return volumeLossOf(s.params.eh, s.params.rh);
    };
    return d;
}

} // namespace halfplane
