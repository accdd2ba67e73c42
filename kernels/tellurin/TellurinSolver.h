#pragma once
// Tellurin: a tunnel in a heavy half-plane. Three causes act together:
//   ground loss  - a uniform radial displacement e/h of the cavity boundary,
//   ovalization  - an elliptical deformation d/h of it,
//   buoyancy     - the weight difference between the tunnel and the soil it
//                  replaced, the force (1 - wt) ws pi r^2 per unit length.
// The exact field is the sum of the three parts, each with its own count.
// Displacements are referred to two fixed surface points (+-f/h, -0.001):
// their mean displacement takes the place of the far-field correction, and
// the buoyancy part carries its subtraction so that it enters every summed
// displacement once. Stresses may include the initial stresses of gravity.
// There is no approximate solution.

#include "kernels/common/BoundaryResidual.h"
#include "kernels/common/FieldSolver.h"
#include "kernels/common/SeriesBatch.h"
#include "kernels/common/SeriesSums.h"

namespace halfplane {

class TellurinSolver final : public FieldSolver {
public:
    explicit TellurinSolver(ProgramState& state) : FieldSolver(state) {}

    // Ground loss (no far-field average), buoyancy load and series,
    // ovalization, the buoyancy adjustment at the ovalization count, and the
    // fixed points, in this order.
    void computeCoefficients() override;
    FieldValues exactAt(double rho, double theta) const override;
    // The three parts summed before the series, in one table (the buoyancy
    // coefficients weighted by P/(2 G/(ws*h))); the particular solution and
    // the fixed points after.
    void exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const override;
    FieldValues approxAt(double, double) const override { return {}; }
    bool hasApproximation() const override { return false; }
    StateReport stateReport() const override;

private:
    SeriesTableInputs tableInputs() const;
    SeriesTable table_;
    SeriesTableInputs tableInputs_{};
    bool tableBounded_ = false; // SeriesTable::boundedOnRing
};

// The depth of the two fixed surface points, just below the surface.
inline constexpr double fixedPointDepth = 0.001;

// P = (1 - wt) pi (r/h)^2: the upward force of the weight difference, in
// units of ws h^2 per unit length; in units of G h it is P/(G/(ws*h)).
double buoyancyFactor(const ProgramState& state);

// The buoyancy part at a ring point, without the fixed-point subtraction and
// without initial stresses: the series with count nBuoyancy plus the
// particular solution, displacements (units of h) and stresses (units of G)
// alike with the amplitude P/(2 G/(ws*h)). With P = 0 (wt = 1) the part
// vanishes, also when G/(ws*h) = 0; otherwise G/(ws*h) = 0 leaves the
// displacements and the stresses undefined.
FieldValues buoyancyPartAt(const ProgramState& state, const RingEvaluationPoint& p);

// The boundary problem of the buoyancy part (series with count nBuoyancy plus
// the particular solution, for unit amplitude): the cavity boundary only
// translates, measured against what the particular field alone does beyond a
// translation; the ground surface stays free, measured against the largest
// traction of the particular field on the cavity boundary.
PartBoundaryProblem buoyancyBoundaryProblem(const ProgramState& state);

// The initial stresses of gravity at depth -y, divided by G: syy = y/E,
// sxx = Ko y/E, sxy = 0, with E = G/(ws*h). Undefined when E = 0.
FieldValues initialStressesAt(const ProgramState& state, double y);

} // namespace halfplane
