#pragma once
// Runs the halfplane tool in-process with the Qt canvases, so that it can
// draw bitmaps, SVG and printed pages as the installed tool does.

#include "output/qt/QtSurface.h"
#include "tests/support/CliRun.h"

#include <string>
#include <vector>

namespace halfplane::test_support {

inline CliRun runDrawing(std::vector<std::string> args)
{
    static const QtCanvasFactory canvases;
    return runTool(std::move(args), "", &canvases);
}

} // namespace halfplane::test_support
