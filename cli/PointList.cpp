#include "cli/PointList.h"

#include "model/NumberText.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <memory>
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

// The lines of one piece of the text, which starts at a line's beginning:
// its points with their line numbers counted from the piece's first line
// (1), how many lines it has, and its first bad line's message.
struct Piece {
    std::vector<double> xy;
    std::vector<long> lines;
    long lineCount = 0;
    long badLine = 0; // 0: none
    std::string error; // without the line number
};

void readPiece(std::string_view text, Piece& piece)
{
    piece.xy.reserve(text.size() / 16);
    piece.lines.reserve(text.size() / 32);
    long lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const std::string_view s = trim(line);
        if (s.empty() || s.front() == '#') continue;
        std::string_view a, b;
        if (!splitPair(s, a, b)) {
            piece.badLine = lineNumber;
            piece.error = "expected two numbers";
            break;
        }
        for (std::string_view token : {a, b}) {
            const auto v = parseFiniteNumber(token);
            if (!v) {
                // A huge token is cut to a readable length.
                constexpr std::size_t longest = 60;
                const std::string shown =
                    token.size() <= longest ? std::string(token) : std::string(token.substr(0, longest)) + "...";
                piece.badLine = lineNumber;
                piece.error = "not a finite number: " + shown;
                break;
            }
            piece.xy.push_back(*v);
        }
        if (piece.badLine != 0) break;
        piece.lines.push_back(lineNumber);
    }
    piece.lineCount = lineNumber;
}

} // namespace

PointListResult readPointList(std::istream& in)
{
    // A file's size is known: the whole of it in one read, straight into a
    // buffer that is not cleared first; a pipe in pieces.
    std::streambuf& source = *in.rdbuf();
    const auto start = source.pubseekoff(0, std::ios::cur, std::ios::in);
    const auto end = source.pubseekoff(0, std::ios::end, std::ios::in);
    if (start != std::streambuf::pos_type(-1) && end != std::streambuf::pos_type(-1) && end > start) {
        source.pubseekpos(start, std::ios::in);
        const std::size_t size = static_cast<std::size_t>(end - start);
        const std::unique_ptr<char[]> whole(new char[size]);
        const std::streamsize got = source.sgetn(whole.get(), static_cast<std::streamsize>(size));
        if (source.sgetc() == std::streambuf::traits_type::eof())
            return readPointListText(std::string_view(whole.get(), static_cast<std::size_t>(std::max<std::streamsize>(got, 0))));
        // The file grew while it was read: read it again as a stream.
        source.pubseekpos(start, std::ios::in);
    }
    std::string text;
    char buffer[1 << 16];
    for (std::streamsize got; (got = source.sgetn(buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    if (in.bad()) {
        PointListResult result;
        result.error = "read error";
        return result;
    }
    return readPointListText(text);
}

PointListResult readPointListText(std::string_view text)
{
    // Pieces of about a megabyte, each starting at a line's beginning, read
    // on all cores; then joined in order, the line numbers made whole.
    constexpr std::size_t pieceBytes = 1 << 20;
    std::vector<std::string_view> cuts;
    while (!text.empty()) {
        std::size_t end = std::min(pieceBytes, text.size());
        if (end < text.size()) {
            const std::size_t newline = text.find('\n', end - 1);
            end = newline == std::string_view::npos ? text.size() : newline + 1;
        }
        cuts.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    std::vector<Piece> pieces(cuts.size());
    tbb::parallel_for(std::size_t{0}, cuts.size(), [&](std::size_t i) { readPiece(cuts[i], pieces[i]); });

    PointListResult result;
    std::size_t points = 0;
    for (const Piece& p : pieces) points += p.lines.size();
    result.xy.reserve(2 * points);
    result.lines.reserve(points);
    long linesBefore = 0;
    for (const Piece& p : pieces) {
        if (p.badLine != 0) {
            result.error = "line " + std::to_string(linesBefore + p.badLine) + ": " + p.error;
            return result;
        }
        result.xy.insert(result.xy.end(), p.xy.begin(), p.xy.end());
        for (const long line : p.lines) result.lines.push_back(linesBefore + line);
        linesBefore += p.lineCount;
    }
    return result;
}

} // namespace halfplane
