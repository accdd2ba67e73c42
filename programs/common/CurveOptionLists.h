#pragma once
// The curve options that several programs share: the list of the tunnel
// programs, the same list speaking of a cavity, and the help lines that
// describe them.

#include "views/curves/logic/CurveOptions.h"
#include "views/tables/logic/TablesDefinition.h"

#include <string>
#include <vector>

namespace halfplane {

// The twelve options of the tunnel programs (Arvello; Tellurin derives its
// own from them).
std::vector<CurveOption> tunnelCurveOptions();

// The same twelve options on a cavity (Merrow and Ovalization).
std::vector<CurveOption> cavityCurveOptions();

// The help lines of the twelve options, on the "tunnel" or "cavity" boundary.
std::vector<std::string> boundaryCurveHelpItems(const std::string& boundary);

// The printed curve page carries the heading of the program's printed tables:
// its title, credit and parameter line.
void copyPrintedHeading(CurvesDefinition& curves, const TablesDefinition& tables);

} // namespace halfplane
