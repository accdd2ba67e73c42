#pragma once
// A word the user gave, as a message quotes it.

#include <string>

namespace halfplane {

// Cut after `longest` characters (60; 300 for a path), so that a huge
// argument gives a readable line.
inline std::string shownWord(const std::string& word, std::size_t longest = 60)
{
    return word.size() <= longest ? word : word.substr(0, longest) + "...";
}

} // namespace halfplane
