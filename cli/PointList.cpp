#include "cli/PointList.h"

#include "model/NumberText.h"

#include <tbb/parallel_pipeline.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <string_view>
#include <system_error>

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

// A token as a message echoes it: printable ASCII only (a control character,
// the start of an escape sequence or a byte of another alphabet shows as
// '?'), cut to a readable length.
std::string shownToken(std::string_view token)
{
    constexpr std::size_t longest = 60;
    std::string shown;
    for (const char c : token.substr(0, longest)) shown += c >= 0x20 && c < 0x7F ? c : '?';
    return token.size() > longest ? shown + "..." : shown;
}

PointListError lineError(long line, const std::string& what)
{
    return {PointListError::Kind::Line, "line " + std::to_string(line) + ": " + what};
}

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

} // namespace

PointListReader::PointListReader(std::istream& in, std::size_t pieceBytes, std::function<bool(std::string_view)> copy)
    : in_(in), pieceBytes_(std::max<std::size_t>(pieceBytes, 1)), copy_(std::move(copy))
{
}

// Appends up to `want` bytes of the source to carry_; at the end of the
// source atEnd_ is set. False on a fault of the source or of the copy.
bool PointListReader::fill(std::size_t want)
{
    const std::size_t old = carry_.size();
    carry_.resize(old + want);
    std::streamsize got = 0;
    std::string reason;
    try {
        std::streambuf* source = in_.rdbuf();
        if (source && in_.good()) got = source->sgetn(carry_.data() + old, static_cast<std::streamsize>(want));
    } catch (const std::system_error& e) {
        reason = e.code().message();
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "read error";
    }
    carry_.resize(old + static_cast<std::size_t>(std::max<std::streamsize>(got, 0)));
    if (!reason.empty()) {
        error_ = {PointListError::Kind::Read, reason};
        return false;
    }
    if (static_cast<std::size_t>(got) < want) atEnd_ = true;
    if (copy_ && got > 0 && !copy_(std::string_view(carry_).substr(old))) {
        error_ = {PointListError::Kind::Read, "the copy of the list failed"};
        return false;
    }
    return true;
}

bool PointListReader::next(std::string& text, long& firstLine)
{
    if (error_) return false;
    // Read until the text holds a piece's worth ending in a newline, or the
    // source ends; a line that grows past the longest is refused before it
    // takes more memory.
    std::size_t lastNewline = carry_.rfind('\n');
    while (!atEnd_ && (carry_.size() < pieceBytes_ || lastNewline == std::string::npos)) {
        if (lastNewline == std::string::npos && carry_.size() > longestPointLine) {
            error_ = lineError(nextLine_, "longer than 1 MiB");
            return false;
        }
        const std::size_t searchFrom = carry_.size();
        // In reads of 64 KiB: a short list takes no more than it needs.
        if (!fill(std::size_t{1} << 16)) return false;
        if (const std::size_t nl = carry_.rfind('\n'); nl != std::string::npos && nl >= searchFrom) lastNewline = nl;
    }
    if (atStart_) {
        atStart_ = false;
        if (std::string_view(carry_).substr(0, byteOrderMark.size()) == byteOrderMark) {
            carry_.erase(0, byteOrderMark.size());
            lastNewline = carry_.rfind('\n');
        }
    }
    if (carry_.empty()) return false;
    if (atEnd_ || lastNewline == std::string::npos) {
        text.swap(carry_);
        carry_.clear();
    } else {
        text.assign(carry_, 0, lastNewline + 1);
        carry_.erase(0, lastNewline + 1);
    }
    firstLine = nextLine_;
    nextLine_ += static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    return true;
}

PointListError readPointPiece(std::string_view text, long firstLine, std::vector<double>& x, std::vector<double>& y,
                              std::vector<long>& lines)
{
    for (long lineNumber = firstLine; !text.empty(); ++lineNumber) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > longestPointLine) return lineError(lineNumber, "longer than 1 MiB");
        const std::string_view s = trim(line);
        if (s.empty() || s.front() == '#') continue;
        std::string_view a, b;
        if (!splitPair(s, a, b)) return lineError(lineNumber, "expected two numbers");
        const auto u = parseFiniteNumber(a);
        if (!u) return lineError(lineNumber, "not a finite number: " + shownToken(a));
        const auto v = parseFiniteNumber(b);
        if (!v) return lineError(lineNumber, "not a finite number: " + shownToken(b));
        x.push_back(*u);
        y.push_back(*v);
        lines.push_back(lineNumber);
    }
    return {};
}

PointListError checkPointList(std::istream& in, std::function<bool(std::string_view)> copy)
{
    // Pieces of about a megabyte, a few per core in flight, checked on all
    // cores; the first bad line in the list's order is the one named.
    PointListReader reader(in, std::size_t{1} << 20, std::move(copy));
    struct Piece {
        std::string text;
        long firstLine = 0;
        PointListError error;
    };
    PointListError first;
    std::atomic<bool> stop = false;
    const std::size_t tokens = 2 * static_cast<std::size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
    tbb::parallel_pipeline(
        tokens, tbb::make_filter<void, Piece*>(tbb::filter_mode::serial_in_order, [&](tbb::flow_control& fc) -> Piece* {
                    auto p = std::make_unique<Piece>();
                    if (stop || !reader.next(p->text, p->firstLine)) {
                        fc.stop();
                        return nullptr;
                    }
                    return p.release();
                }) & tbb::make_filter<Piece*, Piece*>(tbb::filter_mode::parallel, [](Piece* p) {
                    std::vector<double> x, y;
                    std::vector<long> lines;
                    p->error = readPointPiece(p->text, p->firstLine, x, y, lines);
                    return p;
                }) & tbb::make_filter<Piece*, void>(tbb::filter_mode::serial_in_order, [&](Piece* p) {
                    const std::unique_ptr<Piece> owned(p);
                    if (!first && p->error) {
                        first = p->error;
                        stop = true;
                    }
                }));
    if (!first && reader.error()) first = reader.error();
    return first;
}

PointListResult readPointList(std::istream& in)
{
    PointListResult result;
    PointListReader reader(in, std::size_t{1} << 20);
    std::vector<double> x, y;
    std::string text;
    for (long firstLine = 0; reader.next(text, firstLine);) {
        x.clear();
        y.clear();
        if ((result.error = readPointPiece(text, firstLine, x, y, result.lines))) break;
        for (std::size_t k = 0; k < x.size(); ++k) {
            result.xy.push_back(x[k]);
            result.xy.push_back(y[k]);
        }
    }
    if (!result.error && reader.error()) result.error = reader.error();
    if (result.error) {
        result.xy.clear();
        result.lines.clear();
    }
    return result;
}

} // namespace halfplane
