#pragma once
// PiCTeX figure files: one LaTeX figure environment with one picture, a
// caption and a label, for \input into a document that loads PiCTeX.
//
// PiCTeX draws every sloping or curved line as a row of small boxes (dots
// 0.4pt apart), all of which stay in TeX's main memory until the picture
// ends. The writer estimates that memory as it writes (see
// estimatedTexMemoryWords), so that a figure too dense for TeX's default
// memory can be reported before the user runs LaTeX on it.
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
    void setDots() override
    {
        text_ += "  \\setdots<2pt>\n";
        line_ = Line::Dotted;
    }
    void setDashes() override
    {
        text_ += "  \\setdashes <2pt>\n";
        line_ = Line::Dashed;
    }
    void setSolid() override
    {
        text_ += "  \\setsolid\n";
        line_ = Line::Solid;
    }
    void setPlotLine(int n) override
    {
        text_ += "  \\setplotline " + std::to_string(n) + "\n";
        ruleSymbol_ = true;
    }
    void beginSize(std::string_view env) override { text_ += "  \\begin{" + std::string(env) + "}\n"; }
    void endSize(std::string_view env) override { text_ += "  \\end{" + std::string(env) + "}\n"; }
    bool endPicture(std::string_view caption, std::string_view label) override;

    // "%6.1f" of a clamped picture coordinate.
    static std::string coordinate(double v);

    // The words of TeX's main memory that the lines written so far take
    // while LaTeX builds the picture (an estimate, a few per cent high).
    double estimatedTexMemoryWords() const { return memoryWords_; }
    // Whether that exceeds what TeX's default main memory (5,000,000 words)
    // leaves for a figure in pdflatex once LaTeX and PiCTeX are loaded (about
    // 1,850,000 words in a minimal document). latex writing DVI needs about
    // 1.5 times as much for the same picture.
    bool exceedsDefaultTexMemory() const { return memoryWords_ > defaultTexMemoryForAFigure; }
    static constexpr double defaultTexMemoryForAFigure = 3.0e6;

private:
    enum class Line { Solid, Dotted, Dashed };
    void countLine(double x1, double y1, double x2, double y2);
    void countPoints(std::size_t n);

    Line line_ = Line::Solid;
    bool ruleSymbol_ = false; // \setplotline replaces the dot by a rule, which costs more
    double memoryWords_ = 0.0;
};

// The warning for a PiCTeX file that needs more than TeX's default memory:
// what happens in LaTeX and the two ways out (TikZ, a larger memory).
std::string picTexMemoryWarning(const std::string& path);

} // namespace halfplane
