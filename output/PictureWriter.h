#pragma once
// A figure written as TeX text: the PiCTeX figure (PicTexWriter) or the TikZ
// picture (TikzWriter). The curves and figures views draw once against this
// interface, in picture units of half a TeX point, x to the right and y
// upwards; each writer turns the calls into its own commands. The text is
// collected in memory and written whole when the picture ends.

#include "output/PlotSurface.h"

#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

// What the programs' TeX figures differ in (each program gives its own).
struct PicTexStyle {
    std::string sizeEnvironment; // "scriptsize" or "small", around the block numbers
    int frameAreaYFrom;          // plot area of the contour and mesh figures: x -450..450,
    int frameAreaYTo;            //   y frameAreaYFrom..frameAreaYTo
    bool marksZeroContour;       // whether a negative r/h marks the zero contour
};

class PictureWriter {
public:
    enum class Anchor { Left, Centre, Right };
    struct Point {
        double x, y;
    };

    virtual ~PictureWriter() = default;

    // Starts a figure for the file at `path`; false when that file cannot be
    // written (see canWriteOutput). Nothing is written before endPicture.
    bool create(const std::string& path);
    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }

    // The picture with its plot area x0..x1, y0..y1.
    virtual void beginPicture(int x0, int x1, int y0, int y1) = 0;
    // The fixed plot area of the contour and mesh figures.
    virtual void beginFramePicture(const PicTexStyle& style) = 0;
    virtual void plotSegment(double x1, double y1, double x2, double y2) = 0;
    virtual void plotPolyline(const std::vector<Point>& points) = 0;
    virtual void putText(std::string_view text, Anchor anchor, double x, double y) = 0;
    virtual void putNumber(int k, double x, double y) = 0;
    // A small label centred at (x, y) on a white ground that hides the lines
    // drawn before it, where the format can paint one (TikZ); a format that
    // cannot (PiCTeX, whose text would sit among the dots of the lines)
    // leaves it out.
    virtual void putLabel(std::string_view /*text*/, double /*x*/, double /*y*/) {}
    // Line styles: dotted, dashed, solid; the line's thickness in units of
    // the normal one (the marked zero contour is 4).
    virtual void setDots() = 0;
    virtual void setDashes() = 0;
    virtual void setSolid() = 0;
    virtual void setPlotLine(int n) = 0;
    // The line colour, where the format has colours (PiCTeX has none).
    virtual void setColour(PenColour) {}
    // A LaTeX size ("scriptsize", "small") for the texts that follow, until endSize.
    virtual void beginSize(std::string_view env) = 0;
    virtual void endSize(std::string_view env) = 0;
    // Ends the figure and writes the file; false when the write failed (or
    // no file was created).
    virtual bool endPicture(std::string_view caption, std::string_view label) = 0;

    // The frame of the contour and mesh figures: the blocks x -n..n, y -n..0
    // dotted, cut by the cavity, and the cavity circle (begins the picture).
    void writeFigureFrame(const PicTexStyle& style, int blocks, double rh);
    // The block and depth numbers, then the end of the figure.
    bool writeFigureLabels(const PicTexStyle& style, int blocks, std::string_view caption, std::string_view label);

    // The text written so far (for tests and for writers that keep it).
    const std::string& text() const { return text_; }

    // A name as it can stand in \label{...}: TeX's special characters
    // (# $ % & ~ _ ^ \ { }) and control characters become hyphens.
    static std::string labelText(std::string_view name);

protected:
    // Writes text_ to the file created, once; false when that failed.
    bool writeFile();
    std::string text_;

private:
    std::string path_;
    bool open_ = false;
};

} // namespace halfplane
