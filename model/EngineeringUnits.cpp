/*
 * Maps between the ratio inputs the kernels use and an engineering case in metres, MPa, kN/m^3, mm
 * and per cent, and gives the factors that scale results. The result scale chosen at start decides
 * which G applies, the stored one or the one G/(ws h) gives, and whether displacements and
 * stresses scale by soil weight or by G. engineeringCaseOf and storeEngineeringCase map the same
 * fields in opposite directions.
 */
#include "model/EngineeringUnits.h"

namespace halfplane {

double shearModulusMPa(const ProgramState& state)
{
    const EngineeringScales& u = state.params.units;
    // For example, Gwsh = 2000, gamma = 20 and H = 10 give G = 2000 * 20 * 10 / 1000 = 400 MPa.
    if (state.start.resultScale == ResultScale::DepthAndShearModulusOfWeight)
        return shearModulusOf(state.params.tellurin.Gwsh, u.gamma, u.H);
    return u.G;
}

double unitFactor(const ProgramState& state, QuantityUnit unit)
{
    const EngineeringScales& u = state.params.units;
    const bool byWeight = state.start.resultScale == ResultScale::SoilWeight;
    switch (unit) {
    case QuantityUnit::Ratio: return 1.0;
    case QuantityUnit::Length: return u.H;
    case QuantityUnit::Displacement:
        // w h^2/G with w in kN/m^3, h in m and G in MPa is gamma H^2/G mm.
        return byWeight ? u.gamma * u.H * u.H / shearModulusMPa(state) : millimetresPerMetre * u.H;
    // By weight: gamma = 20 and H = 10 give 200 kPa per unit; otherwise 1000 G turns a stress in
    // units of G [MPa] into kPa.
    case QuantityUnit::Stress: return byWeight ? u.gamma * u.H : kilopascalsPerMegapascal * shearModulusMPa(state);
    }
    return 1.0;
}

RunUnits runUnitsOf(const ProgramState& state)
{
    RunUnits u;
    // Outside engineering units every factor stays 1.
    if (!showsEngineeringUnits(state)) return u;
    u.engineering = true;
    u.length = unitFactor(state, QuantityUnit::Length);
    u.displacement = unitFactor(state, QuantityUnit::Displacement);
    u.stress = unitFactor(state, QuantityUnit::Stress);
    return u;
}

std::string unitName(QuantityUnit unit)
{
    switch (unit) {
    case QuantityUnit::Length: return "m";
    case QuantityUnit::Displacement: return "mm";
    case QuantityUnit::Stress: return "kPa";
    case QuantityUnit::Ratio: break;
    }
    return {};
}

EngineeringCase engineeringCaseOf(const ProgramState& state)
{
    const ProblemParameters& p = state.params;
    EngineeringCase c;
    c.H = p.units.H;
    c.D = diameterOf(p.rh, c.H);
    c.VL = volumeLossOf(p.eh, p.rh);
    c.dD = diameterChangeOf(p.dh, c.H);
    c.x = p.xh * c.H;
    c.y = p.yh * c.H;
    c.f = p.tellurin.fh * c.H;
    c.fixedDepth = p.ostrel.fixedDepth * c.H;
    c.G = shearModulusMPa(state);
    c.gamma = p.units.gamma;
    return c;
}

void storeEngineeringCase(ProgramState& state, const EngineeringCase& c)
{
    ProblemParameters& p = state.params;
    p.units.H = c.H;
    p.units.G = c.G;
    p.units.gamma = c.gamma;
    p.rh = radiusRatioOf(c.D, c.H);
    // Uses the r/h just stored, so it must follow the line above.
    p.eh = groundLossRatioOf(c.VL, p.rh);
    p.dh = ovalizationRatioOf(c.dD, c.H);
    p.xh = c.x / c.H;
    p.yh = c.y / c.H;
    p.tellurin.fh = c.f / c.H;
    p.ostrel.fixedDepth = c.fixedDepth / c.H;
    // weightRatioOf inverts shearModulusOf, so the G read back through shearModulusMPa equals the
    // stored G.
    if (state.start.resultScale == ResultScale::DepthAndShearModulusOfWeight)
        p.tellurin.Gwsh = weightRatioOf(c.G, c.gamma, c.H);
}

} // namespace halfplane
