/*
 * Draws one contour plot or deformed mesh onto one of three targets: a screen surface, a TeX
 * picture writer or a printed page. Each entry point draws the frame first, then builds a
 * FigureTargets record that names which outputs receive lines, and passes it to drawKind, which
 * picks the contour or mesh routine. Where only the writer or the printer is wanted, an unused
 * NullSurface fills the screen slot. The TeX path writes its labels after the lines.
 */
#include "views/figures/logic/FigureExport.h"

#include "views/figures/logic/FigureDrawing.h"

namespace halfplane {

namespace {

bool drawKind(const FieldSolver& solver, const FigureStyle& style, FigureKind kind, FigureTargets& targets,
              int* undefinedContourCorners = nullptr)
{
    // Any kind other than Contour is drawn as a mesh.
    const bool whole =
        kind == FigureKind::Contour ? drawContourPlot(solver, style, targets) : drawMeshPlot(solver, style, targets);
    // The corner count is read from the targets after drawing, because the draw routine leaves it
    // there; a null pointer skips the copy.
    if (undefinedContourCorners) *undefinedContourCorners = targets.undefinedContourCorners;
    return whole;
}

} // namespace

void drawFigurePicture(PlotSurface& surface, const FigureGeometry& geometry, int width, int height,
                       const FieldSolver& solver, const FigureStyle& style, FigureKind kind,
                       int* undefinedContourCorners)
{
    const ProgramState& state = solver.state();
    // The fill's corners are inclusive, so a 640 by 480 area fills pixels 0..639 and 0..479.
    surface.fillWhite(0, 0, width - 1, height - 1);
    drawFrame(surface, geometry, state.view.blocks, state.params.rh, true);
    // Only the screen slot receives lines here; the printer and writer slots are null.
    FigureTargets targets{surface, geometry, nullptr, FigureGeometry{}, nullptr, {}};
    // The legend is switched on for the screen and the printer; the TeX path does not set it.
    targets.legend = true;
    drawKind(solver, style, kind, targets, undefinedContourCorners);
}

bool writeFigureTeX(PictureWriter& writer, const FieldSolver& solver, const FigureStyle& style, FigureKind kind,
                    std::string_view label, int* undefinedContourCorners)
{
    const ProgramState& state = solver.state();
    NullSurface screen;
    // The frame must be written before any lines and the labels after them, because the writer's
    // picture is built in that order.
    writer.writeFigureFrame(style.picTex, state.view.blocks, state.params.rh);
    FigureTargets targets{screen, FigureGeometry{}, nullptr, FigureGeometry{}, &writer, {}};
    drawKind(solver, style, kind, targets, undefinedContourCorners);
    // The labels' result decides what is returned, so it reports whether the file was written.
    return writer.writeFigureLabels(style.picTex, state.view.blocks, figureTextBlock(style, state, kind).picTexCaption,
                                    label);
}

bool printFigurePage(PrintedPage& page, const FieldSolver& solver, const FigureStyle& style, FigureKind kind)
{
    // Nothing is drawn when the job cannot be begun.
    if (!page.begin()) return false;
    const ProgramState& state = solver.state();
    // The placement is derived from the page's width instead of from a window's size.
    const FigureGeometry g = printerFigureGeometry(page.pageWidth(), state.view.blocks);
    drawFrame(page.surface(), g, state.view.blocks, state.params.rh, true);
    NullSurface screen;
    FigureTargets targets{screen, FigureGeometry{}, &page.surface(), g, nullptr, {}};
    targets.legend = true;
    drawKind(solver, style, kind, targets);
    return page.end();
}

} // namespace halfplane
