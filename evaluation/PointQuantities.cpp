/*
 * Forms the seven quantities of one point as keyed, flagged values from the kernel's FieldValues;
 * the overload with a state builds on the plain one and then scales into engineering units. Keys,
 * the returned order and the labels all follow the PointQuantity order.
 */
#include "evaluation/PointQuantities.h"

#include <array>
#include <cmath>

namespace halfplane {

const char* pointQuantityKey(PointQuantity q)
{
    // Indexed by the enum's value, so this order must match PointQuantity.
    static constexpr std::array<const char*, pointQuantityCount> keys{"ux", "uy", "sxx", "syy", "sxy", "s", "t"};
    return keys[static_cast<std::size_t>(q)];
}

std::vector<OutputQuantity> outputQuantities(const FieldValues& v)
{
    using Q = FieldValues::Quantity;
    const bool stressesDefined = v.isDefined(Q::Sxx) && v.isDefined(Q::Syy) && v.isDefined(Q::Sxy);
    const double d = v.syy - v.sxx;
    // hypot forms t without squaring overflow; t counts as defined only when all three stresses
    // are and t is finite, else its value is 0.
    const double t = std::hypot(d, v.sxy);
    return {
        {"ux", v.isDefined(Q::Ux), v.ux},
        {"uy", v.isDefined(Q::Uy), v.uy},
        {"sxx", v.isDefined(Q::Sxx), v.sxx},
        {"syy", v.isDefined(Q::Syy), v.syy},
        {"sxy", v.isDefined(Q::Sxy), v.sxy},
        {"s", v.isDefined(Q::Mean), v.mean},
        {"t", stressesDefined && std::isfinite(t), stressesDefined && std::isfinite(t) ? t : 0.0},
    };
}

std::vector<OutputQuantity> outputQuantities(const FieldValues& v, const ProgramState& state)
{
    std::vector<OutputQuantity> q = outputQuantities(v);
    const RunUnits units = runUnitsOf(state);
    if (!units.engineering) return q;
    for (std::size_t i = 0; i < q.size(); ++i) {
        // Casting i to PointQuantity relies on q following the enum's order.
        q[i].value *= isDisplacement(static_cast<PointQuantity>(i)) ? units.displacement : units.stress;
        // A value the factor takes past the largest double becomes undefined, value 0.
        if (!std::isfinite(q[i].value)) q[i] = {q[i].key, false, 0.0};
    }
    return q;
}

const std::vector<std::string>& engineeringOutputLabels()
{
    static const std::vector<std::string> labels{"ux [mm]",   "uy [mm]", "sxx [kPa]", "syy [kPa]",
                                                 "sxy [kPa]", "s [kPa]", "t [kPa]"};
    return labels;
}

} // namespace halfplane
