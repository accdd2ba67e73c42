// Arvello's tables: units of G, the tunnel boundary, exact and approximate.

#include "programs/arvello/Arvello.h"

#include "model/EngineeringUnits.h"
#include "programs/common/ParameterValues.h"
#include "views/tables/logic/TableBuilders.h"

namespace halfplane {

TablesDefinition arvelloTables()
{
    const std::string name = "Arvello";
    constexpr NumberStyle G = NumberStyle::General;
    constexpr NumberStyle F = NumberStyle::Fixed;
    TablesDefinition d;
    d.programName = name;
    d.offersApproximation = true;
    d.options = unitsOfGOptions("Tunnel", "tunnel");
    d.headers = unitsOfGHeaders();
    // Window labels have no trailing separator, while each printed parameter ends in one: r/h ends
    // in "," alone, the others in ", ".
    d.windowLabels = {
        {"r/h = ", rhOf, G, ""}, {"nu  = ", nuOf, G, ""}, {"e/h = ", ehOf, G, ""}, {"d/h = ", dhOf, G, ""}};
    d.printedParameters = {
        {"r/h = ", rhOf, G, ","}, {"nu = ", nuOf, G, ", "}, {"e/h = ", ehOf, G, ", "}, {"d/h = ", dhOf, G, ", "}};
    // The text file uses Fixed style and padded labels, unlike the General style of the window and
    // print lists.
    d.fileParameters = {{"      nu=    ", nuOf, F, ""},
                        {"      r/h=   ", rhOf, F, ""},
                        {"      e/h=   ", ehOf, F, ""},
                        {"      d/h=   ", dhOf, F, ""}};
    d.printTitle = tablesTitleOf(name, "Tunnel in elastic half plane with ground loss and ovalization.");
    d.exactCredit = exactComplexVariableCredit;
    d.approximateCredit = approximateMirrorImageCredit;
    d.initialTextFileName = name;
    d.helpText = helpTextOf(unitsOfGHelp(name, "tunnel"));
    // V_L = 100 (2 pi r e) / (pi r^2) = 200 e / r.
    d.lossPercentOf = [](const ProgramState& s) -> std::optional<double> {
        // The optional from volumeLossOf is passed on unchanged. For example, e/h = 0.01 and r/h =
        // 0.5 give 200 × 0.01 / 0.5 = 4 per cent by the formula above.
        return volumeLossOf(s.params.eh, s.params.rh);
    };
    return d;
}

} // namespace halfplane
