/*
 * Produces a table's text file and printed pages, and also prints any grid of text cells.
 * tableTextFile writes the base name, the solution and the parameter lines, then a header line
 * (engineering titles or the option's fixed fileHeader), then one fileField-formatted line per row
 * of buildTextFileTable. The printouts use buildBoundaryTable instead and place everything in
 * multiples of the text height L, from a margin of a tenth of the page width. When a row passes
 * six lines above the bottom, they call newPage and repeat the headers. printTable and
 * writeTablePdf wrap the drawing between the page's begin and end.
 */
#include "views/tables/logic/TableOutput.h"

#include "model/NumberText.h"
#include "output/FileOutput.h"
#include "output/NumberedFileName.h"
#include "shell/logic/ProgramSession.h"
#include "views/tables/logic/TablesDefinition.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace halfplane {

namespace {

// " %12.6f" for positions (x, y, beta), " %12.9f" for values, and the
// coefficient listing's first column "    %12.9f"; "-" in place of an
// undefined value, right-aligned in the same field.
std::string fileField(TableColumn c, const std::optional<double>& v)
{
    // Position columns get 6 decimals, value columns 9.
    const bool position = c == TableColumn::X || c == TableColumn::Y || c == TableColumn::Beta;
    const int precision = position ? 6 : 9;
    const std::string lead = c == TableColumn::P ? "    " : " ";
    // Each field is 13 characters (lead blank plus 12), or 16 for P; an undefined value is 11
    // blanks and "-", so it still fills the 12 characters.
    return lead + (v ? formatResult(*v, 12, precision) : std::string(11, ' ') + "-");
}

// The scales of the engineering units, in the layout of the parameter lines.
std::string engineeringParameterLines(const ProgramState& st)
{
    // The label is padded to at least 7 characters: "H [m]=" (6) gets one blank, "G [MPa]=" (8)
    // gets none, so longer labels push their values right.
    const auto line = [](const std::string& label, double v) {
        return "      " + label + std::string(label.size() < 7 ? 7 - label.size() : 0, ' ') + " " +
               formatFixed(v, 12, 6) + "\n";
    };
    std::string text = line("H [m]=", st.params.units.H) + line("G [MPa]=", shearModulusMPa(st));
    // The unit weight line is left out only for the DepthAndShearModulus scale.
    if (st.start.resultScale != ResultScale::DepthAndShearModulus)
        text += line("gamma [kN/m^3]=", st.params.units.gamma);
    return text;
}

std::string cellText(const std::optional<double>& v, int width, int precision)
{
    return v ? formatResult(*v, width, precision) : std::string(undefinedCellText);
}

} // namespace

std::string tableTextFile(const TablesDefinition& def, const FieldSolver& solver, int option, SolutionKind kind,
                          const std::string& baseName)
{
    const ProgramState& st = solver.state();
    const TableOption* opt = tableOption(def, option);
    // An invalid option gives empty text; saveTableTextFile checks the option first, so it never
    // writes an empty file.
    if (!opt) return {};
    const BoundarySamples table = buildTextFileTable(def, solver, option, kind);

    std::string text = baseName + "\n\n";
    // The solution line follows the built table's solution, not the requested kind.
    text += std::string("    Solution:") +
            (table.solution == SolutionKind::Approximate ? "     Approx." : "     Exact") + "\n";
    for (const ParameterText& p : def.fileParameters) text += p.label + " " + formatFixed(p.value(st), 12, 6) + "\n";
    const bool engineering = showsEngineeringUnits(st);
    if (engineering) text += engineeringParameterLines(st);
    text += "\n";
    if (engineering) {
        // The columns' names with their units, in the fields of the values.
        for (std::size_t k = 0; k < table.columns.size(); ++k) {
            // Engineering titles use the same lead and 12-character width as the values beneath
            // them, so header and columns line up.
            const std::string lead = table.columns[k] == TableColumn::P ? "    " : " ";
            text += lead + engineeringColumnTitle(table.columns[k], 12);
        }
    } else {
        for (const std::string& field : opt->fileHeader) text += field;
    }
    text += "\n\n";
    for (const BoundarySamples::Row& row : table.rows) {
        // Each row holds one value per entry of table.columns, in the same order.
        for (std::size_t k = 0; k < table.columns.size(); ++k) text += fileField(table.columns[k], row.values[k]);
        text += "\n";
    }
    return text;
}

bool saveTableTextFile(const TablesDefinition& def, const FieldSolver& solver, int option, SolutionKind kind,
                       const std::string& path)
{
    if (!tableOption(def, option)) return false;
    return writeTextFile(path, tableTextFile(def, solver, option, kind, baseNameOf(path)));
}

SaveOutcome saveTableTextFileAs(const TablesDefinition& def, const FieldSolver& solver, int option,
                                const std::function<std::string(const std::string& proposedName)>& askPath)
{
    const ProgramState& st = solver.state();
    const std::string chosen = askPath(def.initialTextFileName);
    if (chosen.empty()) return SaveOutcome::Cancelled;
    const std::string path = withDefaultExtension(chosen, ".txt");
    // The solution comes from the stored window choice; saveTableTextFileAs takes no kind of its
    // own.
    return saveTableTextFile(def, solver, option, storedTablesSolution(st), path) ? SaveOutcome::Written
                                                                                  : SaveOutcome::Failed;
}

bool drawTablePrintout(PlotSurface& surface, int pageWidth, int pageHeight, const TablesDefinition& def,
                       const FieldSolver& solver, int option, SolutionKind kind, const std::function<bool()>& newPage)
{
    const ProgramState& st = solver.state();
    const TableOption* opt = tableOption(def, option);
    if (!opt) return false;
    const BoundarySamples table = buildBoundaryTable(def, solver, option, kind);

    surface.setFont(FontRole::Normal);
    surface.setPenColour(PenColour::Black);
    // L is the line height; every vertical position below is a whole number of lines.
    const int L = surface.textHeight("W");
    const int M = static_cast<int>(0.1 * pageWidth);

    // Left edges of the columns: the index at X0, the values from X1 on.
    // The coefficients are written with twelve decimals and get wider columns.
    const bool coefficients = opt->boundary == SampledBoundary::SeriesCoefficients;
    // X[0] is the index column; X[k+1] is the left edge of value column k, so X has one entry more
    // than there are columns.
    std::vector<int> X{M + surface.textWidth("999")};
    X.push_back(X[0] + surface.textWidth("9999"));
    for (std::size_t k = 1; k < table.columns.size(); ++k) {
        // The step from X[k] to X[k+1] sizes column k-1, so k <= 3 widens the first three value
        // columns of a coefficient listing.
        const bool wide = coefficients && k <= 3;
        X.push_back(X.back() + surface.textWidth(wide ? "123456.123456123456" : "123456.123456"));
    }

    surface.textAt(M, 5 * L, def.printTitle);
    const bool approximate = table.solution == SolutionKind::Approximate;
    surface.textAt(M, 6 * L, approximate ? def.approximateCredit : def.exactCredit);
    surface.textAt(M, 7 * L, printedParameterLine(def, st));
    int line = 9;
    if (showsComparisonParameter(*opt)) {
        const std::string alpha1 = formatFixed(comparisonAlpha1(st.params.rh), 12, 6);
        surface.textAt(M, 8 * L, def.programName + "'s parameter alpha1 = " + alpha1 + ".");
        line = 10;
    }
    surface.textAt(M, line * L, opt->printTitle);

    auto writeColumnHeaders = [&](int headerY) {
        surface.textAt(X[0], headerY, def.indexHeader.print);
        for (std::size_t k = 0; k < table.columns.size(); ++k)
            surface.textAt(X[k + 1], headerY,
                           showsEngineeringUnits(st) ? engineeringColumnTitle(table.columns[k])
                                                     : def.headers[static_cast<std::size_t>(table.columns[k])].print);
    };
    const int shift = line - 9;
    writeColumnHeaders((11 + shift) * L);

    int y = (13 + shift) * L;
    const int lastRowY = pageHeight - 6 * L;
    for (const BoundarySamples::Row& row : table.rows) {
        // Without newPage the test never fires and rows run past the bottom.
        if (y > lastRowY && newPage) {
            // A page that cannot be started stops drawing; printTable then skips page.end().
            if (!newPage()) return false;
            writeColumnHeaders(5 * L);
            y = 7 * L;
        }
        surface.textAt(X[0], y, formatCount(row.i, 3));
        for (std::size_t k = 0; k < row.values.size(); ++k)
            surface.textAt(X[k + 1], y,
                           coefficients ? cellText(row.values[k], 18, 12) : cellText(row.values[k], 12, 6));
        y += L;
    }
    return true;
}

bool printTable(PrintedPage& page, const TablesDefinition& def, const FieldSolver& solver, int option,
                SolutionKind kind)
{
    // If the page cannot begin, nothing is drawn.
    if (!page.begin()) return false;
    const bool drawn = drawTablePrintout(page.surface(), page.pageWidth(), page.pageHeight(), def, solver, option, kind,
                                         [&page] { return page.newPage(); });
    // A table that could not be drawn whole is not ended: its job is
    // abandoned with the page.
    return drawn && page.end();
}

bool drawCellsPrintout(PlotSurface& surface, int pageWidth, int pageHeight, const std::vector<std::string>& headingLines,
                       const std::vector<std::vector<std::string>>& cells, const std::function<bool()>& newPage)
{
    surface.setFont(FontRole::Normal);
    surface.setPenColour(PenColour::Black);
    const int L = surface.textHeight("W");
    const int M = static_cast<int>(0.1 * pageWidth);
    const auto trimmed = [](const std::string& cell) {
        const std::size_t first = cell.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : cell.substr(first, cell.find_last_not_of(' ') - first + 1);
    };
    // Each column as wide as its widest cell, two blanks apart.
    std::vector<int> width;
    // Widths are taken over all rows, header row included, and rows may differ in length; resize
    // grows the vector to the longest row.
    for (const std::vector<std::string>& row : cells)
        for (std::size_t k = 0; k < row.size(); ++k) {
            if (width.size() <= k) width.resize(k + 1, 0);
            width[k] = std::max(width[k], surface.textWidth(trimmed(row[k])));
        }
    const int gap = surface.textWidth("  ");
    std::vector<int> left{M};
    // Gaps fall only between columns, so left holds one edge per column.
    for (std::size_t k = 0; k + 1 < width.size(); ++k) left.push_back(left.back() + width[k] + gap);
    auto writeRow = [&](const std::vector<std::string>& row, int y) {
        for (std::size_t k = 0; k < row.size(); ++k) {
            const std::string text = trimmed(row[k]);
            // Other columns are right-aligned: with width 100 and text 60 wide, the text starts 40
            // past the column's left edge.
            const int x = k == 0 ? left[k] : left[k] + width[k] - surface.textWidth(text);
            surface.textAt(x, y, text);
        }
    };

    int y = 5 * L;
    for (const std::string& line : headingLines) {
        surface.textAt(M, y, line);
        y += L;
    }
    // With no cells, only the headings are drawn.
    if (cells.empty()) return true;
    y += L;
    writeRow(cells.front(), y);
    // The header row is followed by one blank line; data rows then start at index 1.
    y += 2 * L;
    const int lastRowY = pageHeight - 6 * L;
    for (std::size_t r = 1; r < cells.size(); ++r) {
        if (y > lastRowY && newPage) {
            if (!newPage()) return false;
            writeRow(cells.front(), 5 * L);
            y = 7 * L;
        }
        writeRow(cells[r], y);
        y += L;
    }
    return true;
}

bool writeTablePdf(const CanvasFactory& canvases, const std::string& path, const TablesDefinition& def,
                   const FieldSolver& solver, int option, SolutionKind kind)
{
    // The page writes its file whole (see CanvasFactory::makePage).
    const std::unique_ptr<PrintedPage> page = canvases.makePage(path);
    // A page that could not be made gives false without printing.
    return page && printTable(*page, def, solver, option, kind);
}

} // namespace halfplane
