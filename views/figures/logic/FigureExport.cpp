#include "views/figures/logic/FigureExport.h"

#include "views/figures/logic/FigureDrawing.h"

namespace halfplane {

namespace {

// The screen target when only the file is drawn.
class NoScreen final : public PlotSurface {
public:
    void moveTo(int, int) override {}
    void lineTo(int, int) override {}
    void textAt(int, int, std::string_view) override {}
    void setPenColour(PenColour) override {}
    void setPenWidth(int) override {}
    void setPenStyle(PenStyle) override {}
    void setFont(FontRole) override {}
    void fillWhite(int, int, int, int) override {}
    void rectangle(int, int, int, int) override {}
    int textWidth(std::string_view text) const override { return 7 * static_cast<int>(text.size()); }
    int textHeight(std::string_view) const override { return 13; }
};

bool drawKind(const FieldSolver& solver, const FigureStyle& style, FigureKind kind, FigureTargets& targets)
{
    return kind == FigureKind::Contour ? drawContourPlot(solver, style, targets) : drawMeshPlot(solver, style, targets);
}

} // namespace

void drawFigurePicture(PlotSurface& surface, const FigureGeometry& geometry, int width, int height,
                       const FieldSolver& solver, const FigureStyle& style, FigureKind kind)
{
    const ProgramState& state = solver.state();
    surface.fillWhite(0, 0, width - 1, height - 1);
    drawFrame(surface, geometry, state.view.blocks, state.params.rh, true);
    FigureTargets targets{surface, geometry, nullptr, FigureGeometry{}, nullptr, {}};
    drawKind(solver, style, kind, targets);
}

bool writeFigureTeX(PictureWriter& writer, const FieldSolver& solver, const FigureStyle& style, FigureKind kind,
                    std::string_view label)
{
    const ProgramState& state = solver.state();
    NoScreen screen;
    writer.writeFigureFrame(style.picTex, state.view.blocks, state.params.rh);
    FigureTargets targets{screen, FigureGeometry{}, nullptr, FigureGeometry{}, &writer, {}};
    drawKind(solver, style, kind, targets);
    return writer.writeFigureLabels(style.picTex, state.view.blocks, figureTextBlock(style, state, kind).picTexCaption,
                                    label);
}

bool printFigurePage(PrintedPage& page, const FieldSolver& solver, const FigureStyle& style, FigureKind kind)
{
    if (!page.begin()) return false;
    const ProgramState& state = solver.state();
    const FigureGeometry g = printerFigureGeometry(page.pageWidth(), state.view.blocks);
    drawFrame(page.surface(), g, state.view.blocks, state.params.rh, true);
    NoScreen screen;
    FigureTargets targets{screen, FigureGeometry{}, &page.surface(), g, nullptr, {}};
    drawKind(solver, style, kind, targets);
    return page.end();
}

} // namespace halfplane
