#pragma once
// The three drawings of a curve: the 414 x 400 screen picture (also saved as
// the bitmap file), the printed page and the PiCTeX figure. The printed page
// and the PiCTeX figure draw one and the same picture in picture units:
// x to the right, y upwards, origin at the foot of the vertical axis
// (profiles) or at the cavity centre (polar diagrams).

#include "kernels/common/FieldSolver.h"
#include "output/PictureWriter.h"
#include "output/PlotSurface.h"
#include "views/curves/logic/CurvePlot.h"

#include <optional>
#include <string>
#include <string_view>

namespace halfplane {

inline constexpr int curvePictureWidth = 414;
inline constexpr int curvePictureHeight = 400;

// The size of a screen picture of a curve or a section: the designed
// 414 x 400 (the bitmap file's, and the window's smallest) or the size of
// a resized window.
struct CurvePictureSize {
    int width = curvePictureWidth;
    int height = curvePictureHeight;
};

// Where the designed picture lands in a picture of another size: design
// pixel (x, y) is drawn at (ox + kx x, oy + ky y). A profile and a section
// stretch each axis to its side (the values take the height, the positions
// the width); a polar diagram keeps its circles round, scaled by the smaller
// factor and centred. The designed size maps to itself, so its pixels are
// the ones drawn before pictures could be resized. Fonts, arrow heads and
// tick marks keep their size in pixels.
struct CurvePictureFit {
    int width = curvePictureWidth, height = curvePictureHeight;
    double kx = 1.0, ky = 1.0;
    double ox = 0.0, oy = 0.0;
    double x(double designX) const { return ox + kx * designX; }
    double y(double designY) const { return oy + ky * designY; }
    double designX(double px) const { return (px - ox) / kx; }
    double designY(double py) const { return (py - oy) / ky; }
};
// `round`: the polar diagram's fit (one factor for both axes). A size below
// the designed one in either direction is drawn at the designed size.
CurvePictureFit curvePictureFit(CurvePictureSize size, bool round);

// The screen picture of a curve built with screenCurveSampling.
void drawCurvePicture(PlotSurface& surface, const CurveProgram& program, const CurvePlot& plot,
                      CurvePictureSize size = {});
// The same, sampling the option afresh.
void drawCurvePicture(PlotSurface& surface, const FieldSolver& solver, const CurvesDefinition& curves, int option);
// The same with a sampling of the screen's density and its own overlays (the
// Gaussian troughs).
void drawCurvePicture(PlotSurface& surface, const FieldSolver& solver, const CurvesDefinition& curves, int option,
                      const CurveSampling& sampling, CurvePictureSize size = {});

// The boundary point under the pointer at (px, py) of a screen picture of
// `size`: on a profile the ground-surface point x/h = (px - 207)/(pixels per
// h) in design pixels (CurvePictureFit), on a polar diagram the cavity
// boundary point (r/h cos phi, -1 + r/h sin phi) in the direction phi of the
// pixel seen from the centre (design pixel (207, 200)). None outside the
// picture, beyond the profile's axis or within 4 pixels of the centre.
struct CurveProbeTarget {
    PlanePoint point;          // units of h
    bool polar = false;        // a boundary direction, not a surface position
    double angleDegrees = 0.0; // phi, for a polar diagram
};
std::optional<CurveProbeTarget> curveProbeTarget(const CurveProgram& program, CurveKind kind, double rh, double px,
                                                 double py, CurvePictureSize size = {});

// The printed page of an option on a page `pageWidth` device units wide
// (between the begin and the end of the print job): heading lines, the
// option's title and the picture.
// With an `overlay`, the surface settlement carries its Gaussian troughs
// (long dashes and dots on paper, dashes and dots in TeX) with their legends.
void drawCurvePage(PlotSurface& surface, int pageWidth, const FieldSolver& solver, const CurvesDefinition& curves,
                   int option, const GaussianOverlay& overlay = {});

// The complete TeX figure (PiCTeX or TikZ) of an option, labelled
// Fig:`label`; ends the picture, which writes the writer's file if one was
// created. False when that write failed (or no file was created). TikZ
// draws the curves in the screen's colours; PiCTeX has none.
bool writeCurveTeX(PictureWriter& writer, const FieldSolver& solver, const CurvesDefinition& curves, int option,
                   std::string_view label, const GaussianOverlay& overlay = {});

// The PiCTeX caption and the printed option line of a plot.
std::string curveCaption(const CurveProgram& program, const CurvePlot& plot);
std::string curvePrintTitle(const CurveProgram& program, const CurvePlot& plot);

} // namespace halfplane
