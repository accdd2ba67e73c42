#include "output/PicTexWriter.h"

#include "model/NumberText.h"
#include "output/FileOutput.h"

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
}
#pragma GCC diagnostic pop

void PicTexWriter::putText(std::string_view text, Anchor anchor, double x, double y)
{
    text_ += "  \\put {" + std::string(text) + "} [" + (anchor == Anchor::Left ? "l" : "c") + "] at " + coordinate(x) +
             " " + coordinate(y) + "\n";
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
