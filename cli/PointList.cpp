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

// Calls f(lineNumber, line) for each line of a piece of the text (a piece
// starts at a line's beginning; its first line is 1) that is neither blank
// nor a comment, until f returns false; returns how many lines it has.
template <class F>
long forEachPointLine(std::string_view text, F f)
{
    long lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        const std::string_view s = trim(line);
        if (s.empty() || s.front() == '#') continue;
        if (!f(lineNumber, s)) break;
    }
    return lineNumber;
}

// A piece of the text: where its points go in the list, how many lines it
// has, and its first bad line with the message (without the line number).
struct Piece {
    std::string_view text;
    std::size_t firstPoint = 0, points = 0;
    long lineCount = 0;
    long badLine = 0; // 0: none
    std::string error;
};

// Reads the points of a piece into xy and lines from its first point on,
// the line numbers counted from the piece's first line.
void readPiece(Piece& piece, double* xy, long* lines)
{
    std::size_t k = 0;
    forEachPointLine(piece.text, [&](long lineNumber, std::string_view s) {
        std::string_view a, b;
        if (!splitPair(s, a, b)) {
            piece.badLine = lineNumber;
            piece.error = "expected two numbers";
            return false;
        }
        const std::string_view tokens[] = {a, b};
        for (int t = 0; t < 2; ++t) {
            const auto v = parseFiniteNumber(tokens[t]);
            if (!v) {
                // A huge token is cut to a readable length.
                constexpr std::size_t longest = 60;
                const std::string_view token = tokens[t];
                const std::string shown =
                    token.size() <= longest ? std::string(token) : std::string(token.substr(0, longest)) + "...";
                piece.badLine = lineNumber;
                piece.error = "not a finite number: " + shown;
                return false;
            }
            xy[2 * (piece.firstPoint + k) + static_cast<std::size_t>(t)] = *v;
        }
        lines[piece.firstPoint + k] = lineNumber;
        ++k;
        return true;
    });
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
    // First how many points each piece has (its lines that are neither
    // blank nor comments), so that every piece reads its points straight
    // into their places in the list.
    std::vector<Piece> pieces(cuts.size());
    tbb::parallel_for(std::size_t{0}, cuts.size(), [&](std::size_t i) {
        Piece& p = pieces[i];
        p.text = cuts[i];
        p.lineCount = forEachPointLine(p.text, [&p](long, std::string_view) {
            ++p.points;
            return true;
        });
    });
    std::size_t points = 0;
    for (Piece& p : pieces) {
        p.firstPoint = points;
        points += p.points;
    }
    PointListResult result;
    result.xy.resize(2 * points);
    result.lines.resize(points);
    tbb::parallel_for(std::size_t{0}, pieces.size(),
                      [&](std::size_t i) { readPiece(pieces[i], result.xy.data(), result.lines.data()); });

    long linesBefore = 0;
    for (const Piece& p : pieces) {
        if (p.badLine != 0) {
            PointListResult bad;
            bad.error = "line " + std::to_string(linesBefore + p.badLine) + ": " + p.error;
            return bad;
        }
        for (std::size_t k = p.firstPoint; k < p.firstPoint + p.points; ++k) result.lines[k] += linesBefore;
        linesBefore += p.lineCount;
    }
    return result;
}

} // namespace halfplane
