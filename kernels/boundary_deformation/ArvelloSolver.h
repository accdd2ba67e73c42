#pragma once
// Arvello: a tunnel whose boundary undergoes ground loss (e/h) and
// ovalization (d/h). The exact field is the sum of the two parts, each a
// series with its own term count; the ground-loss part has its vertical
// displacement at infinity subtracted.

#include "kernels/boundary_deformation/Coefficients.h"
#include "kernels/common/BoundaryResidual.h"
#include "kernels/common/FieldSolver.h"
#include "kernels/common/SeriesBatch.h"
#include "kernels/common/SeriesSums.h"

namespace halfplane {

class ArvelloSolver final : public FieldSolver {
public:
    explicit ArvelloSolver(ProgramState& state) : FieldSolver(state) {}

    void computeCoefficients() override;
    FieldValues exactAt(double rho, double theta) const override;
    // Both parts summed before the series: one table of eh times the
    // ground-loss coefficients and dh times the ovalization ones, each cut at
    // its own count; the far-field correction of the ground-loss part after.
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

// The ground-loss part alone at a ring point, uncorrected for the far field
// (uy == uyUncorrected), with amplitude eh. Shared with the programs that
// contain this part.
FieldValues groundLossPartAt(const ProgramState& state, int n, double amplitude, const RingEvaluationPoint& p);
FieldValues ovalizationPartAt(const ProgramState& state, int n, double amplitude, const RingEvaluationPoint& p);

// The boundary problem of a ground-loss or ovalization series cut at n, for
// unit amplitude: the cavity boundary moves radially by -1 (ground loss,
// towards the centre) or by cos 2 beta (ovalization), the ground surface
// stays free; the surface stresses are measured against
// displacementStressScale. Displacements without far-field correction.
PartBoundaryProblem boundaryDeformationProblem(BoundaryDeformation part, const ProgramState& state,
                                               const SeriesCoefficients& series, int n);
// Its residual at a count, for the count search.
ResidualAtCount boundaryDeformationResidualAt(BoundaryDeformation part, const ProgramState& state,
                                              const SeriesCoefficients& series);

// The vertical displacement at infinity of a series with count n and the
// given amplitude: the mean of its uncorrected uy over the points
// 1 + 1e-7 e^(i beta_i), beta_i = pi/2 + i pi/M (i = 1..M-1, M the number of
// sample intervals): a half circle inside the ring around zeta = 1.
double uyAtInfinity(const ProgramState& state, const SeriesCoefficients& series, int n, double amplitude);
// The same for the ground-loss part with amplitude eh.
double groundLossUyAtInfinity(const ProgramState& state, int n);

} // namespace halfplane
