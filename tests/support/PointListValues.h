#pragma once
// The values the command-line tool's point list writes for one point: the
// numbers of the second line of its output, in its column order (x, y, then
// the exact values and, where the program has one, the approximate ones); an
// empty field (a value that cannot be formed) reads NaN.

#include "cli/PointValues.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace halfplane::test_support {

inline std::vector<double> pointListValues(const FieldSolver& solver, double x, double y)
{
    std::ostringstream out;
    writePointValues(out, solver, {x, y}, {1});
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    std::getline(in, line);
    std::vector<double> values;
    std::stringstream fields(line);
    for (std::string field; std::getline(fields, field, ',');)
        values.push_back(field.empty() ? std::nan("") : std::stod(field));
    return values;
}

} // namespace halfplane::test_support
