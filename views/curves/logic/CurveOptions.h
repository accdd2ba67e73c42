#pragma once
// What the five programs' curve views differ in, as data: the option list
// with its quantities, scale rules and texts, the range of the profiles, the
// way polar diagrams are sampled, and the few extras (Merrow's relative
// ground loss, Tellurin's comparison trough).

#include "model/ParameterText.h"
#include "model/ProgramState.h"

#include <functional>
#include <string>
#include <vector>

namespace halfplane {

enum class CurveKind { Profile, Polar };

// The value drawn at a boundary sample. Stresses and tractions on the cavity
// are drawn with compression positive; "signed" quantities are multiplied by
// the sign of x so that a symmetric deformation gives a symmetric picture.
enum class CurveQuantity {
    SurfaceSxx,           // sxx
    SurfaceUxSigned,      // ux sign(x)
    SurfaceUx,            // ux
    SurfaceUy,            // uy
    SurfaceUyNormalised,  // uy / u0, u0 = |uy| above the cavity centre
    TractionXSigned,      // -(sxx cos + sxy sin) sign(x)
    TractionY,            // -(sxy cos + syy sin)
    RadialStress,         // -srr
    TangentialStress,     // -stt
    ShearStressSigned,    // -srt sign(x)
    CavityUxSigned,       // ux sign(x)
    CavityUy,             // uy
    CavityRadialFromCentre, // ur with respect to the cavity centre
    CavityTangentialStressOwnSign, // stt with its own sign (Ostrel)
    CavityRadialDisplacement,      // ux cos + uy sin (Ostrel)
    CavityTangentialDisplacement,  // uy cos - ux sin (Ostrel)
};

enum class CurveScaleRule {
    Stepped,      // decades chosen from the extreme
    Normalised,   // the normalised trough: 1
    Continuous,   // 1/(2 maxAbs) with a reference level (displacements on the cavity)
    Decimal,      // Ostrel's profiles: 1, 10, 100 (1000)
    HalfExtreme,  // Ostrel's cavity stress: 0.5/maxAbs
};

struct CurveOption {
    std::string item; // the radio item
    CurveKind kind;
    CurveQuantity quantity;
    CurveScaleRule scaleRule;
    int finestScale = 100; // Decimal rule: the largest scale
    // Profiles: the axis title; polar diagrams: the title under the diagram.
    std::string screenTitle;
    // Polar diagrams whose reference level is 0.1 or 0.01: the title then
    // (empty: screenTitle).
    std::string screenTitleFine;
    std::string printTitle; // option line of the printed page
    std::string caption;    // PiCTeX caption
    std::string texAxisTitle; // PiCTeX axis title of a profile (TeX math)
};

// The horizontal axis of the profiles: x/h from -halfRange to halfRange.
struct CurveProfileAxis {
    int halfRange;         // 3 or 5
    int screenPixelsPerH;  // 60 or 40
    int pictureUnitsPerH;  // 80 or 48 (printer and PiCTeX)
};

struct CurveProgram {
    std::string windowTitle; // "Arvello - Curves"
    std::vector<CurveOption> options;
    // approxIncluded puts the approximate solution on the right half.
    bool rightHalfApproximation = false;
    CurveProfileAxis profileAxis{3, 60, 80};
    // Profiles turn a negative extreme upwards and label the tick with it.
    bool extremeUpwards = true;
    // Polar diagrams sample the whole circle from phi = 0 (no mirrored half).
    bool wholeCircle = false;
    int polarAreaYFrom = -200;
    int polarAreaYTo = 210;
    // The option whose picture shows Merrow's relative ground loss; -1: none.
    int relativeGroundLossOption = -1;
    // The normalised-trough option that gets the comparison curve
    // 1/(1 + (x/h)^2) once a negative r/h was typed; -1: none.
    int comparisonOption = -1;
};

// A program's curves view, given by the program's home.
struct CurvesDefinition {
    // The options and layout for the state; the texts follow the state where a
    // program says so (Tellurin's initial-stress setting).
    std::function<CurveProgram(const ProgramState&)> program;
    std::string helpText;
    // The parameter labels of the window, one text each.
    std::vector<ParameterText> windowLabels;
    // The heading of the printed page: title, credit and parameter line
    // (pieces joined), as on the program's printed tables.
    std::string printTitle;
    std::string exactCredit;
    std::vector<ParameterText> printedParameters;
};

// The help text of a curves window: the program's name, the word for its
// inner boundary ("tunnel" or "cavity") and one line per option, numbered.
std::string curvesHelpText(const std::string& name, const std::string& boundary, const std::vector<std::string>& items);

// The parameter labels of the curves window as its paint leaves them.
std::vector<std::string> curvesParameterLabels(const CurvesDefinition& curves, const ProgramState& state);
// The parameter line of the printed page.
std::string curvesPrintedParameterLine(const CurvesDefinition& curves, const ProgramState& state);

// Texts of the comparison trough's legend.
inline constexpr const char* comparisonLegendScreen = "Dotted : 1/(1+(x/h)^2), a line sink at depth h";
inline constexpr const char* comparisonLegendTeX = "Dashed : $1/(1+(x/h)^{2})$, a line sink at depth $h$";
inline constexpr const char* approximationNote = "Right half : Approximation";

} // namespace halfplane
