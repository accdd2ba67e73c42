/*
 * Builds the curves window's texts: the numbered help text, plus the window labels and the printed
 * parameter line, each rendered from the definition's ParameterText lists against the current
 * program state.
 */
#include "views/curves/logic/CurveOptions.h"

namespace halfplane {

std::string curvesHelpText(const std::string& name, const std::string& boundary, const std::vector<std::string>& items)
{
    std::string text = name + " - Curves\n\n";
    text += "This part of the program shows a graphical representation of a variable,\n";
    text += "at the upper boundary, or at the " + boundary + " boundary.\n\n";
    text += "The available options are :\n";
    // Items are numbered from 1. Items 1 to 9 get three leading spaces and 10 on get two, so "
    // 9. " and "  10. " line up their dots.
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i + 1 < 10 ? "   " : "  ") + std::to_string(i + 1) + ". " + items[i] + "\n";
    text += "\n";
    text += "A figure can be printed by clicking the PRINT button.\n";
    text += "A Bitmap file (*.bmp) can be created by clicking the BMP button.\n";
    text += "A PiCTeX file (*.tex) can be created by clicking the TeX button.";
    return text;
}

std::vector<std::string> curvesParameterLabels(const CurvesDefinition& curves, const ProgramState& state)
{
    std::vector<std::string> labels;
    // One label per entry, in windowLabels order.
    for (const ParameterText& p : curves.windowLabels) labels.push_back(parameterText(p, state));
    return labels;
}

std::string curvesPrintedParameterLine(const CurvesDefinition& curves, const ProgramState& state)
{
    std::string line;
    // The pieces are concatenated with nothing added between them, so an empty list gives an empty
    // line.
    for (const ParameterText& p : curves.printedParameters) line += parameterText(p, state);
    return line;
}

} // namespace halfplane
