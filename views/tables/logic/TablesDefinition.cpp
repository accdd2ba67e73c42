#include "views/tables/logic/TablesDefinition.h"

#include "model/NumberText.h"

#include <cmath>

namespace halfplane {

namespace {

using C = TableColumn;
using B = SampledBoundary;

// ---- parameter values -------------------------------------------------------

double nuOf(const ProgramState& s) { return s.params.nu; }
double rhOf(const ProgramState& s) { return s.params.rh; }
double ehOf(const ProgramState& s) { return s.params.eh; }
double dhOf(const ProgramState& s) { return s.params.dh; }
double tellurinKoOf(const ProgramState& s) { return s.params.tellurin.Ko; }
double tellurinGwshOf(const ProgramState& s) { return s.params.tellurin.Gwsh; }
double tellurinFhOf(const ProgramState& s) { return s.params.tellurin.fh; }
double tellurinWtOf(const ProgramState& s) { return s.params.tellurin.wt; }
double ostrelKoOf(const ProgramState& s) { return s.params.ostrel.Ko; }
double alpha1Of(const ProgramState& s) { return comparisonAlpha1(s.params.rh); }

constexpr NumberStyle G = NumberStyle::General;
constexpr NumberStyle F = NumberStyle::Fixed;

// ---- column headers ---------------------------------------------------------

void setHeader(std::array<ColumnHeader, tableColumnCount>& h, TableColumn c, std::string screen, std::string print)
{
    h[static_cast<std::size_t>(c)] = {std::move(screen), std::move(print)};
}

// Stresses in units of G, displacements in units of h.
std::array<ColumnHeader, tableColumnCount> unitsOfGHeaders()
{
    std::array<ColumnHeader, tableColumnCount> h;
    setHeader(h, C::X, "     x/h", "     x/h");
    setHeader(h, C::Y, "     y/h", "     y/h");
    setHeader(h, C::Sxx, "   sxx/G", "   sxx/G");
    setHeader(h, C::Syy, "   syy/G", "   syy/G");
    setHeader(h, C::Sxy, "   sxy/G", "   sxy/G");
    setHeader(h, C::Ux, "    ux/h", "    ux/h");
    setHeader(h, C::Uy, "    uy/h", "    uy/h");
    setHeader(h, C::UyOverU0, "    uy/u0", "    uy/u0");
    setHeader(h, C::Tx, "    tx/G", "    tx/G");
    setHeader(h, C::Ty, "    ty/G", "    ty/G");
    setHeader(h, C::Srr, "   srr/G", "   srr/G");
    setHeader(h, C::Stt, "   stt/G", "   stt/G");
    setHeader(h, C::Srt, "   srt/G", "   srt/G");
    setHeader(h, C::Ur, "    ur/h", "    ur/h");
    setHeader(h, C::Ut, "    ut/h", "    ut/h");
    return h;
}

// Merrow and Ovalization: wider stress headers on screen, narrower print-out.
std::array<ColumnHeader, tableColumnCount> singleSeriesHeaders()
{
    std::array<ColumnHeader, tableColumnCount> h;
    setHeader(h, C::X, "     x/h", "    x/h");
    setHeader(h, C::Y, "     y/h", "    y/h");
    setHeader(h, C::Sxx, "    sxx/G", "   sxx/G");
    setHeader(h, C::Syy, "    syy/G", "   syy/G");
    setHeader(h, C::Sxy, "    sxy/G", "   sxy/G");
    setHeader(h, C::Ux, "    ux/h", "   ux/h");
    setHeader(h, C::Uy, "    uy/h", "   uy/h");
    setHeader(h, C::Tx, "    tx/G", "   tx/G");
    setHeader(h, C::Ty, "    ty/G", "   ty/G");
    setHeader(h, C::Srr, "    srr/G", "   srr/G");
    setHeader(h, C::Stt, "    stt/G", "   stt/G");
    setHeader(h, C::Srt, "    srt/G", "   srt/G");
    setHeader(h, C::Ur, "    ur/h", "   ur/h");
    setHeader(h, C::Ut, "    ut/h", "   ut/h");
    setHeader(h, C::P, "     p[i]", "   p[i]");
    setHeader(h, C::Q, "     q[i]", "   q[i]");
    setHeader(h, C::R, "     r[i]", "   r[i]");
    setHeader(h, C::S, "     s[i]", "   s[i]");
    return h;
}

// Ostrel: stresses in units of w h, displacements in units of w h^2/G.
std::array<ColumnHeader, tableColumnCount> unitsOfWeightHeaders()
{
    std::array<ColumnHeader, tableColumnCount> h;
    setHeader(h, C::X, "     x/h", "     x/h");
    setHeader(h, C::Y, "     y/h", "     y/h");
    setHeader(h, C::Sxx, "   sxx/w*h", "   sxx/w*h");
    setHeader(h, C::Syy, "   syy/w*h", "   syy/w*h");
    setHeader(h, C::Sxy, "   sxy/w*h", "   sxy/w*h");
    setHeader(h, C::Ux, " ux*G/w*h*h", " ux*G/w*h*h");
    setHeader(h, C::Uy, " uy*G/w*h*h", " uy*G/w*h*h");
    setHeader(h, C::Srr, "   srr/w*h", "   srr/w*h");
    setHeader(h, C::Stt, "   stt/w*h", "   stt/w*h");
    setHeader(h, C::Srt, "   srt/w*h", "   srt/w*h");
    setHeader(h, C::Ur, " ur*G/w*h*h", " ur*G/w*h*h");
    setHeader(h, C::Ut, " ut*G/w*h*h", " ut*G/w*h*h");
    setHeader(h, C::Beta, "     beta", "     beta");
    setHeader(h, C::MeanStressByRh, "   stt/w*h", "     stt/w*h");
    return h;
}

// ---- the text-file headers --------------------------------------------------

const std::string fileX = "      x/h    ";
const std::string fileY = "      y/h    ";

// The options 0 to 4 of the programs whose stresses are in units of G. The
// text file keeps this layout in all of them, whatever the window shows.
std::vector<TableOption> unitsOfGOptions(const std::string& boundaryItem, const std::string& boundaryTitle)
{
    return {
        {"Upper boundary : stresses", "Stresses at upper boundary.", B::Surface, {C::X, C::Y, C::Sxx, C::Syy, C::Sxy},
         {C::X, C::Y, C::Sxx, C::Syy, C::Sxy}, {fileX, fileY, "   sxx/G     ", "   syy/G     ", "   sxy/G "}},
        {"Upper boundary : displacements", "Displacements at upper boundary.", B::Surface,
         {C::X, C::Y, C::Ux, C::Uy, C::UyOverU0}, {C::X, C::Y, C::Ux, C::Uy, C::UyOverU0},
         {fileX, fileY, "   ux/h      ", "   uy/h      ", "   uy/u0 "}},
        {boundaryItem + " boundary : tractions", "Tractions at " + boundaryTitle + " boundary.", B::Cavity,
         {C::X, C::Y, C::Tx, C::Ty}, {C::X, C::Y, C::Tx, C::Ty}, {fileX, fileY, "   tx/G      ", "   ty/G  "}},
        {boundaryItem + " boundary : stresses", "Stresses at " + boundaryTitle + " boundary.", B::Cavity,
         {C::X, C::Y, C::Srr, C::Stt, C::Srt}, {C::X, C::Y, C::Srr, C::Stt, C::Srt},
         {fileX, fileY, "   srr/G     ", "   stt/G     ", "   srt/G "}},
        {boundaryItem + " boundary : displacements",
         "Displacements at tunnel boundary, with respect to center of cavity.", B::Cavity, {C::X, C::Y, C::Ur, C::Ut},
         {C::X, C::Y, C::Ur, C::Ut}, {fileX, fileY, "   ur/h      ", "   ut/h"}},
    };
}

TableOption coefficientOption()
{
    return {"Coefficients in series", "Coefficients in Laurent series expansions.", B::SeriesCoefficients,
            {C::P, C::Q, C::R, C::S}, {C::P, C::Q, C::R, C::S},
            {"      p[i]   ", "      q[i]   ", "      r[i]   ", "      s[i]"}};
}

// ---- help texts -------------------------------------------------------------

struct HelpPattern {
    std::string heading;
    std::string itemVerb;     // "at" or "along"
    std::string boundaryWord; // "tunnel" or "cavity"
    std::string noteIndent;
    std::vector<std::string> surfaceStressNote, cavityStressNote, cavityDisplacementNote;
    bool tractions, coefficients, solutionChoice;
    std::vector<std::string> comparisonItem;
};

std::string helpTextOf(const HelpPattern& p)
{
    std::vector<std::string> lines{p.heading,
                                   "",
                                   "This part of the program shows some results of the computations in tabular form on the screen.",
                                   "This enables to verify that the solution satisfies the boundary conditions.",
                                   "",
                                   "The available options are :"};
    int item = 0;
    auto addItem = [&](const std::string& text, const std::vector<std::string>& note) {
        lines.push_back("  " + std::to_string(++item) + ". " + text);
        for (const std::string& n : note) lines.push_back(p.noteIndent + n);
    };
    addItem("The stresses " + p.itemVerb + " the upper boundary.", p.surfaceStressNote);
    addItem("The displacements " + p.itemVerb + " the upper boundary.", {});
    if (p.tractions) addItem("The tractions " + p.itemVerb + " the " + p.boundaryWord + " boundary.", {});
    addItem("The stresses " + p.itemVerb + " the " + p.boundaryWord + " boundary.", p.cavityStressNote);
    addItem("The displacements " + p.itemVerb + " the " + p.boundaryWord + " boundary.", p.cavityDisplacementNote);
    if (p.coefficients) addItem("The coefficients in the Laurent series expansion.", {});
    if (!p.comparisonItem.empty()) {
        lines.push_back("  " + std::to_string(++item) + ". " + p.comparisonItem.front());
        lines.insert(lines.end(), p.comparisonItem.begin() + 1, p.comparisonItem.end());
    }
    if (p.solutionChoice) {
        lines.insert(lines.end(), {"", "The solution options are :", "  1. Show the exact complex variable solution.",
                                   "  2. Show an approximate solution."});
    }
    lines.insert(lines.end(), {"", "The tables can be printed by clicking the PRINT button, and they",
                               "can be saved in a textfile (*.txt)."});
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

HelpPattern unitsOfGHelp(ProgramId id, const std::string& boundaryWord)
{
    return {std::string(programName(id)) + " - Tables",
            "at",
            boundaryWord,
            "        ",
            {"(The stresses syy and sxy must be zero.)"},
            {},
            {"(The tangential displacement must be zero, and the", " radial displacement must confirm the prescribed values.)"},
            true,
            false,
            true,
            {}};
}

// ---- the five programs ------------------------------------------------------

const std::string exactCredit = "Exact solution : complex variable method, with conformal mapping onto a circular ring.";
const std::string approximateCredit = "Approximate solution : closed form, from full plane solutions and their mirror images.";

std::string titleOf(ProgramId id, const std::string& rest) { return std::string(programName(id)) + " : " + rest; }

TablesDefinition makeArvello()
{
    const ProgramId id = ProgramId::Arvello;
    TablesDefinition d;
    d.program = id;
    d.offersApproximation = true;
    d.options = unitsOfGOptions("Tunnel", "tunnel");
    d.headers = unitsOfGHeaders();
    d.windowLabels = {{"r/h = ", rhOf, G, ""}, {"nu  = ", nuOf, G, ""}, {"e/h = ", ehOf, G, ""}, {"d/h = ", dhOf, G, ""}};
    d.printedParameters = {{"r/h = ", rhOf, G, ","}, {"nu = ", nuOf, G, ", "}, {"e/h = ", ehOf, G, ", "}, {"d/h = ", dhOf, G, ", "}};
    d.fileParameters = {{"      nu=    ", nuOf, F, ""}, {"      r/h=   ", rhOf, F, ""}, {"      e/h=   ", ehOf, F, ""},
                        {"      d/h=   ", dhOf, F, ""}};
    d.printTitle = titleOf(id, "Tunnel in elastic half plane with ground loss and ovalization.");
    d.exactCredit = exactCredit;
    d.approximateCredit = approximateCredit;
    d.initialTextFileName = std::string(programName(id));
    d.helpText = helpTextOf(unitsOfGHelp(id, "tunnel"));
    return d;
}

// Merrow and Ovalization: one series, the coefficient listing, and "cavity"
// for "tunnel". The window's surface displacements leave out uy/u0; the text
// file keeps it.
TablesDefinition makeSingleSeries(ProgramId id, const std::string& title, double (*amplitudeOf)(const ProgramState&),
                                  const std::string& amplitudeName, const SeriesCoefficients SeriesState::*series)
{
    TablesDefinition d;
    d.program = id;
    d.offersApproximation = true;
    d.options = unitsOfGOptions("Cavity", "cavity");
    d.options[1].columns = {C::X, C::Y, C::Ux, C::Uy};
    d.options.push_back(coefficientOption());
    d.headers = singleSeriesHeaders();
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {amplitudeName + " = ", amplitudeOf, F, ""}};
    d.printedParameters = {{"nu = ", nuOf, F, ", "}, {"r/h = ", rhOf, F, ", "}, {amplitudeName + " = ", amplitudeOf, F, "."}};
    d.fileParameters = {{"      nu=    ", nuOf, F, ""}, {"      r/h=   ", rhOf, F, ""},
                        {"      " + amplitudeName + "=   ", amplitudeOf, F, ""}};
    d.printTitle = titleOf(id, title);
    d.exactCredit = exactCredit;
    d.approximateCredit = approximateCredit;
    d.coefficientSeries = series;
    HelpPattern help = unitsOfGHelp(id, "cavity");
    help.coefficients = true;
    if (id == ProgramId::Merrow) help.heading = titleOf(id, "Uniform radial displacement of cavity boundary in elastic half plane.");
    d.helpText = helpTextOf(help);
    return d;
}

TablesDefinition makeMerrow()
{
    TablesDefinition d = makeSingleSeries(ProgramId::Merrow, "Uniform radial displacement of cavity boundary, in elastic half plane.",
                                          ehOf, "e/h", &SeriesState::lossSeries);
    d.initialTextFileName = "Mer.txt";
    return d;
}

TablesDefinition makeOvalization()
{
    TablesDefinition d = makeSingleSeries(ProgramId::Ovalization,
                                          "Periodic radial displacement of cavity boundary, in elastic half plane.", dhOf,
                                          "d/h", &SeriesState::ovalSeries);
    d.options[4].printTitle = "Displacements at cavity boundary.";
    d.initialTextFileName = "OV";
    return d;
}

TablesDefinition makeTellurin()
{
    const ProgramId id = ProgramId::Tellurin;
    TablesDefinition d;
    d.program = id;
    d.options = unitsOfGOptions("Tunnel", "tunnel");
    // The window shows the cavity displacements themselves; the text file
    // keeps their polar components.
    d.options[4].columns = {C::X, C::Y, C::Ux, C::Uy};
    d.options[4].printTitle = "Displacements at tunnel boundary.";
    d.headers = unitsOfGHeaders();
    d.windowLabels = {{"r/h = ", rhOf, G, ""},      {"nu  = ", nuOf, G, ""},           {"Ko  = ", tellurinKoOf, G, ""},
                      {"G/(ws*h) = ", tellurinGwshOf, G, ""}, {"f/h = ", tellurinFhOf, G, ""}, {"e/h = ", ehOf, G, ""},
                      {"d/h = ", dhOf, G, ""},      {"wt = ", tellurinWtOf, G, ""}};
    d.printedParameters = {{"r/h = ", rhOf, G, ","},
                           {"nu = ", nuOf, G, ", "},
                           {"Ko = ", tellurinKoOf, G, ", "},
                           {"G/(ws*h) = ", tellurinGwshOf, G, ", "},
                           {"f/h = ", tellurinFhOf, G, ", "},
                           {"e/h = ", ehOf, G, ", "},
                           {"d/h = ", dhOf, G, ", "},
                           {"wt = ", tellurinWtOf, G, ". "}};
    d.fileParameters = {{"      nu=    ", nuOf, F, ""},         {"      r/h=   ", rhOf, F, ""},
                        {"      e/h=   ", ehOf, F, ""},         {"      d/h=   ", dhOf, F, ""},
                        {"      f/h=   ", tellurinFhOf, F, ""}, {"      wt/ws= ", tellurinWtOf, F, ""}};
    d.printTitle = titleOf(id, "Ground loss, Ovalization and Buoyancy.");
    d.exactCredit = "Exact solution : complex variable method; ground loss, ovalization and buoyancy superposed.";
    d.initialTextFileName = std::string(programName(id));
    HelpPattern help = unitsOfGHelp(id, "tunnel");
    help.solutionChoice = false;
    help.cavityDisplacementNote = {"(if e/h=d/h=0 the displacement ux must be zero,", " and the displacement uy must be constant)."};
    d.helpText = helpTextOf(help);
    return d;
}

TablesDefinition makeOstrel()
{
    const ProgramId id = ProgramId::Ostrel;
    const std::string name(programName(id));
    TablesDefinition d;
    d.program = id;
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
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {"Ko  = ", ostrelKoOf, F, ""}};
    d.printedParameters = {{"Ko = ", ostrelKoOf, F, ", "}, {"nu = ", nuOf, F, ", "}, {"r/h = ", rhOf, F, "."}};
    d.fileParameters = {{"      Ko=    ", ostrelKoOf, F, ""},
                        {"      nu=    ", nuOf, F, ""},
                        {"      r/h=   ", rhOf, F, ""},
                        {"      alpha1=", alpha1Of, F, ""}};
    d.printTitle = titleOf(id, "Circular cavity in elastic half plane ") + "with uniform gravity.  ";
    d.exactCredit = "Exact solution : complex variable method, for the excavation of a cavity under gravity.";
    d.uniformGridWidth = true;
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

} // namespace

const TablesDefinition& tablesDefinition(ProgramId id)
{
    static const std::array<TablesDefinition, 5> all{makeArvello(), makeMerrow(), makeOvalization(), makeTellurin(),
                                                     makeOstrel()};
    return all[static_cast<std::size_t>(id)];
}

const TableOption* tableOption(const TablesDefinition& def, int option)
{
    if (option < 0 || option >= static_cast<int>(def.options.size())) return nullptr;
    return &def.options[static_cast<std::size_t>(option)];
}

SolutionKind effectiveSolution(const TablesDefinition& def, const TableOption& option, SolutionKind requested)
{
    if (!def.offersApproximation || option.boundary == SampledBoundary::SeriesCoefficients) return SolutionKind::Exact;
    return requested;
}

SolutionKind storedTablesSolution(const ProgramState& state)
{
    return state.view.tablesSolution == 1 ? SolutionKind::Approximate : SolutionKind::Exact;
}

std::string parameterText(const ParameterText& p, const ProgramState& state)
{
    const double v = p.value(state);
    return p.label + (p.style == NumberStyle::General ? formatGeneral(v) : formatFixed(v, 12, 6)) + p.after;
}

std::vector<std::string> windowParameterLabels(const TablesDefinition& def, const ProgramState& state)
{
    std::vector<std::string> labels;
    for (const ParameterText& p : def.windowLabels) labels.push_back(parameterText(p, state));
    return labels;
}

std::string printedParameterLine(const TablesDefinition& def, const ProgramState& state)
{
    std::string line;
    for (const ParameterText& p : def.printedParameters) line += parameterText(p, state);
    return line;
}

double comparisonAlpha1(double rh)
{
    const double hr = 1.0 / rh;
    return std::log(hr + std::sqrt(hr * hr - 1.0));
}

ComparisonPanel comparisonPanel(const TablesDefinition& def, const ProgramState& state)
{
    return {std::string(programName(def.program)) + "'s parameter", "alpha1 = ",
            formatFixed(comparisonAlpha1(state.params.rh), 12, 6)};
}

GridExtent tableGridExtent(const TablesDefinition& def, const TableOption& option, int rowCount)
{
    constexpr int columnWidth = 65;
    const int K = static_cast<int>(option.columns.size()) + 1;
    switch (option.boundary) {
    case SampledBoundary::SeriesCoefficients: {
        const int n = rowCount - 1;
        if (n < 20) return {K * columnWidth + 6, 19 * n + 39};
        return {K * columnWidth + 20, 401};
    }
    case SampledBoundary::CavityEveryTenDegrees: return {K * columnWidth + 6, 381};
    case SampledBoundary::Surface:
    case SampledBoundary::Cavity: break;
    }
    const bool stressLike = !option.columns.empty() &&
                            (option.columns.back() == TableColumn::Ty || option.columns.back() == TableColumn::Srt);
    if (stressLike && !def.uniformGridWidth) return {(columnWidth + 1) * K + 20, 401};
    return {K * columnWidth + 24, 401};
}

} // namespace halfplane
