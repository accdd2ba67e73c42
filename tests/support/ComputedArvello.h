#pragma once
// An Arvello state and kernel computed for given parameters, as after a
// commit in the main window.

#include "kernels/boundary_deformation/ArvelloSolver.h"
#include "programs/Registry.h"

#include <memory>

namespace halfplane::test_support {

struct ComputedArvello {
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<ArvelloSolver> solver;

    // The exact values at the image of (x, y), as the main window takes them.
    FieldValues at(double x, double y) const
    {
        const RingPoint z = solver->zetaOf(x, y);
        return solver->exactAt(z.rho, z.theta);
    }
};

inline ComputedArvello computeArvello(double nu, double rh, double eh = 0.01, double dh = 0.0)
{
    ComputedArvello c{std::make_unique<ProgramState>(programOf(ProgramId::Arvello).main.start), nullptr};
    c.state->params.nu = nu;
    c.state->params.rh = rh;
    c.state->params.eh = eh;
    c.state->params.dh = dh;
    c.state->updateDerived();
    c.state->resetTermCounts();
    c.solver = std::make_unique<ArvelloSolver>(*c.state);
    c.solver->computeCoefficients();
    return c;
}

} // namespace halfplane::test_support
