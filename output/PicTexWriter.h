#pragma once
// PiCTeX figure files: one LaTeX figure environment with one picture, a
// caption and a label, for \input into a document that loads PiCTeX.
//
// Picture units are half a TeX point (\setcoordinatesystem units
// <0.5pt,0.5pt>); coordinates are written "%6.1f" and clamped to
// |v| < 16000 units, which TeX's dimensions hold, so a huge displacement
// never stops LaTeX. The text is collected in memory and written in one go
// when the picture ends.

#include "output/PictureWriter.h"

#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

class PicTexWriter final : public PictureWriter {
public:
    void beginPicture(int x0, int x1, int y0, int y1) override;
    void beginFramePicture(const PicTexStyle& style) override;
    void plotSegment(double x1, double y1, double x2, double y2) override;
    void plotPolyline(const std::vector<Point>& points) override;
    void putText(std::string_view text, Anchor anchor, double x, double y) override;
    void putNumber(int k, double x, double y) override;
    void setDots() override { text_ += "  \\setdots<2pt>\n"; }
    void setDashes() override { text_ += "  \\setdashes <2pt>\n"; }
    void setSolid() override { text_ += "  \\setsolid\n"; }
    void setPlotLine(int n) override { text_ += "  \\setplotline " + std::to_string(n) + "\n"; }
    void beginSize(std::string_view env) override { text_ += "  \\begin{" + std::string(env) + "}\n"; }
    void endSize(std::string_view env) override { text_ += "  \\end{" + std::string(env) + "}\n"; }
    bool endPicture(std::string_view caption, std::string_view label) override;

    // "%6.1f" of a clamped picture coordinate.
    static std::string coordinate(double v);
};

} // namespace halfplane
