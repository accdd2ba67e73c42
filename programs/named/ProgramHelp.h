#pragma once
// What the tool tells about a program's names: `halfplane PROGRAM --help`,
// the Markdown tables of the README, the words of a reported correction and
// the nearest name to a mistyped one. Everything is written from the
// program's names table (programs/<name>/Names.cpp) and its records.

#include "programs/Program.h"

#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

// `halfplane PROGRAM --help`.
std::string programHelpText(const Program& program);

// The README's tables of every program's inputs (`halfplane --names-table`).
std::string namesMarkdown();

// The candidate nearest to `word` (fewest edits, letter case ignored), or
// empty when none is near enough to be meant.
std::string nearestName(std::string_view word, const std::vector<std::string>& candidates);

// " (did you mean X?)" for the nearest candidate, or nothing.
std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates);

// "a, b and c".
std::string listed(const std::vector<std::string>& words);

// The entry of the grid's own names for input row `row` (1-based), or null.
const NamedInput* namedRow(const Program& program, int row);

} // namespace halfplane
