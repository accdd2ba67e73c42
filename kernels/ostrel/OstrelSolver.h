#pragma once
// Ostrel: the excavation of a circular cavity in a heavy half-plane with
// initial stresses. Stresses are divided by w h, displacements by w h^2/G
// (w the unit weight of the soil).
//
// An exact value is the sum of three contributions: the excavation series
// (ExcavationSeries.h) with the series sums of SeriesSums.h, the particular
// solution of the removed weight (ParticularSolution.h), both with the
// amplitude S = pi (r/h)^2 / 2, and for the stresses the initial stresses.
// Displacements are referred to the fixed point (0, fixedPointY) on the axis;
// the closed-form approximation (Approximation.h) is referred to it as well.

#include "kernels/common/BoundaryResidual.h"
#include "kernels/common/FieldSolver.h"
#include "kernels/common/SeriesBatch.h"
#include "kernels/common/SeriesSums.h"

namespace halfplane {

class OstrelSolver final : public FieldSolver {
public:
    explicit OstrelSolver(ProgramState& state) : FieldSolver(state) {}

    // Load data, coefficients and count (always searched from 1000 terms,
    // whatever row "n" holds, and checked by the residual of the series:
    // TermCount.h), then the displacements of the fixed point and the
    // residual. Warns when the count search finds neither a count nor the
    // rounding floor: the series has then not settled within 1000 terms and
    // its values mean nothing.
    void computeCoefficients() override;
    FieldValues exactAt(double rho, double theta) const override;
    // The series on the SIMD lanes, then per point the particular solution
    // (angle multiples by complex multiplication), the initial stresses and
    // the fixed point.
    void exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const override;
    FieldValues approxAt(double x, double y) const override;
    bool hasApproximation() const override { return true; }
    StateReport stateReport() const override;

private:
    SeriesTableInputs tableInputs() const;
    SeriesTable table_;
    SeriesTableInputs tableInputs_{};
    bool tablesBounded_ = false; // SeriesTable::boundedOnRing
};

// The amplitude of the series and of the particular solution: half the
// cavity area, pi (r/h)^2 / 2.
double excavationAmplitude(double rh);

// The exact field at a ring point, not referred to the fixed point, not settled.
FieldValues excavationFieldAt(const ProgramState& state, const RingEvaluationPoint& p);
// The same with the given coefficients cut at n.
FieldValues excavationFieldAt(const ProgramState& state, const SeriesCoefficients& series, int n,
                              const RingEvaluationPoint& p);

// The boundary problem of the excavation series `series` cut at n: the
// cavity and the ground surface free of tractions, both measured against the
// largest traction that the initial stresses and the removed weight leave on
// the cavity boundary, the load the series must cancel.
PartBoundaryProblem excavationBoundaryProblem(const ProgramState& state, const SeriesCoefficients& series, int n);

// The approximation at (x, y), not referred to the fixed point, not settled.
FieldValues excavationApproxAt(const ProgramState& state, double x, double y);

// The point whose displacements are subtracted: the image of (0, fixedPointY)
// in the soil, that is the point itself or, when it lies inside the cavity,
// the point of the cavity boundary straight above or below it (zetaOf clamps
// it). Exact and approximate displacements are both referred to this point.
PlanePoint fixedPointInSoil(const ProgramState& state);

// The main window's check after it has shown the values of a computation: a
// fixed point above the surface or inside the cavity is replaced by (0, -10),
// which then serves the following computations until the next committed
// input sets it back to (0, -d/h). The values already shown keep the point
// they were computed with. Returns whether the point was replaced.
bool replaceFixedPointOutsideSoil(ProgramState& state);

} // namespace halfplane
