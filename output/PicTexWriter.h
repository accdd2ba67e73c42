#pragma once
// PiCTeX figure files: one LaTeX figure environment with one picture, a
// caption and a label, for \input into a document that loads PiCTeX.
//
// Picture units are half a TeX point (\setcoordinatesystem units
// <0.5pt,0.5pt>); coordinates are written "%6.1f" and clamped to
// |v| < 16000 units, which TeX's dimensions hold, so a huge displacement
// never stops LaTeX. The text is collected in memory and written in one go
// when the picture ends.

#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

// What the programs' PiCTeX figures differ in (each program gives its own).
struct PicTexStyle {
    std::string sizeEnvironment; // "scriptsize" or "small", around the block numbers
    int frameAreaYFrom;          // plot area of the contour and mesh figures: x -450..450,
    int frameAreaYTo;            //   y frameAreaYFrom..frameAreaYTo
    bool marksZeroContour;       // whether a negative r/h marks the zero contour
};

class PicTexWriter {
public:
    enum class Anchor { Left, Centre };
    struct Point {
        double x, y;
    };

    // Starts a figure for the file at `path`; false when that file cannot be
    // written (see canWriteOutput). Nothing is written before endPicture.
    bool create(const std::string& path);
    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }

    void beginPicture(int x0, int x1, int y0, int y1);
    // The fixed plot-area line of the contour and mesh figures.
    void beginFramePicture(const PicTexStyle& style);
    void plotSegment(double x1, double y1, double x2, double y2);
    void plotPolyline(const std::vector<Point>& points);
    void putText(std::string_view text, Anchor anchor, double x, double y);
    void putNumber(int k, double x, double y);
    void setDots() { text_ += "  \\setdots<2pt>\n"; }
    void setDashes() { text_ += "  \\setdashes <2pt>\n"; }
    void setSolid() { text_ += "  \\setsolid\n"; }
    void setPlotLine(int n) { text_ += "  \\setplotline " + std::to_string(n) + "\n"; }
    void beginSize(std::string_view env) { text_ += "  \\begin{" + std::string(env) + "}\n"; }
    void endSize(std::string_view env) { text_ += "  \\end{" + std::string(env) + "}\n"; }
    // Ends the figure and writes the file; false when the write failed.
    bool endPicture(std::string_view caption, std::string_view label);

    // The frame of the contour and mesh figures: the blocks x -n..n, y -n..0
    // dotted, cut by the cavity, and the cavity circle (begins the picture).
    void writeFigureFrame(const PicTexStyle& style, int blocks, double rh);
    // The block and depth numbers, then the end of the figure.
    bool writeFigureLabels(const PicTexStyle& style, int blocks, std::string_view caption, std::string_view label);

    // The text written so far (for tests and for writers that keep it).
    const std::string& text() const { return text_; }

    // "%6.1f" of a clamped picture coordinate.
    static std::string coordinate(double v);
    // A name as it can stand in \label{...}: TeX's special characters
    // (# $ % & ~ _ ^ \ { }) and control characters become hyphens.
    static std::string labelText(std::string_view name);

private:
    std::string path_;
    std::string text_;
    bool open_ = false;
};

} // namespace halfplane
