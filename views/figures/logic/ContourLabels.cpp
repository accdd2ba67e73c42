#include "views/figures/logic/ContourLabels.h"

#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace halfplane {

bool boxesOverlap(const LabelBox& a, const LabelBox& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

std::string levelLabelText(int k, double shownInterval)
{
    // + 0.0 turns a negative zero into zero; %g with four digits drops the
    // rounding noise of k * interval (3 * 0.1 = 0.30000000000000004).
    const double v = contourLevel(k, shownInterval) + 0.0;
    return std::isfinite(v) ? formatGeneral(v, 4) : std::string("-");
}

namespace {

LabelBox boxAround(PlanePoint c, LabelSize size)
{
    return {c.x - 0.5 * size.width, c.y - 0.5 * size.height, c.x + 0.5 * size.width, c.y + 0.5 * size.height};
}

LabelBox widened(const LabelBox& b, double margin)
{
    return {b.left - margin, b.bottom - margin, b.right + margin, b.top + margin};
}

// The placed labels' boxes in buckets of a grid over the frame, so that a
// candidate is compared with the labels near it only.
class BoxGrid {
public:
    BoxGrid(double n, double cell) : n_(n), cell_(std::max(cell, 1e-9))
    {
        side_ = static_cast<int>(std::clamp(std::ceil(2.0 * n_ / cell_), 1.0, 256.0));
        cell_ = 2.0 * n_ / side_;
        buckets_.resize(static_cast<std::size_t>(side_) * static_cast<std::size_t>(side_));
    }

    void add(const LabelBox& b)
    {
        boxes_.push_back(b);
        forBuckets(b, [&](std::vector<std::size_t>& bucket) {
            bucket.push_back(boxes_.size() - 1);
            return false;
        });
    }

    bool overlapsAny(const LabelBox& b)
    {
        return forBuckets(b, [&](std::vector<std::size_t>& bucket) {
            return std::any_of(bucket.begin(), bucket.end(), [&](std::size_t i) { return boxesOverlap(boxes_[i], b); });
        });
    }

private:
    int index(double v, double origin) const
    {
        return static_cast<int>(std::clamp(std::floor((v - origin) / cell_), 0.0, static_cast<double>(side_ - 1)));
    }
    // Calls f for each bucket the box touches until it returns true.
    template <class F>
    bool forBuckets(const LabelBox& b, F f)
    {
        const int x0 = index(b.left, -n_), x1 = index(b.right, -n_);
        const int y0 = index(b.bottom, -n_), y1 = index(b.top, -n_);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (f(buckets_[static_cast<std::size_t>(y) * static_cast<std::size_t>(side_) +
                               static_cast<std::size_t>(x)]))
                    return true;
        return false;
    }

    double n_, cell_;
    int side_ = 1;
    std::vector<LabelBox> boxes_;
    std::vector<std::vector<std::size_t>> buckets_;
};

struct Candidate {
    PlanePoint at;
    LabelBox box;
    double depth; // distance to the nearest side of the frame
    double spread;
};

// The most candidates a level keeps (evenly taken from its segments in the
// sweep's order): enough to follow the line, few enough to stay quick.
constexpr std::size_t candidatesPerLevel = 400;

} // namespace

std::vector<ContourLabel> placeContourLabels(const std::vector<ContourSegment>& segments, double modelInterval,
                                             double shownInterval, const LabelRoom& room)
{
    std::vector<ContourLabel> labels;
    const double n = std::max(room.blocks, 1.0);
    if (!room.sizeOf || room.perLevel <= 0) return labels;

    // The segments of each level, and the least spread among their cells.
    std::map<int, std::vector<const ContourSegment*>> byLevel;
    std::map<int, double> leastSpread;
    for (const ContourSegment& s : segments) {
        if (!std::isfinite(s.p.x) || !std::isfinite(s.p.y) || !std::isfinite(s.q.x) || !std::isfinite(s.q.y) ||
            !std::isfinite(s.cellSpread))
            continue;
        byLevel[s.level].push_back(&s);
        auto [it, added] = leastSpread.emplace(s.level, s.cellSpread);
        if (!added) it->second = std::min(it->second, s.cellSpread);
    }

    struct Level {
        int k;
        std::string text;
        std::vector<Candidate> candidates;
        std::vector<PlanePoint> placed;
    };
    std::vector<Level> levels;
    double largestSide = 0.0;
    const double calm = std::fabs(modelInterval);
    for (auto& [k, list] : byLevel) {
        Level level{k, levelLabelText(k, shownInterval), {}, {}};
        const LabelSize size = room.sizeOf(level.text);
        if (!(size.width > 0.0) || !(size.height > 0.0) || !std::isfinite(size.width) || !std::isfinite(size.height))
            continue;
        largestSide = std::max({largestSide, size.width, size.height});
        const double limit = std::max(calm, 2.0 * leastSpread[k]);
        std::vector<const ContourSegment*> chosen;
        for (const ContourSegment* s : list)
            if (s->cellSpread <= limit) chosen.push_back(s);
        const std::size_t stride = chosen.size() / candidatesPerLevel + 1;
        for (std::size_t i = 0; i < chosen.size(); i += stride) {
            const ContourSegment& s = *chosen[i];
            const PlanePoint at{0.5 * (s.p.x + s.q.x), 0.5 * (s.p.y + s.q.y)};
            const LabelBox box = boxAround(at, size);
            // Inside the frame, below the ground surface, clear of what is kept free.
            if (box.left < -n || box.right > n || box.bottom < -n || box.top > 0.0) continue;
            const LabelBox kept = widened(box, room.margin);
            if (std::any_of(room.keepOut.begin(), room.keepOut.end(),
                            [&](const LabelBox& k) { return boxesOverlap(k, kept); }))
                continue;
            // Clear of the cavity by the margin, and how deep inside the frame.
            const double nearX = std::clamp(0.0, box.left, box.right), nearY = std::clamp(-1.0, box.bottom, box.top);
            const double cavity = room.cavityRadius + room.margin;
            if (std::hypot(nearX, nearY + 1.0) < cavity) continue;
            const double depth =
                std::min({n - std::fabs(at.x), at.y + n, -at.y, std::hypot(at.x, at.y + 1.0) - room.cavityRadius});
            level.candidates.push_back({at, box, depth, s.cellSpread});
        }
        if (!level.candidates.empty()) levels.push_back(std::move(level));
    }

    BoxGrid placed(n, largestSide + 2.0 * room.margin);
    for (int round = 0; round < room.perLevel; ++round) {
        for (Level& level : levels) {
            if (static_cast<int>(level.placed.size()) < round) continue; // no room for it before
            const Candidate* best = nullptr;
            double bestScore = -1.0;
            for (const Candidate& c : level.candidates) {
                double nearest = std::numeric_limits<double>::infinity();
                for (const PlanePoint& p : level.placed)
                    nearest = std::min(nearest, std::hypot(c.at.x - p.x, c.at.y - p.y));
                if (nearest < room.spacing) continue;
                // Deep inside the frame first, then away from the level's other labels.
                const double score = std::min(nearest, 2.0 * c.depth);
                if (score <= bestScore) continue;
                if (placed.overlapsAny(widened(c.box, room.margin))) continue;
                best = &c;
                bestScore = score;
            }
            if (!best) continue;
            placed.add(best->box);
            level.placed.push_back(best->at);
            labels.push_back({best->at, level.k, level.text, best->box, best->spread});
        }
    }
    return labels;
}

namespace {

// A device rectangle (y downwards) in model units.
LabelBox modelBox(const FigureGeometry& g, int left, int top, int right, int bottom)
{
    const double s = g.s > 0.0 ? g.s : 1.0;
    return {(left - g.X0) / s, (g.Y0 - bottom) / s, (right - g.X0) / s, (g.Y0 - top) / s};
}

// A box of half size `half` around a model point.
LabelBox boxAt(PlanePoint p, double half) { return {p.x - half, p.y - half, p.x + half, p.y + half}; }

} // namespace

LabelRoom labelRoomOnSurface(PlotSurface& surface, const FigureGeometry& g, const ProgramState& state,
                             const ContourLegend& legend)
{
    LabelRoom room;
    const int n = std::max(state.view.blocks, 1);
    const double s = g.s > 0.0 ? g.s : 1.0;
    room.blocks = n;
    room.cavityRadius = shownCavityRadius(state);
    surface.setFont(FontRole::Normal);
    // A ground two device units wider than the text on each side on the
    // screen, as much more on a printer as its text is taller.
    const int pad = std::max(2, surface.textHeight("0") / 6);
    room.sizeOf = [&surface, s, pad](const std::string& text) {
        return LabelSize{(surface.textWidth(text) + 2 * pad) / s, (surface.textHeight(text) + pad) / s};
    };
    room.margin = 2.0 * pad / s;
    room.spacing = 0.6 * n;
    // The frame's depth numbers 2 .. n on the axis x = 0 (where drawFrame
    // writes them).
    const bool screen = g.kind == SurfaceKind::Screen;
    for (int i = 2; i <= n; ++i) {
        const std::string number = std::to_string(i);
        const int x = toDevice(g.X0 - (screen ? 7 : 40)), y = toDevice(g.Y0 + i * g.s - (screen ? 6 : 30));
        room.keepOut.push_back(modelBox(g, x, y, x + surface.textWidth(number), y + surface.textHeight(number)));
    }
    const LegendPlace place = contourLegendPlace(surface, g, n, legend);
    room.keepOut.push_back(modelBox(g, place.left, place.top, place.right, place.bottom));
    if (legend.extremes.found) {
        const double half = 1.5 * place.markSize / s;
        room.keepOut.push_back(boxAt(legend.extremes.high.p, half));
        room.keepOut.push_back(boxAt(legend.extremes.low.p, half));
    }
    return room;
}

void drawContourLabels(PlotSurface& surface, const FigureGeometry& g, const std::vector<ContourLabel>& labels)
{
    surface.setFont(FontRole::Normal);
    for (const ContourLabel& l : labels) {
        surface.fillWhite(g.deviceX(l.box.left), g.deviceY(l.box.top), g.deviceX(l.box.right), g.deviceY(l.box.bottom));
        const int x = g.deviceX(l.anchor.x) - surface.textWidth(l.text) / 2;
        const int y = g.deviceY(l.anchor.y) - surface.textHeight(l.text) / 2;
        surface.textAt(x, y, l.text);
    }
}

namespace {
// TeX's \tiny (5pt) in picture units of half a point: a digit or a point
// at most 2.5pt wide, the math minus 1.5pt more, the line 6pt high; the
// node's ground adds 0.5pt on every side.
constexpr double texCharacter = 5.0, texMinusExtra = 3.0, texLine = 12.0, texPad = 1.0;
} // namespace

LabelRoom labelRoomInTeX(const ProgramState& state, const ContourExtremes& extremes)
{
    LabelRoom room;
    const int n = std::max(state.view.blocks, 1);
    const double unit = 400.0 / n;
    room.blocks = n;
    room.cavityRadius = shownCavityRadius(state);
    room.sizeOf = [unit](const std::string& text) {
        const auto minus = static_cast<double>(std::count(text.begin(), text.end(), '-'));
        return LabelSize{(texCharacter * static_cast<double>(text.size()) + texMinusExtra * minus + 2 * texPad) / unit,
                         (texLine + 2 * texPad) / unit};
    };
    room.margin = 8.0 / unit;
    room.spacing = 0.6 * n;
    if (extremes.found) {
        // The triangles are about 8pt across.
        const double half = 10.0 / unit;
        room.keepOut.push_back(boxAt(extremes.high.p, half));
        room.keepOut.push_back(boxAt(extremes.low.p, half));
    }
    return room;
}

void writeContourLabels(PictureWriter& writer, double unit, const std::vector<ContourLabel>& labels)
{
    for (const ContourLabel& l : labels) writer.putLabel("$" + l.text + "$", unit * l.anchor.x, unit * l.anchor.y);
}

void writeContourLegend(PictureWriter& writer, double unit, int firstLine, const ProgramState& state, int levelLimit,
                        const ContourExtremes& extremes)
{
    const std::vector<std::string> lines = contourLegendTeXLines(state, levelLimit, extremes);
    for (std::size_t i = 0; i < lines.size(); ++i)
        writer.putText(lines[i], PictureWriter::Anchor::Left, -400.0,
                       -440.0 - 24.0 * static_cast<double>(firstLine + static_cast<int>(i)));
    if (extremes.found) {
        writer.putText("$\\triangle$", PictureWriter::Anchor::Centre, unit * extremes.high.p.x,
                       unit * extremes.high.p.y);
        writer.putText("$\\bigtriangledown$", PictureWriter::Anchor::Centre, unit * extremes.low.p.x,
                       unit * extremes.low.p.y);
    }
}

} // namespace halfplane
