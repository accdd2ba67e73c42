#pragma once
// What a run holds, as records: the inputs as they were used, the unit of
// each reported value, and the worst boundary residual. The command line
// writes them as JSON (--json) and the Python module hands them over as
// dictionaries, so that neither reads the other's text.

#include "shell/logic/ProgramSession.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halfplane {

// One input as used: an input row by its field name (and the term count
// "n"), or a check box.
struct RecordedInput {
    enum class Kind { Number, Count, CheckBox };
    std::string name;
    Kind kind = Kind::Number;
    double value = 0.0; // a count or a check box as 0, 1, 2, ...
};
std::vector<RecordedInput> recordedInputs(const ProgramSession& session);

// In engineering units the unit of every input with one ("H": "m") and of
// the seven quantities ("ux": "mm", "sxx": "kPa"); empty in the program's
// own units.
std::vector<std::pair<std::string, std::string>> recordedUnits(const ProgramSession& session);

// The worst residual of the parts that act, at the cavity and at the
// ground surface; not measured when no part acts. A residual that could not
// be formed (the series overflows on the boundary) is infinite.
struct WorstResidual {
    bool measured = false;
    double cavity = 0.0;
    double surface = 0.0;
};
WorstResidual worstResidual(const std::vector<PartResidual>& parts);

// A residual as the reports give it: none where it is no number, and one
// that could not be formed (infinite) as the largest double, since JSON has
// no infinity and none there means "not measured".
std::optional<double> reportedResidual(double r);

} // namespace halfplane
