#pragma once
// Level labels of a contour plot: a few small texts per level, each naming the
// level's value and sitting on a segment of that level's line, on a white
// ground that interrupts the lines under it. They are placed here, without a
// window, from the segments a whole sweep drew, in model units (h, y
// upwards) with the sizes of the texts on the surface they go to, so that one
// placement rule serves the screen picture, the printed page, the picture
// files and the TeX files.

#include "output/FigureGeometry.h"
#include "output/PictureWriter.h"
#include "output/PlotSurface.h"
#include "views/figures/logic/ContourLegend.h"
#include "views/figures/logic/ContourSweep.h"

#include <functional>
#include <string>
#include <vector>

namespace halfplane {

// A rectangle in model units, y upwards.
struct LabelBox {
    double left, bottom, right, top;
};
// Whether the two rectangles share more than an edge.
bool boxesOverlap(const LabelBox& a, const LabelBox& b);

// The width and height of a label's text with its ground, in units of h.
struct LabelSize {
    double width, height;
};

struct ContourLabel {
    PlanePoint anchor; // the middle of a drawn segment of the level; the centre of the box
    int level;         // k of L_k = k * interval
    std::string text;
    LabelBox box;            // the white ground
    double cellSpread = 0.0; // that of the segment's cell (see ContourSegment)
};

// The text of level k: its value k * interval in the shown unit (the
// interval as the user gave it), with up to four significant digits.
std::string levelLabelText(int k, double shownInterval);

// Where labels may go and how large they are.
struct LabelRoom {
    double blocks = 1.0;           // n: the frame |x| <= n, -n <= y <= 0
    double cavityRadius = 0.0;     // the cavity, centred at (0, -1), which no label covers
    std::vector<LabelBox> keepOut; // what no label may cover (the legend, the marks)
    std::function<LabelSize(const std::string&)> sizeOf;
    double margin = 0.0;  // free space kept between two labels
    int perLevel = 3;     // at most this many labels of one level
    double spacing = 1.0; // least distance between two labels of one level
};

// Labels for the segments of a whole sweep. Only segments in calm cells
// carry one: cells whose values span at most one interval (or, for a level
// that has none, at most twice the least spread among its cells), where the
// straight segment stays close to the level's true line and the lines lie
// apart. Every label lies inside the frame, covers nothing of `keepOut` and
// no other label (margin included); the labels of one level are `spacing`
// apart, and none covers the cavity. They are chosen round by round, in
// each round one more for every level in increasing k: first the candidate
// deepest inside the frame (farthest from its sides and the cavity), then
// the one farthest from the level's labels so far, so that they spread along
// the line. `modelInterval` is the interval the sweep compared with.
std::vector<ContourLabel> placeContourLabels(const std::vector<ContourSegment>& segments, double modelInterval,
                                             double shownInterval, const LabelRoom& room);

// The room on a surface with its geometry: texts measured in its normal
// font, the legend's box and the marks of the extremes kept free.
LabelRoom labelRoomOnSurface(PlotSurface& surface, const FigureGeometry& g, const ProgramState& state,
                             const ContourLegend& legend);

// Draws the labels: a white box, the text centred on it.
void drawContourLabels(PlotSurface& surface, const FigureGeometry& g, const std::vector<ContourLabel>& labels);

// The room in a TeX picture (unit picture units per h), with the texts set
// \tiny on a white node, and the marks of the extremes kept free.
LabelRoom labelRoomInTeX(const ProgramState& state, const ContourExtremes& extremes);

// Puts the labels into the TeX picture (where the format paints a ground).
void writeContourLabels(PictureWriter& writer, double unit, const std::vector<ContourLabel>& labels);

// The legend of the TeX picture: its lines from `firstLine` down under the
// frame, at (-400, -440 - 24 i) like the text block, and triangles at the
// extremes that the lines name.
void writeContourLegend(PictureWriter& writer, double unit, int firstLine, const ProgramState& state, int levelLimit,
                        const ContourExtremes& extremes);

} // namespace halfplane
