#include "views/curves/logic/CurveDrawing.h"

#include "model/NumberText.h"
#include "output/DevicePaths.h"
#include "views/curves/logic/CurvePictureSink.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace halfplane {

namespace {

constexpr double pi = std::numbers::pi;

using Point = PictureWriter::Point;

// The runs of consecutive defined samples, each as a path through `place`.
template <class Place>
std::vector<std::vector<Point>> definedRuns(const std::vector<CurvePoint>& samples, Place place)
{
    std::vector<std::vector<Point>> runs(1);
    for (const CurvePoint& p : samples) {
        if (!p.defined) {
            if (!runs.back().empty()) runs.emplace_back();
            continue;
        }
        runs.back().push_back(place(p));
    }
    return runs;
}

const CurveOption& optionOf(const CurveProgram& program, const CurvePlot& plot)
{
    return program.options[static_cast<std::size_t>(plot.option)];
}

// The title under a polar diagram, which some programs word differently for
// the finer reference levels.
const std::string& polarScreenTitle(const CurveOption& o, const CurvePlot& plot)
{
    return (!o.screenTitleFine.empty() && plot.referenceLevel > 0.0 && plot.referenceLevel < 1.0) ? o.screenTitleFine
                                                                                                  : o.screenTitle;
}

// Where a reference circle's label goes: the point of the circle it starts
// from (outside the circle) or ends at (inside), and the side of that point
// its box lies on. In picture units with y upwards, the centre at the origin.
struct CircleLabelPlace {
    double x = 0.0, y = 0.0; // the point on the circle, moved off by the gap
    double boxBottom = 0.0;  // the box's lower edge
};

// A box of w x h beside the circle of `radius` at direction `angle`: outside
// the circle to the right of the point, or inside it to the left; above the
// point on the upper half (and on the axis), below on the lower half, so that
// the box leaves the circle.
CircleLabelPlace circleLabelPlace(double radius, double angle, bool outside, double h, double gap)
{
    CircleLabelPlace p;
    p.x = radius * std::cos(angle) + (outside ? gap : -gap);
    p.y = radius * std::sin(angle);
    const bool above = outside ? angle >= 0.0 : angle <= 0.0;
    p.boxBottom = above ? p.y + (angle == 0.0 ? gap : 0.0) : p.y - h;
    return p;
}

// The first place, from the horizontal axis outwards in steps of 10 degrees
// up to 60 on the right of the picture, then each again 4 units further off
// the circle (up to 40), where the label's box meets neither the envelope,
// nor its radial lines, nor the axes, nor the box `avoid` (x0, y0, x1, y1);
// where it meets the fewest points of them when none is clear.
CircleLabelPlace clearCircleLabelPlace(const CurvePlot& plot, double radius, bool outside, double w, double h,
                                       double gap, const double* avoid)
{
    std::vector<std::pair<double, double>> drawn; // points of the envelope and the radial lines
    const auto at = [](double phi, double r) { return std::pair{r * std::cos(phi), r * std::sin(phi)}; };
    for (const auto* half : {&plot.rightValues, &plot.leftValues}) {
        const int lines = std::min(plot.radialLines, static_cast<int>(half->size()));
        for (std::size_t i = 0; i < half->size(); ++i) {
            const CurvePoint& p = (*half)[i];
            if (!p.defined) continue;
            const double r = 100.0 * (1.0 + plot.scale * p.value);
            if (static_cast<int>(i) < lines)
                for (int k = 0; k <= 20; ++k) drawn.push_back(at(p.position, 100.0 + (r - 100.0) * k / 20.0));
            if (i + 1 < half->size() && (*half)[i + 1].defined) {
                const CurvePoint& q = (*half)[i + 1];
                const double rq = 100.0 * (1.0 + plot.scale * q.value);
                for (int k = 0; k < 8; ++k)
                    drawn.push_back(at(p.position + (q.position - p.position) * k / 8.0, r + (rq - r) * k / 8.0));
            }
        }
    }
    CircleLabelPlace best = circleLabelPlace(radius, 0.0, outside, h, gap);
    std::size_t fewest = static_cast<std::size_t>(-1);
    for (double off = 0.0; off <= 40.0; off += 4.0) {
        for (int step = 0; step <= 12; ++step) {
            const double degrees = 10.0 * ((step + 1) / 2) * (step % 2 == 1 ? 1.0 : -1.0);
            const double angle = degrees * std::numbers::pi / 180.0;
            const CircleLabelPlace p = circleLabelPlace(radius, angle, outside, h, gap + off);
            const double x0 = outside ? p.x : p.x - w, x1 = x0 + w, y0 = p.boxBottom, y1 = y0 + h;
            if (x0 <= 0.0 || (y0 < 0.0 && y1 > 0.0)) continue;
            if (avoid && !(x1 < avoid[0] || x0 > avoid[2] || y1 < avoid[1] || y0 > avoid[3])) continue;
            // Two units of white round the text.
            const std::size_t met =
                static_cast<std::size_t>(std::count_if(drawn.begin(), drawn.end(), [&](const auto& d) {
                    return d.first >= x0 - 2.0 && d.first <= x1 + 2.0 && d.second >= y0 - 2.0 && d.second <= y1 + 2.0;
                }));
            if (met == 0) return p;
            if (met < fewest) {
                fewest = met;
                best = p;
            }
        }
    }
    return best;
}

// The two reference circles' labels, each w x h (picture units): the outer
// one outside its circle, the inner one inside its circle, each where the
// curve leaves it room.
struct CircleLabels {
    CircleLabelPlace outer, inner;
};

CircleLabels placeCircleLabels(const CurvePlot& plot, double outerW, double innerW, double h, double gap)
{
    CircleLabels c;
    const double outerR = 100.0 * plot.outerRadius, innerR = 100.0 * plot.innerRadius;
    c.outer = clearCircleLabelPlace(plot, outerR, true, outerW, h, gap, nullptr);
    const double box[4] = {c.outer.x, c.outer.boxBottom, c.outer.x + outerW, c.outer.boxBottom + h};
    c.inner = clearCircleLabelPlace(plot, innerR, false, innerW, h, gap, box);
    return c;
}

// Radial lines of stresses are blue where the value is not negative (compression);
// those of displacements red where it is positive.
PenColour radialColour(const CurveOption& o, double v)
{
    if (o.scaleRule == CurveScaleRule::Continuous) return v > 0.0 ? PenColour::Red : PenColour::Blue;
    return v >= 0.0 ? PenColour::Blue : PenColour::Red;
}

// ---------------------------------------------------------------------------
// The screen picture.

constexpr int centreX = 207;
// The room between a dotted circle and its label, in pixels (picture units
// in the PiCTeX figure).
constexpr double circleLabelGap = 3.0;
constexpr int axisY = 200;

void drawScreenProfile(PlotSurface& s, const CurvePictureFit& f, const CurveProgram& program, const CurveOption& o,
                       const CurvePlot& plot)
{
    const auto X = [&](double x) { return toDevice(f.x(x)); };
    const auto Y = [&](double y) { return toDevice(f.y(y)); };
    const int cx = X(centreX), ay = Y(axisY), top = Y(50), unit = Y(100);
    s.line(0, ay, f.width, ay);
    s.line(cx, ay, cx, top);
    s.line(cx, top, cx + 2, top + 6);
    s.line(cx, top, cx - 2, top + 6);
    s.line(cx - 2, unit, cx + 2, unit);
    s.textAt(cx + 3, unit - 6, plot.scaleLabel);
    s.textAt(cx + 3, top - 6, o.screenTitle);

    const CurveProfileAxis& ax = program.profileAxis;
    for (int i = 0; i <= 2 * ax.halfRange; ++i) {
        const int x = X(centreX + ax.screenPixelsPerH * (i - ax.halfRange));
        s.line(x, ay, x, ay + 5);
        s.textAt(x - 5, ay + 6,
                 plot.metresPerTick > 0.0 ? profileTickLabel(plot, i - ax.halfRange)
                                          : formatCount(i - ax.halfRange, 2));
    }

    auto place = [&](const CurvePoint& p) {
        return Point{f.x(centreX + ax.screenPixelsPerH * p.position), f.y(axisY - 100.0 * plot.scale * p.value)};
    };
    s.setPenColour(PenColour::Red);
    for (const auto* half : {&plot.rightValues, &plot.leftValues})
        for (const auto& run : definedRuns(*half, place)) strokePath(s, run);
    if (!plot.comparisonRight.empty()) {
        s.setPenStyle(PenStyle::Dotted);
        s.setPenColour(PenColour::Blue);
        for (const auto* half : {&plot.comparisonRight, &plot.comparisonLeft})
            for (const auto& run : definedRuns(*half, place)) strokePath(s, run);
        s.setPenStyle(PenStyle::Solid);
        s.textAt(X(20), Y(300), comparisonLegendScreen);
    }
    // The Gaussian troughs, dashed, with their legends under the axis: a
    // sample of the line 22 pixels long, its text 4 pixels further.
    const auto legendLine = [&](double y) {
        return std::vector<Point>{{f.x(20.0), f.y(y)}, {f.x(20.0) + 22.0, f.y(y)}};
    };
    if (!plot.gaussianRight.empty()) {
        s.setPenColour(PenColour::Blue);
        for (const auto* half : {&plot.gaussianRight, &plot.gaussianLeft})
            for (const auto& run : definedRuns(*half, place)) strokeDashed(s, run);
        strokeDashed(s, legendLine(336.0));
        s.setPenColour(PenColour::Black);
        s.textAt(X(20) + 26, Y(336) - 7, plot.gaussianLegend);
    }
    if (!plot.gaussianKRight.empty()) {
        s.setPenColour(PenColour::Black);
        for (const auto* half : {&plot.gaussianKRight, &plot.gaussianKLeft})
            for (const auto& run : definedRuns(*half, place)) strokeDashed(s, run, 2.0, 3.0);
        strokeDashed(s, legendLine(352.0), 2.0, 3.0);
        s.textAt(X(20) + 26, Y(352) - 7, plot.gaussianKLegend);
    }
    s.setPenColour(PenColour::Black);
    if (plot.showsRelativeGroundLoss) s.textAt(X(10), Y(180), relativeGroundLossText(plot.relativeGroundLoss));
}

void drawScreenPolar(PlotSurface& s, const CurvePictureFit& f, const CurveOption& o, const CurvePlot& plot)
{
    const auto X = [&](double x) { return toDevice(f.x(x)); };
    const auto Y = [&](double y) { return toDevice(f.y(y)); };
    // One factor for both axes: picture units of the base circle to pixels.
    const double k = f.kx;
    const double cx = f.x(centreX), cy = f.y(axisY);
    auto circle = [&](double radius) { strokePath(s, circlePoints(cx, cy, k * 100.0 * radius, -1.0)); };
    s.setPenStyle(PenStyle::Dotted);
    circle(plot.outerRadius);
    circle(plot.innerRadius);
    s.setPenStyle(PenStyle::Solid);
    circle(1.0);
    s.line(X(27), Y(axisY), X(387), Y(axisY));
    s.line(X(centreX), Y(20), X(centreX), Y(380));
    // The outer label outside its circle, the inner one inside its circle
    // (ending there), each where the curve leaves it room: they never meet,
    // however close the circles are, and stay in the picture. The labels
    // keep their size in pixels: in picture units they shrink by k.
    const int th = s.textHeight("0");
    const int ow = s.textWidth(plot.outerLabel), iw = s.textWidth(plot.innerLabel);
    const CircleLabels c = placeCircleLabels(plot, ow / k, iw / k, th / k, circleLabelGap);
    const auto top = [&](const CircleLabelPlace& p) { return toDevice(cy - k * p.boxBottom - th); };
    s.textAt(std::min(toDevice(cx + k * c.outer.x), f.width - 3 - ow), top(c.outer), plot.outerLabel);
    s.textAt(std::max(toDevice(cx + k * c.inner.x) - iw, 3), top(c.inner), plot.innerLabel);
    s.textAt(X(10), Y(380), polarScreenTitle(o, plot));

    auto place = [&](double phi, double radius) {
        return Point{cx + k * radius * std::cos(phi), cy - k * radius * std::sin(phi)};
    };
    auto valuePoint = [&](const CurvePoint& p) { return place(p.position, 100.0 * (1.0 + plot.scale * p.value)); };
    for (const auto* half : {&plot.rightValues, &plot.leftValues}) {
        const int lines = std::min(plot.radialLines, static_cast<int>(half->size()));
        for (int i = 0; i < lines; ++i) {
            const CurvePoint& p = (*half)[static_cast<std::size_t>(i)];
            if (!p.defined) continue;
            s.setPenColour(radialColour(o, p.value));
            strokePath(s, {place(p.position, 100.0), valuePoint(p)});
        }
    }
    s.setPenColour(PenColour::Black);
    for (const auto* half : {&plot.rightValues, &plot.leftValues})
        for (const auto& run : definedRuns(*half, valuePoint)) strokePath(s, run);
}

// ---------------------------------------------------------------------------
// The picture shared by the printed page and the TeX figure, in picture units
// (views/curves/logic/CurvePictureSink.h), emitted in the order of the TeX file.

// A Gaussian trough laid over a profile, and where its legend line goes
// (picture units; under the axis's numbers and the comparison's legend).
struct ProfileOverlay {
    const std::vector<CurvePoint>* right;
    const std::vector<CurvePoint>* left;
    LineStyle style;
    PenColour colour;
    const std::string* tex;
    const std::string* plain;
    double legendY;
};

std::vector<ProfileOverlay> profileOverlays(const CurvePlot& plot)
{
    std::vector<ProfileOverlay> overlays;
    double y = plot.comparisonRight.empty() ? -30.0 : -45.0;
    if (!plot.gaussianRight.empty()) {
        overlays.push_back({&plot.gaussianRight, &plot.gaussianLeft, LineStyle::LongDashed, PenColour::Blue,
                            &plot.gaussianLegendTeX, &plot.gaussianLegend, y});
        y -= 15.0;
    }
    if (!plot.gaussianKRight.empty())
        overlays.push_back({&plot.gaussianKRight, &plot.gaussianKLeft, LineStyle::Dotted, PenColour::Black,
                            &plot.gaussianKLegendTeX, &plot.gaussianKLegend, y});
    return overlays;
}

// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void emitProfile(PictureSink& sink, const CurveProgram& program, const CurveOption& o, const CurvePlot& plot)
{
    const CurveProfileAxis& ax = program.profileAxis;
    const double U = ax.pictureUnitsPerH;
    const double edge = U * ax.halfRange; // 240

    sink.style(LineStyle::Solid);
    sink.segment(-edge, 0, edge, 0);
    sink.segment(0, 0, 0, 250);
    sink.segment(0, 250, -2, 242);
    sink.segment(0, 250, 2, 242);
    PictureText title{o.texAxisTitle, o.screenTitle, {4, 250}};
    title.printAt = {4, 258};
    sink.text(title);

    sink.style(LineStyle::Dotted);
    for (int m = 0; m <= ax.halfRange; ++m) sink.segment(U * m, 0, U * m, 200);
    for (int m = 1; m <= ax.halfRange; ++m) sink.segment(-U * m, 0, -U * m, 200);
    for (int Y = 20; Y <= 200; Y += 20) sink.segment(-edge, Y, edge, Y);
    sink.style(LineStyle::Solid);

    // Only samples strictly inside the axis range are drawn.
    auto runsOf = [&](const std::vector<CurvePoint>& half) {
        std::vector<CurvePoint> inside;
        for (const CurvePoint& p : half) {
            CurvePoint q = p;
            if (!(std::fabs(U * p.position) < edge)) q.defined = false;
            inside.push_back(q);
        }
        return definedRuns(inside, [&](const CurvePoint& p) {
            return Point{U * p.position, 200.0 * plot.scale * p.value};
        });
    };
    sink.colour(PenColour::Red);
    for (const auto* half : {&plot.rightValues, &plot.leftValues})
        for (const auto& run : runsOf(*half))
            if (run.size() >= 2) sink.polyline(run, true);
    if (!plot.comparisonRight.empty()) {
        sink.style(LineStyle::Dashed);
        sink.colour(PenColour::Blue);
        for (const auto* half : {&plot.comparisonRight, &plot.comparisonLeft})
            for (const auto& run : runsOf(*half))
                if (run.size() >= 2) sink.polyline(run, false);
        sink.style(LineStyle::Solid);
    }
    // The Gaussian troughs over the surface settlement, each with a sample
    // of its line in its legend under the axis: the one of the same S_max
    // and V_s dashed (blue where there are colours), the one of a chosen K
    // dotted.
    const std::vector<ProfileOverlay> overlays = profileOverlays(plot);
    for (const ProfileOverlay& overlay : overlays) {
        sink.style(overlay.style);
        sink.colour(overlay.colour);
        for (const auto* half : {overlay.right, overlay.left})
            for (const auto& run : runsOf(*half))
                if (run.size() >= 2) sink.polyline(run, false);
        sink.segment(-edge, overlay.legendY + 3, -edge + 22, overlay.legendY + 3);
    }
    if (!overlays.empty()) sink.style(LineStyle::Solid);
    sink.colour(PenColour::Black);

    sink.beginTexts();
    auto tick = [&](int m) {
        PictureText t{"$" + profileTickLabel(plot, m) + "$",
                      profileTickLabel(plot, m),
                      {U * m - 4, -9},
                      PictureWriter::Anchor::Centre};
        t.print = PictureText::Print::CentredBelow;
        t.printAt = {U * m, -3};
        sink.text(t);
    };
    for (int m = 0; m <= ax.halfRange; ++m) tick(m);
    for (int m = 1; m <= ax.halfRange; ++m) tick(-m);
    PictureText label{plot.scaleLabel, plot.scaleLabel, {0, 203}};
    label.printAt = {4, 208};
    sink.text(label);
    if (plot.approximateRight) {
        // Left of the plotted range, where no curve or grid line passes.
        for (auto [words, y] : {std::pair{"Right half :", 140.0}, std::pair{"Approximation", 120.0}}) {
            PictureText note{words, words, {-400, y}};
            note.print = PictureText::Print::Omitted; // the printed title says it
            sink.text(note);
        }
    }
    if (!plot.comparisonRight.empty()) {
        PictureText legend{comparisonLegendTeX, comparisonLegendScreen, {-edge, -30}};
        legend.printAt = {-edge, -24};
        sink.text(legend);
    }
    for (const ProfileOverlay& overlay : overlays) {
        PictureText legend{*overlay.tex, *overlay.plain, {-edge + 26, overlay.legendY}};
        legend.printAt = {-edge + 26, overlay.legendY + 6};
        sink.text(legend);
    }
    sink.endTexts();
}
#pragma GCC diagnostic pop

void emitPolar(PictureSink& sink, const CurveOption& o, const CurvePlot& plot)
{
    sink.style(LineStyle::Solid);
    sink.style(LineStyle::Dotted);
    sink.polyline(circlePoints(0, 0, 100.0 * plot.outerRadius, 1.0), false);
    sink.polyline(circlePoints(0, 0, 100.0 * plot.innerRadius, 1.0), false);
    sink.style(LineStyle::Solid);
    sink.polyline(circlePoints(0, 0, 100.0, 1.0), false);
    sink.segment(-200, 0, 200, 0);
    sink.segment(0, -200, 0, 200);

    auto place = [](double phi, double radius) { return Point{radius * std::cos(phi), radius * std::sin(phi)}; };
    auto valuePoint = [&](const CurvePoint& p) { return place(p.position, 100.0 * (1.0 + plot.scale * p.value)); };
    for (const auto* half : {&plot.rightValues, &plot.leftValues})
        for (const auto& run : definedRuns(*half, valuePoint))
            if (run.size() >= 2) sink.polyline(run, true);
    for (const auto* half : {&plot.rightValues, &plot.leftValues}) {
        const int lines = std::min(plot.radialLines, static_cast<int>(half->size()));
        for (int i = 0; i < lines; ++i) {
            const CurvePoint& p = (*half)[static_cast<std::size_t>(i)];
            if (!p.defined) continue;
            const Point a = place(p.position, 100.0), b = valuePoint(p);
            sink.colour(radialColour(o, p.value));
            sink.segment(a.x, a.y, b.x, b.y);
        }
    }
    sink.colour(PenColour::Black);

    sink.beginTexts();
    if (plot.approximateRight) {
        // Left of the circles (which end at x = -200), clear of every line.
        PictureText note{approximationNote, approximationNote, {-400, -180}};
        note.print = PictureText::Print::Omitted; // the printed title says it
        sink.text(note);
    }
    // The outer label outside its circle, the inner one inside its circle,
    // each where the curve leaves it room (as on the screen). The box of a
    // label in \\scriptsize: 7 units a character, 10 high.
    const auto width = [](const std::string& t) { return 7.0 * static_cast<double>(t.size()); };
    const CircleLabels c =
        placeCircleLabels(plot, width(plot.outerLabel), width(plot.innerLabel), 10.0, circleLabelGap);
    PictureText outerText{plot.outerLabel, plot.outerLabel, {c.outer.x, c.outer.boxBottom + 5.0}};
    outerText.print = PictureText::Print::LineAbove;
    outerText.printAt = {c.outer.x, c.outer.boxBottom};
    sink.text(outerText);
    PictureText innerText{
        plot.innerLabel, plot.innerLabel, {c.inner.x, c.inner.boxBottom + 5.0}, PictureWriter::Anchor::Right};
    innerText.print = PictureText::Print::LineAboveEnding;
    innerText.printAt = {c.inner.x, c.inner.boxBottom};
    sink.text(innerText);
    sink.endTexts();
}

void emitPicture(PictureSink& sink, const CurveProgram& program, const CurvePlot& plot)
{
    const CurveOption& o = optionOf(program, plot);
    if (plot.kind == CurveKind::Profile) emitProfile(sink, program, o, plot);
    else emitPolar(sink, o, plot);
}

} // namespace

// ---------------------------------------------------------------------------

CurvePictureFit curvePictureFit(CurvePictureSize size, bool round)
{
    CurvePictureFit f;
    f.width = std::max(size.width, curvePictureWidth);
    f.height = std::max(size.height, curvePictureHeight);
    f.kx = static_cast<double>(f.width) / curvePictureWidth;
    f.ky = static_cast<double>(f.height) / curvePictureHeight;
    if (round) {
        const double k = std::min(f.kx, f.ky);
        f.ox = 0.5 * (f.width - k * curvePictureWidth);
        f.oy = 0.5 * (f.height - k * curvePictureHeight);
        f.kx = f.ky = k;
    }
    return f;
}

void drawCurvePicture(PlotSurface& s, const CurveProgram& program, const CurvePlot& plot, CurvePictureSize size)
{
    const CurveOption& o = optionOf(program, plot);
    const CurvePictureFit f = curvePictureFit(size, plot.kind != CurveKind::Profile);
    beginScreenPicture(s, f.width, f.height);
    if (plot.kind == CurveKind::Profile) drawScreenProfile(s, f, program, o, plot);
    else drawScreenPolar(s, f, o, plot);
    if (plot.approximateRight) s.textAt(toDevice(f.x(240)), toDevice(f.y(360)), approximationNote);
}

std::optional<CurveProbeTarget> curveProbeTarget(const CurveProgram& program, CurveKind kind, double rh, double px,
                                                 double py, CurvePictureSize size)
{
    const CurvePictureFit f = curvePictureFit(size, kind != CurveKind::Profile);
    if (!(px >= 0.0 && px < f.width && py >= 0.0 && py < f.height)) return std::nullopt;
    CurveProbeTarget t;
    if (kind == CurveKind::Profile) {
        const CurveProfileAxis& ax = program.profileAxis;
        if (ax.screenPixelsPerH <= 0) return std::nullopt;
        const double x = (f.designX(px) - centreX) / ax.screenPixelsPerH;
        if (std::fabs(x) > ax.halfRange) return std::nullopt;
        t.point = {x, 0.0};
        return t;
    }
    const double dx = f.designX(px) - centreX, dy = axisY - f.designY(py);
    if (f.kx * std::hypot(dx, dy) < 4.0) return std::nullopt;
    const double phi = std::atan2(dy, dx);
    t.polar = true;
    t.angleDegrees = phi * 180.0 / std::numbers::pi;
    t.point = {rh * std::cos(phi), -1.0 + rh * std::sin(phi)};
    return t;
}

void drawCurvePicture(PlotSurface& surface, const FieldSolver& solver, const CurvesDefinition& curves, int option)
{
    drawCurvePicture(surface, solver, curves, option, screenCurveSampling(solver.state()));
}

void drawCurvePicture(PlotSurface& surface, const FieldSolver& solver, const CurvesDefinition& curves, int option,
                      const CurveSampling& sampling, CurvePictureSize size)
{
    const CurvePlot plot = buildCurvePlot(solver, curves, option, sampling);
    drawCurvePicture(surface, curves.program(solver.state()), plot, size);
}

// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string curveCaption(const CurveProgram& program, const CurvePlot& plot)
{
    std::string caption = optionOf(program, plot).caption;
    if (plot.showsRelativeGroundLoss) caption += " " + relativeGroundLossText(plot.relativeGroundLoss, ": ");
    return caption;
}
#pragma GCC diagnostic pop

std::string curvePrintTitle(const CurveProgram& program, const CurvePlot& plot)
{
    std::string title = optionOf(program, plot).printTitle;
    if (plot.approximateRight) title += " Right half : Approximation.";
    return title;
}

void drawCurvePage(PlotSurface& s, int pageWidth, const FieldSolver& solver, const CurvesDefinition& curves, int option,
                   const GaussianOverlay& overlay)
{
    const ProgramState& state = solver.state();
    const CurveProgram program = curves.program(state);
    CurveSampling sampling = printerCurveSampling(state);
    sampling.gaussian = overlay;
    const CurvePlot plot = buildCurvePlot(solver, curves, option, sampling);

    const auto [L, Mg, u] = beginCurvePage(s, pageWidth, curves, state);
    if (plot.showsRelativeGroundLoss) s.textAt(Mg, Mg + 3 * L, relativeGroundLossText(plot.relativeGroundLoss));
    s.textAt(Mg, Mg + 4 * L, curvePrintTitle(program, plot));
    const int T = Mg + 6 * L;

    const int Lx = Mg + 20 * u;
    const int ox = Lx + (plot.kind == CurveKind::Profile ? 240 : 250) * u;
    const int oy = T + 270 * u;
    PageSink sink(s, u, ox, oy);
    emitPicture(sink, program, plot);
}

bool writeCurveTeX(PictureWriter& w, const FieldSolver& solver, const CurvesDefinition& curves, int option,
                   std::string_view label, const GaussianOverlay& overlay)
{
    const ProgramState& state = solver.state();
    const CurveProgram program = curves.program(state);
    CurveSampling sampling = picTexCurveSampling(state);
    sampling.gaussian = overlay;
    const CurvePlot plot = buildCurvePlot(solver, curves, option, sampling);
    int bottom = plot.option == 1 ? -60 : -40;
    for (const ProfileOverlay& o : profileOverlays(plot)) bottom = std::min(bottom, static_cast<int>(o.legendY) - 10);
    if (plot.kind == CurveKind::Profile) w.beginPicture(-400, 250, bottom, 260);
    else w.beginPicture(-400, 250, program.polarAreaYFrom, program.polarAreaYTo);
    TeXSink sink(w);
    emitPicture(sink, program, plot);
    return w.endPicture(curveCaption(program, plot), label);
}

} // namespace halfplane
