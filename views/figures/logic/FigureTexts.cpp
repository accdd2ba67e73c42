/*
 * Composes the text block shown under a contour or mesh figure, and its TeX caption, from a
 * program's style and the current state. figureTextBlock assembles the lines in a fixed order:
 * title, credit, an optional line naming the approximated part, the parameter line, an optional
 * engineering-units line and the caption. Screen and TeX lines are built side by side. The TeX
 * caption goes into its own field instead of the line list, and screenRaise grows by 15 for each
 * optional line.
 */
#include "views/figures/logic/FigureTexts.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"

#include <array>

namespace halfplane {

namespace {

// Each quantity's caption has a screen form and a TeX form; both end in a space so that the
// interval text can follow directly.
struct QuantityCaption {
    const char* screen;
    const char* picTex;
};

// Indexed by contourVariable - 1.
constexpr std::array<QuantityCaption, 7> quantityCaptions{{
    {"Contours of ux, horizontal displacement. ", "Contours of $u_{x}$, horizontal displacement. "},
    {"Contours of uy, vertical displacement. ", "Contours of $u_{y}$, vertical displacement. "},
    {"Contours of sxx, horizontal normal stress. ", "Contours of $\\sigma_{xx}$, horizontal normal stress. "},
    {"Contours of syy, vertical normal stress. ", "Contours of $\\sigma_{yy}$, vertical normal stress. "},
    {"Contours of sxy, shear stress. ", "Contours of $\\sigma_{xy}$, shear stress. "},
    {"Contours of s, isotropic stress. ", "Contours of $\\sigma_{0}$, isotropic stress. "},
    {"Contours of t, deviatoric stress. ", "Contours of $\\tau_{0}$, deviatoric stress. "},
}};

// The stresses without the initial state of stress are increments; sxy
// (whose initial value is zero) keeps its plain caption.
constexpr std::array<QuantityCaption, 7> incrementalCaptions{{
    quantityCaptions[0],
    quantityCaptions[1],
    {"Contours of sxx, incremental horizontal normal stress. ",
     "Contours of $\\sigma_{xx}$, incremental horizontal normal stress. "},
    {"Contours of syy, incremental vertical normal stress. ",
     "Contours of $\\sigma_{yy}$, incremental vertical normal stress. "},
    quantityCaptions[4],
    {"Contours of s, incremental isotropic stress. ", "Contours of $\\sigma_{0}$, incremental isotropic stress. "},
    {"Contours of t, incremental deviatoric stress. ", "Contours of $\\tau_{0}$, incremental deviatoric stress. "},
}};

// This credit starts every block; the right-half note is appended to it only under
// RightHalfWhenIncluded.
constexpr const char* creditText = "Exact solution : series of the complex variable method.";
constexpr const char* rightHalfNote = "  Right half : Approximation.";
constexpr const char* approximatePartsLine = "Left part : exact solution. Right part : approximate solution.";

// Out-of-range variables are pulled to 1 or 7, so the caption arrays, indexed by variable - 1, are
// never read outside their seven entries; for example, 0 shows ux and 9 shows t.
int clampedVariable(int variable)
{
    return variable < firstContourVariable  ? firstContourVariable
           : variable > lastContourVariable ? lastContourVariable
                                            : variable;
}

std::string intervalText(const FigureStyle& style, int variable, double interval, bool picTex, bool engineering)
{
    const bool displacement = isDisplacementVariable(variable);
    const std::string g = formatGeneral(interval);
    // Engineering units take precedence over every style's interval form: displacements are given
    // in mm and stresses in kPa.
    if (engineering) return "Interval = " + g + " " + (displacement ? "mm." : "kPa.");
    switch (style.intervalText) {
    case FigureStyle::IntervalText::WithUnit:
        return "Interval = " + g + " " + (picTex ? (displacement ? "$h$." : "$G$.") : (displacement ? "h." : "G."));
    case FigureStyle::IntervalText::ContourIntervalPlain:
        // In this form the screen text carries no unit at all; only the TeX form adds h or G.
        return "Contour interval = " + g + (picTex ? (displacement ? " $h$." : " $G$.") : "");
    case FigureStyle::IntervalText::ContourIntervalPerUnitKind:
        // For example, an interval of 0.5 for a stress reads "Contour interval = 0.5 w*h." on
        // screen and "... 0.5 $wh$." in TeX.
        return "Contour interval = " + g +
               (picTex ? (displacement ? " $wh^{2}/G$." : " $wh$.") : (displacement ? " w*h*h/G." : " w*h."));
    }
    return "";
}

} // namespace

bool approximationShown(const FigureStyle& style, const ProgramState& state)
{
    switch (style.approximation) {
    case ApproximationRule::None: return false;
    // Each rule reads only its own flag; approxIncluded and showApproximate are separate switches.
    case ApproximationRule::RightHalfWhenIncluded: return state.flags.approxIncluded;
    case ApproximationRule::RightHalfPassesWhenShown: return state.flags.showApproximate;
    }
    return false;
}

std::string formatParameterLine(const ParameterLine& line, const ProgramState& state)
{
    std::string out;
    std::size_t next = 0;
    // The format is scanned character by character. Each %g is replaced by the next value, and
    // once the values run out any further %g is copied literally; for example, "r/h = %g." with
    // r/h = 0.5 gives "r/h = 0.5.".
    for (std::size_t i = 0; i < line.format.size(); ++i) {
        if (line.format.compare(i, 2, "%g") == 0 && next < line.values.size()) {
            // Each value is a function of the state, called here, so the line reflects the current
            // parameters.
            out += formatGeneral(line.values[next++](state));
            // Together with the loop's increment, this skips past the g so that it is not copied.
            ++i;
        } else {
            out += line.format[i];
        }
    }
    return out;
}

std::string contourCaption(const FigureStyle& style, const ProgramState& state, bool picTex)
{
    const int variable = clampedVariable(state.view.contourVariable);
    // Incremental names are used only when the style asks for them and the initial stresses are
    // left out; the flag is read from the tellurin parameters.
    const bool incremental = style.incrementalStressCaptions && !state.params.tellurin.initialStressesIncluded;
    const QuantityCaption& c = (incremental ? incrementalCaptions : quantityCaptions)[variable - 1];
    return std::string(picTex ? c.picTex : c.screen) +
           intervalText(style, variable, state.view.contourInterval, picTex, showsEngineeringUnits(state));
}

std::string meshCaption(const ProgramState& state)
{
    // For example, a factor of 1 gives "... Multiplication factor = 1.".
    return "Deformations of rectangular mesh. Multiplication factor = " + formatGeneral(state.view.meshFactor) + ".";
}

FigureTextBlock figureTextBlock(const FigureStyle& style, const ProgramState& state, FigureKind kind)
{
    FigureTextBlock b;
    std::string credit = creditText;
    const bool approx = approximationShown(style, state);
    // Under the other rule the approximation gets its own line instead of this note.
    if (approx && style.approximation == ApproximationRule::RightHalfWhenIncluded) credit += rightHalfNote;
    b.screenLines = {style.title, credit};
    b.picTexLines = {style.title, credit};
    // The line naming the approximated part goes into both lists and raises the screen block by
    // 15.
    if (approx && style.approximation == ApproximationRule::RightHalfPassesWhenShown) {
        b.screenLines.push_back(approximatePartsLine);
        b.picTexLines.push_back(approximatePartsLine);
        b.screenRaise = 15;
    }
    const ParameterLine& parameters = kind == FigureKind::Contour ? style.contourParameters : style.meshParameters;
    b.screenLines.push_back(formatParameterLine(parameters, state));
    b.picTexLines.push_back(formatParameterLine(style.picTexParameters, state));
    if (showsEngineeringUnits(state)) {
        // The scales of the picture's numbers: lengths in units of h, values in mm and kPa.
        std::string line =
            "h = " + formatGeneral(state.params.units.H) + " m, G = " + formatGeneral(shearModulusMPa(state)) + " MPa";
        std::string texLine = line;
        // Gamma is added unless the results are scaled by depth and shear modulus alone.
        if (state.start.resultScale != ResultScale::DepthAndShearModulus) {
            line += ", gamma = " + formatGeneral(state.params.units.gamma) + " kN/m^3";
            texLine += ", $\\gamma$ = " + formatGeneral(state.params.units.gamma) + " kN/m$^{3}$";
        }
        const std::string units = ". Displacements in mm, stresses in kPa.";
        b.screenLines.push_back(line + units);
        b.picTexLines.push_back(texLine + units);
        // The raise adds up, so it reaches 30 when both optional lines are present.
        b.screenRaise += 15;
    }
    if (kind == FigureKind::Contour) {
        b.screenLines.push_back(contourCaption(style, state, false));
        // The TeX caption stays out of picTexLines; writeFigureTeX passes it to the writer's
        // labels.
        b.picTexCaption = contourCaption(style, state, true);
    } else {
        b.screenLines.push_back(meshCaption(state));
        // The mesh caption has no TeX markup, so both forms are the same string.
        b.picTexCaption = meshCaption(state);
    }
    return b;
}

} // namespace halfplane
