// Merrow's inputs by name: the rows of its input grid and its check boxes.
#include "programs/common/CommonNames.h"
#include "programs/merrow/Merrow.h"

namespace halfplane {

// Returns the problem description, then two name grids. The plain grid follows the six input rows.
// In the engineering grid, depth and diameter take the place of r/h and volume loss the place of
// e/h. Last come the two check-box names, in the window's box order.
ProgramNames merrowNames()
{
    return {
        "ground loss of a tunnel, with a number of terms searched or given",
        {{gridNamesTitle,
          "",
          {poissonRatioName(), radiusName("marks the zero contour of the PiCTeX contour files"),
           groundLossName("0 to r/h (the r/h of the moment)"), termCountName(), pointXName(), pointYName()}},
         {engineeringNamesTitle,
          engineeringNamesOption,
          {poissonRatioName(), depthName(), diameterName("marks the zero contour of the PiCTeX contour files"),
           shearModulusName(), volumeLossName("0 to 200 (the e/h range)"), termCountName(), pointXMetresName(),
           pointYMetresName()}}},
        {optimumName(), approximationName("Include approximate solution")},
    };
}

} // namespace halfplane
