// Ostrel's curves: stresses in units of w h and displacements in units of
// w h^2/G, profiles from x/h = -5 to 5 drawn with their own sign, and polar
// diagrams round the whole cavity.

#include "programs/common/CurveOptionLists.h"
#include "programs/ostrel/Ostrel.h"

#include "programs/common/ParameterValues.h"

namespace halfplane {

namespace {

// The six options are listed in the order of the six sentences given to curvesHelpText in
// ostrelCurves: three profiles along the upper boundary, then three polar diagrams of the cavity
// boundary.
std::vector<CurveOption> ostrelCurveOptions()
{
    using Q = CurveQuantity;
    using S = CurveScaleRule;
    constexpr CurveKind P = CurveKind::Profile;
    constexpr CurveKind C = CurveKind::Polar;
    // The position in this list is the option number that `curve OPTION` takes and that the help
    // page lists from 0. Reordering the list changes those numbers, and the help sentences must
    // follow.
    return {
        {"Upper boundary : sxx/w*h", P, Q::SurfaceSxx, S::Decimal, 100, "sxx/w*h", "",
         "Horizontal normal stress at upper boundary.", "Horizontal normal stress at upper boundary.",
         "$\\sigma_{xx}/wh$"},
        {"Upper boundary : ux*G/w*h*h", P, Q::SurfaceUx, S::Decimal, 1000, "ux*G/w*h*h", "",
         "Horizontal displacement at upper boundary.", "Horizontal displacement at upper boundary.",
         "$u_{x}G/wh^{2}$"},
        {"Upper boundary : uy*G/w*h*h", P, Q::SurfaceUy, S::Decimal, 100, "uy*G/w*h*h", "",
         "Vertical displacement at upper boundary.", "Vertical displacement at upper boundary.", "$u_{y}G/wh^{2}$"},
        {"Cavity boundary : stt/w*h", C, Q::CavityTangentialStressOwnSign, S::HalfExtreme, 100,
         "Tangential stress, stt/w*h.", "", "Tangential normal stress at cavity boundary, stt/w*h.",
         "Tangential normal stress $\\sigma_{tt}/wh$ at cavity boundary.", ""},
        {"Cavity boundary : ur*G/w*h*h", C, Q::CavityRadialDisplacement, S::Continuous, 100,
         "Radial displacement, ur*G/w*h*h.", "Radial displacement (ur)",
         "Radial displacement at cavity boundary, ur*G/w*h*h.",
         "Radial displacement $u_{r}G/wh^{2}$ at cavity boundary.", ""},
        {"Cavity boundary : ut*G/w*h*h", C, Q::CavityTangentialDisplacement, S::Continuous, 100,
         "Tangential displacement, ut*G/w*h*h.", "Tangential displacement (ut)",
         "Tangential displacement at cavity boundary, ut*G/w*h*h.",
         "Tangential displacement $u_{t}G/wh^{2}$ at cavity boundary.", ""},
    };
}

// Built from the state on each call, so the window title follows the state's start name.
CurveProgram ostrelCurveProgram(const ProgramState& state)
{
    CurveProgram p;
    p.windowTitle = state.start.name + " - Curves";
    p.options = ostrelCurveOptions();
    p.profileAxis = {5, 40, 48};
    p.extremeUpwards = false;
    // Set so that the polar diagrams go round the whole cavity, as the file's heading states.
    p.wholeCircle = true;
    p.polarAreaYFrom = -210;
    p.polarAreaYTo = 260;
    return p;
}

} // namespace

CurvesDefinition ostrelCurves()
{
    constexpr NumberStyle F = NumberStyle::Fixed;
    CurvesDefinition d;
    // A function, not a fixed CurveProgram, so each use builds the options from the current state.
    d.program = ostrelCurveProgram;
    // The sentences match the options of ostrelCurveOptions by position. Adding or moving an
    // option needs the same change here.
    d.helpText = curvesHelpText("Ostrel", "cavity",
                                {"The horizontal stress sxx at the upper boundary.",
                                 "The horizontal displacement ux at the upper boundary.",
                                 "The vertical displacement uy at the upper boundary.",
                                 "The tangential stress stt at the cavity boundary.",
                                 "The radial displacement ur at the cavity boundary.",
                                 "The tangential displacement ut at the cavity boundary."});
    // The same three labels, in the same fixed style, as the window labels of ostrelTables.
    d.windowLabels = {{"r/h = ", rhOf, F, ""}, {"nu  = ", nuOf, F, ""}, {"Ko  = ", ostrelKoOf, F, ""}};
    // ostrelTables() is built in full here only to be handed to copyPrintedHeading, so the curves
    // depend on the tables definition.
    copyPrintedHeading(d, ostrelTables());
    return d;
}

} // namespace halfplane
