/*
 * Helpers that read a TablesDefinition and the program state. They cover a bounds-checked option
 * lookup, the choice between exact and approximate solutions, the parameter texts of the window
 * and the printed page, the comparison option's alpha1 and its panel, and the grid's pixel size
 * for each kind of option.
 */
#include "views/tables/logic/TablesDefinition.h"

#include "model/NumberText.h"

#include <cmath>

namespace halfplane {

const TableOption* tableOption(const TablesDefinition& def, int option)
{
    // A negative index or one at or past the end gives null; the cast makes the comparison signed.
    if (option < 0 || option >= static_cast<int>(def.options.size())) return nullptr;
    return &def.options[static_cast<std::size_t>(option)];
}

SolutionKind effectiveSolution(const TablesDefinition& def, const TableOption& option, SolutionKind requested)
{
    // Exact is forced when the program offers no approximation, and for the coefficient listing.
    if (!def.offersApproximation || option.boundary == SampledBoundary::SeriesCoefficients) return SolutionKind::Exact;
    return requested;
}

SolutionKind storedTablesSolution(const ProgramState& state)
{
    // Only a stored 1 means Approximate; any other value gives Exact.
    return state.view.tablesSolution == 1 ? SolutionKind::Approximate : SolutionKind::Exact;
}

std::vector<std::string> windowParameterLabels(const TablesDefinition& def, const ProgramState& state)
{
    std::vector<std::string> labels;
    for (const ParameterText& p : def.windowLabels) labels.push_back(parameterText(p, state));
    return labels;
}

std::string printedParameterLine(const TablesDefinition& def, const ProgramState& state)
{
    std::string line;
    for (const ParameterText& p : def.printedParameters) line += parameterText(p, state);
    return line;
}

double comparisonAlpha1(double rh)
{
    const double hr = 1.0 / rh;
    // alpha1 is the inverse hyperbolic cosine of h/r; rh = 0.5 gives hr = 2 and ln(2 + 1.732) =
    // 1.317, and rh = 1 gives 0.
    return std::log(hr + std::sqrt(hr * hr - 1.0));
}

ComparisonPanel comparisonPanel(const TablesDefinition& def, const ProgramState& state)
{
    return {def.programName + "'s parameter", "alpha1 = ",
            formatFixed(comparisonAlpha1(state.params.rh), 12, 6)};
}

GridExtent tableGridExtent(const TablesDefinition& def, const TableOption& option, int rowCount)
{
    constexpr int columnWidth = 65;
    // K counts the value columns plus the index column.
    const int K = static_cast<int>(option.columns.size()) + 1;
    switch (option.boundary) {
    case SampledBoundary::SeriesCoefficients: {
        const int n = rowCount - 1;
        // A short coefficient listing is 19 pixels per term plus 39: n = 10 gives 229.
        if (n < 20) return {K * columnWidth + 6, 19 * n + 39};
        return {K * columnWidth + 20, 401};
    }
    // The comparison option has a fixed height of 381.
    case SampledBoundary::CavityEveryTenDegrees: return {K * columnWidth + 6, 381};
    case SampledBoundary::Surface:
    case SampledBoundary::Cavity: break;
    }
    const bool stressLike = !option.columns.empty() &&
                            (option.columns.back() == TableColumn::Ty || option.columns.back() == TableColumn::Srt);
    // Stress-like tables get 66 pixels per column plus 20: K = 6 gives 416, against 6*65+24 = 414
    // otherwise.
    if (stressLike && !def.uniformGridWidth) return {(columnWidth + 1) * K + 20, 401};
    return {K * columnWidth + 24, 401};
}

} // namespace halfplane
