#pragma once
// The entries of the names tables (programs/<name>/Names.cpp) that several
// programs share: their rows follow the same rules (shell/logic/InputRules).

#include "programs/ProgramNames.h"

#include <string>

namespace halfplane {

NamedInput poissonRatioName();
// r/h; `negativeMarks` says what a negative value marks besides being taken
// as its magnitude (empty: nothing).
NamedInput radiusName(const std::string& negativeMarks);
// e/h or d/h bounded by r/h at the moment it is typed.
NamedInput groundLossName(const std::string& range);
NamedInput ovalizationName();
// Row "n" where it only shows the number of terms the computation found.
NamedInput shownCountName();
NamedInput pointXName();
NamedInput pointYName();
NamedInput approximationName(const std::string& caption);
// Merrow's and Ovalization's number of terms and the box that searches it.
NamedInput termCountName();
NamedInput optimumName();

} // namespace halfplane
