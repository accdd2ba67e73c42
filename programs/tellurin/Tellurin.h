#pragma once
// Tellurin's home: the records that make the program itself. The main window's
// record is built in Tellurin.cpp, the views' records in Tables.cpp, Curves.cpp
// and Figures.cpp.

#include "programs/ProgramNames.h"
#include "shell/logic/ProgramDefinition.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/figures/logic/FigureStyle.h"
#include "views/tables/logic/TablesDefinition.h"

namespace halfplane {

ProgramDefinition tellurinMainWindow();
TablesDefinition tellurinTables();
CurvesDefinition tellurinCurves();
FigureStyle tellurinFigures();
// The names, ranges and meanings of its inputs outside the windows (Names.cpp).
ProgramNames tellurinNames();

// The main window's help text (Help.cpp).
std::string tellurinHelpText();

} // namespace halfplane
