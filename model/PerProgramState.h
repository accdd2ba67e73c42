#pragma once
// The per-program blocks of ProgramState. Each block belongs to the program(s)
// named beside it; the other programs leave it at its defaults.

#include "model/SeriesCoefficients.h"

#include <array>

namespace halfplane {

// The physical case behind the ratios, for the engineering units: the depth
// of the tunnel axis, the soil's shear modulus and unit weight. The ratios
// stay the inputs of every computation; these only scale what is typed and
// shown (model/EngineeringUnits.h). Defaults agree with Tellurin's
// G/(ws h) = 50: 1000 * 10 / (20 * 10).
struct EngineeringScales {
    bool engineering = false; // the windows and files show engineering units
    double H = 10.0;          // depth of the tunnel axis [m]
    double G = 10.0;          // shear modulus of the soil [MPa]
    double gamma = 20.0;      // unit weight of the soil [kN/m^3]
};

// Merrow and Ovalization: the user's term count or the optimum search.
struct TermControl {
    int nTerms = 10;
    bool optimumRequested = true;
};

// Tellurin: the heavy half-plane with buoyancy (its defaults).
struct TellurinParameters {
    double Ko = 0.0;    // lateral stress coefficient of the initial stresses
    double fh = 5.0;    // f/h, distance of the two fixed surface points from the axis
    double Gwsh = 50.0; // G/(ws*h)
    double wt = 1.0;    // relative weight of the tunnel
    bool initialStressesIncluded = false;
};

// The boundary data of the buoyancy recurrence, indexed 0..1000.
struct BuoyancyLoad {
    std::array<double, maxTerms + 1> U{};
    std::array<double, maxTerms + 1> V{};
    std::array<double, maxTerms + 1> X{};
    std::array<double, maxTerms + 1> Y{};
};

struct TellurinSeries {
    SeriesCoefficients buoyancySeries;
    int nBuoyancy = maxTerms;
    BuoyancyLoad buoyancyLoad;
    double cavityArea = 0.0;  // pi (r/h)^2 of the last computation
    double fixedPointX = 0.0; // f/h of the last computation
    // Displacements of the fixed surface points, subtracted from every
    // displacement; 0 and not defined when G/(ws*h) = 0 with wt != 1.
    double fixedPointUx = 0.0;
    double fixedPointUy = 0.0;
    bool displacementsDefined = true;
};

// Ostrel: excavation of a cavity in a heavy half-plane.
struct OstrelParameters {
    double Ko = 0.0;          // lateral stress coefficient of the initial stresses
    double fixedDepth = 10.0; // d/h, depth of the fixed point on the axis
    // y/h of the fixed point (0, fixedPointY) that displacements are referred
    // to: -d/h after every committed input; the main window's paint step moves
    // it to -10 when it lies outside the soil.
    double fixedPointY = -10.0;
};

// The boundary data of the excavation recurrence, indexed 0..1000: g and h
// are the tractions left on the cavity by the initial stresses and the
// particular solution, e and f the combinations that the recurrence reads.
struct ExcavationLoad {
    std::array<double, maxTerms + 1> g{};
    std::array<double, maxTerms + 1> h{};
    std::array<double, maxTerms + 1> e{};
    std::array<double, maxTerms + 1> f{};
};

struct OstrelSeries {
    SeriesCoefficients excavationSeries;
    ExcavationLoad excavationLoad;
    int nTerms = maxTerms; // terms of all sums; input row "n" shows it
    // Displacements of the fixed point, subtracted from every exact and
    // every approximate displacement respectively.
    double fixedPointUx = 0.0;
    double fixedPointUy = 0.0;
    double fixedPointApproxUx = 0.0;
    double fixedPointApproxUy = 0.0;
};

} // namespace halfplane
