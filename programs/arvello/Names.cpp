// Arvello's inputs by name: the rows of its input grid and its check box.
#include "programs/arvello/Arvello.h"
#include "programs/common/CommonNames.h"

namespace halfplane {

// The first set lists the grid's rows in grid order. The second set, chosen by
// engineeringNamesOption, replaces r/h, e/h and d/h with H, D, G, V_L and dD, and keeps n as a
// shown count.
ProgramNames arvelloNames()
{
    // radiusName and diameterName get an empty string, so their ranges say only that a negative
    // value is taken as its magnitude.
    return {
        "ground loss and ovalization of a tunnel; exact and approximate solution",
        {{gridNamesTitle,
          "",
          {poissonRatioName(), radiusName(""), groundLossName("-r/h to r/h (the r/h of the moment)"), ovalizationName(),
           shownCountName(), pointXName(), pointYName()}},
         {engineeringNamesTitle,
          engineeringNamesOption,
          {poissonRatioName(), depthName(), diameterName(""), shearModulusName(),
           volumeLossName("-200 to 200 (the e/h range)"), diameterChangeName(), shownCountName(), pointXMetresName(),
           pointYMetresName()}}},
        {approximationName("Include Approximate Solution")},
    };
}

} // namespace halfplane
