/*
 * Converts a pointer position given in units of h into a probe point and formats what is evaluated
 * there. probePoint rounds each coordinate in the rows' unit and reads it back through the same
 * typed text a user would enter. probeValues then evaluates that point with the solver: exact
 * values at the ring point, approximate values at the point itself. The text functions format a
 * ProbePoint and ProbeValues for the views and the status line, appending units only in
 * engineering mode.
 */
#include "shell/logic/PointProbe.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"

#include <cmath>

namespace halfplane {

namespace {

// Rounds to the nearest multiple of probeStep, so 1.23456 becomes about 1.235 and -0.0004 becomes
// -0.0.
double roundedToStep(double v) { return std::round(v / probeStep) * probeStep; }

// "-0.000" is typed as "0.000".
double withoutNegativeZero(double v) { return v == 0.0 ? 0.0 : v; }

std::string unitSuffix(const ProgramState& state, std::size_t quantity)
{
    if (!showsEngineeringUnits(state)) return {};
    // Indices 0 and 1 are ux and uy (displacements); every later quantity is a stress.
    return quantity < 2 ? " mm" : " kPa";
}

std::string valuesText(const ProgramState& state, const std::vector<OutputQuantity>& q)
{
    std::string text;
    for (std::size_t i = 0; i < q.size(); ++i) {
        // Two spaces separate the quantities; the first one gets none.
        if (i > 0) text.append("  ");
        text.append(q[i].key).append(" = ");
        // A zero carries no sign ("-0" would claim one).
        text.append(q[i].defined ? formatGeneral(q[i].value + 0.0, 6) + unitSuffix(state, i) : std::string("-"));
    }
    return text;
}

} // namespace

std::optional<ProbePoint> probePoint(const ProgramState& state, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    const double length = showsEngineeringUnits(state) ? unitFactor(state, QuantityUnit::Length) : 1.0;
    if (!std::isfinite(length) || length <= 0.0) return std::nullopt;
    ProbePoint p;
    // Scales to the rows' unit before rounding, so the 0.001 step applies to what the rows show
    // (0.5 h at a factor of 10 becomes 5.000).
    p.shownX = withoutNegativeZero(roundedToStep(x * length));
    p.shownY = withoutNegativeZero(roundedToStep(y * length));
    // The typed text read back, as the rows and the point list read it.
    p.shownX = readCellNumber(typedCoordinate(p.shownX));
    p.shownY = readCellNumber(typedCoordinate(p.shownY));
    // Skipping the division at a factor of 1 keeps x identical to the shown value.
    p.x = length == 1.0 ? p.shownX : p.shownX / length;
    p.y = length == 1.0 ? p.shownY : p.shownY / length;
    return p;
}

ProbeValues probeValues(const FieldSolver& solver, const ProbePoint& point)
{
    using Q = FieldValues::Quantity;
    const std::uint32_t wanted = Q::Ux | Q::Uy | Q::Sxx | Q::Syy | Q::Sxy | Q::Mean | Q::HalfDifference;
    ProbeValues v;
    v.point = point;
    v.inSoil = solver.isInElasticRegion(point.x, point.y);
    const RingPoint z = solver.zetaOf(point.x, point.y);
    FieldBatch batch;
    // Evaluates a single point, the ring image z, not (x, y).
    solver.exactBatch(&z.rho, &z.theta, 1, wanted, batch);
    v.exact = outputQuantities(batch.at(0), solver.state());
    if (solver.hasApproximation()) {
        // Reuses batch; this is safe only because v.exact was already copied out of it.
        solver.approxBatch(&point.x, &point.y, 1, wanted, batch);
        v.approx = outputQuantities(batch.at(0), solver.state());
    }
    return v;
}

std::string probePositionText(const ProgramState& state, const ProbePoint& point)
{
    if (showsEngineeringUnits(state))
        return "x = " + typedCoordinate(point.shownX) + " m  y = " + typedCoordinate(point.shownY) + " m";
    return "x/h = " + typedCoordinate(point.shownX) + "  y/h = " + typedCoordinate(point.shownY);
}

std::string probeValuesText(const ProgramState& state, const ProbeValues& values)
{
    std::string text = valuesText(state, values.exact);
    // The note follows the exact values, which are the only ones taken from the boundary point.
    if (!values.inSoil) text.append("  (in the cavity: the values of its boundary)");
    if (!values.approx.empty()) text.append("  |  approx. ").append(valuesText(state, values.approx));
    return text;
}

std::string probeStatusText(const ProgramState& state, const ProbePoint& point, const ProbeValues& values)
{
    std::string text = probePositionText(state, point) + "   " + valuesText(state, values.exact);
    if (!values.inSoil) text.append("  (in the cavity: the values of its boundary)");
    if (!values.approx.empty()) text.append("\napprox. ").append(valuesText(state, values.approx));
    return text;
}

// Uses three decimals, matching probeStep, so the text carries the rounded value without loss.
std::string typedCoordinate(double shown) { return formatFixed(shown, 0, 3); }

} // namespace halfplane
