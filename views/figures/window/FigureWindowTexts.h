#pragma once
// The help texts of the figures window and of its two parameter dialogs, and
// the few rules in which the five programs' dialogs differ. The windows are
// written once; what differs between the programs is kept here as data.

#include "model/ProgramId.h"

#include <string>

namespace halfplane {

struct FigureDialogRules {
    // The mesh dialog has a TXT box (the program writes a mesh text file).
    bool meshTextBox;
    // The mesh dialog's Cancel clears the text-file request too.
    bool meshCancelClearsTextRequest;
};

FigureDialogRules figureDialogRulesOf(ProgramId id);

std::string figuresHelpText(ProgramId id);
std::string contourDialogHelpText(ProgramId id);
std::string meshDialogHelpText(ProgramId id);

} // namespace halfplane
