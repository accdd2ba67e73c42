// Merrow's help text: what it computes, its parameters and its output.

#include "programs/merrow/Merrow.h"

#include "programs/common/HelpFooter.h"

#include <string>

namespace halfplane {

// Returns Merrow's help text as one string. The raw literal keeps its line breaks and indentation
// exactly as written, and helpFooter appends the dashed rule and the notice in Merrow's name.
std::string merrowHelpText()
{
    // The literal starts at the title line and ends with a newline, so the footer's dashed rule
    // begins on its own line. The listed input parameters follow the order of the main window's
    // input rows: nu, r/h, e/h, n, x/h, y/h.
    return std::string(R"(Merrow

This program calculates the displacements and the stresses in an elastic half plane (y<0)
caused by a uniform radial displacement of the boundary of a circular cavity of radius r,
whose centre lies at a depth h below the flat horizontal boundary y=0. This is a model of
the ground loss around a cylindrical tunnel constructed in soil, whose radius is somewhat
smaller than the radius of the excavated cavity.

The solution is obtained by Muskhelishvili's complex variable method, with a conformal
mapping of the elastic region onto a circular ring. The complete solution, a series whose
coefficients follow from a recurrence relation, and an approximate closed-form solution for
a small cavity have both been published in the literature on tunnelling in elastic soil.

Input parameters are :
      nu  : Poisson's ratio,
      r/h : radius of circle, divided by h,
      e/h : inward radial displacement at the boundary of the circle, divided by h,
      n   : number of terms in approximation (the optimum value of n can be calculated by the program),
      x/h : x-coordinate of the point considered, divided by h,
      y/h : y-coordinate of the point considered, divided by h.

All lengths and displacements are expressed in terms of h, the depth of the centre of the
circle below the soil surface; the stresses in terms of G, the shear modulus of the soil.
The displacements vanish at infinity.

Output is given as numerical values on the screen, or as tables of values on the screen,
on the printer or in a text file (*.txt). Graphical output is available as contours of a
stress or a displacement, or as the deformations of a mesh of rectangles. These can be
shown on the screen, printed, and saved as files in Bitmap format (*.bmp) or in PiCTeX
format (*.tex).
)") + helpFooter("Merrow");
}

} // namespace halfplane
