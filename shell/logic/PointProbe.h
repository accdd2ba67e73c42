#pragma once
// The probe of the views: the values at the point under the pointer,
// evaluated as the command-line tool's point list evaluates a point (the
// exact solution through the batch path at the ring point zetaOf(x, y), the
// approximation at (x, y) itself), never read from a drawing. The point is
// the one a user would type: rounded to the step of the output point's rows
// (0.001 h, or 0.001 m in engineering units), so that a click that makes it
// the output point shows the same values in the output grid.

#include "kernels/common/FieldSolver.h"
#include "shell/logic/ProgramSession.h"

#include <optional>
#include <string>
#include <vector>

namespace halfplane {

// The step of a probed coordinate in the rows' unit: 0.001 (h or m).
inline constexpr double probeStep = 0.001;

// A probed point, in units of h (as evaluated) and in the unit the output
// point's rows show (h, or m in engineering units).
struct ProbePoint {
    double x = 0.0, y = 0.0;           // units of h
    double shownX = 0.0, shownY = 0.0; // units of the rows
};

// The point under a pointer at (x, y) (units of h): each coordinate rounded
// to probeStep in the rows' unit, then brought back to units of h as a typed
// value is. Non-finite input gives none.
std::optional<ProbePoint> probePoint(const ProgramState& state, double x, double y);

struct ProbeValues {
    ProbePoint point;
    bool inSoil = true; // false: the exact values belong to the nearest boundary point
    // ux, uy, sxx, syy, sxy, s, t in the state's units (outputQuantities).
    std::vector<OutputQuantity> exact;
    std::vector<OutputQuantity> approx; // empty for a program without an approximation
};

ProbeValues probeValues(const FieldSolver& solver, const ProbePoint& point);

// "x/h = 0.500  y/h = -1.250", or "x = 5.000 m  y = -12.500 m".
std::string probePositionText(const ProgramState& state, const ProbePoint& point);
// "ux = 1.23457e-05  uy = ...  t = ..." with "-" for an undefined value, then
// "(approx. ux = ...)" where there is an approximation; the units of the
// engineering system after each value.
std::string probeValuesText(const ProgramState& state, const ProbeValues& values);
// The position and the values in two lines, for a status line under a
// figure: the position and the exact values, then "approx. ux = ..." (no
// second line without an approximation).
std::string probeStatusText(const ProgramState& state, const ProbePoint& point, const ProbeValues& values);

// The texts a user types into the output point's rows for `point`.
std::string typedCoordinate(double shown);

} // namespace halfplane
