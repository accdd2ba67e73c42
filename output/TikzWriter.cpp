#include "output/TikzWriter.h"

#include <cmath>
#include <unordered_map>
#include <utility>

namespace halfplane {

namespace {

// Coordinates are kept in tenths of a picture unit, the precision written,
// and clamped as in the PiCTeX files (|v| < 16000 units: TeX's dimensions
// end at 16384pt).
std::int64_t tenths(double v)
{
    constexpr double limit = 15999.0;
    if (!(v == v)) v = 0.0;
    if (v > limit) v = limit;
    if (v < -limit) v = -limit;
    return static_cast<std::int64_t>(std::llround(v * 10.0));
}

using Vertex = std::pair<std::int64_t, std::int64_t>;

std::uint64_t vertexKey(std::int64_t x, std::int64_t y)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined in these two functions (GCC bug 105329): the
// two buffers of that copy never overlap. Silenced for them alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string tenthsText(std::int64_t t)
{
    std::string s = t < 0 ? "-" : "";
    const std::int64_t a = t < 0 ? -t : t;
    s += std::to_string(a / 10);
    if (a % 10 != 0) s += "." + std::to_string(a % 10);
    return s;
}

std::string point(const Vertex& v) { return "(" + tenthsText(v.first) + "," + tenthsText(v.second) + ")"; }
#pragma GCC diagnostic pop

std::string colourName(PenColour c)
{
    switch (c) {
    case PenColour::Black: return "black";
    case PenColour::Red: return "red";
    case PenColour::Blue: return "blue";
    case PenColour::White: return "white";
    }
    return "black";
}

// A comment line of free text: line breaks become spaces.
std::string commentText(std::string_view text)
{
    std::string s(text);
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

} // namespace

std::string TikzWriter::coordinate(double v) { return tenthsText(tenths(v)); }

void TikzWriter::beginPicture(int x0, int x1, int y0, int y1)
{
    look_ = Look{};
    size_.clear();
    groups_.clear();
    // One picture unit is half a point, as in the PiCTeX figures. The plot
    // area is an invisible rectangle, so the picture takes the same room.
    text_ += "\\begin{tikzpicture}[x=0.5pt,y=0.5pt,line width=0.4pt]\n";
    text_ += "\\path (" + std::to_string(x0) + "," + std::to_string(y0) + ") rectangle (" + std::to_string(x1) + "," +
             std::to_string(y1) + ");\n";
}

void TikzWriter::beginFramePicture(const PicTexStyle& style)
{
    beginPicture(-450, 450, style.frameAreaYFrom, style.frameAreaYTo);
}

void TikzWriter::plotSegment(double x1, double y1, double x2, double y2)
{
    const Segment s{tenths(x1), tenths(y1), tenths(x2), tenths(y2)};
    if (s.x1 == s.x2 && s.y1 == s.y2) return;
    if (groups_.empty() || !(groups_.back().look == look_)) {
        // Lines of a look seen before join its group: the contour levels
        // alternate colours segment by segment.
        LineGroup* found = nullptr;
        for (LineGroup& g : groups_)
            if (g.look == look_) found = &g;
        if (!found) {
            groups_.push_back({look_, {}});
            found = &groups_.back();
        }
        found->segments.push_back(s);
        return;
    }
    groups_.back().segments.push_back(s);
}

void TikzWriter::plotPolyline(const std::vector<Point>& points)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        plotSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

void TikzWriter::putText(std::string_view text, Anchor anchor, double x, double y)
{
    flushLines();
    // PiCTeX's [l] puts the text's left end, vertically centred, at the
    // point; [r] its right end; [c] its centre.
    const char* side = anchor == Anchor::Left ? "west" : anchor == Anchor::Right ? "east" : "center";
    text_ += "\\node[anchor=" + std::string(side) + ",inner sep=0pt";
    if (!size_.empty()) text_ += ",font=\\" + size_;
    text_ += "] at (" + coordinate(x) + "," + coordinate(y) + ") {" + std::string(text) + "};\n";
}

void TikzWriter::putLabel(std::string_view text, double x, double y)
{
    // After the lines collected so far, so that its ground covers them.
    flushLines();
    text_ += "\\node[fill=white,inner sep=0.5pt,font=\\tiny] at (" + coordinate(x) + "," + coordinate(y) + ") {" +
             std::string(text) + "};\n";
}

// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void TikzWriter::putNumber(int k, double x, double y) { putText("$" + std::to_string(k) + "$", Anchor::Centre, x, y); }
#pragma GCC diagnostic pop

std::string TikzWriter::options(const Look& look)
{
    std::string o = colourName(look.colour);
    if (look.style == Style::Dotted) o += ",dotted";
    else if (look.style == Style::Dashed) o += ",dash pattern=on 2pt off 2pt";
    if (look.thickness != 1) o += ",line width=" + tenthsText(4 * look.thickness) + "pt";
    return o;
}

void TikzWriter::writePath(const Look& look, const std::vector<Vertex>& points)
{
    const bool closed = points.size() > 3 && points.front() == points.back() && points.size() <= maxPathPoints;
    const std::string head = "\\draw[" + options(look) + "] ";
    std::size_t i = 0;
    while (i + 1 < points.size()) {
        // One path of at most maxPathPoints points; the next begins where it ends.
        const std::size_t end = std::min(points.size(), i + maxPathPoints);
        text_ += head + point(points[i]);
        for (std::size_t k = i + 1; k < end; ++k) {
            if (closed && k + 1 == points.size()) {
                text_ += " -- cycle";
                break;
            }
            text_ += (k - i) % 8 == 0 ? "\n  -- " : " -- ";
            text_ += point(points[k]);
        }
        text_ += ";\n";
        i = end - 1;
    }
}

void TikzWriter::flushLines()
{
    for (const LineGroup& g : groups_) {
        const std::vector<Segment>& segs = g.segments;
        // The segments at each end point, to follow a line from segment to segment.
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> at;
        at.reserve(2 * segs.size());
        for (std::size_t i = 0; i < segs.size(); ++i) {
            at[vertexKey(segs[i].x1, segs[i].y1)].push_back(i);
            at[vertexKey(segs[i].x2, segs[i].y2)].push_back(i);
        }
        std::vector<bool> used(segs.size(), false);
        // The other end of an unused segment at v (marked used), or false.
        auto follow = [&](const Vertex& v, Vertex& next) {
            std::vector<std::size_t>& list = at[vertexKey(v.first, v.second)];
            while (!list.empty()) {
                const std::size_t j = list.back();
                list.pop_back();
                if (used[j]) continue;
                used[j] = true;
                const Segment& s = segs[j];
                next = (s.x1 == v.first && s.y1 == v.second) ? Vertex{s.x2, s.y2} : Vertex{s.x1, s.y1};
                return true;
            }
            return false;
        };
        for (std::size_t i = 0; i < segs.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            std::vector<Vertex> forward{{segs[i].x1, segs[i].y1}, {segs[i].x2, segs[i].y2}};
            Vertex next;
            while (follow(forward.back(), next)) forward.push_back(next);
            std::vector<Vertex> backward{forward.front()};
            if (forward.front() != forward.back())
                while (follow(backward.back(), next)) backward.push_back(next);
            std::vector<Vertex> path(backward.rbegin(), backward.rend());
            path.insert(path.end(), forward.begin() + 1, forward.end());
            writePath(g.look, path);
        }
    }
    groups_.clear();
}

bool TikzWriter::endPicture(std::string_view caption, std::string_view label)
{
    flushLines();
    text_ += "\\end{tikzpicture}\n";
    // The caption and label for the document's figure environment lead the file.
    text_ = "% " + commentText(caption) + "\n% \\label{Fig:" + labelText(label) + "}\n" + text_;
    return writeFile();
}

} // namespace halfplane
