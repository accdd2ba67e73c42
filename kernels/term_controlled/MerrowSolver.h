#pragma once
// Merrow: the ground-loss problem alone. The boundary of the cavity undergoes
// a uniform inward radial displacement e/h; the exact field is the ground-loss
// series with the user's or the optimum number of terms and its vertical
// displacement at infinity subtracted, the approximation the ground-loss half
// of the closed form (no ovalization).

#include "kernels/term_controlled/TermControlledSeries.h"

namespace halfplane {

class MerrowSolver final : public TermControlledSeriesSolver {
public:
    explicit MerrowSolver(ProgramState& state) : TermControlledSeriesSolver(state, merrowPart) {}
};

} // namespace halfplane
