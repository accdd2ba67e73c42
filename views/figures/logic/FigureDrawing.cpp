#include "views/figures/logic/FigureDrawing.h"

#include "output/Clipping.h"

#include "views/figures/logic/ContourLegend.h"
#include "views/figures/logic/ContourSweep.h"
#include "views/figures/logic/MeshPlot.h"

#include <tbb/parallel_for.h>

#include <algorithm>

namespace halfplane {

namespace {

void line(PlotSurface& surface, const FigureGeometry& g, PlanePoint from, PlanePoint to)
{
    surface.moveTo(g.deviceX(from.x), g.deviceY(from.y));
    surface.lineTo(g.deviceX(to.x), g.deviceY(to.y));
}

// Calls draw(surface, geometry) for the screen picture and for the bitmap
// file's picture when it has one of its own: the two show the same figure
// in the screen's manner, each in its own layout.
template <class Draw>
void onScreenPictures(FigureTargets& t, Draw&& draw)
{
    draw(t.screen, t.screenGeometry);
    if (t.bitmap) draw(*t.bitmap, t.bitmapGeometry);
}

void setScreenPens(FigureTargets& t, PenColour colour)
{
    onScreenPictures(t, [colour](PlotSurface& s, const FigureGeometry&) { s.setPenColour(colour); });
}

// Presents the screen and asks whether to go on.
bool stepDone(FigureTargets& t, int done, int total)
{
    t.screen.present();
    return !t.keepDrawing || t.keepDrawing(done, total);
}

// Draws the contour segments as they come from the sweep.
class ContourDrawing final : public ContourSink {
public:
    ContourDrawing(const FigureStyle& style, const ProgramState& state, FigureTargets& targets, int columnsPerPass,
                   int passes)
        : targets_(targets), style_(style), unit_(figureUnit(state.view.blocks)), interval_(state.view.contourInterval),
          marked_(zeroContourMarked(style, state)), total_(columnsPerPass * passes), columnsPerPass_(columnsPerPass),
          keepSegments_(state.view.contourLabels != 0)
    {
    }

    void segment(const ContourSegment& s) override
    {
        if (keepSegments_) segments_.push_back(s);
        const PenColour colour = levelColour(contourLevel(s.level, interval_));
        onScreenPictures(targets_, [&](PlotSurface& surface, const FigureGeometry& g) {
            surface.setPenColour(colour);
            line(surface, g, s.p, s.q);
        });
        if (targets_.printer) {
            // On paper as on the screen: the colour tells the sign of the level.
            targets_.printer->setPenColour(colour);
            line(*targets_.printer, targets_.printerGeometry, s.p, s.q);
        }
        if (PictureWriter* w = targets_.tex) {
            w->setColour(colour);
            const bool mark = marked_ && s.level == 0 && (s.pass == 0 || !style_.zeroMarkingFirstPassOnly);
            if (mark) w->setPlotLine(4);
            w->plotSegment(unit_ * s.p.x, unit_ * s.p.y, unit_ * s.q.x, unit_ * s.q.y);
            if (mark) w->setPlotLine(1);
        }
    }

    void undefinedCorners(int count) override { targets_.undefinedContourCorners = count; }
    void extremes(const ContourExtremes& found) override { targets_.contourExtremes = found; }

    bool columnDone(int pass, int column) override
    {
        setScreenPens(targets_, PenColour::Black);
        completed_ = stepDone(targets_, pass * columnsPerPass_ + column + 1, total_);
        return completed_;
    }

    bool completed() const { return completed_; }
    // The segments drawn, kept for the level labels.
    const std::vector<ContourSegment>& segments() const { return segments_; }

private:
    FigureTargets& targets_;
    const FigureStyle& style_;
    double unit_;
    double interval_;
    bool marked_;
    int total_, columnsPerPass_;
    bool completed_ = true;
    bool keepSegments_;
    std::vector<ContourSegment> segments_;
};

// The level labels of a whole plot on every target, and the TeX picture's
// legend; the screen's labels are left in the targets.
void drawLevelLabels(const FigureStyle& style, const ProgramState& state, const ContourSweepSettings& settings,
                     const std::vector<ContourSegment>& segments, int textBlockLines, FigureTargets& t)
{
    const int n = state.view.blocks;
    const double shownInterval = state.view.contourInterval;
    const ContourLegend legend = contourLegend(state, style.levelLimit, t.contourExtremes);
    t.contourLabels = placeContourLabels(segments, settings.interval, shownInterval,
                                         labelRoomOnSurface(t.screen, t.screenGeometry, state, legend));
    drawContourLabels(t.screen, t.screenGeometry, t.contourLabels);
    if (t.bitmap) {
        const std::vector<ContourLabel> onBitmap =
            placeContourLabels(segments, settings.interval, shownInterval,
                               labelRoomOnSurface(*t.bitmap, t.bitmapGeometry, state, legend));
        drawContourLabels(*t.bitmap, t.bitmapGeometry, onBitmap);
    }
    if (t.printer) {
        const std::vector<ContourLabel> printed =
            placeContourLabels(segments, settings.interval, shownInterval,
                               labelRoomOnSurface(*t.printer, t.printerGeometry, state, legend));
        drawContourLabels(*t.printer, t.printerGeometry, printed);
    }
    if (PictureWriter* w = t.tex) {
        const double unit = figureUnit(n);
        writeContourLabels(
            *w, unit,
            placeContourLabels(segments, settings.interval, shownInterval, labelRoomInTeX(state, t.contourExtremes)));
        writeContourLegend(*w, unit, textBlockLines, state, style.levelLimit, t.contourExtremes);
    }
}

// PiCTeX draws a slanted line as a row of dots and measures it in TeX's
// dimensions, which end at 16384pt: a mesh displaced far beyond the figure
// would stop LaTeX. Its lines are therefore cut to a window twice the size of
// the figure in picture units (x from -800 to 800, y from -800 to 400), which
// keeps every deformation that can still be seen beside the figure.
struct PictureWindow {
    double left = -800.0, right = 800.0, bottom = -800.0, top = 400.0;
};

// The part of the segment a-b inside the window; false when nothing of it is.
bool clipToWindow(PictureWriter::Point& a, PictureWriter::Point& b, const PictureWindow& w = {})
{
    return clipSegment(a, b, ClipBox{w.left, w.right, w.bottom, w.top});
}

// Draws a traced polyline, segment by segment from the previous point to the
// next (the first one from the first point to itself); segments that touch a
// point without a displacement are left out.
void drawTracedLine(const std::vector<MeshPoint>& points, double unit, FigureTargets& t)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const MeshPoint& cur = points[i];
        const MeshPoint& prev = points[i == 0 ? 0 : i - 1];
        if (!cur.defined || !prev.defined) continue;
        onScreenPictures(t, [&](PlotSurface& s, const FigureGeometry& g) {
            line(s, g, {prev.x, prev.y}, {cur.x, cur.y});
        });
        if (t.printer) line(*t.printer, t.printerGeometry, {prev.x, prev.y}, {cur.x, cur.y});
        PictureWriter::Point a{unit * cur.x, unit * cur.y}, b{unit * prev.x, unit * prev.y};
        if (t.tex && clipToWindow(a, b)) t.tex->plotSegment(a.x, a.y, b.x, b.y);
    }
}

// The cavity polylines in the PiCTeX file: one polyline while the points
// have displacements and stay in the window, a new one where they return.
void writeCavityHalf(PictureWriter& w, const std::vector<MeshPoint>& points, double unit)
{
    std::vector<PictureWriter::Point> run;
    auto flush = [&] {
        if (run.size() >= 2) w.plotPolyline(run);
        run.clear();
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const MeshPoint& p = points[i];
        const MeshPoint& q = points[i + 1];
        PictureWriter::Point a{unit * p.x, unit * p.y}, b{unit * q.x, unit * q.y};
        if (!p.defined || !q.defined || !clipToWindow(a, b)) {
            flush();
            continue;
        }
        if (run.empty() || run.back().x != a.x || run.back().y != a.y) {
            flush();
            run.push_back(a);
        }
        run.push_back(b);
    }
    flush();
}

void drawCavityHalf(PlotSurface& surface, const FigureGeometry& g, const CavityHalf& half)
{
    const MeshPoint* prev = &half.start;
    for (const MeshPoint& p : half.points) {
        if (prev->defined && p.defined) line(surface, g, {prev->x, prev->y}, {p.x, p.y});
        prev = &p;
    }
}

} // namespace

bool zeroContourMarked(const FigureStyle& style, const ProgramState& state)
{
    return style.picTex.marksZeroContour && state.flags.zeroContourMarking;
}

void drawTextBlock(const FigureTextBlock& block, int blocks, FigureTargets& t)
{
    const int n = std::max(blocks, 1);
    onScreenPictures(t, [&](PlotSurface& s, const FigureGeometry& g) {
        s.setFont(FontRole::Normal);
        // On the screen the block starts 22 pixels under the frame, at its
        // left edge (in the designed layout 100 pixels above the picture's
        // foot, 10 from its left side); a window made taller or wider than
        // its figure keeps the text by the frame.
        const int textLeft = std::max(10, g.deviceX(-n));
        const int textTop = std::min(g.H - 100, g.deviceY(-n) + 22) - block.screenRaise;
        for (std::size_t i = 0; i < block.screenLines.size(); ++i)
            s.textAt(textLeft, textTop + 20 * static_cast<int>(i), block.screenLines[i]);
    });
    if (t.printer) {
        const FigureGeometry& g = t.printerGeometry;
        const double m = g.Y0; // the printer margin
        for (std::size_t i = 0; i < block.screenLines.size(); ++i)
            t.printer->textAt(toDevice(m), toDevice(n * g.s + m + 150 + 100 * static_cast<int>(i)),
                              block.screenLines[i]);
    }
    if (t.tex) {
        for (std::size_t i = 0; i < block.picTexLines.size(); ++i)
            t.tex->putText(block.picTexLines[i], PictureWriter::Anchor::Left, -400.0,
                              -440.0 - 24.0 * static_cast<double>(i));
    }
    t.screen.present();
}

bool drawContourPlot(const FieldSolver& solver, const FigureStyle& style, FigureTargets& targets)
{
    const ProgramState& state = solver.state();
    const FigureTextBlock block = figureTextBlock(style, state, FigureKind::Contour);
    drawTextBlock(block, state.view.blocks, targets);
    if (targets.tex && zeroContourMarked(style, state)) targets.tex->setPlotLine(1);
    const ContourSweepSettings settings = contourSweepSettingsOf(state);
    const ContourGrid grid = contourGrid(style.sweep, state.derived.alpha, state.derived.pi, settings);
    ContourDrawing drawing(style, state, targets, grid.N, static_cast<int>(grid.passes.size()));
    sweepContours(solver, style, settings, drawing);
    setScreenPens(targets, PenColour::Black);
    if (targets.printer) targets.printer->setPenColour(PenColour::Black);
    targets.contourLabels.clear();
    if (state.view.contourLabels != 0 && drawing.completed()) {
        drawLevelLabels(style, state, settings, drawing.segments(), static_cast<int>(block.picTexLines.size()),
                        targets);
        targets.screen.present();
    }
    if (targets.legend && drawing.completed()) {
        const ContourLegend legend = contourLegend(state, style.levelLimit, targets.contourExtremes);
        onScreenPictures(targets, [&](PlotSurface& s, const FigureGeometry& g) {
            drawContourLegend(s, g, state.view.blocks, legend);
        });
        if (targets.printer) drawContourLegend(*targets.printer, targets.printerGeometry, state.view.blocks, legend);
        targets.screen.present();
    }
    return drawing.completed();
}

bool drawMeshPlot(const FieldSolver& solver, const FigureStyle& style, FigureTargets& targets)
{
    const ProgramState& state = solver.state();
    const int n = state.view.blocks;
    const double unit = figureUnit(n);
    const double factor = state.view.meshFactor;
    setScreenPens(targets, PenColour::Black);
    if (targets.printer) targets.printer->setPenColour(PenColour::Black);
    drawTextBlock(figureTextBlock(style, state, FigureKind::Mesh), n, targets);

    const std::vector<CavityHalf> cavity = displacedCavity(solver, style, factor);
    if (targets.tex)
        for (const CavityHalf& h : cavity) writeCavityHalf(*targets.tex, h.points, unit);
    for (const CavityHalf& h : cavity) {
        onScreenPictures(targets, [&](PlotSurface& s, const FigureGeometry& g) { drawCavityHalf(s, g, h); });
        if (targets.printer) drawCavityHalf(*targets.printer, targets.printerGeometry, h);
    }
    targets.screen.present();

    const int groups = meshGroupCount(n, state.view.squaresPerBlock);
    const int total = groups * static_cast<int>(std::size(meshFamilies));
    int done = 0;
    // A few groups at a time are traced on all cores, then drawn in order
    // with a look at the Abort button after each group.
    constexpr int groupsPerStep = 16;
    std::vector<std::vector<std::vector<MeshPoint>>> traced(groupsPerStep);
    for (const MeshFamily family : meshFamilies) {
        for (int first = 0; first < groups; first += groupsPerStep) {
            const int last = std::min(first + groupsPerStep, groups);
            tbb::parallel_for(first, last, [&](int g) {
                std::vector<std::vector<MeshPoint>>& lines = traced[static_cast<std::size_t>(g - first)];
                lines.clear();
                for (const MeshLine& l : meshGroup(family, g, n, state.view.squaresPerBlock))
                    lines.push_back(tracedMeshLine(solver, style, l, factor));
            });
            for (int g = first; g < last; ++g) {
                for (const std::vector<MeshPoint>& points : traced[static_cast<std::size_t>(g - first)])
                    drawTracedLine(points, unit, targets);
                // An abort ends this family; the following ones draw nothing.
                if (!stepDone(targets, ++done, total)) return false;
            }
        }
    }
    return true;
}

} // namespace halfplane
