#pragma once
// The JSON reports of a program's session: `halfplane PROGRAM --json` (the
// inputs, the values at the output point, the worst residual and every
// warning) and `--state` (term counts, residuals, constants and series
// coefficients), written from the run's records (shell/logic/RunRecord),
// which the Python module hands over as dictionaries.

#include "shell/logic/ProgramSession.h"

#include <string>
#include <vector>

namespace halfplane {

// `--json`: `corrections` are the reports of the assignments, written as
// warnings of kind corrected-input before the session's own.
std::string jsonReport(const ProgramSession& session, const OutputPointValues& values,
                       const std::vector<std::string>& corrections);

// `--state`.
std::string stateReportJson(const ProgramSession& session);

} // namespace halfplane
