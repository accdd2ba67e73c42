/*
 * Formats the surface trough's figures for four outputs: the grid, the window, a text file and
 * CSV. Each output takes its rows from troughFigures and formats the values with troughCell, apart
 * from the CSV, which writes shortest round-trip numbers. troughTitleLines gives a heading with
 * the program's name and an optional datum line, used by the grid and the text file.
 * troughOfProgram computes the trough and passes the program's volume loss only when the record
 * supplies lossPercentOf.
 */
#include "views/tables/logic/TroughTable.h"

#include "model/NumberText.h"
#include "output/FileOutput.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace halfplane {

namespace {

// A figure in the grid: "%12.6f", or "%12.4e" for a magnitude below 0.1
// (strains of 1e-5 would read 0.000010) and of 1e6 or more; formed from the
// locale-free fixed format, mantissa and exponent apart.
std::string troughCell(const std::optional<double>& v)
{
    // Absent, NaN and infinite values all show as "-".
    if (!v || !std::isfinite(*v)) return "-";
    const double a = std::fabs(*v);
    // Zero and magnitudes in [0.1, 1e6) use the plain fixed format.
    if (a == 0.0 || (a >= 0.1 && a < 1e6)) return formatFixed(*v);
    int exponent = static_cast<int>(std::floor(std::log10(a)));
    // For 1.5e-5, floor(log10) is -5 and the mantissa is 1.5, giving "1.5000e-05".
    double mantissa = *v / std::pow(10.0, exponent);
    // 9.99996e-5 would print as 10.0000e-05, so the mantissa is divided by ten and the exponent
    // raised, giving 1.0000e-04.
    if (std::fabs(mantissa) >= 9.99995) { // rounds up to 10.0000
        mantissa /= 10.0;
        ++exponent;
    }
    const int e = exponent < 0 ? -exponent : exponent;
    std::string text = formatFixed(mantissa, 1, 4);
    // The exponent always has at least two digits, as in printf's %e.
    text.append(exponent < 0 ? "e-" : "e+").append(e < 10 ? "0" : "").append(std::to_string(e));
    // Right-aligned in 12 characters; longer text is not cut.
    return std::string(text.size() < 12 ? 12 - text.size() : 0, ' ') + text;
}

} // namespace

std::vector<std::string> troughTitleLines(const TablesDefinition& def, const SurfaceTrough& trough,
                                          const ProgramState& state)
{
    std::vector<std::string> lines{def.programName + " : Surface trough"};
    const std::string datum = troughDatumText(trough, state);
    if (!datum.empty()) lines.push_back(datum);
    return lines;
}

std::vector<std::vector<std::string>> troughGridCells(const TablesDefinition& def, const SurfaceTrough& trough,
                                                      const ProgramState& state)
{
    std::vector<std::vector<std::string>> rows;
    // Each title line is a single-cell row above the three-cell figure rows.
    for (const std::string& line : troughTitleLines(def, trough, state)) rows.push_back({line});
    for (const TroughFigure& f : troughFigures(trough, state)) rows.push_back({f.label, troughCell(f.value), f.unit});
    return rows;
}

std::vector<std::vector<std::string>> troughWindowCells(const TablesDefinition&, const SurfaceTrough& trough,
                                                        const ProgramState& state)
{
    // The window uses a fixed header row in place of the title lines.
    std::vector<std::vector<std::string>> rows{{"Surface trough", "Value", "Unit"}};
    for (const TroughFigure& f : troughFigures(trough, state)) rows.push_back({f.label, troughCell(f.value), f.unit});
    return rows;
}

std::vector<std::string> troughDatumPanelLines(const SurfaceTrough& trough, const ProgramState& state)
{
    const bool eng = showsEngineeringUnits(state);
    const double disp = eng ? unitFactor(state, QuantityUnit::Displacement) : 1.0;
    // In engineering units the datum value is scaled to millimetres.
    const std::string value = formatGeneral(trough.datumValue * disp) + (eng ? " mm" : "");
    switch (trough.datum) {
    case TroughDatum::Zero: return {};
    case TroughDatum::FarConstant: return {"Settlements relative to", "uy far away = " + value};
    case TroughDatum::RangeEnds:
        return {"No volume: uy grows like log |x|.",
                "Figures over |x| <= " + formatGeneral(troughRange) + (eng ? " H," : " h,"), "settlements relative to",
                "uy there = " + value};
    }
    // Reached only for a datum value outside the three listed.
    return {};
}

std::string troughText(const TablesDefinition& def, const SurfaceTrough& trough, const ProgramState& state)
{
    std::string text;
    for (const std::string& line : troughTitleLines(def, trough, state)) text.append(line).append("\n");
    text.append("\n");
    for (const TroughFigure& f : troughFigures(trough, state)) {
        std::string label = f.label;
        // Labels are padded to at least 30 characters so the values line up; longer labels are
        // kept whole.
        label.resize(std::max<std::size_t>(label.size(), 30), ' ');
        // The blank before the unit is written only when there is a unit.
        text.append(label).append(troughCell(f.value)).append(f.unit.empty() ? "" : " ").append(f.unit).append("\n");
    }
    return text;
}

SurfaceTrough troughOfProgram(const TablesDefinition& def, const FieldSolver& solver)
{
    // Without lossPercentOf, the trough is computed with no volume loss (an empty optional).
    return computeSurfaceTrough(solver,
                                def.lossPercentOf ? def.lossPercentOf(solver.state()) : std::optional<double>{});
}

std::string troughCsv(const SurfaceTrough& trough, const ProgramState& state)
{
    std::string text = "key,value,unit\n";
    for (const TroughFigure& f : troughFigures(trough, state)) {
        text.append(f.key).append(",");
        // An absent or non-finite value leaves the value field empty between its two commas.
        if (f.value && std::isfinite(*f.value)) text.append(formatShortestRoundTrip(*f.value));
        text.append(",").append(f.unit).append("\n");
    }
    return text;
}

bool saveTroughCsvFile(const TablesDefinition&, const SurfaceTrough& trough, const ProgramState& state,
                       const std::string& path)
{
    return writeTextFile(path, troughCsv(trough, state));
}

} // namespace halfplane
