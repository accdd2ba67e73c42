#include "views/curves/logic/CurveOptions.h"

#include "model/NumberText.h"

#include <string_view>

namespace halfplane {

namespace {

using Q = CurveQuantity;
using S = CurveScaleRule;
constexpr CurveKind P = CurveKind::Profile;
constexpr CurveKind C = CurveKind::Polar;

// The option list of the tunnel programs; Merrow, Ovalization and Tellurin
// derive theirs from it.
std::vector<CurveOption> tunnelOptions()
{
    return {
        {"Upper boundary : sxx/G", P, Q::SurfaceSxx, S::Stepped, 100, "sxx/G", "",
         "Horizontal normal stress at upper boundary.", "Horizontal normal stress at upper boundary.",
         "$\\sigma_{xx}/G$"},
        {"Upper boundary : ux/h", P, Q::SurfaceUxSigned, S::Stepped, 100, "ux*sign(x)/h", "",
         "Horizontal displacement at upper boundary.", "Horizontal displacement at upper boundary.",
         "$u_{x}*{\\rm sign}(x)/h$"},
        {"Upper boundary : uy/h", P, Q::SurfaceUy, S::Stepped, 100, "uy/h", "",
         "Vertical displacement at upper boundary.", "Vertical displacement at upper boundary.", "$u_{y}/h$"},
        {"Upper boundary : uy/u0", P, Q::SurfaceUyNormalised, S::Normalised, 100, "uy/u0", "",
         "Normalized vertical displacement at upper boundary.", "Normalized vertical displacement at upper boundary.",
         "$u_{y}/u_{0}$"},
        {"Tunnel boundary : tx/G", C, Q::TractionXSigned, S::Stepped, 100, "Horizontal traction, (tx/G)*x/|x|.", "",
         "Horizontal traction at tunnel boundary, (tx/G)*x/|x|.",
         "Horizontal traction $(t_{x}/G)x/|x|$ at tunnel boundary.", ""},
        {"Tunnel boundary : ty/G", C, Q::TractionY, S::Stepped, 100, "Vertical traction, ty/G.", "",
         "Vertical traction at tunnel boundary, ty/G.", "Vertical traction $t_{y}/G$ at tunnel boundary.", ""},
        {"Tunnel boundary : srr/G", C, Q::RadialStress, S::Stepped, 100, "Radial normal stress, srr/G.", "",
         "Radial normal stress at tunnel boundary, srr/G.", "Radial normal stress $\\sigma_{rr}/G$ at tunnel boundary.",
         ""},
        {"Tunnel boundary : stt/G", C, Q::TangentialStress, S::Stepped, 100, "Tangential normal stress, stt/G.", "",
         "Tangential normal stress at tunnel boundary, stt/G.",
         "Tangential normal stress $\\sigma_{tt}/G$ at tunnel boundary.", ""},
        {"Tunnel boundary : srt/G", C, Q::ShearStressSigned, S::Stepped, 100, "Shear stress, (srt/G)*x/|x|.", "",
         "Shear stress at tunnel boundary, (srt/G)*x/|x|.", "Shear stress $(\\sigma_{rt}/G)x/|x|$ at tunnel boundary.",
         ""},
        {"Tunnel boundary : ux/h", C, Q::CavityUxSigned, S::Continuous, 100, "Horizontal displacement, |ux|/h.", "",
         "Horizontal displacement at tunnel boundary, |ux|/h.", "Horizontal displacement $u_{x}/h$ at tunnel boundary.",
         ""},
        {"Tunnel boundary : uy/h", C, Q::CavityUy, S::Continuous, 100, "Vertical displacement, uy/h.", "",
         "Vertical displacement at tunnel boundary, uy/h.", "Vertical displacement $u_{y}/h$ at tunnel boundary.", ""},
        {"Tunnel boundary : ur/h", C, Q::CavityRadialFromCentre, S::Continuous, 100,
         "Radial displacement, ur/h, with respect to center of cavity.", "",
         "Radial displacement, ur/h, with respect to center of cavity.",
         "Radial displacement $u_{r}/h$, with respect to center of cavity.", ""},
    };
}

void replaceAll(std::string& s, std::string_view from, std::string_view to)
{
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Merrow and Ovalization speak of a cavity where the tunnel programs speak of a tunnel.
std::vector<CurveOption> cavityOptions()
{
    std::vector<CurveOption> options = tunnelOptions();
    for (CurveOption& o : options) {
        replaceAll(o.item, "Tunnel boundary", "Cavity boundary");
        replaceAll(o.printTitle, "tunnel boundary", "cavity boundary");
        replaceAll(o.caption, "tunnel boundary", "cavity boundary");
    }
    return options;
}

// "Radial normal stress ..." becomes "Incremental radial normal stress ...".
std::string incremental(std::string title)
{
    if (!title.empty() && title[0] >= 'A' && title[0] <= 'Z') title[0] = static_cast<char>(title[0] - 'A' + 'a');
    return "Incremental " + title;
}

std::vector<CurveOption> tellurinOptions(bool initialStresses)
{
    std::vector<CurveOption> options = tunnelOptions();
    options.pop_back(); // no radial displacement about the centre
    CurveOption& ux = options[1];
    ux.quantity = Q::SurfaceUx;
    ux.screenTitle = "ux/h";
    ux.texAxisTitle = "$u_{x}/h$";
    options[3].caption = "Vertical displacement at upper boundary.";
    options[9].screenTitle = "Horizontal displacement, ux/h.";
    options[9].screenTitleFine = "Horizontal displacement (ux)";
    options[9].printTitle = "Horizontal displacement at tunnel boundary, ux/h.";
    options[10].screenTitleFine = "Vertical displacement (uy)";
    if (!initialStresses) {
        // Without the initial stresses the stresses are the increments of the excavation.
        options[0].printTitle = options[0].caption = "Incremental horizontal normal stress at upper boundary.";
        for (int i : {6, 7, 8}) {
            CurveOption& o = options[static_cast<std::size_t>(i)];
            o.screenTitle = incremental(o.screenTitle);
            o.printTitle = incremental(o.printTitle);
            o.caption = incremental(o.caption);
        }
    }
    return options;
}

std::vector<CurveOption> ostrelOptions()
{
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

} // namespace

CurveProgram curveProgram(const ProgramState& state)
{
    CurveProgram p;
    p.windowTitle = std::string(programName(state.program)) + " - Curves";
    switch (state.program) {
    case ProgramId::Arvello:
        p.options = tunnelOptions();
        p.rightHalfApproximation = true;
        break;
    case ProgramId::Merrow:
        p.options = cavityOptions();
        p.rightHalfApproximation = true;
        p.relativeGroundLossOption = 2;
        break;
    case ProgramId::Ovalization:
        p.options = cavityOptions();
        p.rightHalfApproximation = true;
        break;
    case ProgramId::Tellurin:
        p.options = tellurinOptions(state.params.tellurin.initialStressesIncluded);
        p.comparisonOption = 3;
        break;
    case ProgramId::Ostrel:
        p.options = ostrelOptions();
        p.profileAxis = {5, 40, 48};
        p.extremeUpwards = false;
        p.wholeCircle = true;
        p.centredCircleLabels = true;
        p.polarAreaYFrom = -210;
        p.polarAreaYTo = 260;
        break;
    }
    return p;
}

std::string curvesHelpText(ProgramId id)
{
    const std::string name(programName(id));
    std::string text = name + " - Curves\n\n";
    text += "This part of the program shows a graphical representation of a variable,\n";
    if (id == ProgramId::Ostrel) text += "at the upper boundary, or at the cavity boundary.\n\n";
    else if (id == ProgramId::Merrow || id == ProgramId::Ovalization)
        text += "at the upper boundary, or at the cavity boundary.\n\n";
    else text += "at the upper boundary, or at the tunnel boundary.\n\n";
    text += "The available options are :\n";
    std::vector<std::string> items;
    if (id == ProgramId::Ostrel) {
        items = {"The horizontal stress sxx at the upper boundary.",
                 "The horizontal displacement ux at the upper boundary.",
                 "The vertical displacement uy at the upper boundary.",
                 "The tangential stress stt at the cavity boundary.",
                 "The radial displacement ur at the cavity boundary.",
                 "The tangential displacement ut at the cavity boundary."};
    } else {
        const std::string b = (id == ProgramId::Merrow || id == ProgramId::Ovalization) ? "cavity" : "tunnel";
        items = {"The horizontal stress sxx at the upper boundary.",
                 "The horizontal displacement ux at the upper boundary.",
                 "The vertical displacement uy at the upper boundary.",
                 "The vertical displacement uy at the upper boundary, normalized.",
                 "The horizontal traction at the " + b + " boundary.",
                 "The vertical traction at the " + b + " boundary.",
                 "The radial normal stress at the " + b + " boundary.",
                 "The tangential normal stress at the " + b + " boundary.",
                 "The shear stress at the " + b + " boundary.",
                 "The horizontal displacement ux at the " + b + " boundary.",
                 "The vertical displacement uy at the " + b + " boundary."};
        if (id != ProgramId::Tellurin) items.push_back("The radial displacement ur at the " + b + " boundary.");
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i + 1 < 10 ? "   " : "  ") + std::to_string(i + 1) + ". " + items[i] + "\n";
    text += "\n";
    text += "A figure can be printed by clicking the PRINT button.\n";
    text += "A Bitmap file (*.bmp) can be created by clicking the BMP button.\n";
    text += "A PiCTeX file (*.tex) can be created by clicking the TeX button.";
    return text;
}

std::vector<std::string> curvesParameterLabels(const ProgramState& s)
{
    const ProblemParameters& p = s.params;
    auto f = [](double v) { return formatFixed(v, 12, 6); };
    auto g = [](double v) { return formatGeneral(v); };
    switch (s.program) {
    case ProgramId::Arvello:
        return {"r/h = " + f(p.rh), "nu  = " + f(p.nu), "e/h = " + g(p.eh), "d/h = " + g(p.dh)};
    case ProgramId::Merrow: return {"r/h = " + f(p.rh), "nu  = " + f(p.nu), "e/h = " + f(p.eh)};
    case ProgramId::Ovalization: return {"r/h = " + f(p.rh), "nu  = " + f(p.nu), "d/h = " + f(p.dh)};
    case ProgramId::Tellurin: {
        const TellurinParameters& t = p.tellurin;
        return {"r/h = " + f(p.rh),   "nu  = " + f(p.nu),  "Ko  = " + f(t.Ko), "G/(ws*h) = " + f(t.Gwsh),
                "f/h = " + g(t.fh),   "e/h = " + g(p.eh),  "d/h = " + g(p.dh), "wt = " + g(t.wt)};
    }
    case ProgramId::Ostrel:
        return {"r/h = " + f(p.rh), "nu  = " + f(p.nu), "Ko  = " + f(p.ostrel.Ko)};
    }
    return {};
}

} // namespace halfplane
