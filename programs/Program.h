#pragma once
// A program of the suite: one entry of the registry, gathering everything that
// makes the program itself. The main window, the views and the command-line
// tool are written once; each receives the record it needs from here.

#include "programs/ProgramNames.h"
#include "shell/logic/ProgramDefinition.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/figures/logic/FigureStyle.h"
#include "views/tables/logic/TablesDefinition.h"

namespace halfplane {

struct Program {
    // Name, start values, input rows, check boxes, output grid, main-window
    // layout, sketch, help text and kernel.
    ProgramDefinition main;
    TablesDefinition tables;
    CurvesDefinition curves;
    FigureStyle figures;
    // The names, ranges and meanings of its inputs outside the windows.
    ProgramNames names;
};

} // namespace halfplane
