#include "output/PictureWriter.h"

#include "output/FileOutput.h"

#include <cmath>
#include <numbers>

namespace halfplane {

bool PictureWriter::create(const std::string& path)
{
    // Check now that the file can be written, so that the caller can tell the
    // user before drawing; the content is written whole when the picture ends.
    open_ = canWriteOutput(path);
    path_ = path;
    text_.clear();
    return open_;
}

bool PictureWriter::writeFile()
{
    if (!open_) return false;
    open_ = false;
    return writeTextFile(path_, text_);
}

std::string PictureWriter::labelText(std::string_view name)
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

void PictureWriter::writeFigureFrame(const PicTexStyle& style, int blocks, double rh)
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

bool PictureWriter::writeFigureLabels(const PicTexStyle& style, int blocks, std::string_view caption,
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
