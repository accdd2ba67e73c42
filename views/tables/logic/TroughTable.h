#pragma once
// The surface trough as a table: its title (with what the settlements are
// measured from), one row per figure (label, value, unit) for the grid and
// the command line, and the CSV file (key, value, unit; an empty value where
// a figure does not exist).

#include "evaluation/SurfaceTrough.h"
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

// The item of the tables window's option list that shows the trough (after
// the program's own options).
inline const char* troughOptionItem() { return "Surface trough"; }

// The window's grid: the header row ("Surface trough", "Value", "Unit"), then
// the figures as in troughGridCells.
std::vector<std::vector<std::string>> troughWindowCells(const TablesDefinition& def, const SurfaceTrough& trough,
                                                        const ProgramState& state);

// What the settlements are measured from, in short lines for the window's
// panel beside the grid; none where they are measured from zero.
std::vector<std::string> troughDatumPanelLines(const SurfaceTrough& trough, const ProgramState& state);

// The text file: the title lines, then each figure's label padded to 30
// characters, its value and unit.
std::string troughText(const TablesDefinition& def, const SurfaceTrough& trough, const ProgramState& state);

// The trough of the solver's current solution, with the program's V_L.
SurfaceTrough troughOfProgram(const TablesDefinition& def, const FieldSolver& solver);

// The CSV text: "key,value,unit", then one line per figure.
std::string troughCsv(const SurfaceTrough& trough, const ProgramState& state);

// The CSV text written whole at `path`; false (and no file left behind) when
// it cannot be written.
bool saveTroughCsvFile(const TablesDefinition& def, const SurfaceTrough& trough, const ProgramState& state,
                       const std::string& path);

} // namespace halfplane
