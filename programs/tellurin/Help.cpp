// Tellurin's help text: what it computes, its parameters and its output.

#include "programs/tellurin/Tellurin.h"

#include "programs/common/HelpFooter.h"

#include <string>

namespace halfplane {

std::string tellurinHelpText()
{
    // The raw string literal keeps each line break and leading space as typed, so the parameter
    // list's alignment appears unchanged, and the shared footer for Tellurin is appended after it.
    // The parameter list follows the main window's eleven input rows in order, from Ko to y/h, so
    // a row added, removed or moved there has to be matched here. f/h is described as a
    // coordinate, but its row stores the magnitude of a negative value, so f = -5 is used as 5.
    // The wt = 1 case it describes is the one where buoyancy drops out.
    return std::string(R"(Tellurin - Ground loss, Ovalization and Buoyancy.

This program calculates the displacements and the stresses around a circular tunnel
in an elastic half plane (y<0), caused by
   1. A uniform radial displacement of the tunnel boundary (ground loss),
   2. An elliptical deformation of the tunnel boundary (ovalization),
   3. An upward force due to the weight loss of the soil in the cavity, compared to the weight of the tunnel.
The tunnel is a circular inclusion in the soil, with its centre at a depth h below the
flat horizontal boundary y=0.

The soil is assumed to be in an initial state of stress due to homogeneous gravity alone.
At a certain instant the soil inside a circular region is replaced by the tunnel, whose
average radius is somewhat smaller than the radius of the cavity; this is expressed by a
uniform radial displacement e of the boundary. An ovalization, of amplitude d, further
disturbs the circular shape of the tunnel. If the weight of the tunnel differs from the
weight of the excavated soil, a vertical force acts on the soil.

The solution is obtained by Muskhelishvili's complex variable method, with a conformal
mapping of the elastic region onto a circular ring. All displacements are taken with
respect to a fixed point at a distance f from the central vertical axis, at the surface
y=0. The complete series solution has been published in the literature on tunnelling in
elastic soil.

The reference parameters are h, the depth of the centre of the tunnel, ws, the unit weight
of the soil, and G, the shear modulus of the soil.

Input parameters are :
  Ko   : coefficient of initial lateral stress,
  nu   : Poisson's ratio,
  r/h  : radius of circle, divided by h,
  f/h  : horizontal coordinate of a vertically fixed point at the surface, divided by h,
  e/h  : the radial displacement at the boundary of the cavity, divided by h,
  d/h  : the amplitude of the ovalization at the boundary of the cavity, divided by h,
  G/(ws*h) : shear modulus of the soil, divided by the initial stress at the center of the tunnel,
  wt   : relative weight of the tunnel, compared to the weight of the excavated soil,
  n     : number of terms in approximation (calculated by program),
  x/h  : x-coordinate of output data point, divided by h,
  y/h  : y-coordinate of output data point, divided by h.

If wt=1 the weight of the tunnel equals the weight of the excavated soil. Then the problem reduces to ground loss and ovalization only.  If e/h=0 there is no ground loss, if d/h=0 there is no ovalization. If e/h=d/h=0 the problem reduces to buoyancy only.

All lengths and displacements are expressed in terms of h, the stresses in terms of G.
All displacements are incremental values, due to ground loss, ovalization and the weight
loss of the tunnel. The stresses may also include the initial stresses due to gravity, if
this option is selected.

Output is given as numerical values on the screen, or as tables of values on the screen,
on the printer or in a text file (*.txt). Graphical output is available as contours of a
stress or a displacement, or as the deformations of a mesh of rectangles. These can be
shown on the screen and printed, and saved as files in Bitmap format (*.bmp) or in PiCTeX
format (*.tex).
)") + helpFooter("Tellurin");
}

} // namespace halfplane
