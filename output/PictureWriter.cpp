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

namespace {

// The length of the well-formed UTF-8 sequence at the start of `s` (1 to 4),
// or 0 when it is not one (a stray continuation byte, 0xC0, 0xC1, 0xF5 to
// 0xFF, an overlong form, a surrogate, a cut sequence).
std::size_t utf8SequenceLength(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

} // namespace

std::string PictureWriter::labelText(std::string_view name)
{
    // TeX's special characters (and control characters) would end the
    // label, start a comment or a parameter, and a byte that is not UTF-8
    // stops pdflatex ("Invalid UTF-8 byte"): each becomes a hyphen. Letters
    // of other alphabets, well-formed, stay.
    std::string label;
    while (!name.empty()) {
        const std::size_t length = utf8SequenceLength(name);
        const char c = name.front();
        if (length == 0 || (length == 1 && (std::string_view("#$%&~_^\\{}").find(c) != std::string_view::npos ||
                                            static_cast<unsigned char>(c) < 0x20 || c == 0x7f))) {
            label += '-';
            name.remove_prefix(1);
        } else {
            label += name.substr(0, length);
            name.remove_prefix(length);
        }
    }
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
            if (r + 1 < n) plotSegment(0, -b * n, 0, -b * (r + 1));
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
    // The circle from its lowest point round, as far as it lies above the
    // frame's foot (depth 1 + r cos phi at most n): whole with two blocks or
    // more; with one, whose foot runs through its centre, one arc over it.
    std::vector<Point> circle;
    for (int k = 0; k <= 180; ++k) {
        const double phi = k * std::numbers::pi / 90.0;
        if (1.0 + r * std::cos(phi) > n + 1e-12) continue;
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
