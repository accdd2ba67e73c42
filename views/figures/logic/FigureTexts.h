#pragma once
// The texts of the contour and mesh figures: the text block under the figure
// (title, credit, parameters, caption) on screen, printer and in the PiCTeX
// file, and the captions that become the PiCTeX figure's \caption.

#include "model/ProgramState.h"
#include "views/figures/logic/FigureStyle.h"

#include <string>
#include <vector>

namespace halfplane {

enum class FigureKind { Contour, Mesh };

struct FigureTextBlock {
    // Title, credit, (Ostrel's approximation line,) parameters, caption.
    std::vector<std::string> screenLines;
    // The lines put into the PiCTeX picture: the same without the caption,
    // whose PiCTeX form becomes the figure caption instead.
    std::vector<std::string> picTexLines;
    std::string picTexCaption;
    // Lines that the screen block starts higher (Ostrel's extra line moves
    // its block up by 15 pixels).
    int screenRaise = 0;
};

FigureTextBlock figureTextBlock(const FigureStyle& style, const ProgramState& state, FigureKind kind);

// "Contours of s, isotropic stress. Interval = 0.01 G." and its PiCTeX form.
std::string contourCaption(const FigureStyle& style, const ProgramState& state, bool picTex);
// "Deformations of rectangular mesh. Multiplication factor = 1."
std::string meshCaption(const ProgramState& state);

// The %g of each value in turn, without the C library's locale.
std::string formatParameterLine(const ParameterLine& line, const ProgramState& state);

// The approximation takes part in this drawing (Right half, Ostrel's line).
bool approximationShown(const FigureStyle& style, const ProgramState& state);

} // namespace halfplane
