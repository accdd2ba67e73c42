#pragma once
// The tables of the two programs with one series and a user-controlled number
// of terms (Merrow and Ovalization): the same options, headers and texts, with
// the program's own name, title, displacement parameter and series.

#include "views/tables/logic/TableBuilders.h"

#include <string>

namespace halfplane {

// One series, the coefficient listing, and "cavity" for "tunnel". The
// window's surface displacements leave out uy/u0; the text file keeps it.
// `amplitudeName` labels the program's own displacement parameter ("e/h",
// "d/h"), read by `amplitudeOf`; `title` follows "<name> : " on the printed
// page.
TablesDefinition singleSeriesTables(const std::string& programName, const std::string& title,
                                    ParameterValue amplitudeOf, const std::string& amplitudeName,
                                    const SeriesCoefficients SeriesState::*series);

// The help pattern of those tables: units of G, "cavity", the coefficients.
HelpPattern singleSeriesHelp(const std::string& programName);

} // namespace halfplane
