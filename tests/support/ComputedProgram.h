#pragma once
// Any program's state and kernel computed for given parameters, as after a
// commit in the main window (term counts reset, Ostrel's fixed point at
// -d/h), with what the kernel tests read of it.

#include "programs/Registry.h"

#include <functional>
#include <memory>
#include <string>

namespace halfplane::test_support {

struct ComputedProgram {
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<FieldSolver> solver;

    // The exact values at the image of (x, y), as the main window takes them.
    FieldValues at(double x, double y) const
    {
        const RingPoint z = solver->zetaOf(x, y);
        return solver->exactAt(z.rho, z.theta);
    }
    // The residual record of the part with this series name.
    const PartResidual* residual(const std::string& part) const
    {
        for (const PartResidual& r : state->series.residuals)
            if (r.part == part) return &r;
        return nullptr;
    }
    bool hasWarning(WarningKind kind) const
    {
        for (const Warning& w : state->series.warnings)
            if (w.kind == kind) return true;
        return false;
    }
};

inline ComputedProgram computeProgram(ProgramId id, const std::function<void(ProblemParameters&)>& set = {})
{
    const ProgramDefinition& definition = programOf(id).main;
    ComputedProgram c{std::make_unique<ProgramState>(definition.start), nullptr};
    if (set) set(c.state->params);
    c.state->params.ostrel.fixedPointY = -c.state->params.ostrel.fixedDepth;
    c.state->updateDerived();
    c.state->resetTermCounts();
    c.solver = definition.makeSolver(*c.state);
    c.solver->computeCoefficients();
    return c;
}

} // namespace halfplane::test_support
