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
// Tellurin's and Ostrel's K0, Tellurin's relative weight, Ostrel's count
// that every computation searches afresh.
NamedInput lateralStressRatioName();
NamedInput relativeWeightName();
NamedInput searchedCountName();

// The same quantities in engineering units (halfplane --units engineering):
// the physical case, converted to the ratios above and committed through
// their rules.
inline const char* const engineeringNamesTitle = "Input rows in engineering units";
inline const char* const engineeringNamesOption = "--units engineering";
NamedInput depthName();
NamedInput diameterName(const std::string& negativeMarks);
NamedInput shearModulusName();
// Tellurin's G, held through G/(ws*h) = 1000 G / (gamma H).
NamedInput shearModulusOfWeightRatioName();
NamedInput unitWeightName();
// V_L, bounded as e/h is (`range` in per cent).
NamedInput volumeLossName(const std::string& range);
NamedInput diameterChangeName();
NamedInput pointXMetresName();
NamedInput pointYMetresName();

} // namespace halfplane
