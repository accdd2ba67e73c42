/*
 * Builds the FigureStyle record for each program that the figure code reads, and hands it out by
 * program id. The styles are derived from one another: Merrow, Tellurin and Ostrel start from
 * Arvello, and Ovalization starts from Merrow, each changing only the fields in which it differs.
 * Each parameter line pairs a %g format with accessor functions on ProgramState, so values are
 * read when a text is formatted, not when the style is built.
 */
#include "views/figures/logic/FigureStyle.h"

namespace halfplane {

namespace {

// Each accessor picks one parameter out of the state; these functions fill the value lists of the
// parameter lines below.
double nu(const ProgramState& s) { return s.params.nu; }
double rh(const ProgramState& s) { return s.params.rh; }
double eh(const ProgramState& s) { return s.params.eh; }
double dh(const ProgramState& s) { return s.params.dh; }
double tellurinKo(const ProgramState& s) { return s.params.tellurin.Ko; }
double tellurinGwsh(const ProgramState& s) { return s.params.tellurin.Gwsh; }
double tellurinFh(const ProgramState& s) { return s.params.tellurin.fh; }
double tellurinWt(const ProgramState& s) { return s.params.tellurin.wt; }
double ostrelKo(const ProgramState& s) { return s.params.ostrel.Ko; }

// The text file's parameter block of the programs with the common layout.
std::vector<TextFileParameter> commonTextFileParameters(bool groundLoss, bool ovalization)
{
    // The list always begins with nu and r/h, then adds e/h and d/h as asked; for example, Merrow
    // gets nu, r/h, e/h and Ovalization gets nu, r/h, d/h.
    std::vector<TextFileParameter> p{{"       nu=     ", nu}, {"       r/h=    ", rh}};
    if (groundLoss) p.push_back({"       e/h=    ", eh});
    if (ovalization) p.push_back({"       d/h=    ", dh});
    return p;
}

FigureStyle arvelloStyle()
{
    FigureStyle s;
    s.sweep = ContourSweep::TwoHalves;
    s.levelLimit = 200;
    s.approximation = ApproximationRule::RightHalfWhenIncluded;
    s.printerPen = PrinterContourPen::Black;
    s.zeroMarkingFirstPassOnly = false;
    s.cavityEndsOnAxis = false;
    s.zeroMarkingForOneFile = false;
    s.title = "Arvello : Tunnel in elastic half plane with ground loss and ovalization.";
    s.contourParameters = {"r/h = %g, nu = %g, e/h = %g, d/h = %g.", {rh, nu, eh, dh}};
    // The mesh figure shows the same parameter line as the contour figure.
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$r/h = %g,~\\nu = %g,~e/h = %g,~d/h = %g.$", {rh, nu, eh, dh}};
    s.intervalText = FigureStyle::IntervalText::WithUnit;
    s.incrementalStressCaptions = false;
    s.meshTextDefaultName = "Arvello";
    s.solutionLabel = "     Solution:";
    s.exactLabel = "      Exact";
    s.approximateLabel = "      Approx.";
    s.textFileParameters = commonTextFileParameters(true, true);
    return s;
}

FigureStyle merrowStyle()
{
    // The style starts as a copy of Arvello's. Fields not set here, such as sweep, approximation,
    // cavityEndsOnAxis and the solution labels, keep Arvello's values.
    FigureStyle s = arvelloStyle();
    s.levelLimit = 100;
    s.printerPen = PrinterContourPen::LevelColoursInFirstPass;
    s.zeroMarkingFirstPassOnly = true;
    s.title = "Merrow : Uniform radial displacement of cavity boundary, in elastic half plane.";
    s.contourParameters = {"r/h = %g, nu = %g, e/h = %g.", {rh, nu, eh}};
    s.meshParameters = {"nu = %g, r/h = %g, e/h = %g.", {nu, rh, eh}};
    s.picTexParameters = {"$\\nu = %g, r/h = %g, e/h = %g.$", {nu, rh, eh}};
    s.intervalText = FigureStyle::IntervalText::ContourIntervalPlain;
    s.meshTextDefaultName = "Mer";
    s.textFileParameters = commonTextFileParameters(true, false);
    return s;
}

FigureStyle ovalizationStyle()
{
    // The style inherits Merrow's level limit of 100, its pen, its first-pass zero marking and its
    // interval text.
    FigureStyle s = merrowStyle();
    s.title = "Ovalization : Periodic radial displacement of cavity boundary, in elastic half plane.";
    s.contourParameters = {"nu = %g, r/h = %g, d/h = %g.", {nu, rh, dh}};
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$\\nu = %g, r/h = %g, d/h = %g.$", {nu, rh, dh}};
    s.meshTextDefaultName = "OV";
    s.textFileParameters = commonTextFileParameters(false, true);
    return s;
}

FigureStyle tellurinStyle()
{
    // The level limit stays at Arvello's 200, so the levels run from k = -200 to 200.
    FigureStyle s = arvelloStyle();
    s.sweep = ContourSweep::WholeRing;
    s.approximation = ApproximationRule::None;
    s.cavityEndsOnAxis = true;
    s.title = "Tellurin : Tunnel in elastic half plane with uniform gravity, ground loss and ovalization.";
    s.contourParameters = {"r/h = %g, nu = %g, K0 = %g, G/(ws*h) = %g, e/h = %g, d/h = %g, f/h = %g, wt = %g.",
                           {rh, nu, tellurinKo, tellurinGwsh, eh, dh, tellurinFh, tellurinWt}};
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$r/h = %g,~\\nu = %g,~K_{0} = %g,~G/\\gamma_{s}h = %g,~e/h = %g,~d/h = %g,~f/h = "
                          "%g,~w_{t} = %g.$",
                          {rh, nu, tellurinKo, tellurinGwsh, eh, dh, tellurinFh, tellurinWt}};
    s.incrementalStressCaptions = true;
    s.meshTextDefaultName = "Tellurin";
    s.solutionLabel = "    Solution:";
    s.exactLabel = "     Exact";
    s.approximateLabel = "     Exact"; // Tellurin has no approximation
    // Tellurin lists its own six lines with narrower labels; K0 and G/(ws*h) appear in the figure
    // texts but not in the text file.
    s.textFileParameters = {{"      nu=    ", nu},          {"      r/h=   ", rh},
                            {"      e/h=   ", eh},          {"      d/h=   ", dh},
                            {"      f/h=   ", tellurinFh},  {"      wt/ws= ", tellurinWt}};
    return s;
}

FigureStyle ostrelStyle()
{
    // Ostrel keeps Arvello's two-line labels and WithUnit only until they are overridden below;
    // its level limit drops to 100.
    FigureStyle s = arvelloStyle();
    s.sweep = ContourSweep::WholeRing;
    s.levelLimit = 100;
    s.approximation = ApproximationRule::RightHalfPassesWhenShown;
    s.zeroMarkingForOneFile = true;
    s.title = "Ostrel : Circular cavity in elastic half plane with uniform gravity.";
    s.contourParameters = {"Ko = %g, nu = %g, r/h = %g.", {ostrelKo, nu, rh}};
    s.meshParameters = s.contourParameters;
    s.picTexParameters = {"$K_{0} = %g, \\nu = %g, r/h = %g.$", {ostrelKo, nu, rh}};
    s.intervalText = FigureStyle::IntervalText::ContourIntervalPerUnitKind;
    // An empty default name makes hasMeshTextFile false, which also drops the TXT line from the
    // mesh help.
    s.meshTextDefaultName.clear(); // no mesh text file
    s.textFileParameters.clear();
    return s;
}

} // namespace

const FigureStyle& figureStyleOf(ProgramId id)
{
    // The array is built once on the first call. Its order must match the numbering of ProgramId,
    // because the id is cast straight to an index.
    static const FigureStyle styles[] = {arvelloStyle(), merrowStyle(), ovalizationStyle(), tellurinStyle(),
                                         ostrelStyle()};
    return styles[static_cast<int>(id)];
}

} // namespace halfplane
