#pragma once
// The values of many points at once, as every face shows them: the seven
// quantities of PointQuantities.h in the run's units (RunUnits: mm and kPa in
// engineering units), NaN where a value cannot be formed, and whether each
// point lies in the soil. `halfplane PROGRAM --points` and the Python
// module's at(), approx_at() and grid() evaluate through here.
//
// The rules, in one place:
// - positions are given in the run's units (m in engineering units) and
//   divided by H here;
// - a point is mapped onto the ring once, as rho and the direction of zeta
//   (ringDirectionsOfPlanePoints), which both the exact sums and the in-soil
//   test read; a point outside the soil takes the values of the boundary
//   point it is moved to (the mapping clamps rho into [alpha, 1]);
// - a value the kernel marks undefined, or that the unit's factor takes past
//   the largest double, is NaN; a point with a coordinate that is no number
//   has NaN values and counts neither as outside nor as undefined.

#include "evaluation/PointQuantities.h"
#include "kernels/common/FieldSolver.h"
#include "model/EngineeringUnits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace halfplane {

// Where the values go: one array per quantity of at least the points'
// count, null for a quantity not wanted.
struct PointValueArrays {
    std::array<double*, pointQuantityCount> values{};
    double*& operator[](PointQuantity q) { return values[static_cast<std::size_t>(q)]; }
};

// What an evaluation noticed: points outside the soil (only for the exact
// solution) and points with a wanted value that is NaN.
struct PointNotes {
    long outside = 0;
    long undefined = 0;
};

// What is said of `count` points outside the soil, after the words that
// name them: " outside the soil: their exact values are those of ...".
std::string outsideSoilText(long count);

// The points a block holds at most (its arrays stay in the processor's
// second-level cache).
inline constexpr std::size_t pointBlockSize = 2048;

// One block of `count` points (x[i], y[i]) on this thread (best at most
// pointBlockSize): the exact values (or the closed-form approximation) into
// `out` from index 0. `inSoil` (may be null) receives 1 for a point in the
// soil or on its boundaries, `undefined` (may be null) 1 for a point with a
// wanted value that is NaN.
PointNotes evaluatePointBlock(const FieldSolver& solver, const RunUnits& units, const double* x, const double* y,
                              std::size_t count, bool approximate, const PointValueArrays& out, std::uint8_t* inSoil,
                              std::uint8_t* undefined);

// The n points in blocks on all cores; out, inSoil and undefined hold n
// values each.
PointNotes evaluatePoints(const FieldSolver& solver, const RunUnits& units, const double* x, const double* y,
                          std::size_t n, bool approximate, const PointValueArrays& out, std::uint8_t* inSoil,
                          std::uint8_t* undefined);

} // namespace halfplane
