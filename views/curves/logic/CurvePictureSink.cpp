/*
 * Implements the TeX target of the picture sink and the routines that start a screen picture and a
 * printed curve page. TeXSink passes colour, style and texts on to the PictureWriter, and clips
 * every line to the picTexBox square before plotting it. beginCurvePage sets the pen and font,
 * writes the three heading lines and returns the measures the rest of the page uses.
 */
#include "views/curves/logic/CurvePictureSink.h"

#include "output/DevicePaths.h"
#include "views/curves/logic/CurveOptions.h"

namespace halfplane {

using Point = PictureWriter::Point;

void TeXSink::colour(PenColour c) { w_.setColour(c); }

void TeXSink::style(LineStyle s)
{
    // Only Solid and Dotted have their own styles here; both dashed styles fall to dashes.
    if (s == LineStyle::Solid) w_.setSolid();
    else if (s == LineStyle::Dotted) w_.setDots();
    else w_.setDashes(); // Dashed, LongDashed
}

void TeXSink::segment(double x1, double y1, double x2, double y2)
{
    Point a{x1, y1}, b{x2, y2};
    // A segment lying wholly outside the box is dropped.
    if (clipToBox(a, b, picTexBox)) w_.plotSegment(a.x, a.y, b.x, b.y);
}

void TeXSink::polyline(const std::vector<Point>& points, bool)
{
    // Clipping can cut one polyline into several parts, each plotted on its own; the heavy flag
    // has no use in TeX.
    for (const std::vector<Point>& part : clippedPaths(points, picTexBox)) w_.plotPolyline(part);
}

void TeXSink::beginTexts() { w_.beginSize("scriptsize"); }
void TeXSink::text(const PictureText& t) { w_.putText(t.tex, t.texAnchor, t.texAt.x, t.texAt.y); }
void TeXSink::endTexts() { w_.endSize("scriptsize"); }

void beginScreenPicture(PlotSurface& s, int width, int height)
{
    s.setPenColour(PenColour::Black);
    s.setPenStyle(PenStyle::Solid);
    s.setPenWidth(1);
    s.setFont(FontRole::Normal);
    s.fillWhite(0, 0, width - 1, height - 1);
    s.rectangle(0, 0, width - 1, height - 1);
}

CurvePageFrame beginCurvePage(PlotSurface& s, int pageWidth, const CurvesDefinition& curves, const ProgramState& state)
{
    s.setPenColour(PenColour::Black);
    s.setPenWidth(1);
    s.setPenStyle(PenStyle::Solid);
    s.setFont(FontRole::Normal);
    const int L = s.textHeight("W");
    // With pageWidth 6000, Mg is 600, and u is (6000 - 1200) / 540 = 8 after integer division; the
    // floor of 1 keeps narrow pages drawable.
    const int Mg = static_cast<int>(0.1 * pageWidth);
    const int u = std::max((pageWidth - 2 * Mg) / 540, 1);
    s.textAt(Mg, Mg, curves.printTitle);
    s.textAt(Mg, Mg + L, curves.exactCredit);
    s.textAt(Mg, Mg + 2 * L, curvesPrintedParameterLine(curves, state));
    return {L, Mg, u};
}

} // namespace halfplane
