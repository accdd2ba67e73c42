#pragma once
#include "kernels/common/TermCount.h"
// A single boundary series whose number of terms the user controls: the
// kernel of Merrow (ground loss alone) and of Ovalization (ovalization alone).
//
// The exact field is one part of the two-part solution of a cavity in a
// half-plane (the same recurrence, shooting and sums), with its vertical
// displacement at infinity subtracted. The user either fixes n, which is then
// the truncation of the recurrence itself, or asks for the optimum: the
// recurrence runs with 1000 terms and the sums stop where the count search
// cuts the series.
//
// A fixed n past the point where the recurrence loses accuracy makes the
// series blow up in floating point (with r/h = 0.5 the values are off in the
// fourth digit at n = 25 and meaningless at n = 30). The user's n is kept all
// the same, and the computation leaves a warning.

#include "kernels/boundary_deformation/Coefficients.h"
#include "kernels/common/FieldSolver.h"
#include "kernels/common/SeriesBatch.h"

#include <vector>

namespace halfplane {

// Which part of the two-part solution a term-controlled program solves, and
// where it keeps it, as data.
struct TermControlledPart {
    BoundaryDeformation part;
    SeriesCoefficients SeriesState::*series; // the record the program fills
    const char* seriesName;                  // its name in the state report
    double ProblemParameters::*amplitude;    // e/h or d/h
};

// Ground loss alone (Merrow) and ovalization alone (Ovalization).
extern const TermControlledPart merrowPart;
extern const TermControlledPart ovalizationPart;

// One row of the coefficient listing of the tables: the coefficients of
// index i of both potentials.
struct CoefficientRow {
    int i;
    double a, b, c, d;
};

// Rows i = 0..count of the four arrays.
std::vector<CoefficientRow> coefficientListing(const SeriesCoefficients& series, int count);

// A rise of m by this factor after its minimum marks a series that has
// started to diverge: the rounding errors of the recurrence, which grow like
// alpha^-J on the cavity boundary, have overtaken the decreasing terms.
inline constexpr double divergenceRiseFactor = 100.0;

class TermControlledSeriesSolver : public FieldSolver {
public:
    TermControlledSeriesSolver(ProgramState& state, const TermControlledPart& part) : FieldSolver(state), part_(part) {}

    // With the optimum requested: N = 1000 and nTerms = the count of the
    // search checked by the residual (findCheckedTermCount). Otherwise
    // N = nTerms and no count is searched. Then the vertical displacement at
    // infinity with nTerms terms, the residual of the series and the
    // warnings.
    //
    // For small r/h the ovalization terms fall to the rounding floor within
    // a few terms (with r/h = 0.01 and nu = 0.5 the measure m falls to 5e-5
    // and then jumps past 0.01 in a single step): the series has converged
    // and is cut before the floor. Where the search finds neither a count
    // nor the floor, the series is cut at its smallest term instead of at N,
    // with a warning: the 1000 terms of the truncation would give values of
    // 1e60 and more.
    void computeCoefficients() override;
    FieldValues exactAt(double rho, double theta) const override;
    void exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const override;
    FieldValues approxAt(double x, double y) const override;
    bool hasApproximation() const override { return true; }
    StateReport stateReport() const override;

    // The coefficients of the current series, i = 0..nTerms.
    std::vector<CoefficientRow> coefficientListing() const;

private:
    const SeriesCoefficients& series() const { return state_.series.*part_.series; }
    double amplitude() const { return state_.params.*part_.amplitude; }
    void addWarnings(int N, bool countFound);
    SeriesTableInputs tableInputs() const;

    const TermControlledPart& part_;
    SeriesTable table_; // the series cut at nTerms, unscaled
    SeriesTableInputs tableInputs_{};
    bool tablesBounded_ = false; // SeriesTable::boundedOnRing
};

} // namespace halfplane
