// Arvello's inputs by name: the rows of its input grid and its check box.
#include "programs/arvello/Arvello.h"
#include "programs/common/CommonNames.h"

namespace halfplane {

ProgramNames arvelloNames()
{
    return {
        "ground loss and ovalization of a tunnel; exact and approximate solution",
        {{gridNamesTitle,
          "",
          {poissonRatioName(), radiusName(""), groundLossName("-r/h to r/h (the r/h of the moment)"), ovalizationName(),
           shownCountName(), pointXName(), pointYName()}}},
        {approximationName("Include Approximate Solution")},
    };
}

} // namespace halfplane
