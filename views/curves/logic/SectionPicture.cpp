/*
 * Draws one quantity along a horizontal or vertical section line through a single emitter,
 * emitSection, which writes the frame, grid, curves and texts to any PictureSink. The screen,
 * printed-page and TeX entry points each build a sink with their own origin and scale, then hand
 * over to it. Positions map linearly from the line's lower to upper end across the box, and values
 * map onto the box's half-size scaled by a nice ceiling of the largest magnitude.
 * sectionProbeTarget inverts the screen mapping, so it must keep the same origin (design pixel
 * 217, 200) and the same box half-sizes as drawSectionPicture.
 */
#include "views/curves/logic/SectionPicture.h"

#include "model/NumberText.h"
#include "views/curves/logic/CurvePictureSink.h"

#include <algorithm>
#include <cmath>

namespace halfplane {

using Point = PictureWriter::Point;

// ---------------------------------------------------------------------------
// Sections: one quantity along a horizontal or vertical line, in a box of
// 320 x 240 picture units centred on the origin. A horizontal line runs along
// the box's width with the values upwards; a vertical line runs up the box
// (the larger y, nearer the surface, at the top) with the values to the
// right, as an inclinometer reading is drawn.

namespace {

constexpr double sectionHalfWidth = 160.0;
constexpr double sectionHalfHeight = 120.0;

// 1, 2 or 5 times a power of ten, at least v (v > 0 and finite).
double niceCeiling(double v)
{
    // p is the largest power of ten not above v; for v = 37, p = 10, and 10 and 20 fall short, so
    // 50 is returned. The 1e-12 slack lets a v of exactly 20 return 20 despite rounding in pow and
    // log10.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= v * (1.0 - 1e-12)) return m * p;
    // Above 5p, for example v = 63, the answer is 100; if 10p overflows, v itself is returned.
    const double ten = 10.0 * p;
    return std::isfinite(ten) ? ten : v;
}

// The value drawn at the box's edge: the nice ceiling of the largest
// magnitude of either solution (1 when everything is zero or undefined).
double sectionValueEdge(const SectionValues& v, SectionQuantity q)
{
    const auto k = static_cast<std::size_t>(q);
    double maxAbs = 0.0;
    for (const SectionSolution* s : {&v.exact, &v.approx}) {
        // The approximation counts towards the scale only when it is drawn.
        if (s == &v.approx && !v.hasApproximation) break;
        for (std::size_t i = 0; i < s->values[k].size(); ++i)
            if (s->defined[k][i] && std::isfinite(s->values[k][i]))
                maxAbs = std::max(maxAbs, std::fabs(s->values[k][i]));
    }
    // A zero or non-finite largest magnitude gives 1, so place never divides by zero.
    return maxAbs > 0.0 && std::isfinite(maxAbs) ? niceCeiling(maxAbs) : 1.0;
}

std::string sectionAlongName(const SectionValues& v)
{
    const char* name = v.line.direction == SectionDirection::Horizontal ? "x" : "y";
    // The along axis is named in metres in engineering units, otherwise as a multiple of h.
    return std::string(name) + (v.engineering ? " [m]" : "/h");
}

// A tick within 1e-9 of a step from zero, such as an accumulated 1e-17, is written as 0, with four
// significant digits.
std::string sectionNumber(double t, double step) { return formatGeneral(std::fabs(t) < 1e-9 * step ? 0.0 : t, 4); }

void emitSection(PictureSink& sink, const SectionValues& v, SectionQuantity q, const std::string& programName)
{
    const double W = sectionHalfWidth, H = sectionHalfHeight;
    const bool horizontal = v.line.direction == SectionDirection::Horizontal;
    const double lo = std::min(v.line.from, v.line.to), hi = std::max(v.line.from, v.line.to);
    const double edge = sectionValueEdge(v, q);
    const double alongHalf = horizontal ? W : H;
    const double valueHalf = horizontal ? H : W;
    // lo maps to -alongHalf and hi to +alongHalf; for a horizontal line from 0 to 4, position 1
    // gives -160 + 320 * 0.25 = -80.
    auto alongOf = [&](double pos) { return -alongHalf + 2.0 * alongHalf * (pos - lo) / (hi - lo); };
    auto place = [&](double pos, double value) {
        // A value of ±edge reaches the box edge; a vertical line swaps the axes so that positions
        // run upwards and values to the right.
        const double a = alongOf(pos), b = valueHalf * value / edge;
        return horizontal ? Point{a, b} : Point{b, a};
    };

    sink.style(LineStyle::Solid);
    sink.colour(PenColour::Black);
    sink.segment(-W, -H, W, -H);
    sink.segment(W, -H, W, H);
    sink.segment(W, H, -W, H);
    sink.segment(-W, H, -W, -H);
    // The zero of the values.
    if (horizontal) sink.segment(-W, 0, W, 0);
    else sink.segment(0, -H, 0, H);

    // Ticks along the line: 1, 2 or 5 times a power of ten, at most 8 steps.
    const double step = niceCeiling((hi - lo) / 8.0);
    std::vector<double> ticks;
    // Ticks start at the first multiple of step at or above lo, capped at 20. For lo = -3 and hi =
    // 5, step = niceCeiling(1) = 1, giving nine ticks, -3 to 5.
    for (double t = std::ceil(lo / step - 1e-9) * step; t <= hi + 1e-9 * step && ticks.size() < 20; t += step)
        ticks.push_back(t);
    sink.style(LineStyle::Dotted);
    for (double t : ticks) {
        const double a = alongOf(t);
        if (horizontal) sink.segment(a, -H, a, H);
        else sink.segment(-W, a, W, a);
    }
    // Dotted lines at half the value edge, where the ±0.5 edge labels are later written.
    for (double f : {-0.5, 0.5}) {
        if (horizontal) sink.segment(-W, f * H, W, f * H);
        else sink.segment(f * W, -H, f * W, H);
    }

    // The runs of consecutive kept samples with defined values.
    const auto k = static_cast<std::size_t>(q);
    auto runsOf = [&](const SectionSolution& s) {
        std::vector<std::vector<Point>> runs(1);
        for (std::size_t i = 0; i < v.index.size(); ++i) {
            // A gap in the kept sample indices starts a new run, so no line is drawn across
            // samples that were left out.
            const bool joined = i > 0 && v.index[i] == v.index[i - 1] + 1;
            if (!joined && !runs.back().empty()) runs.emplace_back();
            // An undefined value ends the current run without adding a point.
            if (!s.defined[k][i]) {
                if (!runs.back().empty()) runs.emplace_back();
                continue;
            }
            runs.back().push_back(place(v.position[i], s.values[k][i]));
        }
        return runs;
    };
    sink.style(LineStyle::Solid);
    sink.colour(PenColour::Red);
    for (const auto& run : runsOf(v.exact))
        if (run.size() >= 2) sink.polyline(run, true);
    if (v.hasApproximation) {
        sink.style(LineStyle::Dashed);
        sink.colour(PenColour::Blue);
        for (const auto& run : runsOf(v.approx))
            if (run.size() >= 2) sink.polyline(run, false);
        sink.style(LineStyle::Solid);
    }
    sink.colour(PenColour::Black);

    sink.beginTexts();
    const std::string title = programName + " : " + sectionDescription(v);
    const std::string quantity = v.labels[k] + " against " + sectionAlongName(v);
    sink.text(PictureText{title, title, {-W - 40, H + 62}});
    sink.text(PictureText{quantity, quantity, {-W - 40, H + 42}});
    auto below = [&](double x, const std::string& label) {
        // The first text wraps the label in TeX math; the second is the plain form. When printed,
        // the label is centred just below the box.
        PictureText t{"$" + label + "$", label, {x, -H - 10}, PictureWriter::Anchor::Centre};
        t.print = PictureText::Print::CentredBelow;
        t.printAt = {x, -H - 3};
        sink.text(t);
    };
    auto left = [&](double y, const std::string& label) {
        PictureText t{"$" + label + "$", label, {-W - 4, y}, PictureWriter::Anchor::Right};
        t.print = PictureText::Print::LineAboveEnding;
        t.printAt = {-W - 4, y - 6};
        sink.text(t);
    };
    for (double t : ticks) {
        if (horizontal) below(alongOf(t), sectionNumber(t, step));
        else left(alongOf(t), sectionNumber(t, step));
    }
    // Value labels are placed at -edge, -edge/2, 0, edge/2 and edge, matching the frame, the
    // dotted lines and the zero line.
    for (double f : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        const std::string label = sectionNumber(f * edge, edge);
        if (horizontal) left(f * H, label);
        else below(f * W, label);
    }
    std::vector<std::string> legend{"Solid : exact solution"};
    if (v.hasApproximation) legend.push_back("Dashed : approximation");
    if (const std::string note = sectionLeftOutNote(v); !note.empty()) legend.push_back(note);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        // Legend lines are 16 units apart, starting 30 below the box.
        const double y = -H - 30 - 16.0 * static_cast<double>(i);
        sink.text(PictureText{legend[i], legend[i], {-W - 40, y}});
    }
    sink.endTexts();
}

} // namespace

void drawSectionPicture(PlotSurface& s, const SectionResult& section, SectionQuantity q, const std::string& programName,
                        CurvePictureSize size)
{
    const CurvePictureFit f = curvePictureFit(size, false);
    beginScreenPicture(s, f.width, f.height);
    // A section that could not be sampled is stated in words in place of a picture.
    if (!section.ok()) {
        s.textAt(10, 10, programName + " : no section");
        s.textAt(10, 30, section.error);
        return;
    }
    // One picture unit a design pixel; the box at 57 .. 377 across, 80 .. 320
    // down in the designed picture.
    PageSink sink(s, f.kx, f.ky, f.x(217.0), f.y(200.0), true, 3.0);
    emitSection(sink, section.values, q, programName);
}

std::optional<PlanePoint> sectionProbeTarget(const SectionLine& line, double px, double py, CurvePictureSize size)
{
    // drawSectionPicture's origin lies at design pixel (217, 200), y upwards;
    // the box spans +-sectionHalfWidth across and +-sectionHalfHeight up.
    const CurvePictureFit f = curvePictureFit(size, false);
    // Pixels become design units relative to the origin, with b flipped so that up is positive.
    const double a = f.designX(px) - 217.0, b = 200.0 - f.designY(py);
    const double W = sectionHalfWidth, H = sectionHalfHeight;
    // Written as a negation, so a NaN coordinate is also rejected.
    if (!(std::fabs(a) <= W && std::fabs(b) <= H)) return std::nullopt;
    const bool horizontal = line.direction == SectionDirection::Horizontal;
    const double lo = std::min(line.from, line.to), hi = std::max(line.from, line.to);
    // emitSection's alongOf, inverted.
    const double along = horizontal ? (a + W) / (2.0 * W) : (b + H) / (2.0 * H);
    const double position = lo + along * (hi - lo);
    // The fixed coordinate is line.at: y for a horizontal line, x for a vertical one.
    return horizontal ? PlanePoint{position, line.at} : PlanePoint{line.at, position};
}

void drawSectionPage(PlotSurface& s, int pageWidth, const CurvesDefinition& curves, const ProgramState& state,
                     const SectionValues& v, SectionQuantity q, const std::string& programName)
{
    const auto [L, Mg, u] = beginCurvePage(s, pageWidth, curves, state);
    const int T = Mg + 4 * L;
    PageSink sink(s, u, Mg + 270 * u, T + 200 * u);
    emitSection(sink, v, q, programName);
}

bool writeSectionPicTex(PictureWriter& w, const SectionValues& v, SectionQuantity q, const std::string& programName,
                        std::string_view label)
{
    // Bounds of -230..200 across and -200..200 up leave room for texts at -W-40 = -200 and for the
    // title at H+62 = 182.
    w.beginPicture(-230, 200, -200, 200);
    TeXSink sink(w);
    emitSection(sink, v, q, programName);
    const std::string caption =
        programName + ": " + v.labels[static_cast<std::size_t>(q)] + " along the " + sectionDescription(v);
    // The caption names the quantity and the line; the result is endPicture's, false when the file
    // could not be written.
    return w.endPicture(caption, label);
}

} // namespace halfplane
