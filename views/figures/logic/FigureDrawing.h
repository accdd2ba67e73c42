#pragma once
// Drawing the contour plot and the deformed mesh on their targets at once:
// the screen picture, the bitmap file's own picture (when the screen's has
// another layout or pixel ratio), a printer page (when printing was asked
// for) and a PiCTeX file (when one was named). The field is evaluated once
// for all of them. Model points (units of h) go to each
// surface through its FigureGeometry and to the PiCTeX file multiplied by the
// figure unit 400/n.

#include "kernels/common/FieldSolver.h"
#include "output/FigureGeometry.h"
#include "output/PictureWriter.h"
#include "output/PlotSurface.h"
#include "views/figures/logic/ContourLabels.h"
#include "views/figures/logic/ContourSweep.h"
#include "views/figures/logic/FigureTexts.h"

#include <functional>

namespace halfplane {

struct FigureTargets {
    PlotSurface& screen;
    FigureGeometry screenGeometry;
    PlotSurface* printer = nullptr; // null: not printed
    FigureGeometry printerGeometry;
    PictureWriter* tex = nullptr; // null: no TeX file (PiCTeX or TikZ)
    // Called after every column of a contour plot and every line of a mesh,
    // once the screen picture has been presented (which lets the window's
    // events run): false stops the drawing, as the Abort button does.
    std::function<bool(int done, int total)> keepDrawing;
    // Left by a whole contour plot: the corners of its grid whose value
    // cannot be formed.
    int undefinedContourCorners = 0;
    // Left by a whole contour plot: its extreme corner values.
    ContourExtremes contourExtremes{};
    // A whole contour plot ends with its legend on the screen surface and the
    // printer (the files that show the drawing: SVG, PNG, PDF); the window
    // adds it to its picture itself, after the bitmap file was written.
    bool legend = false;
    // Left by a whole contour plot with level labels (the state's
    // view.contourLabels): the labels placed on the screen surface.
    std::vector<ContourLabel> contourLabels{};
    // The bitmap file's picture, drawn as the screen is but in its own
    // geometry (the screen's designed layout, one pixel per logical one);
    // null: the bitmap file, if any, is the screen picture itself.
    PlotSurface* bitmap = nullptr;
    FigureGeometry bitmapGeometry{};
};

// Picture units per h in the PiCTeX file: 400/n, exactly.
inline double figureUnit(int blocks) { return 400.0 / (blocks < 1 ? 1 : blocks); }

// The text block under the figure: screen lines at (10, H - 100 + 20 i)
// (raised for Ostrel's extra line), printer lines at
// (m, n s_p + m + 150 + 100 i), and in the PiCTeX file every line but the
// caption at (-400, -440 - 24 i). The screen picture is presented after it.
void drawTextBlock(const FigureTextBlock& block, int blocks, FigureTargets& targets);

// The contour plot of the state's quantity with its text block. With the
// zero-contour marking, the PiCTeX segments of level 0 are drawn with
// \setplotline 4. With level labels, a whole plot ends with them on the
// screen surface and the printer (each placed for its own text sizes, clear
// of its legend), and its TeX picture with the legend's lines under the text
// block and the labels where the format paints them. Returns false when it
// was stopped.
bool drawContourPlot(const FieldSolver& solver, const FigureStyle& style, FigureTargets& targets);

// The deformed mesh with its text block: the displaced cavity boundary, then
// the four families of mesh lines. Returns false when it was stopped.
bool drawMeshPlot(const FieldSolver& solver, const FigureStyle& style, FigureTargets& targets);

// Whether this program's PiCTeX contour file marks the zero contour now.
bool zeroContourMarked(const FigureStyle& style, const ProgramState& state);

} // namespace halfplane
