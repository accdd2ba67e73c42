#pragma once
// The point list of --points: one point per line, two numbers separated by
// blanks, tabs or one comma; blank lines and lines starting with # skipped;
// a byte-order mark before the first line is skipped too.
//
// A list may be far larger than memory (or endless): it is read as a stream,
// in pieces of whole lines, and no more than a few pieces are held at once.
// A line longer than longestPointLine is an error, so that a source that
// never ends a line (a zero device) is refused instead of read for ever.

#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

inline constexpr std::size_t longestPointLine = std::size_t{1} << 20; // 1 MiB

// Why reading a list stopped.
struct PointListError {
    enum class Kind { None, Line, Read } kind = Kind::None;
    // Line: "line N: what" (N counted in the whole list); Read: the reason
    // the source gave ("Input/output error").
    std::string message;
    explicit operator bool() const { return kind != Kind::None; }
};

// Reads the text of a list in pieces of whole lines. The source's own faults
// (a read that fails, an exception of its stream buffer) end the reading with
// a Read error; nothing escapes.
class PointListReader {
public:
    // `pieceBytes`: about how much a piece holds (a piece holds at least one
    // whole line). `copy`, when given, receives every byte read, in order; a
    // false from it ends the reading with a Read error (whose reason the
    // caller of `copy` knows).
    PointListReader(std::istream& in, std::size_t pieceBytes, std::function<bool(std::string_view)> copy = nullptr);

    // The next piece and the number of its first line; false at the end of
    // the list or on an error (see error()). The list's last line may lack
    // its newline.
    bool next(std::string& text, long& firstLine);
    const PointListError& error() const { return error_; }

private:
    bool fill(std::size_t want);

    std::istream& in_;
    std::size_t pieceBytes_;
    std::function<bool(std::string_view)> copy_;
    std::string carry_; // the start of a line not ended yet
    long nextLine_ = 1;
    bool atStart_ = true, atEnd_ = false;
    PointListError error_;
};

// Reads the points of one piece whose first line is `firstLine`, appending
// them to x, y and lines; stops at the first bad line and names it.
PointListError readPointPiece(std::string_view text, long firstLine, std::vector<double>& x, std::vector<double>& y,
                              std::vector<long>& lines);

// Checks a whole list (pieces read on all cores); keeps no more than a few
// pieces in memory.
PointListError checkPointList(std::istream& in, std::function<bool(std::string_view)> copy = nullptr);

// The whole list in memory, for small lists and the fuzzer: the points and
// their lines, or the first error.
struct PointListResult {
    std::vector<double> xy;  // x0, y0, x1, y1, ...
    std::vector<long> lines; // the input line of each point
    PointListError error;
};
PointListResult readPointList(std::istream& in);

} // namespace halfplane
