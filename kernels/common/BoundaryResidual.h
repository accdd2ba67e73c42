#pragma once
// How closely one part of an exact solution meets the boundary conditions of
// its problem: the misfit of its truncated series on the cavity boundary and
// on the ground surface, each as a fraction of the part's own amplitude.
//
// The series are cut where their terms stop decaying; in exact arithmetic a
// part that is cut at the right place meets both conditions to rounding. A
// count that stops short (at a dip of the terms before their true minimum),
// a count past the divergence of the recurrence and a series that overflows
// all show as a residual far above rounding. Every program measures its parts
// after each computation (ProgramState's `residuals`); the count search uses
// the same measure to look past a dip (TermCount.h).
//
// Sample points: the images of rho e^(i theta) with theta = pi i / M, M the
// number of sample intervals of the tables: on the cavity boundary
// (rho = alpha) i = 0..2M-1, on the ground surface (rho = 1) i = 1..2M-1
// (theta = 0 is the point at infinity). These are the points of a boundary
// table and the points halfway between them.

#include "kernels/common/FieldValues.h"
#include "kernels/common/SeriesSums.h"
#include "model/ProgramState.h"

#include <functional>
#include <string>
#include <vector>

namespace halfplane {

// What a part prescribes on the cavity boundary.
enum class CavityCondition {
    // A given displacement, radial only: u_r = constant + cos2Beta cos 2 beta,
    // beta the polar angle about the cavity centre from the horizontal
    // (ground loss: -1, 0; ovalization: 0, 1; for unit amplitude).
    Displacement,
    // The boundary keeps its shape and only translates: the displacement
    // minus its mean along the boundary (Tellurin's buoyancy part).
    RigidTranslation,
    // No traction sigma n on the boundary (Ostrel's cavity, whose field
    // includes the initial stresses and the removed weight).
    FreeOfTractions,
};

struct CavityData {
    CavityCondition condition = CavityCondition::Displacement;
    double constant = 0.0; // u_r = constant + cos2Beta cos 2 beta (Displacement only)
    double cos2Beta = 0.0;
};

// One part's boundary problem: its field, what the cavity must satisfy, and
// the scales the misfits are measured against. The ground surface is always
// free of tractions (syy = sxy = 0).
struct PartBoundaryProblem {
    double alpha = 0.0;
    int sampleIntervals = 60;
    CavityData cavity;
    // The size of the cavity data: the amplitude of a prescribed displacement,
    // the largest load the series must cancel for the other conditions.
    double cavityScale = 1.0;
    // The stress that the surface misfit is measured against.
    double surfaceScale = 1.0;
    // The part's field at a ring point (uyUncorrected is read for uy), with
    // the amplitude the scales belong to.
    std::function<FieldValues(const RingEvaluationPoint&)> field;
};

struct BoundaryMisfit {
    double cavity = 0.0;  // the largest misfit on the cavity boundary / cavityScale
    double surface = 0.0; // the largest |(syy, sxy)| on the ground surface / surfaceScale
    // The larger of the two; +infinity when a value could not be formed.
    double worst() const { return cavity > surface ? cavity : surface; }
};

// The misfits of the part at the sample points above. A boundary value that is
// not a finite number (an overflowing series) makes that misfit +infinity.
BoundaryMisfit boundaryMisfit(const PartBoundaryProblem& problem);

// The residual record of a part named `name` (its series' name): measured
// when the part acts (has an amplitude), left unmeasured otherwise.
PartResidual partResidual(const std::string& name, bool acts, const PartBoundaryProblem& problem);

// The surface stress scale of a part with a prescribed cavity displacement of
// amplitude m: 2 |m| / (r/h), the stress (divided by G) of a uniform radial
// displacement m of a cavity of radius r in the full plane. An ovalization of
// the same amplitude makes stresses of the same size (up to twice).
double displacementStressScale(double amplitude, double rh);

// The residual above which a computation warns, and the text of the warning:
// "<prefix>series meets its boundary condition at the cavity only to 4.1e-03
// of the amplitude". `prefix` names the part ("the ovalization ") or the
// program ("Ovalization: the ").
inline constexpr double residualWarningLevel = 1e-3;
Warning residualWarning(const std::string& prefix, bool atCavity, bool cavityIsDisplacement, double residual);

// Appends the warnings that a part's residual calls for, unless the part
// already carries a warning that its values are unreliable (no count found,
// a fixed n past the divergence): that one says it, and the residual in the
// reports measures it.
void warnAboutResidual(const PartResidual& r, const std::string& prefix, bool cavityIsDisplacement, bool alreadyWarned,
                       std::vector<Warning>& warnings);

} // namespace halfplane
