// Ostrel's help text: what it computes, its parameters and its output.

#include "programs/ostrel/Ostrel.h"

#include "programs/common/HelpFooter.h"

#include <string>

namespace halfplane {

// Returns the fixed description followed by the common footer for "Ostrel". ostrelMainWindow
// stores the result as the definition's helpText.
std::string ostrelHelpText()
{
    // The raw string keeps the layout as typed: the line breaks and the leading blanks of the
    // parameter list reach the reader unchanged. The parameter list names the seven grid rows of
    // ostrelMainWindow in their order (Ko, nu, r/h, d/h, n, x/h, y/h), so a new or moved row needs
    // a matching line here.
    return std::string(R"(Ostrel

This program calculates the displacements and the stresses in an elastic half plane (y<0)
with a uniform unit weight, caused by the excavation of a circular cavity of radius r,
whose centre lies at a depth h below the flat horizontal boundary y=0.

The solution is obtained by Muskhelishvili's complex variable method, with a conformal
mapping of the elastic region onto a circular ring. All displacements are taken with
respect to a fixed point at a depth d below the surface y=0.

The complete solution has been published in the literature on tunnelling in elastic soil;
an earlier, partial solution gave the stresses only.

Input parameters are :
      Ko  : coefficient of initial lateral stress,
      nu  : Poisson's ratio,
      r/h : radius of circle, divided by h,
      d/h : depth of the fixed point, divided by h,
      n   : number of terms in approximation (calculated by program),
      x/h : x-coordinate of the point considered, divided by h,
      y/h : y-coordinate of the point considered, divided by h.

All lengths are expressed in terms of h; the stresses in terms of w*h, where w is the unit
weight of the material; the displacements in terms of w*h*h/G, where G is the shear modulus
of the soil.

Output is given as numerical values on the screen, or as tables of values on the screen or
on the printer. Graphical output is available as contours of a stress or a displacement, or
as the deformations of a mesh of rectangles. These can be shown on the screen, printed, and
saved as files in Bitmap format (*.bmp) or in PiCTeX format (*.tex).
)") + helpFooter("Ostrel");
}

} // namespace halfplane
