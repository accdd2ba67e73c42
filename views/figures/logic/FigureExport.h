#pragma once
// A figure drawn again, on its own, for a file chosen after it was shown:
// the screen picture (for SVG and PNG files, at the drawing area's size),
// the TeX picture (PiCTeX or TikZ) and the printed page (for a PDF file).
// Each draws the state's contour plot or deformed mesh as the figures window
// draws it, with nothing else on the screen.

#include "kernels/common/FieldSolver.h"
#include "output/Canvas.h"
#include "output/FigureGeometry.h"
#include "output/PictureWriter.h"
#include "views/figures/logic/FigureStyle.h"
#include "views/figures/logic/FigureTexts.h"

#include <string_view>

namespace halfplane {

// The drawing functions below leave in `undefinedContourCorners`, when given,
// how many corners of a contour plot's grid have no value (0 for a mesh).

// The drawing area as the window shows it after drawing the figure: white,
// the dotted frame and the figure with its text block, placed by `geometry`.
void drawFigurePicture(PlotSurface& surface, const FigureGeometry& geometry, int width, int height,
                       const FieldSolver& solver, const FigureStyle& style, FigureKind kind,
                       int* undefinedContourCorners = nullptr);

// The complete TeX figure with its frame, lines, text block and labels,
// labelled Fig:`label`; false when the writer's file could not be written.
bool writeFigureTeX(PictureWriter& writer, const FieldSolver& solver, const FigureStyle& style, FigureKind kind,
                    std::string_view label, int* undefinedContourCorners = nullptr);

// The printed page of the figure: begins the job, draws, ends it; false
// when the job could not be begun or ended.
bool printFigurePage(PrintedPage& page, const FieldSolver& solver, const FigureStyle& style, FigureKind kind);

} // namespace halfplane
