/*
 * Builds the curve-option lists that several programs share. tunnelCurveOptions returns twelve
 * entries in a fixed order: four curves along the upper boundary, then eight around the tunnel
 * boundary. cavityCurveOptions copies that list and rewrites its boundary wording.
 * boundaryCurveHelpItems returns twelve help lines in the same order, so the i-th line describes
 * the i-th option. copyPrintedHeading gives a curves definition the title, credit and parameter
 * line of a tables definition, so both printed pages open with one heading.
 */
#include "programs/common/CurveOptionLists.h"

#include <string_view>

namespace halfplane {

namespace {

using Q = CurveQuantity;
using S = CurveScaleRule;
// Short aliases keep each entry compact: P marks the four upper-boundary curves and C the eight
// tunnel-boundary curves. This C is a CurveKind, not a column type.
constexpr CurveKind P = CurveKind::Profile;
constexpr CurveKind C = CurveKind::Polar;

// Each match is replaced from left to right. The search resumes just past the inserted text, so a
// `to` that contains `from` is not rewritten again.
void replaceAll(std::string& s, std::string_view from, std::string_view to)
{
    // Example: replacing "tunnel boundary" with "cavity boundary" in "Stress at tunnel boundary,
    // srr/G." finds the match, replaces it, then searches again 15 characters later and finds
    // none.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

} // namespace

// The upper-boundary entries carry a TeX label in their last string. The tunnel-boundary entries
// leave it empty and put the TeX form inside an earlier caption string instead. Stresses and
// tractions use the Stepped scale rule, and the cavity displacements use Continuous.
std::vector<CurveOption> tunnelCurveOptions()
{
    // The entry order must match boundaryCurveHelpItems line for line, because both lists describe
    // the same options by position.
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

// Only the boundary wording changes. Kinds, quantities, scale rules and TeX labels stay those of
// the tunnel list.
std::vector<CurveOption> cavityCurveOptions()
{
    std::vector<CurveOption> options = tunnelCurveOptions();
    // The replacement is case-sensitive. The item text begins with the capitalised "Tunnel
    // boundary" (for example "Tunnel boundary : srr/G" becomes "Cavity boundary : srr/G"). The
    // print title and caption use the lower-case form.
    for (CurveOption& o : options) {
        replaceAll(o.item, "Tunnel boundary", "Cavity boundary");
        replaceAll(o.printTitle, "tunnel boundary", "cavity boundary");
        replaceAll(o.caption, "tunnel boundary", "cavity boundary");
    }
    return options;
}

// `b` is inserted before the word "boundary", so "cavity" gives "The shear stress at the cavity
// boundary.". The first four lines describe the upper boundary and do not use `b`.
std::vector<std::string> boundaryCurveHelpItems(const std::string& b)
{
    return {"The horizontal stress sxx at the upper boundary.",
            "The horizontal displacement ux at the upper boundary.",
            "The vertical displacement uy at the upper boundary.",
            "The vertical displacement uy at the upper boundary, normalized.",
            "The horizontal traction at the " + b + " boundary.",
            "The vertical traction at the " + b + " boundary.",
            "The radial normal stress at the " + b + " boundary.",
            "The tangential normal stress at the " + b + " boundary.",
            "The shear stress at the " + b + " boundary.",
            "The horizontal displacement ux at the " + b + " boundary.",
            "The vertical displacement uy at the " + b + " boundary.",
            "The radial displacement ur at the " + b + " boundary."};
}

// The three heading fields are taken from the tables definition passed in, as Merrow does with
// merrowTables(). The curve page's heading therefore follows whatever that definition holds at the
// time of the call.
void copyPrintedHeading(CurvesDefinition& curves, const TablesDefinition& tables)
{
    curves.printTitle = tables.printTitle;
    curves.exactCredit = tables.exactCredit;
    curves.printedParameters = tables.printedParameters;
}

} // namespace halfplane
