/*
 * Builds Arvello's help as one string: a block of description lines, a rule of dashes, then a
 * two-line closing note on copying. join appends a newline after every line, including the last,
 * so each block ends in "\n", and an empty entry becomes a blank line. The rule gets its own "\n"
 * where it is joined, so the closing note starts on a fresh line.
 */
#include "programs/arvello/Arvello.h"

#include <initializer_list>
#include <string>

namespace halfplane {

namespace {

// Lines are kept exactly as given, with no wrapping or trimming; for example, {"a", "", "b"} gives
// "a\n\nb\n", and an empty list gives an empty string.
std::string join(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* l : lines) text += std::string(l) + "\n";
    return text;
}

// A separator of exactly 118 hyphens, built once when the program starts, before the first call to
// arvelloHelpText.
const std::string dashes(118, '-');

} // namespace

std::string arvelloHelpText()
{
    // The leading spaces in the list of input parameters are part of the text and line up the
    // names as the help shows them.
    return join({
               "Arvello - Ground loss and Ovalization.",
               "",
               "This program calculates the displacements and the stresses around a circular tunnel",
               "in an elastic half plane (y<0), caused by",
               "   1. A uniform radial displacement of the tunnel boundary (ground loss),",
               "   2. An elliptical deformation of the tunnel boundary (ovalization).",
               "",
               "The tunnel is a circular inclusion in the soil, with its centre at a depth h below the",
               "flat horizontal boundary y=0. Because of ground loss the average radius of the tunnel is",
               "somewhat smaller than the radius of the excavated cavity; this is expressed by a uniform",
               "radial displacement e of the boundary. The ovalization, of amplitude d, further disturbs",
               "the circular shape of the boundary.",
               "",
               "The solution is obtained by Muskhelishvili's complex variable method, with a conformal",
               "mapping of the elastic region onto a circular ring. The exact solutions of both parts are",
               "series whose coefficients follow from a recurrence relation; an approximate closed-form",
               "solution, valid for small tunnels, may also be given.",
               "",
               "The reference parameters are h, the depth of the centre of the tunnel, and G, the shear",
               "modulus of the soil.",
               "",
               "Input parameters are :",
               "      nu : Poisson's ratio,",
               "      r/h  : radius of circle, divided by h,",
               "      e/h  : the radial displacement at the boundary of the cavity, divided by h,",
               "      d/h  : amplitude of the ovalization, dividided by h,",
               "      n  : number of terms in approximation, (the optimum value of n is calculated by the program),",
               "      x  : x-coordinate of output data point,",
               "      y  : y-coordinate of output data point.",
               "",
               "If e/h=0 there is no ground loss, if d/h=0 there is no ovalization.",
               "",
               "All lengths and displacements are expressed in terms of h, the depth of the centre of the",
               "undeformed circle below the soil surface; the stresses in terms of G, the shear modulus of",
               "the soil. The displacements vanish at infinity.",
               "",
               "Output is given as numerical values on the screen, or as tables of values on the screen,",
               "on the printer or in a text file (*.txt). Graphical output is available as contours of a",
               "stress or a displacement, or as the deformations of a mesh of rectangles. These can be",
               "shown on the screen, printed, and saved as a Bitmap file (*.bmp) or a PiCTeX file (*.tex).",
           }) +
           dashes + "\n" +
           join({
               "Arvello is part of a suite of programs for the analysis of tunnels in elastic soil.",
               "It may be copied and distributed freely, provided it is not changed and no charge is made.",
           });
}

} // namespace halfplane
