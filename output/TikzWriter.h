#pragma once
// TikZ figure files: one tikzpicture for \input into a document that loads
// the tikz package (no document of its own, no figure environment: the
// caption and the suggested label are comments at the top, for the
// document's own figure environment).
//
// Picture units are half a TeX point, as in the PiCTeX files, so the two
// formats draw the same picture at the same size. TikZ strokes a path as
// one PDF or PostScript path, so unlike PiCTeX's rows of dots a line costs
// TeX little memory whatever its length. Lines are collected by their look
// (style, thickness, colour) and segments that meet end to end are joined
// into one \draw path, so that a contour line made of hundreds of sweep
// segments is one path; a path is cut after maxPathPoints points to keep
// PGF's path building (quadratic in the length of a path) quick.

#include "output/PictureWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

class TikzWriter final : public PictureWriter {
public:
    void beginPicture(int x0, int x1, int y0, int y1) override;
    void beginFramePicture(const PicTexStyle& style) override;
    void plotSegment(double x1, double y1, double x2, double y2) override;
    void plotPolyline(const std::vector<Point>& points) override;
    void putText(std::string_view text, Anchor anchor, double x, double y) override;
    void putNumber(int k, double x, double y) override;
    void putLabel(std::string_view text, double x, double y) override;
    void setDots() override { look_.style = Style::Dotted; }
    void setDashes() override { look_.style = Style::Dashed; }
    void setSolid() override { look_.style = Style::Solid; }
    void setPlotLine(int n) override { look_.thickness = n < 1 ? 1 : n; }
    void setColour(PenColour c) override { look_.colour = c; }
    void beginSize(std::string_view env) override { size_ = env; }
    void endSize(std::string_view) override { size_.clear(); }
    bool endPicture(std::string_view caption, std::string_view label) override;

    // A clamped picture coordinate with at most one decimal, "-12.5", "3".
    static std::string coordinate(double v);

    static constexpr std::size_t maxPathPoints = 400;

private:
    enum class Style { Solid, Dotted, Dashed };
    struct Look {
        Style style = Style::Solid;
        int thickness = 1;
        PenColour colour = PenColour::Black;
        bool operator==(const Look&) const = default;
    };
    // A segment in tenths of a picture unit, as written.
    struct Segment {
        std::int64_t x1, y1, x2, y2;
    };
    struct LineGroup {
        Look look;
        std::vector<Segment> segments;
    };

    // Writes the collected lines, joined into paths, and forgets them.
    void flushLines();
    void writePath(const Look& look, const std::vector<std::pair<std::int64_t, std::int64_t>>& points);
    static std::string options(const Look& look);

    Look look_;
    std::string size_;
    std::vector<LineGroup> groups_;
};

} // namespace halfplane
