#pragma once
// The two outputs of a table besides the screen grid: the text file and the
// printed page. Both take the option and the solution the window shows and
// compute the rows afresh with the sampler.

#include "output/Canvas.h"
#include "output/PlotSurface.h"
#include "views/tables/logic/BoundaryTable.h"

#include <functional>
#include <string>
#include <vector>

namespace halfplane {

// Each function takes the tables record of the solver's program (`def`) and
// an option index into its option list.

// The text file: the base name of the file, the solution, the parameters,
// the header line and one line per sample (x and y "%12.6f", the values
// "%12.9f"; a coefficient listing has no coordinates). Undefined values are
// written as "-" in their field.
std::string tableTextFile(const TablesDefinition& def, const FieldSolver& solver, int option, SolutionKind kind,
                          const std::string& baseName);

// Writes the text file at `path` whole, with baseNameOf(path) as its first
// line; false (and no file left behind) when it cannot be written.
bool saveTableTextFile(const TablesDefinition& def, const FieldSolver& solver, int option, SolutionKind kind,
                       const std::string& path);

enum class SaveOutcome { Written, Cancelled, Failed };

// The Textfile button: asks for a path with the program's proposed name
// (an empty answer cancels), adds ".txt" to a name without an extension and
// writes the table of the stored solution choice. Failed means the window
// must tell the user that the file could not be written.
SaveOutcome saveTableTextFileAs(const TablesDefinition& def, const FieldSolver& solver, int option,
                                const std::function<std::string(const std::string& proposedName)>& askPath);

// The printed table on a surface of the given page size (device units): the
// headings from five lines down, a left margin of a tenth of the width, the
// column headers and one line per sample, in the surface's normal font.
//
// A long table (a coefficient listing of a few hundred terms) does not fit
// on one page: when the next row would come closer to the bottom than five
// lines, `newPage` starts a fresh page, where the column headers are repeated
// five lines down and the rows go on. Without `newPage` the rows run on past
// the bottom. Returns false when a page was needed and could not be started.
bool drawTablePrintout(PlotSurface& surface, int pageWidth, int pageHeight, const TablesDefinition& def,
                       const FieldSolver& solver, int option, SolutionKind kind,
                       const std::function<bool()>& newPage = {});

// A table of text cells on the printed page (the surface trough's figures,
// a section's points): `headingLines` from five lines down, a blank line,
// then the rows, the first being the column headers, which are repeated five
// lines down on each further page (started by `newPage`, as for
// drawTablePrintout). The first column is left-aligned, the others are
// right-aligned at their widest cell, so that numbers line up; each cell is
// written without the blanks that pad it in the text file. Returns false
// when a page was needed and could not be started.
bool drawCellsPrintout(PlotSurface& surface, int pageWidth, int pageHeight, const std::vector<std::string>& headingLines,
                       const std::vector<std::vector<std::string>>& cells, const std::function<bool()>& newPage = {});

// One print job: begins the page, draws the table (on further pages where it
// is long), ends the job. False when the printer or the file cannot be opened
// or the job fails.
bool printTable(PrintedPage& page, const TablesDefinition& def, const FieldSolver& solver, int option,
                SolutionKind kind);

// The printed page as a PDF file at `path`, written whole: false (and no file
// left behind) when it cannot be written.
bool writeTablePdf(const CanvasFactory& canvases, const std::string& path, const TablesDefinition& def,
                   const FieldSolver& solver, int option, SolutionKind kind);

} // namespace halfplane
