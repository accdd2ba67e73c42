/*
 * Builds the tables definition shared by the single-series programs from the units-of-G builders.
 * It then adjusts the options, adds the coefficient listing, and fills in the parameter lines and
 * credits. singleSeriesHelp feeds the help text, so the help describes these same options.
 */
#include "programs/common/SingleSeriesTables.h"

#include "programs/common/ParameterValues.h"

namespace halfplane {

HelpPattern singleSeriesHelp(const std::string& programName)
{
    HelpPattern help = unitsOfGHelp(programName, "cavity");
    help.coefficients = true;
    return help;
}

TablesDefinition singleSeriesTables(const std::string& programName, const std::string& title,
                                    ParameterValue amplitudeOf, const std::string& amplitudeName,
                                    const SeriesCoefficients SeriesState::*series)
{
    using C = TableColumn;
    constexpr NumberStyle F = NumberStyle::Fixed;
    TablesDefinition d;
    d.programName = programName;
    d.offersApproximation = true;
    d.options = unitsOfGOptions("Cavity", "cavity");
    // The second option, the window's surface displacements, is cut to x, y, ux and uy, which
    // drops uy/u0. This relies on unitsOfGOptions returning at least two options.
    d.options[1].columns = {C::X, C::Y, C::Ux, C::Uy};
    // The coefficient listing is appended last, after the units-of-G options.
    d.options.push_back(coefficientOption());
    d.headers = singleSeriesHeaders();
    // The same three values appear in three orders. The window lists r/h first, while the printed
    // and file lines list nu first.
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {amplitudeName + " = ", amplitudeOf, F, ""}};
    d.printedParameters = {{"nu = ", nuOf, F, ", "}, {"r/h = ", rhOf, F, ", "}, {amplitudeName + " = ", amplitudeOf, F, "."}};
    d.fileParameters = {{"      nu=    ", nuOf, F, ""}, {"      r/h=   ", rhOf, F, ""},
                        {"      " + amplitudeName + "=   ", amplitudeOf, F, ""}};
    d.printTitle = tablesTitleOf(programName, title);
    d.exactCredit = exactComplexVariableCredit;
    d.approximateCredit = approximateMirrorImageCredit;
    // This member pointer selects which series of SeriesState the coefficient listing reads, for
    // example Merrow's lossSeries.
    d.coefficientSeries = series;
    d.helpText = helpTextOf(singleSeriesHelp(programName));
    return d;
}

} // namespace halfplane
