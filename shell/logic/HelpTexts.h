#pragma once
// The help texts of the windows, as the message boxes show them.

#include "model/ProgramId.h"

#include <string>

namespace halfplane {

// The main window's help text: what the program computes, its parameters and
// its outputs.
std::string mainWindowHelpText(ProgramId id);

} // namespace halfplane
