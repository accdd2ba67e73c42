// Tellurin's inputs by name: the rows of its input grid and its check box.
#include "programs/common/CommonNames.h"
#include "programs/tellurin/Tellurin.h"

namespace halfplane {

// The f/h, f and G/(ws*h) entries are written inline. Their ranges match the main window's rules:
// fh takes fabs of the limited value, and Gwsh is clipped at 0 by nonNegative. The engineering
// block swaps e/h for the volume loss, whose -200 to 200 follows from V_L = 200 e/r with e/r
// between -1 and 1. It swaps d/h for the diameter change and G/(ws*h) for a shear modulus ratio
// plus the unit weight.
ProgramNames tellurinNames()
{
    // This is the single check box. The Python Session rejects any value other than "0" or "1"
    // before committing it.
    return {
        "ground loss, ovalization and buoyancy of a tunnel in a heavy half-plane with initial stresses",
        {{gridNamesTitle,
          "",
          {
              lateralStressRatioName(),
              poissonRatioName(),
              radiusName("adds the comparison curve 1/(1 + (x/h)^2) to the normalised trough"),
              {"fh", "f/h", "0 to 1e6; a negative value is taken as its magnitude",
               "distance f of the two fixed surface points from the axis, in h"},
              groundLossName("-r/h to r/h (the r/h of the moment)"),
              ovalizationName(),
              {"Gwsh", "G/(ws*h)", "0 to 1e6",
               "shear modulus G over the initial stress ws*h at the tunnel centre (dimensionless)"},
              relativeWeightName(),
              shownCountName(),
              pointXName(),
              pointYName(),
          }},
         {engineeringNamesTitle,
          engineeringNamesOption,
          {
              lateralStressRatioName(),
              poissonRatioName(),
              depthName(),
              diameterName("adds the comparison curve 1/(1 + (x/h)^2) to the normalised trough"),
              {"f", "f [m]", "as f/h: a negative value is taken as its magnitude",
               "distance f of the two fixed surface points from the axis, in m"},
              volumeLossName("-200 to 200 (the e/h range)"),
              diameterChangeName(),
              shearModulusOfWeightRatioName(),
              unitWeightName(),
              relativeWeightName(),
              shownCountName(),
              pointXMetresName(),
              pointYMetresName(),
          }}},
        {{"initialStressesIncluded", "Include initial stresses", "0 or 1",
          "add the initial stresses of the heavy soil to every stress shown"}},
    };
}

} // namespace halfplane
