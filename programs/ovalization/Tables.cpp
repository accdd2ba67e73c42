// Ovalization's tables: those of a single-series program, on the ovalization
// series.

#include "programs/ovalization/Ovalization.h"

#include "programs/common/ParameterValues.h"
#include "programs/common/SingleSeriesTables.h"

namespace halfplane {

TablesDefinition ovalizationTables()
{
    TablesDefinition d = singleSeriesTables("Ovalization",
                                            "Periodic radial displacement of cavity boundary, in elastic half plane.", dhOf,
                                            "d/h", &SeriesState::ovalSeries);
    d.options[4].printTitle = "Displacements at cavity boundary.";
    d.initialTextFileName = "OV";
    return d;
}

} // namespace halfplane
