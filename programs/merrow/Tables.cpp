// Merrow's tables: those of a single-series program, on the ground-loss series.

#include "programs/merrow/Merrow.h"

#include "model/EngineeringUnits.h"
#include "programs/common/ParameterValues.h"
#include "programs/common/SingleSeriesTables.h"

namespace halfplane {

TablesDefinition merrowTables()
{
    const std::string name = "Merrow";
    TablesDefinition d =
        singleSeriesTables(name, "Uniform radial displacement of cavity boundary, in elastic half plane.", ehOf, "e/h",
                           &SeriesState::lossSeries);
    // The help heading names the problem, where the others read "<name> - Tables".
    HelpPattern help = singleSeriesHelp(name);
    help.heading = tablesTitleOf(name, "Uniform radial displacement of cavity boundary in elastic half plane.");
    d.helpText = helpTextOf(help);
    d.initialTextFileName = "Mer.txt";
    // V_L = 100 (2 pi r e) / (pi r^2) = 200 e / r.
    d.lossPercentOf = [](const ProgramState& s) -> std::optional<double> {
        return volumeLossOf(s.params.eh, s.params.rh);
    };
    return d;
}

} // namespace halfplane
