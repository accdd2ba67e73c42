#pragma once
// A table as CSV, for spreadsheets and plotting programs: a header line with
// the grid's column names (in the program's units: "sxx/G", "ux*G/w*h*h"),
// then one line per row with the index and every value in the shortest form
// that reads back to the same double, "." as the decimal mark whatever the
// locale, and an empty field where a value cannot be formed.

#include "views/tables/logic/BoundaryTable.h"
#include "views/tables/logic/TableOutput.h"

#include <functional>

#include <string>

namespace halfplane {

struct TablesDefinition;

// A column's name: its grid header without the blanks that align it.
std::string tableColumnName(const std::string& title);

// The CSV text of a table as buildBoundaryTable gives it.
std::string tableCsv(const BoundarySamples& table);

// The table of option `option` of the solver's program (tables record `def`)
// with solution `kind`, written whole at `path`; false (and no file left
// behind) when it cannot be written.
bool saveTableCsvFile(const TablesDefinition& def, const FieldSolver& solver, int option, SolutionKind kind,
                      const std::string& path);

// The Save CSV button: asks for a path with the text file's proposed name
// and ".csv" (an empty answer cancels), adds ".csv" to a name without an
// extension and writes the table of the stored solution choice.
SaveOutcome saveTableCsvFileAs(const TablesDefinition& def, const FieldSolver& solver, int option,
                               const std::function<std::string(const std::string& proposedName)>& askPath);

} // namespace halfplane
