// Ostrel's inputs by name: the rows of its input grid (it has no check box).
#include "programs/common/CommonNames.h"
#include "programs/ostrel/Ostrel.h"

namespace halfplane {

// Two name sets: the grid's own, with an empty option, which namedRow searches and the help prints
// with start values; and the engineering set, reached through its option. The empty last braces
// mean no check boxes.
ProgramNames ostrelNames()
{
    // The grid set follows the order of the input rows in ostrelMainWindow. namedRow matches
    // entries by field name, so "fixedDepth" must stay equal to the d/h row's name. The
    // engineering set has its own entries, and the help lists them as a separate table without
    // start values.
    return {
        "excavation of a cavity in a heavy half-plane with initial stresses",
        {{gridNamesTitle,
          "",
          {
              lateralStressRatioName(),
              poissonRatioName(),
              radiusName("marks the zero contour and shows the approximate solution"),
              {"fixedDepth", "d/h", "0.001 to 1e6; a negative value is taken as its magnitude",
               "depth d of the fixed point on the axis that displacements are measured from, in h"},
              searchedCountName(),
              pointXName(),
              pointYName(),
          }},
         {engineeringNamesTitle,
          engineeringNamesOption,
          {
              lateralStressRatioName(),
              poissonRatioName(),
              depthName(),
              diameterName("marks the zero contour and shows the approximate solution"),
              shearModulusName(),
              unitWeightName(),
              {"d", "d [m]", "as d/h: 0.001 H to 1e6 H; a negative value is taken as its magnitude",
               "depth d of the fixed point on the axis that displacements are measured from, in m"},
              searchedCountName(),
              pointXMetresName(),
              pointYMetresName(),
          }}},
        {},
    };
}

} // namespace halfplane
