#pragma once
// Paths through device points (real coordinates, truncated to integers when
// drawn) on a PlotSurface: solid, dashed and dotted, and cut to a box. Model
// points far outside the picture are clipped to a box well beyond every
// device before they become integers, so a huge value draws the visible part
// of its line and nothing wraps round.

#include "output/PictureWriter.h"
#include "output/PlotSurface.h"

#include <vector>

namespace halfplane {

// The box |x|, |y| <= deviceBox beyond every device.
inline constexpr double deviceBox = 100000.0;

// The segment a-b cut to the box |x|, |y| <= box; false when nothing of it is inside.
bool clipToBox(PictureWriter::Point& a, PictureWriter::Point& b, double box = deviceBox);

// The first point is moved to, the others are lined to.
void strokePath(PlotSurface& s, const std::vector<PictureWriter::Point>& path);

// Dashed: `on` pixels drawn, `off` left out, along the path's length.
void strokeDashed(PlotSurface& s, const std::vector<PictureWriter::Point>& path, double on = 6.0, double off = 4.0);

// The parts of a path inside the box |x|, |y| <= box, each a path of at least two points.
std::vector<std::vector<PictureWriter::Point>> clippedPaths(const std::vector<PictureWriter::Point>& path, double box);

// Dotted on paper: dashes of length a and gaps of length a along the whole
// path, so that a curve of many short segments is dotted too.
void strokeDottedPath(PlotSurface& s, const std::vector<PictureWriter::Point>& path, double a);

// 181 points of the circle about (cx, cy), counter-clockwise from angle 0
// (ySign -1: clockwise, for a device whose y points down).
std::vector<PictureWriter::Point> circlePoints(double cx, double cy, double radius, double ySign);

} // namespace halfplane
