/*
 * Builds one parameter's text: label, then the value read from the state and formatted by its
 * style, then the trailing text.
 */
#include "model/ParameterText.h"

#include "model/NumberText.h"

namespace halfplane {

std::string parameterText(const ParameterText& p, const ProgramState& state)
{
    const double v = p.value(state);
    // General adds no padding; Fixed pads the value to twelve characters.
    return p.label + (p.style == NumberStyle::General ? formatGeneral(v) : formatFixed(v, 12, 6)) + p.after;
}

} // namespace halfplane
