#pragma once
// A drawing target with integer device coordinates (x to the right, y
// downwards): the screen picture, a printer page, a bitmap, or a recorder in
// the tests. The views draw once, against this interface.

#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace halfplane {

enum class PenColour { Black, Red, Blue, White };
// A fill colour of the filled shapes.
struct Rgb {
    int r, g, b;
};
enum class PenStyle { Solid, Dotted };
// The surface's fonts: the normal text font and a larger bold heading font.
enum class FontRole { Normal, Heading };

class PlotSurface {
public:
    virtual ~PlotSurface() = default;

    virtual void moveTo(int x, int y) = 0;
    // A line from the current point to (x, y), which becomes the current point.
    virtual void lineTo(int x, int y) = 0;
    // Text with its top-left corner at (x, y), in the current font and black.
    virtual void textAt(int x, int y, std::string_view text) = 0;

    virtual void setPenColour(PenColour colour) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual void setFont(FontRole role) = 0;

    // The rectangle painted white (white pen and brush), both corners included.
    virtual void fillWhite(int x1, int y1, int x2, int y2) = 0;
    // The outline of a rectangle with the current pen, both corners included.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;

    // Filled shapes (sketches): the interior in `fill`, the outline with the
    // current pen. Like a window canvas they cover x1 .. x2 - 1, y1 .. y2 - 1;
    // the ellipse is the one inscribed in that box. Surfaces that draw only
    // lines and text ignore them.
    virtual void filledRectangle(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, Rgb /*fill*/) {}
    virtual void filledEllipse(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, Rgb /*fill*/) {}

    virtual int textWidth(std::string_view text) const = 0;
    virtual int textHeight(std::string_view text) const = 0;

    // Screen only: show what has been drawn and let pending user events run.
    virtual void present() {}

    void line(int x1, int y1, int x2, int y2)
    {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
};

// A surface that draws nothing: the screen picture when only a file or a page
// is drawn, so that no raster is needed. Texts are measured as 7 by 13 pixels
// a character, close to the screen font, so that layouts come out the same.
class NullSurface final : public PlotSurface {
public:
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textAt(int, int, std::string_view) override {}
    void setPenColour(PenColour) override {}
    void setPenWidth(int) override {}
    void setPenStyle(PenStyle) override {}
    void setFont(FontRole) override {}
    void fillWhite(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    int textWidth(std::string_view text) const override { return 7 * static_cast<int>(text.size()); }
    int textHeight(std::string_view) const override { return 13; }
};

// Model coordinates become device units by truncation toward zero. Values are
// first clamped to a range that every device holds, so that a huge
// displacement neither overflows an int nor wraps round.
inline int toDevice(double v)
{
    constexpr double limit = 1.0e8;
    if (!(v == v)) return 0; // NaN
    if (v > limit) v = limit;
    if (v < -limit) v = -limit;
    return static_cast<int>(v);
}

} // namespace halfplane
