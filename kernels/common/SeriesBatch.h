#pragma once
// The series sums of SeriesSums.h for many ring points at once, on the SIMD
// lanes of the processor (Highway picks AVX-512, AVX2, SSE4 or NEON when the
// program starts).
//
// A point's ten sums are the values of ten polynomials with real
// coefficients, five in zeta and five in w = 1/zeta:
//   hA0 = sum_(k=1..n)   a_k zeta^(k-1)          hB0 = sum_(k=1..n)   b_k w^(k-1)
//   hA1 = sum_(k=1..n-1) k a_k zeta^(k-1)        hB1 = sum_(k=1..n-1) k b_k w^(k-1)
//   hA2 = sum_(k=2..n)   k(k-1) a_k zeta^(k-2)   hB2 = sum_(k=1..n)   k(k+1) b_k w^(k-1)
//   hC0, hC1 like hA0, hA1 with c_k (hC1 to n)   hD0, hD1 like hB0, hB1 with d_k (hD1 to n)
// so that
//   P   = a_0 + zeta hA0 + w hB0,      Q   = c_0 + zeta hC0 + w hD0,
//   P'  = hA1 - w^2 hB1,               Q'  = hC1 - w^2 hD1,
//   P'' = hA2 + w^3 hB2.
// Each polynomial with real coefficients u_j is summed at the complex point z
// by the real second-order recurrence
//   v_j = u_j + 2 Re(z) v_(j+1) - |z|^2 v_(j+2),  p(z) = u_0 + z v_1 - |z|^2 v_2,
// two multiply-adds a term and a lane, instead of the four operations of a
// complex Horner step. The coefficients, with the factors k, k(k-1), k(k+1)
// applied, are laid out once per recalculation in a SeriesTable.
//
// Because the field is linear in the coefficients, parts that share the
// mapping (and kappa) are summed before the series: a table holds the sum of
// each part's coefficients times its amplitude, each part zero-padded beyond
// its own count and keeping its own limits (the first-derivative sum of phi to
// n - 1, the others to n). Entries of a part past its count are never read.

#include "kernels/common/FieldBatch.h"
#include "kernels/common/FieldSolver.h"
#include "kernels/common/FieldValues.h"
#include "model/SeriesCoefficients.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace halfplane {

class SeriesTable {
public:
    // Slots per term, in this order: the polynomials of the displacements
    // (hA0 hC0 hB0 hD0), of the first derivative of phi (hA1 hB1) and of the
    // stresses (hA2 hC1 hB2 hD1).
    static constexpr int slots = 10;
    enum Slot { A0, C0, B0, D0, A1, B1, A2, C1, B2, D1 };

    // Adds weight times the series cut at count (0 <= count <= maxTerms):
    // a_k, b_k, c_k, d_k for k <= count only.
    void add(const SeriesCoefficients& series, int count, double weight);
    void clear();

    int terms() const { return n_; }
    double a0() const { return a0_; }
    double c0() const { return c0_; }
    // Slot s of term k (1 <= k <= terms()).
    double at(int k, Slot s) const { return h_[static_cast<std::size_t>(k - 1) * slots + s]; }
    const double* data() const { return h_.data(); }

    // Whether every term stays far from overflow on the ring
    // alpha <= |zeta| <= 1 (each slot times |zeta|^k or |zeta|^-(k+2) at
    // most 1e250): then neither the batch sums nor the scalar ones overflow
    // at a point of the ring, and both mark the same values undefined. A
    // series whose coefficients blew up fails this; its batches are
    // evaluated by the scalar path.
    bool boundedOnRing(double alpha) const;

private:
    int n_ = 0;
    double a0_ = 0.0, c0_ = 0.0;
    std::vector<double> h_;
};

// Where the sums of a block of points go. A null pointer is a quantity not
// wanted; the kernel forms only the polynomials the others need (ux and
// uyUncorrected: all but the stress ones; mean: only those of phi';
// halfDifference and sxy: all but the displacement ones). x and y receive the
// plane point of each ring point when non-null.
struct SeriesBatchOutput {
    double* ux = nullptr;
    double* uyUncorrected = nullptr;
    double* mean = nullptr;
    double* halfDifference = nullptr;
    double* sxy = nullptr;
    double* x = nullptr;
    double* y = nullptr;
};

// The fields of the table's potentials at the ring points of `points`
// (rho[i] with theta[i], or with cos theta_i and sin theta_i), i < count, with amplitude m, by fieldOfPotentials's
// formulas (uy and the sums sxx, syy are left to the caller). Values that overflow come out as infinities or NaN, as in
// the scalar sums; nothing is settled here. Pure: safe to call from several threads at once.
void evaluateSeriesBatch(const SeriesTable& table, double alpha, double kappa, double m, const RingPoints& points,
                         std::size_t count, const SeriesBatchOutput& out);

// Adds the field of the particular solution (ParticularSolution.h) at the
// plane points (x[i], y[i]) to the outputs that are non-null (x and y of `out`
// are not read): particularPotentialsByMultiples and fieldOfPotentials on the
// lanes, with amplitude mStress for mean, halfDifference and sxy and
// mDisplacement for ux and uyUncorrected. The angles and logarithms that only
// the displacements need are formed only when ux or uyUncorrected is asked for.
void addParticularBatch(double nu, double kappa, double mStress, double mDisplacement, const double* x, const double* y,
                        std::size_t count, const SeriesBatchOutput& out);

// The ring points of the plane points (x[i], y[i]) (units of h), i < count,
// for FieldSolver::exactBatchByDirection: rho clamped into [alpha, 1] and
// the direction of the unclamped zeta, as ringDirectionOf gives them (to
// rounding: the lanes may fuse a multiply and an add), on the lanes. A point
// with a coordinate that is no number (NaN or infinite) is mapped as the
// origin; its caller decides what its values are.
void ringDirectionsOfPlanePoints(const double* x, const double* y, std::size_t count, double alpha, double* rho,
                                 double* cosTheta, double* sinTheta);

// One quantity of a batch in a unit, as numpy users expect it: out[i] =
// values[i] * factor where the quantity (`bits`, FieldValues::Quantity bits)
// is not marked in undefinedMask[i] and the product is finite, NaN
// elsewhere; on the lanes. Returns how many values were not marked but
// came out infinite or NaN (the factor took them past the largest double).
std::size_t valuesInUnitOrNaN(const double* values, const std::uint32_t* undefinedMask, std::uint32_t bits,
                              double factor, std::size_t count, double* out);

// A ring point the batch sums serve (a point off the ring, evaluated without
// clamping, may overflow where the scalar sums do not, or the other way).
inline bool onRing(double rho, double alpha) { return rho >= alpha * (1.0 - 1e-12) && rho <= 1.0 + 1e-12; }

// Replaces the values of the points of a block that lie off the ring (or
// are no numbers) by those of exactAt.
void evaluateOffRingPoints(const FieldSolver& solver, const RingPoints& points, std::size_t first, std::size_t count,
                           FieldBatch& out);

// The name of the SIMD target chosen at start (for benchmarks and reports).
const char* seriesBatchTarget();

// For tests, which run the batch path on every target: the SIMD targets
// compiled in that this processor runs, by name, and dispatch restricted to
// one of them (an empty name restores the choice made at start). Not to be
// called while batches run.
std::vector<std::string> seriesBatchTargets();
bool useOnlySeriesBatchTarget(const std::string& name);

// The inputs a kernel's tables were built from (amplitudes, counts, alpha,
// kappa): a batch whose inputs no longer match, because the state changed
// without a recalculation, is evaluated by the scalar path instead, which
// reads the state as it is.
using SeriesTableInputs = std::array<double, 10>;
// Bit for bit (a NaN input equals itself).
inline bool sameTableInputs(const SeriesTableInputs& a, const SeriesTableInputs& b)
{
    return std::memcmp(a.data(), b.data(), sizeof(a)) == 0;
}

// Points are evaluated in blocks of this size with their scratch on the stack.
inline constexpr std::size_t seriesBlockSize = 256;

// Scratch for one block: the five summed quantities and the plane point.
struct SeriesBlock {
    alignas(64) double ux[seriesBlockSize];
    alignas(64) double uyUncorrected[seriesBlockSize];
    alignas(64) double mean[seriesBlockSize];
    alignas(64) double halfDifference[seriesBlockSize];
    alignas(64) double sxy[seriesBlockSize];
    alignas(64) double x[seriesBlockSize];
    alignas(64) double y[seriesBlockSize];

    // Output pointers for the quantities the `wanted` mask needs (sxx and syy
    // need mean and halfDifference, uy needs uyUncorrected).
    SeriesBatchOutput outputFor(std::uint32_t wanted);
};

// Stores points first .. first + count - 1 of a batch from a block whose
// arrays hold each point's final ux, uyUncorrected, mean, halfDifference and
// sxy (the kernel has added its own terms): uy = uyUncorrected -
// uyCorrection, sxx = mean - halfDifference, syy = mean + halfDifference, as
// the scalar path forms them, each wanted quantity settled as
// FieldValues::settleUndefined does (extraUndefined marked first).
void storeSettledBlock(FieldBatch& out, std::size_t first, std::size_t count, const SeriesBlock& block,
                       double uyCorrection, std::uint32_t extraUndefined);

} // namespace halfplane
