#pragma once
// The per-program blocks of ProgramState. Each block belongs to the program(s)
// named beside it; the other programs leave it at its defaults.

#include "model/SeriesCoefficients.h"

namespace halfplane {

// Merrow and Ovalization: the user's term count or the optimum search.
// Ostrel shows its count in the same field.
struct TermControl {
    int nTerms = 10;
    bool optimumRequested = true;
};

// Tellurin: the heavy half-plane with buoyancy.
struct TellurinParameters {
    double Ko = 0.5;    // lateral stress coefficient of the initial stresses
    double fh = 2.0;    // f/h, distance of the two fixed surface points from the axis
    double Gwsh = 1.0;  // G/(ws*h)
    double wt = 1.0;    // relative weight of the tunnel
    bool initialStressesIncluded = false;
};

struct TellurinSeries {
    SeriesCoefficients buoyancySeries;
    int nBuoyancy = maxTerms;
};

// Ostrel: excavation of a cavity in a heavy half-plane.
struct OstrelParameters {
    double Ko = 0.5;
    double fixedDepth = 2.0; // d/h, depth of the fixed point on the axis
};

struct OstrelSeries {
    SeriesCoefficients excavationSeries;
    double fixedPointUx = 0.0;
    double fixedPointUy = 0.0;
    double fixedPointApproxUx = 0.0;
    double fixedPointApproxUy = 0.0;
};

} // namespace halfplane
