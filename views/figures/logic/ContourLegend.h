#pragma once
// The legend of a contour plot: what the colours of the levels mean, the
// interval, and the extreme corner values of the sweep with the corners they
// lie at, which the plot marks (a red triangle at the largest value, a blue
// one pointing down at the smallest). Laid out here once, without a window,
// and drawn on any surface (screen picture, SVG, PNG, printed page) in a
// white box in the top right corner of the figure's frame.

#include "model/ProgramState.h"
#include "output/FigureGeometry.h"
#include "output/PlotSurface.h"
#include "views/figures/logic/ContourSweep.h"

#include <string>
#include <vector>

namespace halfplane {

struct ContourLegend {
    struct Swatch {
        PenColour colour;
        std::string text;
    };
    std::vector<Swatch> swatches;   // the colours of the levels
    std::vector<std::string> lines; // the levels and interval, then the extremes
    ContourExtremes extremes;
    double cavityRadius = 0.0; // the cavity, centred at (0, -1), which the box keeps free where it can
};

// The cavity's radius as the frame draws it (a negative r/h marks the zero
// contour in some programs; the circle is the same).
double shownCavityRadius(const ProgramState& state);

// The legend for the state's contour plot in the state's units (mm and kPa
// in engineering units, positions in m).
ContourLegend contourLegend(const ProgramState& state, int levelLimit, const ContourExtremes& extremes);

// The legend's lines as TeX text for the TeX files, which carry them under
// the frame: the levels and interval, then the extremes, each named by the
// triangle that marks it ($\triangle$ the largest, $\bigtriangledown$ the
// smallest); numbers in math mode.
std::vector<std::string> contourLegendTeXLines(const ProgramState& state, int levelLimit,
                                               const ContourExtremes& extremes);

// Where drawContourLegend puts its box on the surface (device units), and
// the half size of the marks of the extremes. The box sits in a corner of
// the frame, the first of top right (under the ground surface), bottom
// right, top left and bottom left that leaves both marks of the extremes
// and the cavity free; failing that, the first that leaves the marks free;
// failing that, the top right one.
struct LegendPlace {
    int left, top, right, bottom;
    int markSize;
};
LegendPlace contourLegendPlace(const PlotSurface& surface, const FigureGeometry& g, int blocks,
                               const ContourLegend& legend);

// Draws the legend box, then the marks of the extremes (visible over the
// box should one still lie under it); `blocks` is n.
void drawContourLegend(PlotSurface& surface, const FigureGeometry& g, int blocks, const ContourLegend& legend);

} // namespace halfplane
