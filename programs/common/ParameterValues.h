#pragma once
// The programs' parameters as their texts read them: window labels, printed
// and PiCTeX parameter lines, text files and curve labels of every view take
// their values from these, so each parameter is read in one place.

#include "model/ParameterText.h"

namespace halfplane {

inline double nuOf(const ProgramState& s) { return s.params.nu; }
inline double rhOf(const ProgramState& s) { return s.params.rh; }
inline double ehOf(const ProgramState& s) { return s.params.eh; }
inline double dhOf(const ProgramState& s) { return s.params.dh; }

// Tellurin's and Ostrel's own parameters.
inline double tellurinKoOf(const ProgramState& s) { return s.params.tellurin.Ko; }
inline double tellurinGwshOf(const ProgramState& s) { return s.params.tellurin.Gwsh; }
inline double tellurinFhOf(const ProgramState& s) { return s.params.tellurin.fh; }
inline double tellurinWtOf(const ProgramState& s) { return s.params.tellurin.wt; }
inline double ostrelKoOf(const ProgramState& s) { return s.params.ostrel.Ko; }

} // namespace halfplane
