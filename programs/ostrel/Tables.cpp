// Ostrel's tables: units of w h, the exact solution only, and the comparison
// values every ten degrees round the cavity.

#include "programs/ostrel/Ostrel.h"

#include "programs/common/ParameterValues.h"
#include "views/tables/logic/TableBuilders.h"

namespace halfplane {

namespace {

// Derived from r/h alone. It is written only as the fourth parameter line of the table files.
double alpha1Of(const ProgramState& s) { return comparisonAlpha1(s.params.rh); }

} // namespace

TablesDefinition ostrelTables()
{
    using C = TableColumn;
    using B = SampledBoundary;
    // One name is used in the option items, the title and the help, so they all read alike.
    const std::string name = "Ostrel";
    constexpr NumberStyle F = NumberStyle::Fixed;
    const std::string& fileX = tableFileX;
    const std::string& fileY = tableFileY;
    TablesDefinition d;
    d.programName = name;
    // Five options, numbered 0 to 4 in the help page's Tables list. In each entry the second
    // column list and the header strings match one to one; the surface displacement option adds
    // uy/u0 to that list only.
    d.options = {
        {"Upper boundary : stresses", "Stresses at upper boundary.", B::Surface, {C::X, C::Y, C::Sxx, C::Syy, C::Sxy},
         {C::X, C::Y, C::Sxx, C::Syy, C::Sxy}, {fileX, fileY, "   sxx/wh    ", "   syy/wh    ", "   sxy/wh "}},
        {"Upper boundary : displacements", "Displacements at upper boundary.", B::Surface, {C::X, C::Y, C::Ux, C::Uy},
         {C::X, C::Y, C::Ux, C::Uy, C::UyOverU0}, {fileX, fileY, "   ux*G/whh  ", "   uy*G/whh  ", "   uy/u0 "}},
        // The file of each cavity option holds what the option shows.
        {"Cavity : stresses", "Stresses at cavity boundary.", B::Cavity, {C::X, C::Y, C::Srr, C::Stt, C::Srt},
         {C::X, C::Y, C::Srr, C::Stt, C::Srt}, {fileX, fileY, "   srr/wh    ", "   stt/wh    ", "   srt/wh"}},
        {"Cavity : displacements", "Displacements at cavity boundary.", B::Cavity, {C::X, C::Y, C::Ur, C::Ut},
         {C::X, C::Y, C::Ur, C::Ut}, {fileX, fileY, "   ur*G/whh  ", "   ut*G/whh"}},
        {name + "'s values", name + "'s values.", B::CavityEveryTenDegrees, {C::Beta, C::X, C::Y, C::MeanStressByRh},
         {C::Beta, C::X, C::Y, C::MeanStressByRh}, {"      beta   ", fileX, fileY, "   stt/wh"}},
    };
    d.headers = unitsOfWeightHeaders();
    // The same labels as the curves window, so both windows show r/h, nu and Ko alike.
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {"Ko  = ", ostrelKoOf, F, ""}};
    // The separators give one printed line, such as "Ko = 0.5, nu = 0.3, r/h = 0.4.".
    d.printedParameters = {{"Ko = ", ostrelKoOf, F, ", "}, {"nu = ", nuOf, F, ", "}, {"r/h = ", rhOf, F, "."}};
    // Each label is padded to 13 characters, so the values line up in the file.
    d.fileParameters = {{"      Ko=    ", ostrelKoOf, F, ""},
                        {"      nu=    ", nuOf, F, ""},
                        {"      r/h=   ", rhOf, F, ""},
                        {"      alpha1=", alpha1Of, F, ""}};
    d.printTitle = tablesTitleOf(name, "Circular cavity in elastic half plane ") + "with uniform gravity.  ";
    d.exactCredit = "Exact solution : complex variable method, for the excavation of a cavity under gravity.";
    d.uniformGridWidth = true;
    // The help parts are positional. The last list is the extra paragraph for the "values" option,
    // and its lines are indented five blanks like the "     " argument.
    d.helpText = helpTextOf({name + " - Tables",
                             "along",
                             "cavity",
                             "     ",
                             {},
                             {"(The stresses srr and srt must be zero.)"},
                             {},
                             false,
                             false,
                             false,
                             {name + "'s values. In order to compare the results with the",
                              "     results in " + name + "'s paper (1940) the tangential stress along",
                              "     the cavity is given using " + name + "'s parameters alpha1 and beta."}});
    return d;
}

} // namespace halfplane
