#pragma once
// The surface trough as a table: its title (with what the settlements are
// measured from), one row per figure (label, value, unit) for the grid and
// the command line, and the CSV file (key, value, unit; an empty value where
// a figure does not exist).

#include "views/tables/logic/SurfaceTrough.h"
#include "views/tables/logic/TablesDefinition.h"

#include <string>
#include <vector>

namespace halfplane {

// "<name> : Surface trough", with the datum line where there is one.
std::vector<std::string> troughTitleLines(const TablesDefinition& def, const SurfaceTrough& trough,
                                          const ProgramState& state);

// Rows of three cells: label, value ("%12.6f", "%12.4e" for a small or large
// value, "-" where it does not exist), unit.
std::vector<std::vector<std::string>> troughGridCells(const TablesDefinition& def, const SurfaceTrough& trough,
                                                      const ProgramState& state);

// The CSV text: "key,value,unit", then one line per figure.
std::string troughCsv(const SurfaceTrough& trough, const ProgramState& state);

// The CSV text written whole at `path`; false (and no file left behind) when
// it cannot be written.
bool saveTroughCsvFile(const TablesDefinition& def, const SurfaceTrough& trough, const ProgramState& state,
                       const std::string& path);

} // namespace halfplane
