#include "views/figures/logic/FigureSettings.h"

#include "model/NumberText.h"
#include "shell/logic/InputRules.h"

#include <algorithm>

namespace halfplane {

namespace {

int limitedInteger(std::string_view text, int lowest, int highest)
{
    return static_cast<int>(std::clamp(readCellInteger(text), static_cast<long long>(lowest), static_cast<long long>(highest)));
}

} // namespace

bool commitContourDialogRow(ViewSettings& view, int row, std::string_view text)
{
    switch (row) {
    case 1: view.blocks = limitedInteger(text, 1, 10); return true;
    case 2: view.contourResolution = limitedInteger(text, 10, 100); return true;
    case 3: view.contourInterval = limitMagnitude(readCellNumber(text)); return true;
    default: return false;
    }
}

bool commitMeshDialogRow(ViewSettings& view, int row, std::string_view text)
{
    switch (row) {
    case 1: view.blocks = limitedInteger(text, 2, 10); return true;
    case 2: view.squaresPerBlock = limitedInteger(text, 1, 20); return true;
    case 3: view.meshFactor = limitMagnitude(readCellNumber(text)); return true;
    default: return false;
    }
}

} // namespace halfplane
