#pragma once
// The pieces the programs' tables records are built from: column headers,
// the common option lists, the help-text pattern, the credits and headings.
// Each program's home puts its own record together from these; the texts
// that carry a program's name take that name as a string.

#include "views/tables/logic/TablesDefinition.h"

#include <array>
#include <string>
#include <vector>

namespace halfplane {

// ---- column headers ---------------------------------------------------------

// Stresses in units of G, displacements in units of h.
std::array<ColumnHeader, tableColumnCount> unitsOfGHeaders();
// Merrow and Ovalization: wider stress headers on screen, narrower print-out.
std::array<ColumnHeader, tableColumnCount> singleSeriesHeaders();
// Ostrel: stresses in units of w h, displacements in units of w h^2/G.
std::array<ColumnHeader, tableColumnCount> unitsOfWeightHeaders();

// ---- options ----------------------------------------------------------------

// The first two fields of a text-file header: x/h and y/h.
extern const std::string tableFileX;
extern const std::string tableFileY;

// The options 0 to 4 of the programs whose stresses are in units of G. The
// text file keeps this layout in all of them, whatever the window shows.
// `boundaryItem` names the boundary in the radio items ("Tunnel"),
// `boundaryTitle` in the printed option titles ("tunnel").
std::vector<TableOption> unitsOfGOptions(const std::string& boundaryItem, const std::string& boundaryTitle);

// The listing of the coefficients of the program's single series.
TableOption coefficientOption();

// ---- help texts -------------------------------------------------------------

struct HelpPattern {
    std::string heading;
    std::string itemVerb;     // "at" or "along"
    std::string boundaryWord; // "tunnel" or "cavity"
    std::string noteIndent;
    std::vector<std::string> surfaceStressNote, cavityStressNote, cavityDisplacementNote;
    bool tractions, coefficients, solutionChoice;
    std::vector<std::string> comparisonItem;
};

// The help text of a tables window, lines joined with "\n".
std::string helpTextOf(const HelpPattern& p);

// The help of a program whose stresses are in units of G: heading
// "<name> - Tables", tractions, and the solution choice.
HelpPattern unitsOfGHelp(const std::string& programName, const std::string& boundaryWord);

// ---- headings and credits ---------------------------------------------------

// The credit lines of the complex variable solution by conformal mapping and
// of the closed-form approximation from mirror images.
extern const std::string exactComplexVariableCredit;
extern const std::string approximateMirrorImageCredit;

// "<name> : <rest>", the first line of a printed page.
std::string tablesTitleOf(const std::string& programName, const std::string& rest);

} // namespace halfplane
