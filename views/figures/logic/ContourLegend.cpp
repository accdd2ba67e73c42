#include "views/figures/logic/ContourLegend.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace halfplane {

namespace {

// A value as the state shows it: a model value (`converted`) times the
// engineering unit's factor, or the interval, which is kept in the shown
// unit; "-" past the largest double. In TeX the number is set in math mode.
std::string valueText(const ProgramState& state, double v, bool converted = true, bool tex = false)
{
    const bool engineering = showsEngineeringUnits(state);
    const double shown =
        engineering && converted ? v * unitFactor(state, unitOfContourVariable(state.view.contourVariable)) : v;
    if (!std::isfinite(shown)) return "-";
    std::string text = formatGeneral(shown + 0.0, 6);
    if (tex) text = "$" + text + "$";
    if (engineering) text.append(isDisplacementVariable(state.view.contourVariable) ? " mm" : " kPa");
    return text;
}

std::string positionText(const ProgramState& state, PlanePoint p, bool tex = false)
{
    const bool metres = showsEngineeringUnits(state);
    const double f = metres ? unitFactor(state, QuantityUnit::Length) : 1.0;
    const std::string x = formatFixed(p.x * f, 0, 3), y = formatFixed(p.y * f, 0, 3);
    if (tex) return metres ? "($x = " + x + "$ m, $y = " + y + "$ m)" : "($x/h = " + x + "$, $y/h = " + y + "$)";
    std::string text = "(";
    text.append(metres ? "x = " : "x/h = ").append(x);
    text.append(metres ? " m, y = " : ", y/h = ").append(y);
    text.append(metres ? " m)" : ")");
    return text;
}

// A triangle of half width a around (x, y), pointing up or down.
void triangle(PlotSurface& s, int x, int y, int a, bool up)
{
    const int tip = up ? y - a : y + a, base = up ? y + a : y - a;
    s.line(x - a, base, x + a, base);
    s.line(x + a, base, x, tip);
    s.line(x, tip, x - a, base);
}

// The legend's measures follow the surface's text: a line pitch of 16 pixels
// on the screen, as much more on a printer as its text is taller.
struct LegendMeasures {
    int pitch, swatch, mark, pad;
};
LegendMeasures legendMeasures(const PlotSurface& s)
{
    const int pitch = std::max(16, s.textHeight("0") * 3 / 2);
    return {pitch, pitch + 2, std::max(4, pitch / 4), std::max(4, pitch / 4)};
}

} // namespace

double shownCavityRadius(const ProgramState& state)
{
    const double r = std::fabs(state.params.rh);
    return std::isfinite(r) ? std::min(r, 1.0) : 0.0;
}

ContourLegend contourLegend(const ProgramState& state, int levelLimit, const ContourExtremes& extremes)
{
    ContourLegend l;
    l.extremes = extremes;
    l.cavityRadius = shownCavityRadius(state);
    l.swatches = {{PenColour::Red, "above 0"}, {PenColour::Black, "0"}, {PenColour::Blue, "below 0"}};
    const double interval = state.view.contourInterval;
    l.lines.push_back("Levels k x interval, k = " + std::to_string(-levelLimit) + " .. " + std::to_string(levelLimit));
    l.lines.push_back("Interval = " + valueText(state, interval, false));
    if (extremes.found) {
        l.lines.push_back("Largest = " + valueText(state, extremes.high.v) + " at " +
                          positionText(state, extremes.high.p));
        l.lines.push_back("Smallest = " + valueText(state, extremes.low.v) + " at " +
                          positionText(state, extremes.low.p));
    }
    return l;
}

std::vector<std::string> contourLegendTeXLines(const ProgramState& state, int levelLimit,
                                               const ContourExtremes& extremes)
{
    std::vector<std::string> lines;
    lines.push_back("Levels $k \\times$ interval, $k = " + std::to_string(-levelLimit) + ", \\ldots, " +
                    std::to_string(levelLimit) +
                    "$. Interval = " + valueText(state, state.view.contourInterval, false, true) + ".");
    if (extremes.found) {
        lines.push_back("$\\triangle$ Largest = " + valueText(state, extremes.high.v, true, true) + " at " +
                        positionText(state, extremes.high.p, true) + ".");
        lines.push_back("$\\bigtriangledown$ Smallest = " + valueText(state, extremes.low.v, true, true) + " at " +
                        positionText(state, extremes.low.p, true) + ".");
    }
    return lines;
}

LegendPlace contourLegendPlace(const PlotSurface& s, const FigureGeometry& g, int blocks, const ContourLegend& legend)
{
    const int n = std::max(blocks, 1);
    const LegendMeasures m = legendMeasures(s);
    const int legendPitch = m.pitch, swatchLength = m.swatch, markSize = m.mark, pad = m.pad;
    // The box: the swatch line, then the text lines, with the extremes' marks
    // drawn before their lines.
    int swatchWidth = 0;
    for (const ContourLegend::Swatch& w : legend.swatches)
        swatchWidth += swatchLength + pad + s.textWidth(w.text) + 2 * pad;
    int width = swatchWidth;
    for (std::size_t i = 0; i < legend.lines.size(); ++i)
        width = std::max(width, s.textWidth(legend.lines[i]) + (i >= 2 ? 2 * markSize + pad : 0));
    const int rows = 1 + static_cast<int>(legend.lines.size());
    const int boxWidth = width + 3 * pad, boxHeight = rows * legendPitch + pad + pad / 2;
    // The box in a corner of the frame: it hides a little of the field in
    // any of them, but it should not hide where the field is largest or
    // smallest, nor, where it can help it, the field around the cavity.
    const auto boxAt = [&](bool rightSide, bool topSide) {
        const int right = rightSide ? g.deviceX(n) - pad : g.deviceX(-n) + pad + boxWidth;
        const int top = topSide ? g.deviceY(0.0) + pad : g.deviceY(-n) - pad - boxHeight;
        return LegendPlace{right - boxWidth, top, right, top + boxHeight, markSize};
    };
    const auto hidesAMark = [&](const LegendPlace& b) {
        if (!legend.extremes.found) return false;
        for (const ContourCorner* c : {&legend.extremes.high, &legend.extremes.low}) {
            const int x = g.deviceX(c->p.x), y = g.deviceY(c->p.y);
            if (x + markSize >= b.left && x - markSize <= b.right && y + markSize >= b.top && y - markSize <= b.bottom)
                return true;
        }
        return false;
    };
    const auto hidesTheCavity = [&](const LegendPlace& b) {
        // The point of the box nearest the cavity's centre, against its radius.
        const double cx = g.X0, cy = g.Y0 + g.s;
        const double dx = std::clamp(cx, double(b.left), double(b.right)) - cx;
        const double dy = std::clamp(cy, double(b.top), double(b.bottom)) - cy;
        return std::hypot(dx, dy) < legend.cavityRadius * g.s;
    };
    // The corners in order, each with what it hides (a mark weighs more than
    // the cavity); the first that hides least.
    LegendPlace chosen{};
    int least = 4;
    for (const auto& [rightSide, topSide] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}}) {
        const LegendPlace b = boxAt(rightSide, topSide);
        const int hidden = (hidesAMark(b) ? 2 : 0) + (hidesTheCavity(b) ? 1 : 0);
        if (hidden < least) {
            chosen = b;
            least = hidden;
        }
    }
    return least < 2 ? chosen : boxAt(true, true);
}

void drawContourLegend(PlotSurface& s, const FigureGeometry& g, int blocks, const ContourLegend& legend)
{
    s.setFont(FontRole::Normal);
    s.setPenStyle(PenStyle::Solid);
    s.setPenWidth(1);
    const LegendMeasures m = legendMeasures(s);
    const int legendPitch = m.pitch, swatchLength = m.swatch, markSize = m.mark, pad = m.pad;
    const LegendPlace place = contourLegendPlace(s, g, blocks, legend);
    const int left = place.left, top = place.top, right = place.right, bottom = place.bottom;
    s.fillWhite(left, top, right, bottom);
    s.setPenColour(PenColour::Black);
    s.rectangle(left, top, right, bottom);
    int x = left + pad + pad / 2;
    const int textDrop = (legendPitch - s.textHeight("0")) / 2;
    for (const ContourLegend::Swatch& w : legend.swatches) {
        const int y = top + pad + legendPitch / 2;
        s.setPenColour(w.colour);
        s.line(x, y, x + swatchLength, y);
        s.setPenColour(PenColour::Black);
        s.textAt(x + swatchLength + pad, top + pad + textDrop, w.text);
        x += swatchLength + pad + s.textWidth(w.text) + 2 * pad;
    }
    for (std::size_t i = 0; i < legend.lines.size(); ++i) {
        const int y = top + pad + legendPitch * (static_cast<int>(i) + 1);
        int tx = left + pad + pad / 2;
        if (i >= 2) {
            const bool high = i == 2;
            s.setPenColour(high ? PenColour::Red : PenColour::Blue);
            triangle(s, tx + markSize, y + legendPitch / 2, markSize, high);
            s.setPenColour(PenColour::Black);
            tx += 2 * markSize + pad;
        }
        s.textAt(tx, y + textDrop, legend.lines[i]);
    }
    // The marks of the extremes, over the box should one still lie under it.
    if (legend.extremes.found) {
        const ContourCorner& hi = legend.extremes.high;
        const ContourCorner& lo = legend.extremes.low;
        s.setPenColour(PenColour::Red);
        triangle(s, g.deviceX(hi.p.x), g.deviceY(hi.p.y), markSize, true);
        s.setPenColour(PenColour::Blue);
        triangle(s, g.deviceX(lo.p.x), g.deviceY(lo.p.y), markSize, false);
    }
    s.setPenColour(PenColour::Black);
}

} // namespace halfplane
