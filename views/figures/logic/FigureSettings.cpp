/*
 * Describes the rows of the contour and mesh dialogs as static tables of FigureSetting, and stores
 * a typed cell into ViewSettings through the matching entry. A commit finds the entry by its row,
 * reads the text as an integer or a number, clamps it to the entry's range and writes it through
 * the entry's member pointer. The tables alone decide which rows exist and what each row accepts.
 */
#include "views/figures/logic/FigureSettings.h"

#include "model/NumberText.h"
#include "shell/logic/InputRules.h"

#include <algorithm>

namespace halfplane {

namespace {

const FigureSetting* settingOfRow(const std::vector<FigureSetting>& settings, int row)
{
    // Rows 0 and -1 (the quantity list and the labels box) never match, so those entries cannot be
    // committed by row; when rows repeat, the first entry wins.
    for (const FigureSetting& s : settings)
        if (s.row == row && row > 0) return &s;
    return nullptr;
}

bool commitRow(const std::vector<FigureSetting>& settings, ViewSettings& view, int row, std::string_view text)
{
    const FigureSetting* s = settingOfRow(settings, row);
    if (!s) return false;
    // For a whole value the range is widened to long long before clamping, so a huge typed integer
    // is limited before the cast to int; for example, "250" in row 2 of the contour dialog stores
    // 100.
    if (s->whole)
        view.*s->count = static_cast<int>(
            std::clamp(readCellInteger(text), static_cast<long long>(s->lowest), static_cast<long long>(s->highest)));
    else view.*s->number = std::clamp(readCellNumber(text), s->lowest, s->highest);
    return true;
}

} // namespace

const std::vector<FigureSetting>& contourSettings()
{
    // The table is built on the first call, and the returned reference stays valid for the rest of
    // the run.
    static const std::vector<FigureSetting> settings{
        {"contourVariable", 0, 1, 7, true,
         "the quantity: 1 ux, 2 uy, 3 sxx, 4 syy, 5 sxy, 6 s (isotropic), 7 t (deviatoric)",
         &ViewSettings::contourVariable},
        {"blocks", 1, 1, 10, true, "blocks of the figure across its width", &ViewSettings::blocks},
        {"contourResolution", 2, 10, 100, true, "grid cells per block in which the contours are traced",
         &ViewSettings::contourResolution},
        {"contourInterval", 3, -largestUnboundedInput, largestUnboundedInput, false,
         "the difference between neighbouring contour levels, in the quantity's unit", nullptr,
         &ViewSettings::contourInterval},
        {"contourLabels", -1, 0, 1, true,
         "1: the contour lines carry their levels as labels, and the PiCTeX and TikZ files the legend",
         &ViewSettings::contourLabels},
    };
    return settings;
}

const std::vector<FigureSetting>& meshSettings()
{
    // Blocks start at 2 here, while the contour dialog allows 1.
    static const std::vector<FigureSetting> settings{
        {"blocks", 1, 2, 10, true, "blocks of the mesh across its width", &ViewSettings::blocks},
        {"squaresPerBlock", 2, 1, 20, true, "squares of the mesh per block", &ViewSettings::squaresPerBlock},
        {"meshFactor", 3, -largestUnboundedInput, largestUnboundedInput, false,
         "the factor by which the displacements are drawn larger", nullptr, &ViewSettings::meshFactor},
    };
    return settings;
}

bool commitContourDialogRow(ViewSettings& view, int row, std::string_view text)
{
    return commitRow(contourSettings(), view, row, text);
}

bool commitMeshDialogRow(ViewSettings& view, int row, std::string_view text)
{
    return commitRow(meshSettings(), view, row, text);
}

} // namespace halfplane
