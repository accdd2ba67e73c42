#pragma once
// The main window shared by Merrow and Ovalization: nu, r/h, the amplitude
// row, the true input row "n", x/h and y/h, the check box "Calculate Optimum
// Value of n" and the approximation box.

#include "shell/logic/ProgramDefinition.h"

#include <string>

namespace halfplane {

// The definition with `amplitudeRow` as row 3 and the approximation box
// captioned `approxCaption`. A negative r/h marks the zero contour until the
// next commit of any row.
ProgramDefinition makeTermControlledMainWindow(ProgramStart start, InputRow amplitudeRow, std::string approxCaption,
                                               std::function<std::unique_ptr<FieldSolver>(ProgramState&)> makeSolver);

} // namespace halfplane
