#pragma once
// The rows of the contour and mesh parameter dialogs: how a typed cell is
// read and corrected before it is stored. Nothing is refused: integers are
// limited to their ranges, and the contour interval and the mesh factor
// (which may be any number, zero and negative ones included) are limited to
// a magnitude of 1e6, beyond which the levels and the displaced mesh would
// only overflow the drawing.

#include "model/ProgramState.h"

#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

// One setting of a figure dialog with the name the command line gives it.
// The commits below hold a value to `lowest`..`highest`; a whole number is
// read from its leading digits.
struct FigureSetting {
    std::string_view name;
    int row; // the dialog's grid row; 0: the contour dialog's list of quantities, -1: a check box
    double lowest, highest;
    bool whole;
    std::string_view meaning;
    int ViewSettings::*count = nullptr;     // the stored value: a count ...
    double ViewSettings::*number = nullptr; // ... or a number
    double valueIn(const ViewSettings& view) const { return count ? view.*count : view.*number; }
};

// The settings of the contour dialog (the quantity first, the labels' box
// last) and of the mesh dialog.
const std::vector<FigureSetting>& contourSettings();
const std::vector<FigureSetting>& meshSettings();

// Row 1 blocks (1..10), row 2 resolution (10..100), row 3 contour interval.
// Other rows store nothing. Returns whether a value was stored.
bool commitContourDialogRow(ViewSettings& view, int row, std::string_view text);
// Row 1 blocks (2..10), row 2 squares per block (1..20), row 3 factor.
bool commitMeshDialogRow(ViewSettings& view, int row, std::string_view text);

} // namespace halfplane
