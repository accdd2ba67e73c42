#include "cli/PointList.h"

#include "model/NumberText.h"

#include <string_view>

namespace halfplane {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Splits "a b", "a\tb", "a,b", "a , b" into two tokens; false otherwise.
bool splitPair(std::string_view line, std::string_view& first, std::string_view& second)
{
    std::size_t i = 0;
    while (i < line.size() && !isBlank(line[i]) && line[i] != ',') ++i;
    first = line.substr(0, i);
    std::size_t j = i;
    while (j < line.size() && isBlank(line[j])) ++j;
    if (j < line.size() && line[j] == ',') {
        ++j;
        while (j < line.size() && isBlank(line[j])) ++j;
    } else if (j == i) {
        return false; // no separator at all
    }
    second = line.substr(j);
    return !first.empty() && !second.empty() && second.find_first_of(" \t,") == std::string_view::npos;
}

} // namespace

PointListResult readPointList(std::istream& in)
{
    PointListResult result;
    std::string line;
    long lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string_view s = trim(line);
        if (s.empty() || s.front() == '#') continue;
        std::string_view a, b;
        if (!splitPair(s, a, b)) {
            result.error = "line " + std::to_string(lineNumber) + ": expected two numbers";
            return result;
        }
        for (std::string_view token : {a, b}) {
            const auto v = parseFiniteNumber(token);
            if (!v) {
                // A huge token is cut to a readable length.
                constexpr std::size_t longest = 60;
                const std::string shown =
                    token.size() <= longest ? std::string(token) : std::string(token.substr(0, longest)) + "...";
                result.error = "line " + std::to_string(lineNumber) + ": not a finite number: " + shown;
                return result;
            }
            result.xy.push_back(*v);
        }
        result.lines.push_back(lineNumber);
    }
    if (in.bad()) result.error = "read error";
    return result;
}

} // namespace halfplane
