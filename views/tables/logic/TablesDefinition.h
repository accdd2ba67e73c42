#pragma once
// What the programs' tables differ in, as data: the option list, the
// column headers of the grid and the print-out, the text-file layout, the
// parameter texts, the headings and the help text. The sampler, the grid, the
// print-out and the text file are written once against this; each program
// builds its own record from the pieces in TableBuilders.h and hands it to
// them.

#include "model/ParameterText.h"
#include "model/ProgramState.h"
#include "views/tables/logic/BoundaryTable.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace halfplane {

// One item of the option list.
struct TableOption {
    std::string item;       // the text of the radio item
    std::string printTitle; // the option title of the printed page
    SampledBoundary boundary;
    std::vector<TableColumn> columns;     // grid and printed page
    std::vector<TableColumn> fileColumns; // text file
    // The header line of the text file: 13-character fields, the last of
    // which ends the line.
    std::vector<std::string> fileHeader;
};

struct ColumnHeader {
    std::string screen; // grid header
    std::string print;  // printed page
};

struct TablesDefinition {
    std::string programName; // the name its texts carry
    // Whether the window offers "Exact solution" / "Approximate solution".
    bool offersApproximation = false;
    std::vector<TableOption> options;
    std::array<ColumnHeader, tableColumnCount> headers;
    ColumnHeader indexHeader{"      i", "   i"};

    // The parameter labels of the window, the parameter line of the printed
    // page (pieces joined), and the parameter lines of the text file (label
    // padded to 13 characters, then " %12.6f").
    std::vector<ParameterText> windowLabels;
    std::vector<ParameterText> printedParameters;
    std::vector<ParameterText> fileParameters;

    std::string printTitle;          // first line of the printed page
    std::string exactCredit;         // who the exact solution is due to
    std::string approximateCredit;   // the same for the approximation (if offered)
    std::string initialTextFileName; // proposed by the text-file dialog
    // The series whose coefficients the coefficient option lists.
    const SeriesCoefficients SeriesState::*coefficientSeries = nullptr;
    // Ostrel sizes its sampled tables alike, with room for a scroll bar.
    bool uniformGridWidth = false;
    std::string helpText; // lines joined with "\n"
    // The tunnel's own volume loss V_L in per cent of its area, which the
    // surface trough is set beside; null where the program has no ground loss.
    std::optional<double> (*lossPercentOf)(const ProgramState&) = nullptr;
};

// The option, or nullptr when the index is out of range.
const TableOption* tableOption(const TablesDefinition& def, int option);

// The solution a table shows: Exact where no choice is offered (the program
// has none, or the coefficient listing needs none).
SolutionKind effectiveSolution(const TablesDefinition& def, const TableOption& option, SolutionKind requested);

// The solution stored by the window (ViewSettings::tablesSolution).
SolutionKind storedTablesSolution(const ProgramState& state);

// The window's parameter labels, one text each.
std::vector<std::string> windowParameterLabels(const TablesDefinition& def, const ProgramState& state);
// The parameter line of the printed page.
std::string printedParameterLine(const TablesDefinition& def, const ProgramState& state);

// The parameter of the comparison option: alpha1 = ln(h/r + sqrt((h/r)^2 - 1)).
double comparisonAlpha1(double rh);
// Whether the option shows the panel with alpha1 (and prints its line).
inline bool showsComparisonParameter(const TableOption& option)
{
    return option.boundary == SampledBoundary::CavityEveryTenDegrees;
}
// The panel's texts: caption, label, value ("%12.6f").
struct ComparisonPanel {
    std::string caption, label, value;
};
ComparisonPanel comparisonPanel(const TablesDefinition& def, const ProgramState& state);

// The size of the grid for an option with `rowCount` data rows (default column
// width 65): wide enough for its columns, 401 pixels high with a scroll bar
// (shorter for a short coefficient listing and the comparison option).
struct GridExtent {
    int width, height;
};
GridExtent tableGridExtent(const TablesDefinition& def, const TableOption& option, int rowCount);

} // namespace halfplane
