#pragma once
// Ovalization: the ovalization problem alone. The cavity boundary deforms
// elliptically with amplitude d/h, running after deformation through
// x = (r + d cos 2a) cos a, y = -h + (r + d cos 2a) sin a. Built like Merrow:
// the ovalization series with the user's or the optimum number of terms, and,
// unlike the ovalization part of Arvello, its vertical displacement at
// infinity subtracted.
//
// The approximation is the ovalization half of the closed form: the
// full-plane ovalization about the cavity centre, its mirror image and the
// surface corrections, with D = d r/(3 - 4 nu). Its shear stress carries no
// factor 1 - 2 nu in the term 48 D v x z2 (x^2 - z2^2)/r2^4, which keeps the
// stresses in equilibrium for every nu.

#include "kernels/term_controlled/TermControlledSeries.h"

namespace halfplane {

class OvalizationSolver final : public TermControlledSeriesSolver {
public:
    explicit OvalizationSolver(ProgramState& state) : TermControlledSeriesSolver(state, ovalizationPart) {}
};

} // namespace halfplane
