#pragma once
// The seven quantities of a point as every face shows them, in grid order:
// ux, uy, sxx, syy, sxy, s (the kernel's mean stress) and
// t = sqrt((syy - sxx)^2 + sxy^2), the full difference (the radius of Mohr's
// circle is t/2), formed without overflow of the squares. t is undefined where
// it exceeds the largest double or the stresses it comes from are undefined.
// In the run's units (RunUnits) the displacements are multiplied by their
// factor and the stresses by theirs; a value that the factor takes past the
// largest double is undefined.
//
// outputQuantities forms them for one point from the scalar path (the output
// grid, --json, the probe); PointEvaluation applies the same rules to many
// points at once.

#include "kernels/common/FieldValues.h"
#include "model/EngineeringUnits.h"

#include <string>
#include <vector>

namespace halfplane {

enum class PointQuantity { Ux, Uy, Sxx, Syy, Sxy, Mean, T };
inline constexpr std::size_t pointQuantityCount = 7;

// "ux", "uy", "sxx", "syy", "sxy", "s", "t": the keys of JSON, CSV and Python.
const char* pointQuantityKey(PointQuantity q);
// Displacements and stresses: which factor of RunUnits a quantity takes.
inline bool isDisplacement(PointQuantity q) { return q == PointQuantity::Ux || q == PointQuantity::Uy; }

struct OutputQuantity {
    const char* key; // pointQuantityKey
    bool defined;
    double value;
};
// In the program's own units.
std::vector<OutputQuantity> outputQuantities(const FieldValues& v);
// In the units the state shows.
std::vector<OutputQuantity> outputQuantities(const FieldValues& v, const ProgramState& state);
// The output grid's labels in engineering units: "ux [mm]" ... "t [kPa]".
const std::vector<std::string>& engineeringOutputLabels();

} // namespace halfplane
