#pragma once
// A parameter of a program as its texts show it: a label, the value read from
// the state, the number style and what follows the value. The programs'
// window labels, printed parameter lines and curve labels are lists of these.

#include "model/ProgramState.h"

#include <string>

namespace halfplane {

// One parameter's value in the state.
using ParameterValue = double (*)(const ProgramState&);

// How a parameter value is written: "%g" or "%12.6f".
enum class NumberStyle { General, Fixed };

// One parameter in a text: label, value, and what follows the value.
struct ParameterText {
    std::string label;
    ParameterValue value;
    NumberStyle style;
    std::string after;
};

// "label value after" with the parameter's style.
std::string parameterText(const ParameterText& p, const ProgramState& state);

} // namespace halfplane
