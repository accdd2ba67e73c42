/*
 * Finds entries of a ProgramDefinition by linear scan, and the first match wins. Rows are numbered
 * from 1, with 0 meaning none; the box and flag lookups return null when nothing matches.
 */
#include "shell/logic/ProgramDefinition.h"

namespace halfplane {

int ProgramDefinition::rowOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < inputRows.size(); ++i)
        if (!inputRows[i].name.empty() && inputRows[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

int ProgramDefinition::rowOfLabel(std::string_view label) const
{
    for (std::size_t i = 0; i < inputRows.size(); ++i)
        if (inputRows[i].label == label) return static_cast<int>(i) + 1;
    return 0;
}

const CheckBox* ProgramDefinition::checkBoxOfName(std::string_view name) const
{
    // The returned pointer points into checkBoxes and stays valid only while that vector is
    // unchanged.
    for (const CheckBox& c : checkBoxes)
        if (c.name == name) return &c;
    return nullptr;
}

const SavedFlag* ProgramDefinition::savedFlagOfName(std::string_view name) const
{
    for (const SavedFlag& f : savedFlags)
        if (f.name == name) return &f;
    return nullptr;
}

} // namespace halfplane
