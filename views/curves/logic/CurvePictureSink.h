#pragma once
// The picture of a curve or a section in picture units (x to the right, y
// upwards), as the printed page and the TeX figure (PiCTeX or TikZ) draw
// it: emitted once to a PictureSink, which each target implements.

#include "output/DevicePaths.h"
#include "output/PictureWriter.h"
#include "output/PlotSurface.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/curves/logic/CurvePlot.h"

#include <string>
#include <utility>
#include <vector>

namespace halfplane {

// PiCTeX cannot draw a line much longer than 2000 pt (its arithmetic runs out
// of TeX's dimension range), and long lines fill its memory: its lines are
// clipped to a box of +-400 picture units (200 pt) around the origin of the
// picture, which holds the whole drawing of every value within its scale.
inline constexpr double picTexBox = 400.0;

// LongDashed: dashes in TeX as Dashed, but long dashes on paper, where
// Dashed and Dotted are both dotted.
enum class LineStyle { Solid, Dotted, Dashed, LongDashed };

// A text of the picture and where each target puts it.
struct PictureText {
    PictureText(std::string texText, std::string plainText, PictureWriter::Point at,
                PictureWriter::Anchor anchor = PictureWriter::Anchor::Left)
        : tex(std::move(texText)), plain(std::move(plainText)), texAt(at), texAnchor(anchor), printAt(at)
    {
    }
    std::string tex;            // as PiCTeX writes it
    std::string plain;          // as printed
    PictureWriter::Point texAt; // PiCTeX position
    PictureWriter::Anchor texAnchor = PictureWriter::Anchor::Left;
    enum class Print { TopLeft, CentredBelow, LineAbove, LineAboveEnding, Omitted } print = Print::TopLeft;
    // printer: the top-left corner (TopLeft), the top centre (CentredBelow),
    // or the point one text line above which the text starts (LineAbove) or
    // ends (LineAboveEnding)
    PictureWriter::Point printAt;
};

class PictureSink {
public:
    virtual ~PictureSink() = default;
    virtual void style(LineStyle style) = 0;
    // The colour of the lines that follow (the printed page stays black).
    virtual void colour(PenColour) {}
    virtual void segment(double x1, double y1, double x2, double y2) = 0;
    // A curve or envelope (drawn heavier on paper) or a reference circle.
    virtual void polyline(const std::vector<PictureWriter::Point>& points, bool heavy) = 0;
    virtual void beginTexts() = 0;
    virtual void text(const PictureText& t) = 0;
    virtual void endTexts() = 0;
};

// The TeX figure: lines cut to the box of picTexBox, texts in scriptsize.
class TeXSink final : public PictureSink {
public:
    explicit TeXSink(PictureWriter& w) : w_(w) {}
    void colour(PenColour c) override;
    void style(LineStyle s) override;
    void segment(double x1, double y1, double x2, double y2) override;
    void polyline(const std::vector<PictureWriter::Point>& points, bool heavy) override;
    void beginTexts() override;
    void text(const PictureText& t) override;
    void endTexts() override;

private:
    PictureWriter& w_;
};

// The picture on a printed page: picture unit u device units, origin (ox, oy).
// A resized screen picture stretches the two axes apart (ux across, uy up).
class PageSink final : public PictureSink {
public:
    // `coloured`: the lines take the picture's colours (the screen); on
    // paper they stay black.
    PageSink(PlotSurface& s, double u, double ox, double oy, bool coloured = false, double dotLength = 5.0)
        : PageSink(s, u, u, ox, oy, coloured, dotLength)
    {
    }
    PageSink(PlotSurface& s, double ux, double uy, double ox, double oy, bool coloured, double dotLength)
        : s_(s), ux_(ux), uy_(uy), ox_(ox), oy_(oy), coloured_(coloured), dotLength_(dotLength)
    {
    }
    // Dashed PiCTeX lines are dotted on paper too; long dashes are three
    // dots long.
    void style(LineStyle st) override
    {
        dotted_ = st != LineStyle::Solid;
        dash_ = st == LineStyle::LongDashed ? 3.0 * dotLength_ : dotLength_;
    }
    void colour(PenColour c) override
    {
        if (coloured_) s_.setPenColour(c);
    }
    void segment(double x1, double y1, double x2, double y2) override { stroke({page({x1, y1}), page({x2, y2})}); }
    void polyline(const std::vector<PictureWriter::Point>& points, bool heavy) override
    {
        std::vector<PictureWriter::Point> path;
        for (const PictureWriter::Point& p : points) path.push_back(page(p));
        if (heavy) s_.setPenWidth(2);
        stroke(path);
        if (heavy) s_.setPenWidth(1);
    }
    void beginTexts() override {}
    void text(const PictureText& t) override
    {
        const PictureWriter::Point p = page(t.printAt);
        switch (t.print) {
        case PictureText::Print::TopLeft: s_.textAt(toDevice(p.x), toDevice(p.y), t.plain); break;
        case PictureText::Print::CentredBelow:
            s_.textAt(toDevice(p.x) - s_.textWidth(t.plain) / 2, toDevice(p.y), t.plain);
            break;
        case PictureText::Print::LineAbove:
            s_.textAt(toDevice(p.x), toDevice(p.y) - s_.textHeight(t.plain), t.plain);
            break;
        case PictureText::Print::LineAboveEnding:
            s_.textAt(toDevice(p.x) - s_.textWidth(t.plain), toDevice(p.y) - s_.textHeight(t.plain), t.plain);
            break;
        case PictureText::Print::Omitted: break;
        }
    }
    void endTexts() override {}

private:
    PictureWriter::Point page(PictureWriter::Point p) const { return {ox_ + ux_ * p.x, oy_ - uy_ * p.y}; }
    void stroke(const std::vector<PictureWriter::Point>& path)
    {
        if (dotted_) strokeDottedPath(s_, path, dash_);
        else strokePath(s_, path);
    }
    PlotSurface& s_;
    double ux_, uy_, ox_, oy_;
    bool coloured_;
    // Dots and gaps of five printer units, as the figures' dashed lines on paper.
    double dotLength_;
    bool dotted_ = false;
    double dash_ = dotLength_;
};

// Sets the screen picture's pen and font and draws it white in a black
// frame on its outermost pixels (width x height pixels): how the screen
// pictures of a curve and of a section begin.
void beginScreenPicture(PlotSurface& s, int width, int height);

// The measures of a printed curve page: the line height L, the margin Mg
// (a tenth of the page's width) and the device units u of a picture unit
// (540 across the page between the margins).
struct CurvePageFrame {
    int L, Mg, u;
};

// Sets the page's pen and font and writes its three heading lines (title,
// credit, parameters).
CurvePageFrame beginCurvePage(PlotSurface& s, int pageWidth, const CurvesDefinition& curves, const ProgramState& state);

} // namespace halfplane
