#pragma once
// Ovalization's home: the records that make the program itself. The main window's
// record is built in Ovalization.cpp, the views' records in Tables.cpp, Curves.cpp
// and Figures.cpp.

#include "programs/ProgramNames.h"
#include "shell/logic/ProgramDefinition.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/figures/logic/FigureStyle.h"
#include "views/tables/logic/TablesDefinition.h"

namespace halfplane {

ProgramDefinition ovalizationMainWindow();
TablesDefinition ovalizationTables();
CurvesDefinition ovalizationCurves();
FigureStyle ovalizationFigures();
// The names, ranges and meanings of its inputs outside the windows (Names.cpp).
ProgramNames ovalizationNames();

// The main window's help text (Help.cpp).
std::string ovalizationHelpText();

} // namespace halfplane
