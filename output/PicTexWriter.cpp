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

bool PicTexWriter::create(const std::string& path)
{
    // Check now that the file can be written, so that the caller can tell the
    // user before drawing; the content is written whole when the picture ends.
    open_ = canWriteOutput(path);
    path_ = path;
    text_.clear();
    return open_;
}

std::string PicTexWriter::labelText(std::string_view name)
{
    // TeX's special characters (and control characters) would end the
    // label, start a comment or a parameter: each becomes a hyphen.
    std::string label(name);
    for (char& c : label)
        if (std::string_view("#$%&~_^\\{}").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 0x20 ||
            c == 0x7f)
            c = '-';
    return label;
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

void PicTexWriter::plotPolyline(const std::vector<Point>& points)
{
    text_ += "  \\plot ";
    for (std::size_t i = 0; i < points.size(); ++i) {
        text_ += " " + coordinate(points[i].x) + " " + coordinate(points[i].y);
        if ((i + 1) % 5 == 0 && i + 1 < points.size()) text_ += "\n        ";
    }
    text_ += " /\n";
}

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
    if (!open_) return false;
    open_ = false;
    return writeTextFile(path_, text_);
}

void PicTexWriter::writeFigureFrame(const PicTexStyle& style, int blocks, double rh)
{
    const int n = blocks;
    const int b = 400 / n; // integer block length of the frame (133 for n = 3)
    const double r = rh;
    beginFramePicture(style);
    setDots();
    for (int j = -n; j <= n; ++j) {
        const double x = b * j;
        if (j != 0) {
            plotSegment(x, -b * n, x, 0);
        } else {
            plotSegment(0, -b * n, 0, -b * (r + 1));
            plotSegment(0, -b * (1 - r), 0, 0);
        }
    }
    for (int i = 0; i <= n; ++i) {
        const double y = -b * i;
        if (i != 1) {
            plotSegment(-b * n, y, b * n, y);
        } else {
            plotSegment(-b * n, y, -b * r, y);
            plotSegment(b * r, y, b * n, y);
        }
    }
    std::vector<Point> circle;
    for (int k = 0; k <= 180; ++k) {
        const double phi = k * std::numbers::pi / 90.0;
        circle.push_back({b * r * std::sin(phi), -b - b * r * std::cos(phi)});
    }
    plotPolyline(circle);
    setSolid();
}

bool PicTexWriter::writeFigureLabels(const PicTexStyle& style, int blocks, std::string_view caption,
                                     std::string_view label)
{
    const int n = blocks;
    const int b = 400 / n;
    beginSize(style.sizeEnvironment);
    for (int j = -n; j <= n; ++j) putNumber(j, b * j - 6, 12.0);
    for (int k = n; k >= 2; --k) putNumber(k, -15.0, -b * k);
    endSize(style.sizeEnvironment);
    return endPicture(caption, label);
}

} // namespace halfplane
