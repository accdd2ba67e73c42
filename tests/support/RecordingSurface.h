/*
 * Implements every PlotSurface call by appending a text record to the public `ops` list, so a test
 * can compare the exact sequence of moves, lines, texts and pen changes a view produced. Text
 * metrics come from the two constructor values rather than a font, so layouts that depend on text
 * width are repeatable. `presents` counts present calls alongside their records.
 */
#pragma once
// A PlotSurface that records every operation as a line of text, for tests
// and for checking what a view draws without a window system.

#include "output/PlotSurface.h"

#include <string>
#include <vector>

namespace halfplane {

class RecordingSurface final : public PlotSurface {
public:
    // Text metrics of a fixed-pitch font: `charWidth` per character.
    explicit RecordingSurface(int charWidth = 6, int lineHeight = 11) : charWidth_(charWidth), lineHeight_(lineHeight) {}

    void moveTo(int x, int y) override { record("moveTo " + pair(x, y)); }
    void lineTo(int x, int y) override { record("lineTo " + pair(x, y)); }
    // The text follows the coordinates after one blank, so a record such as "textAt 210,94 -0.1"
    // splits into its text at the second blank.
    void textAt(int x, int y, std::string_view text) override { record("textAt " + pair(x, y) + " " + std::string(text)); }
    void setPenColour(PenColour c) override;
    void setPenWidth(int w) override { record("penWidth " + std::to_string(w)); }
    void setPenStyle(PenStyle s) override { record(s == PenStyle::Solid ? "penSolid" : "penDotted"); }
    void setFont(FontRole f) override { record(f == FontRole::Normal ? "fontNormal" : "fontHeading"); }
    void fillWhite(int x1, int y1, int x2, int y2) override { record("fillWhite " + pair(x1, y1) + " " + pair(x2, y2)); }
    void rectangle(int x1, int y1, int x2, int y2) override { record("rectangle " + pair(x1, y1) + " " + pair(x2, y2)); }
    // Width is charWidth_ times the byte count; with the default 6, "-0.05" measures 30.
    int textWidth(std::string_view text) const override { return charWidth_ * static_cast<int>(text.size()); }
    int textHeight(std::string_view) const override { return lineHeight_; }
    void present() override
    {
        // Counted apart from `ops` so a test can check how many frames were shown without scanning
        // the records.
        ++presents;
        record("present");
    }

    std::vector<std::string> ops;
    int presents = 0;

private:
    void record(std::string s) { ops.push_back(std::move(s)); }
    static std::string pair(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    int charWidth_, lineHeight_;
};

inline void RecordingSurface::setPenColour(PenColour c)
{
    // Indexed by the enum's integer value, so PenColour's enumerators must run 0 to 3 in this
    // order.
    const char* names[] = {"black", "red", "blue", "white"};
    record(std::string("pen ") + names[static_cast<int>(c)]);
}

} // namespace halfplane
