#include "views/curves/logic/CurveDrawing.h"

#include "output/Clipping.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace halfplane {

namespace {

constexpr double pi = std::numbers::pi;

using Point = PictureWriter::Point;

// ---------------------------------------------------------------------------
// Device paths. Model points far outside the picture are clipped to a box
// well beyond every device before they become integers, so a huge value
// draws the visible part of its line and nothing wraps round.

constexpr double deviceBox = 100000.0;

// PiCTeX cannot draw a line much longer than 2000 pt (its arithmetic runs out
// of TeX's dimension range), and long lines fill its memory: its lines are
// clipped to a box of +-400 picture units (200 pt) around the origin of the
// picture, which holds the whole drawing of every value within its scale.
constexpr double picTexBox = 400.0;

// The segment a-b cut to the box |x|, |y| <= box.
bool clipToBox(Point& a, Point& b, double box = deviceBox) { return clipSegment(a, b, ClipBox::square(box)); }

// A path through device points (real coordinates, truncated when drawn):
// the first point is moved to, the others are lined to.
void strokePath(PlotSurface& s, const std::vector<Point>& path)
{
    bool haveCurrent = false;
    Point current{};
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point a = path[i - 1], b = path[i];
        if (!clipToBox(a, b)) {
            haveCurrent = false;
            continue;
        }
        if (!haveCurrent || a.x != current.x || a.y != current.y) s.moveTo(toDevice(a.x), toDevice(a.y));
        s.lineTo(toDevice(b.x), toDevice(b.y));
        current = b;
        haveCurrent = true;
    }
}

// A path drawn dashed: `on` pixels drawn, `off` left out, along its length.
void strokeDashed(PlotSurface& s, const std::vector<Point>& path, double on = 6.0, double off = 4.0)
{
    std::vector<Point> dash;
    double phase = 0.0; // distance into the current on+off period
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point a = path[i - 1];
        const Point b = path[i];
        double left = std::hypot(b.x - a.x, b.y - a.y);
        while (left > 0.0) {
            const bool drawing = phase < on;
            const double step = std::min(left, (drawing ? on : on + off) - phase);
            const double t = step / left;
            const Point next{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (drawing) {
                if (dash.empty()) dash.push_back(a);
                dash.push_back(next);
            } else if (!dash.empty()) {
                strokePath(s, dash);
                dash.clear();
            }
            phase += step;
            if (phase >= on + off) phase = 0.0;
            left -= step;
            a = next;
        }
    }
    if (dash.size() > 1) strokePath(s, dash);
}

// The parts of a path inside the box |x|, |y| <= box, each a path of at least two points.
std::vector<std::vector<Point>> clippedPaths(const std::vector<Point>& path, double box)
{
    std::vector<std::vector<Point>> parts;
    bool open = false;
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point a = path[i - 1], b = path[i];
        if (!clipToBox(a, b, box)) {
            open = false;
            continue;
        }
        if (!open || a.x != parts.back().back().x || a.y != parts.back().back().y) parts.push_back({a});
        parts.back().push_back(b);
        open = true;
    }
    return parts;
}

// A dotted path on paper: dashes of length a and gaps of length a along the
// whole path, so that a curve of many short segments is dotted too.
void strokeDottedPath(PlotSurface& s, const std::vector<Point>& path, double a)
{
    double phase = 0.0; // distance covered within the current dash-and-gap period
    for (std::size_t i = 1; i < path.size(); ++i) {
        Point p = path[i - 1], q = path[i];
        if (!clipToBox(p, q)) continue;
        const double dx = q.x - p.x, dy = q.y - p.y;
        const double d = std::hypot(dx, dy);
        double t = 0.0;
        while (t < d) {
            const double step = std::min(d - t, phase < a ? a - phase : 2.0 * a - phase);
            if (phase < a && step > 0.0) {
                s.moveTo(toDevice(p.x + dx * t / d), toDevice(p.y + dy * t / d));
                s.lineTo(toDevice(p.x + dx * (t + step) / d), toDevice(p.y + dy * (t + step) / d));
            }
            t += step;
            phase += step;
            if (phase >= 2.0 * a) phase -= 2.0 * a;
        }
    }
}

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

std::vector<Point> circlePoints(double cx, double cy, double radius, double ySign)
{
    std::vector<Point> pts;
    for (int k = 0; k <= 180; ++k) {
        const double a = k * pi / 90.0;
        pts.push_back({cx + radius * std::cos(a), cy + ySign * radius * std::sin(a)});
    }
    return pts;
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
// The picture shared by the printed page and the PiCTeX figure, in picture
// units, emitted in the order of the PiCTeX file.

// LongDashed: dashes in TeX as Dashed, but long dashes on paper, where
// Dashed and Dotted are both dotted.
enum class LineStyle { Solid, Dotted, Dashed, LongDashed };

// A text of the picture and where each target puts it.
struct PictureText {
    PictureText(std::string texText, std::string plainText, Point at,
                PictureWriter::Anchor anchor = PictureWriter::Anchor::Left)
        : tex(std::move(texText)), plain(std::move(plainText)), texAt(at), texAnchor(anchor), printAt(at)
    {
    }
    std::string tex;   // as PiCTeX writes it
    std::string plain; // as printed
    Point texAt;       // PiCTeX position
    PictureWriter::Anchor texAnchor = PictureWriter::Anchor::Left;
    enum class Print { TopLeft, CentredBelow, LineAbove, LineAboveEnding, Omitted } print = Print::TopLeft;
    Point printAt; // printer: the top-left corner (TopLeft), the top centre (CentredBelow),
                   // or the point one text line above which the text starts (LineAbove)
                   // or ends (LineAboveEnding)
};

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

class PictureSink {
public:
    virtual ~PictureSink() = default;
    virtual void style(LineStyle style) = 0;
    // The colour of the lines that follow (the printed page stays black).
    virtual void colour(PenColour) {}
    virtual void segment(double x1, double y1, double x2, double y2) = 0;
    // A curve or envelope (drawn heavier on paper) or a reference circle.
    virtual void polyline(const std::vector<Point>& points, bool heavy) = 0;
    virtual void beginTexts() = 0;
    virtual void text(const PictureText& t) = 0;
    virtual void endTexts() = 0;
};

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

class TeXSink final : public PictureSink {
public:
    explicit TeXSink(PictureWriter& w) : w_(w) {}
    void colour(PenColour c) override { w_.setColour(c); }
    void style(LineStyle s) override
    {
        if (s == LineStyle::Solid) w_.setSolid();
        else if (s == LineStyle::Dotted) w_.setDots();
        else w_.setDashes(); // Dashed, LongDashed
    }
    void segment(double x1, double y1, double x2, double y2) override
    {
        Point a{x1, y1}, b{x2, y2};
        if (clipToBox(a, b, picTexBox)) w_.plotSegment(a.x, a.y, b.x, b.y);
    }
    void polyline(const std::vector<Point>& points, bool) override
    {
        for (const std::vector<Point>& part : clippedPaths(points, picTexBox)) w_.plotPolyline(part);
    }
    void beginTexts() override { w_.beginSize("scriptsize"); }
    void text(const PictureText& t) override { w_.putText(t.tex, t.texAnchor, t.texAt.x, t.texAt.y); }
    void endTexts() override { w_.endSize("scriptsize"); }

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
    void polyline(const std::vector<Point>& points, bool heavy) override
    {
        std::vector<Point> path;
        for (const Point& p : points) path.push_back(page(p));
        if (heavy) s_.setPenWidth(2);
        stroke(path);
        if (heavy) s_.setPenWidth(1);
    }
    void beginTexts() override {}
    void text(const PictureText& t) override
    {
        const Point p = page(t.printAt);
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
    Point page(Point p) const { return {ox_ + ux_ * p.x, oy_ - uy_ * p.y}; }
    void stroke(const std::vector<Point>& path)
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
    s.setPenColour(PenColour::Black);
    s.setPenStyle(PenStyle::Solid);
    s.setPenWidth(1);
    s.setFont(FontRole::Normal);
    // The white picture in a black frame on its outermost pixels.
    s.fillWhite(0, 0, f.width - 1, f.height - 1);
    s.rectangle(0, 0, f.width - 1, f.height - 1);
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

namespace {

// The measures of a printed curve page: the line height L, the margin Mg
// (a tenth of the page's width) and the device units u of a picture unit
// (540 across the page between the margins).
struct CurvePageFrame {
    int L, Mg, u;
};

// Sets the page's pen and font and writes its three heading lines (title,
// credit, parameters).
CurvePageFrame beginCurvePage(PlotSurface& s, int pageWidth, const CurvesDefinition& curves, const ProgramState& state)
{
    s.setPenColour(PenColour::Black);
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.setFont(FontRole::Normal);
    const int L = s.textHeight("W");
    const int Mg = static_cast<int>(0.1 * pageWidth);
    const int u = std::max((pageWidth - 2 * Mg) / 540, 1);
    s.textAt(Mg, Mg, curves.printTitle);
    s.textAt(Mg, Mg + L, curves.exactCredit);
    s.textAt(Mg, Mg + 2 * L, curvesPrintedParameterLine(curves, state));
    return {L, Mg, u};
}

} // namespace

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
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= v * (1.0 - 1e-12)) return m * p;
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
        if (s == &v.approx && !v.hasApproximation) break;
        for (std::size_t i = 0; i < s->values[k].size(); ++i)
            if (s->defined[k][i] && std::isfinite(s->values[k][i]))
                maxAbs = std::max(maxAbs, std::fabs(s->values[k][i]));
    }
    return maxAbs > 0.0 && std::isfinite(maxAbs) ? niceCeiling(maxAbs) : 1.0;
}

std::string sectionAlongName(const SectionValues& v)
{
    const char* name = v.line.direction == SectionDirection::Horizontal ? "x" : "y";
    return std::string(name) + (v.engineering ? " [m]" : "/h");
}

std::string sectionNumber(double t, double step) { return formatGeneral(std::fabs(t) < 1e-9 * step ? 0.0 : t, 4); }

void emitSection(PictureSink& sink, const SectionValues& v, SectionQuantity q, const std::string& programName)
{
    const double W = sectionHalfWidth, H = sectionHalfHeight;
    const bool horizontal = v.line.direction == SectionDirection::Horizontal;
    const double lo = std::min(v.line.from, v.line.to), hi = std::max(v.line.from, v.line.to);
    const double edge = sectionValueEdge(v, q);
    const double alongHalf = horizontal ? W : H;
    const double valueHalf = horizontal ? H : W;
    auto alongOf = [&](double pos) { return -alongHalf + 2.0 * alongHalf * (pos - lo) / (hi - lo); };
    auto place = [&](double pos, double value) {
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
    for (double t = std::ceil(lo / step - 1e-9) * step; t <= hi + 1e-9 * step && ticks.size() < 20; t += step)
        ticks.push_back(t);
    sink.style(LineStyle::Dotted);
    for (double t : ticks) {
        const double a = alongOf(t);
        if (horizontal) sink.segment(a, -H, a, H);
        else sink.segment(-W, a, W, a);
    }
    for (double f : {-0.5, 0.5}) {
        if (horizontal) sink.segment(-W, f * H, W, f * H);
        else sink.segment(f * W, -H, f * W, H);
    }

    // The runs of consecutive kept samples with defined values.
    const auto k = static_cast<std::size_t>(q);
    auto runsOf = [&](const SectionSolution& s) {
        std::vector<std::vector<Point>> runs(1);
        for (std::size_t i = 0; i < v.index.size(); ++i) {
            const bool joined = i > 0 && v.index[i] == v.index[i - 1] + 1;
            if (!joined && !runs.back().empty()) runs.emplace_back();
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
    for (double f : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        const std::string label = sectionNumber(f * edge, edge);
        if (horizontal) left(f * H, label);
        else below(f * W, label);
    }
    std::vector<std::string> legend{"Solid : exact solution"};
    if (v.hasApproximation) legend.push_back("Dashed : approximation");
    if (const std::string note = sectionLeftOutNote(v); !note.empty()) legend.push_back(note);
    for (std::size_t i = 0; i < legend.size(); ++i) {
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
    s.setPenColour(PenColour::Black);
    s.setPenStyle(PenStyle::Solid);
    s.setPenWidth(1);
    s.setFont(FontRole::Normal);
    s.fillWhite(0, 0, f.width - 1, f.height - 1);
    s.rectangle(0, 0, f.width - 1, f.height - 1);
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
    const double a = f.designX(px) - 217.0, b = 200.0 - f.designY(py);
    const double W = sectionHalfWidth, H = sectionHalfHeight;
    if (!(std::fabs(a) <= W && std::fabs(b) <= H)) return std::nullopt;
    const bool horizontal = line.direction == SectionDirection::Horizontal;
    const double lo = std::min(line.from, line.to), hi = std::max(line.from, line.to);
    // emitSection's alongOf, inverted.
    const double along = horizontal ? (a + W) / (2.0 * W) : (b + H) / (2.0 * H);
    const double position = lo + along * (hi - lo);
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
    w.beginPicture(-230, 200, -200, 200);
    TeXSink sink(w);
    emitSection(sink, v, q, programName);
    const std::string caption =
        programName + ": " + v.labels[static_cast<std::size_t>(q)] + " along the " + sectionDescription(v);
    return w.endPicture(caption, label);
}

} // namespace halfplane
