#pragma once
// The point list of --points: one point per line, two numbers separated by
// blanks, tabs or one comma; blank lines and lines starting with # skipped.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

struct PointListResult {
    std::vector<double> xy;  // x0, y0, x1, y1, ...
    std::vector<long> lines; // the input line of each point
    std::string error;      // empty when the whole list is good
};

// Reads and checks the whole list; the first bad line is named by its number.
PointListResult readPointList(std::istream& in);
// The same from the list's text (pieces of it are read on all cores).
PointListResult readPointListText(std::string_view text);

} // namespace halfplane
