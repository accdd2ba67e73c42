#include "evaluation/PointEvaluation.h"

#include "kernels/common/SeriesBatch.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace halfplane {

namespace {

using Q = FieldValues::Quantity;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr std::uint32_t stressBits = Q::Sxx | Q::Syy | Q::Sxy;

// The kernel's quantities behind each of the seven (t is formed from the
// three stresses).
constexpr std::uint32_t kernelBits[pointQuantityCount] = {Q::Ux, Q::Uy, Q::Sxx, Q::Syy, Q::Sxy, Q::Mean, stressBits};

// The arrays of one block's steps, kept by each thread from one block (and
// one call) to the next, so that they are allocated once per thread.
struct BlockScratch {
    std::vector<double> px, py, rho, cosTheta, sinTheta, t;
    std::vector<std::uint8_t> finite;
    FieldBatch batch;

    static BlockScratch& ofThisThread(std::size_t count)
    {
        static thread_local BlockScratch s;
        if (s.px.size() < count) {
            for (auto* a : {&s.px, &s.py, &s.rho, &s.cosTheta, &s.sinTheta, &s.t}) a->resize(count);
            s.finite.resize(count);
        }
        return s;
    }
};

} // namespace

PointNotes evaluatePointBlock(const FieldSolver& solver, const RunUnits& units, const double* x, const double* y,
                              std::size_t count, bool approximate, const PointValueArrays& out, std::uint8_t* inSoil,
                              std::uint8_t* undefinedPoint)
{
    std::uint32_t wanted = 0;
    for (std::size_t q = 0; q < pointQuantityCount; ++q)
        if (out.values[q]) wanted |= kernelBits[q];
    // Plain pointers into this thread's scratch: the arrays do not overlap,
    // which the compiler needs to be told to vectorise the loops (a byte
    // store could alias anything).
    BlockScratch& scratch = BlockScratch::ofThisThread(count);
    double* __restrict t = scratch.t.data();
    double* __restrict rho = scratch.rho.data();
    double* __restrict cosTheta = scratch.cosTheta.data();
    double* __restrict sinTheta = scratch.sinTheta.data();
    std::uint8_t* __restrict finite = scratch.finite.data();
    // Coordinates in units of h.
    const double* px = x;
    const double* py = y;
    if (units.length != 1.0) {
        double* __restrict sx = scratch.px.data();
        double* __restrict sy = scratch.py.data();
        for (std::size_t k = 0; k < count; ++k) {
            sx[k] = px[k] / units.length;
            sy[k] = py[k] / units.length;
        }
        px = sx;
        py = sy;
    }
    // A point without a position (rare) is evaluated at the origin, and its
    // values are replaced by NaN below.
    std::size_t withoutPosition = 0;
    for (std::size_t k = 0; k < count; ++k) withoutPosition += !(std::isfinite(px[k]) & std::isfinite(py[k]));
    if (withoutPosition > 0) {
        double* sx = scratch.px.data();
        double* sy = scratch.py.data();
        for (std::size_t k = 0; k < count; ++k) {
            finite[k] = std::isfinite(px[k]) && std::isfinite(py[k]);
            sx[k] = finite[k] ? px[k] : 0.0;
            sy[k] = finite[k] ? py[k] : 0.0;
        }
        px = sx;
        py = sy;
    }
    PointNotes notes;
    if (!approximate) {
        // The ring point as rho and the direction of zeta, which is all the
        // sums need (no angle, no sine or cosine).
        const double alpha = solver.state().derived.alpha;
        ringDirectionsOfPlanePoints(px, py, count, alpha, rho, cosTheta, sinTheta);
        // A point whose image lies well within the ring is in the soil; the
        // others (near the cavity or the surface, or outside) are decided by
        // the in-soil test with its rounding tolerance.
        const double clearlyAbove = alpha * (1.0 + 1e-9), clearlyBelow = 1.0 - 1e-9;
        if (inSoil) std::fill(inSoil, inSoil + count, std::uint8_t{1});
        for (std::size_t k = 0; k < count; ++k) {
            if (rho[k] > clearlyAbove && rho[k] < clearlyBelow) continue;
            const bool hasPosition = withoutPosition == 0 || finite[k];
            const bool in = hasPosition && solver.isInElasticRegion(px[k], py[k]);
            notes.outside += hasPosition && !in;
            if (inSoil) inSoil[k] = in;
        }
    } else if (inSoil) {
        for (std::size_t k = 0; k < count; ++k)
            inSoil[k] = (withoutPosition == 0 || finite[k]) && solver.isInElasticRegion(px[k], py[k]);
    }
    FieldBatch& batch = scratch.batch;
    if (approximate) solver.approxBatch(px, py, count, wanted, batch);
    else solver.exactBatchByDirection(rho, cosTheta, sinTheta, count, wanted, batch);
    const std::uint32_t* __restrict mask = batch.undefinedMask.data();
    if (out.values[static_cast<std::size_t>(PointQuantity::T)]) {
        // t from the full difference: the square root of the squares where
        // they cannot overflow (hypot is several times slower; the two agree
        // to an ulp).
        const double* __restrict sxx = batch.sxx.data();
        const double* __restrict syy = batch.syy.data();
        const double* __restrict sxy = batch.sxy.data();
        constexpr double safe = 1e150;
        for (std::size_t k = 0; k < count; ++k) {
            const double d = syy[k] - sxx[k];
            t[k] = std::sqrt(d * d + sxy[k] * sxy[k]);
        }
        for (std::size_t k = 0; k < count; ++k)
            if (!(std::fabs(syy[k] - sxx[k]) < safe && std::fabs(sxy[k]) < safe))
                t[k] = std::hypot(syy[k] - sxx[k], sxy[k]);
    }
    // Each quantity in its unit; a value that is undefined, or that the
    // factor takes past the largest double, is NaN.
    const double* const values[pointQuantityCount] = {
        batch.ux.data(), batch.uy.data(), batch.sxx.data(), batch.syy.data(), batch.sxy.data(), batch.mean.data(), t};
    const double factors[pointQuantityCount] = {units.displacement, units.displacement, units.stress, units.stress,
                                                units.stress,       units.stress,       units.stress};
    std::size_t lost = 0;
    for (std::size_t q = 0; q < pointQuantityCount; ++q)
        if (out.values[q]) lost += valuesInUnitOrNaN(values[q], mask, kernelBits[q], factors[q], count, out.values[q]);
    // The points with an undefined value: those with a marked quantity,
    // unless a value was lost to the factor or a point has no position
    // (rare: then each point is looked at). A point without a position has
    // no values, and is not counted.
    if (lost == 0 && withoutPosition == 0) {
        for (std::size_t k = 0; k < count; ++k) {
            const bool any = (mask[k] & wanted) != 0;
            notes.undefined += any;
            if (undefinedPoint) undefinedPoint[k] = any;
        }
    } else {
        for (std::size_t k = 0; k < count; ++k) {
            bool any = false;
            const bool hasPosition = withoutPosition == 0 || finite[k];
            for (double* o : out.values) {
                if (!o) continue;
                if (!hasPosition) o[k] = notANumber;
                any = any || std::isnan(o[k]);
            }
            notes.undefined += hasPosition && any;
            if (undefinedPoint) undefinedPoint[k] = hasPosition && any;
        }
    }
    return notes;
}

std::string outsideSoilText(long count)
{
    return std::string(" outside the soil: ") +
           (count == 1 ? "its exact values are those of the boundary point it is moved to"
                       : "their exact values are those of the boundary points they are moved to");
}

PointNotes evaluatePoints(const FieldSolver& solver, const RunUnits& units, const double* x, const double* y,
                          std::size_t n, bool approximate, const PointValueArrays& out, std::uint8_t* inSoil,
                          std::uint8_t* undefined)
{
    std::atomic<long> outside{0}, undefinedCount{0};
    tbb::parallel_for(
        tbb::blocked_range<std::size_t>(0, n, pointBlockSize), [&](const tbb::blocked_range<std::size_t>& r) {
            // A range the partitioner did not split goes block by block.
            for (std::size_t from = r.begin(); from < r.end(); from += pointBlockSize) {
                const std::size_t count = std::min(pointBlockSize, r.end() - from);
                PointValueArrays block;
                for (std::size_t q = 0; q < pointQuantityCount; ++q)
                    block.values[q] = out.values[q] ? out.values[q] + from : nullptr;
                const PointNotes notes =
                    evaluatePointBlock(solver, units, x + from, y + from, count, approximate, block,
                                       inSoil ? inSoil + from : nullptr, undefined ? undefined + from : nullptr);
                outside += notes.outside;
                undefinedCount += notes.undefined;
            }
        });
    return {outside.load(), undefinedCount.load()};
}

} // namespace halfplane
