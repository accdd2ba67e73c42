#pragma once
#include "model/NumberText.h"

namespace halfplane {

template <class Block>
InputRow valueRow(std::string label, std::string name, Block ProblemParameters::*block, double Block::*field,
                  std::function<double(double)> rule)
{
    InputRow r;
    r.label = std::move(label);
    r.name = std::move(name);
    r.display = [block, field](const ProgramState& s) { return formatFixed(s.params.*block.*field); };
    r.value = [block, field](const ProgramState& s) { return s.params.*block.*field; };
    r.commit = [block, field, rule](ProgramState& s, std::string_view text) {
        s.params.*block.*field = rule(readCellNumber(text));
    };
    r.ownRange = rule;
    r.store = [block, field](ProgramState& s, double v) { s.params.*block.*field = v; };
    return r;
}

} // namespace halfplane
