#pragma once
// The engineering units: the physical case behind the dimensionless ratios,
// and the factors that turn the programs' results into millimetres and
// kilopascals. Every computation keeps working with the ratios; this is the
// one place where they meet metres, MPa and per cent.
//
// Inputs: the depth of the tunnel axis H [m], its diameter D [m], the soil's
// shear modulus G [MPa] and unit weight gamma [kN/m^3], the volume loss V_L
// [%], the shortening of the vertical diameter dD [mm], points x, y [m].
//
//   r/h = D / (2 H)
//   e/h = (r/h) V_L / 200     the ground loss e is a uniform radial
//                             displacement: the lost area 2 pi r e is the
//                             fraction V_L/100 of pi r^2, so e = r V_L/200
//   d/h = dD / (2000 H)       the boundary r + d cos 2a lengthens the
//                             horizontal diameter by 2d and shortens the
//                             vertical one by 2d; dD is in mm
//   x/h = x / H, y/h = y / H, and so every length of a program (f, the depth
//                             of Ostrel's fixed point)
//   G/(ws h) = 1000 G / (gamma H)   G in kPa over the weight of a soil column h
//
// Results: lengths and displacements divided by h give mm through 1000 H;
// stresses divided by G give kPa through 1000 G [MPa]. Ostrel divides its
// stresses by w h, so kPa = value * gamma H, and its displacements by
// w h^2/G, so metres = value * gamma H^2 / (1000 G [MPa]), that is
// mm = value * gamma H^2 / G [MPa]. Tellurin's G is the one its ratio
// G/(ws h) gives: G = (G/(ws h)) gamma H / 1000.

#include "model/ProgramState.h"

#include <string>

namespace halfplane {

inline constexpr double millimetresPerMetre = 1000.0;
inline constexpr double kilopascalsPerMegapascal = 1000.0;

// What a number a program shows stands for, and so how it is scaled.
enum class QuantityUnit {
    Ratio,        // dimensionless in either system (nu, uy/u0, an angle, a coefficient)
    Length,       // a coordinate or distance: units of h, or m
    Displacement, // the program's displacement unit, or mm
    Stress,       // the program's stress unit, or kPa
};

// The factor from the program's dimensionless value to engineering units
// (1 for a ratio), for the state's scales.
double unitFactor(const ProgramState& state, QuantityUnit unit);
// The unit of contour variable 1..7 (ux, uy, then the stresses).
inline QuantityUnit unitOfContourVariable(int variable)
{
    return variable == 1 || variable == 2 ? QuantityUnit::Displacement : QuantityUnit::Stress;
}

// "m", "mm", "kPa"; empty for a ratio.
std::string unitName(QuantityUnit unit);

// Whether the state shows engineering units.
inline bool showsEngineeringUnits(const ProgramState& state) { return state.params.units.engineering; }

// The factors of the units a run shows: in engineering units positions in m
// per h, displacements in mm and stresses in kPa per unit of the program's
// own; in the program's own units every factor is 1.
struct RunUnits {
    bool engineering = false;
    double length = 1.0;
    double displacement = 1.0;
    double stress = 1.0;
};
RunUnits runUnitsOf(const ProgramState& state);

// The soil's shear modulus in MPa that scales the stresses: the stored G, or
// in a program that takes G as G/(ws h) the value that ratio gives.
double shearModulusMPa(const ProgramState& state);

// The single conversions, both ways.
inline double diameterOf(double rh, double H) { return 2.0 * rh * H; }
inline double radiusRatioOf(double D, double H) { return D / (2.0 * H); }
inline double volumeLossOf(double eh, double rh) { return 200.0 * eh / rh; }
inline double groundLossRatioOf(double VL, double rh) { return rh * VL / 200.0; }
inline double diameterChangeOf(double dh, double H) { return 2.0 * millimetresPerMetre * dh * H; }
inline double ovalizationRatioOf(double dD, double H) { return dD / (2.0 * millimetresPerMetre * H); }
inline double weightRatioOf(double G, double gamma, double H) { return kilopascalsPerMegapascal * G / (gamma * H); }
inline double shearModulusOf(double Gwsh, double gamma, double H)
{
    return Gwsh * gamma * H / kilopascalsPerMegapascal;
}

// The physical case of a state: every input that has a unit, in it.
struct EngineeringCase {
    double H = 0.0;          // m
    double D = 0.0;          // m
    double VL = 0.0;         // %
    double dD = 0.0;         // mm
    double x = 0.0;          // m
    double y = 0.0;          // m
    double f = 0.0;          // m, Tellurin's fixed surface points
    double fixedDepth = 0.0; // m, Ostrel's fixed point
    double G = 0.0;          // MPa
    double gamma = 0.0;      // kN/m^3
};

EngineeringCase engineeringCaseOf(const ProgramState& state);

// Stores the ratios of `c` and its scales H, G and gamma as they stand (no
// correction rule: the rows apply those). In a program of
// DepthAndShearModulusOfWeight G/(ws h) follows from G, gamma and H.
void storeEngineeringCase(ProgramState& state, const EngineeringCase& c);

} // namespace halfplane
