#pragma once
// Compiles a PiCTeX figure file with real LaTeX inside a minimal document, as
// a user would \input it. PiCTeX itself has no \setplotline (the zero-contour
// marking writes it); the preamble defines it as the README tells users to.

#include <string>
#include <vector>

namespace halfplane::testing {

struct LatexResult {
    bool ok;         // latex ran and produced a page without an error
    std::string log; // the end of latex's output, for the failure message
};

LatexResult compilePicTexFigure(const std::string& figureText);
// The same with pdflatex, which needs about a third less memory for a
// picture than latex writing DVI.
LatexResult compilePicTexFigureToPdf(const std::string& figureText);

// Compiles TikZ pictures with pdflatex (default memory) in a minimal document
// that loads tikz and \input's each, as a user would; many pictures share one
// run.
LatexResult compileTikzFigures(const std::vector<std::string>& figureTexts);

// The preamble line that defines \setplotline (also quoted in the README).
extern const char* const setPlotLineDefinition;

} // namespace halfplane::testing
