// Ovalization's inputs by name: the rows of its input grid and its check boxes.
#include "programs/common/CommonNames.h"
#include "programs/ovalization/Ovalization.h"

namespace halfplane {

// The dimensionless block names nu, r/h, d/h, the term count and the point in h. The engineering
// block, chosen by engineeringNamesOption, replaces r/h and d/h with depth, diameter, shear
// modulus and diameter change, and gives the point in metres.
ProgramNames ovalizationNames()
{
    // The two check boxes follow the blocks. The approximation's caption matches the main window's
    // box.
    return {
        "ovalization of a tunnel, with a number of terms searched or given",
        {{gridNamesTitle,
          "",
          {poissonRatioName(), radiusName("marks the zero contour of the PiCTeX contour files"), ovalizationName(),
           termCountName(), pointXName(), pointYName()}},
         {engineeringNamesTitle,
          engineeringNamesOption,
          {poissonRatioName(), depthName(), diameterName("marks the zero contour of the PiCTeX contour files"),
           shearModulusName(), diameterChangeName(), termCountName(), pointXMetresName(), pointYMetresName()}}},
        {optimumName(), approximationName("Include Approximate Solution")},
    };
}

} // namespace halfplane
