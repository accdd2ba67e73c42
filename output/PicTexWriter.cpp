#include "output/PicTexWriter.h"

#include "model/NumberText.h"
#include "output/FileOutput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace halfplane {

std::string PicTexWriter::coordinate(double v)
{
    constexpr double limit = 15999.0;
    if (!(v == v)) v = 0.0;
    if (v > limit) v = limit;
    if (v < -limit) v = -limit;
    return formatFixed(v, 6, 1);
}

// The memory PiCTeX needs in pdflatex, measured (TeX Live 2022) on lines
// of known length in a minimal document and checked on the programs' own
// figures, where it comes out 2 to 7 % high:
//   - each point of a \plot list costs about 18 words;
//   - a solid line places a dot every 0.4pt; a dot costs 36 words, or 66
//     once \setplotline has made the plot symbol a rule;
//   - a dashed line (<2pt>) costs 60 % of a solid one, a dotted line (<2pt>)
//     one dot every 2pt.
// Lines are measured in TeX points between the clamped coordinates as written
// (picture units are half a point); PiCTeX does not clip, so a line outside the
// plot area costs as much as one inside it.
void PicTexWriter::countLine(double x1, double y1, double x2, double y2)
{
    const auto clamped = [](double v) { return v == v ? std::clamp(v, -15999.0, 15999.0) : 0.0; };
    const double points = 0.5 * std::hypot(clamped(x2) - clamped(x1), clamped(y2) - clamped(y1));
    const double wordsPerDot = ruleSymbol_ ? 66.0 : 36.0;
    double dots = 0.0;
    switch (line_) {
    case Line::Solid: dots = points / 0.4; break;
    case Line::Dashed: dots = 0.6 * points / 0.4; break;
    case Line::Dotted: dots = points / 2.0; break;
    }
    memoryWords_ += wordsPerDot * dots;
}

void PicTexWriter::countPoints(std::size_t n) { memoryWords_ += 18.0 * static_cast<double>(n); }

std::string picTexMemoryWarning(const std::string& path)
{
    return "the PiCTeX figure '" + path +
           "' needs more of TeX's main memory than the default leaves for a figure, so LaTeX may stop with "
           "\"TeX capacity exceeded\". Save it as TikZ instead, or run LaTeX with more memory, e.g. "
           "extra_mem_bot=20000000 pdflatex document.tex";
}

void PicTexWriter::beginPicture(int x0, int x1, int y0, int y1)
{
    text_ += "\\begin{figure}[htb]\n";
    text_ += " \\beginpicture\n";
    text_ += "  \\setcoordinatesystem units <0.5pt,0.5pt> point at 0 0\n";
    text_ += "  \\setplotarea x from " + formatCount(x0) + " to " + formatCount(x1) + ", y from " + formatCount(y0) +
             " to " + formatCount(y1) + "\n";
}

void PicTexWriter::beginFramePicture(const PicTexStyle& style)
{
    text_ += "\\begin{figure}[htb]\n";
    text_ += " \\beginpicture\n";
    text_ += "  \\setcoordinatesystem units <0.5pt,0.5pt> point at 0 0\n";
    text_ += "  \\setplotarea x from -450 to 450, y from " + std::to_string(style.frameAreaYFrom) + " to " +
             std::to_string(style.frameAreaYTo) + "\n";
}

void PicTexWriter::plotSegment(double x1, double y1, double x2, double y2)
{
    text_ += "  \\plot " + coordinate(x1) + " " + coordinate(y1) + " " + coordinate(x2) + " " + coordinate(y2) + " /\n";
    countPoints(2);
    countLine(x1, y1, x2, y2);
}

// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void PicTexWriter::plotPolyline(const std::vector<Point>& points)
{
    text_ += "  \\plot ";
    for (std::size_t i = 0; i < points.size(); ++i) {
        text_ += " " + coordinate(points[i].x) + " " + coordinate(points[i].y);
        if ((i + 1) % 5 == 0 && i + 1 < points.size()) text_ += "\n        ";
    }
    text_ += " /\n";
    countPoints(points.size());
    for (std::size_t i = 1; i < points.size(); ++i)
        countLine(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}
#pragma GCC diagnostic pop

void PicTexWriter::putText(std::string_view text, Anchor anchor, double x, double y)
{
    const char* orientation = anchor == Anchor::Left ? "l" : anchor == Anchor::Right ? "r" : "c";
    text_ +=
        "  \\put {" + std::string(text) + "} [" + orientation + "] at " + coordinate(x) + " " + coordinate(y) + "\n";
}

void PicTexWriter::putNumber(int k, double x, double y)
{
    text_ += "  \\put {$" + std::to_string(k) + "$} [c] at " + coordinate(x) + " " + coordinate(y) + "\n";
}

bool PicTexWriter::endPicture(std::string_view caption, std::string_view label)
{
    text_ += " \\endpicture\n";
    text_ += " \\caption{" + std::string(caption) + "}\n";
    text_ += " \\label{Fig:" + labelText(label) + "}\n";
    text_ += "\\end{figure}\n";
    return writeFile();
}

} // namespace halfplane
