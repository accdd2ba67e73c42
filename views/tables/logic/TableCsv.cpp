/*
 * Turns a sampled boundary table into CSV text and saves it. tableCsv writes one header line of
 * trimmed column titles, quoted where needed, then one line per row: the row index and each value
 * in shortest round-trip form. saveTableCsvFile checks the option index before it builds the table
 * with buildBoundaryTable. saveTableCsvFileAs takes the proposed name from the text file's
 * proposal, asks for a path, and saves with the solution choice stored in the window.
 */
#include "views/tables/logic/TableCsv.h"

#include "output/FileOutput.h"
#include "model/NumberText.h"
#include "output/NumberedFileName.h"
#include "views/tables/logic/TablesDefinition.h"

#include <cmath>

namespace halfplane {

namespace {

// A column's name, quoted (RFC 4180) if it holds a comma, a quote or a
// line break.
std::string csvName(const std::string& title)
{
    const std::string name = tableColumnName(title);
    // Only names holding a comma, a quote, a CR or an LF are quoted; all others pass unchanged.
    if (name.find_first_of(",\"\r\n") == std::string::npos) return name;
    std::string quoted = "\"";
    // Each embedded quote is doubled, so a"b becomes "a""b".
    for (const char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// The shortest text that reads back to the same double; nothing where the
// value is undefined.
void appendValue(std::string& line, const std::optional<double>& v)
{
    // An absent, NaN or infinite value leaves the field empty, so every row keeps the same number
    // of commas.
    if (v && std::isfinite(*v)) line.append(formatShortestRoundTrip(*v));
}

} // namespace

std::string tableColumnName(const std::string& title)
{
    // Only blanks are trimmed, not tabs; a title of blanks alone gives an empty name.
    const std::size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return title.substr(first, title.find_last_not_of(' ') - first + 1);
}

std::string tableCsv(const BoundarySamples& table)
{
    std::string text;
    for (std::size_t k = 0; k < table.columnTitles.size(); ++k) {
        if (k) text += ',';
        text += csvName(table.columnTitles[k]);
    }
    text += '\n';
    for (const BoundarySamples::Row& row : table.rows) {
        text += std::to_string(row.i);
        for (const std::optional<double>& v : row.values) {
            text += ',';
            appendValue(text, v);
        }
        text += '\n';
    }
    return text;
}

bool saveTableCsvFile(const TablesDefinition& def, const FieldSolver& solver, int option, SolutionKind kind,
                      const std::string& path)
{
    // An out-of-range option returns false before any file is opened.
    if (!tableOption(def, option)) return false;
    return writeTextFile(path, tableCsv(buildBoundaryTable(def, solver, option, kind)));
}

SaveOutcome saveTableCsvFileAs(const TablesDefinition& def, const FieldSolver& solver, int option,
                               const std::function<std::string(const std::string& proposedName)>& askPath)
{
    // The text file's proposal without its extension ("Mer.txt" gives "Mer.csv").
    std::string proposed = def.initialTextFileName;
    // The dot > 0 test keeps a leading dot whole: ".txt" is not cut to "" and becomes ".txt.csv".
    if (const std::size_t dot = proposed.rfind('.'); dot != std::string::npos && dot > 0) proposed.resize(dot);
    const std::string chosen = askPath(proposed + ".csv");
    if (chosen.empty()) return SaveOutcome::Cancelled;
    const std::string path = withDefaultExtension(chosen, ".csv");
    return saveTableCsvFile(def, solver, option, storedTablesSolution(solver.state()), path) ? SaveOutcome::Written
                                                                                             : SaveOutcome::Failed;
}

} // namespace halfplane
