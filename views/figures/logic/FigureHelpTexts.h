#pragma once
// The help texts of the figures window and of its two parameter dialogs. The
// windows are written once; each program's name and the layout of its texts
// come from its figures' record.

#include "views/figures/logic/FigureStyle.h"

#include <string>

namespace halfplane {

std::string figuresHelpText(const FigureStyle& style);
std::string contourDialogHelpText(const FigureStyle& style);
// Mentions the TXT option where the program writes a mesh text file.
std::string meshDialogHelpText(const FigureStyle& style);

} // namespace halfplane
