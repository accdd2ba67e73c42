#pragma once
// The deformed mesh: a rectangular mesh over x = -n..n, y = -n..0 (n blocks
// of k squares each), every node moved by its displacement times a factor,
// lines cut where they reach the cavity, and the displaced cavity boundary.
// Also the mesh text file with the values at the nodes of the right half.

#include "kernels/common/FieldSolver.h"
#include "model/Mapping.h"
#include "views/figures/logic/FigureStyle.h"

#include <functional>
#include <string>
#include <vector>

namespace halfplane {

// A node is inside the cavity unless its distance from the centre (0, -1)
// exceeds r + 1e-6.
bool isInsideCavity(double x, double y, double rh);

// A displaced point; not defined where the kernel could not form the
// displacement (it is then left out of every drawing).
struct MeshPoint {
    double x = 0.0, y = 0.0;
    bool defined = true;
};

// (x + m ux, y + m uy): the exact solution at zetaOf(x, y), or the closed
// form at (x, y) where the program's approximation applies (with
// `approxIncluded` at x > 0; with Ostrel's `showApproximate` in every pass
// that draws the right half).
MeshPoint displacedPoint(const FieldSolver& solver, const FigureStyle& style, double x, double y, double factor,
                         bool rightHalfPass);
// The same for many points of one pass, through the solver's batch entries
// (only the displacements are formed).
std::vector<MeshPoint> displacedPoints(const FieldSolver& solver, const FigureStyle& style,
                                       const std::vector<PlanePoint>& points, double factor, bool rightHalfPass);

// The displaced cavity boundary, right half (bottom to top through x > 0)
// and left half (top to bottom through x < 0), 181 points each. On screen
// and printer each half starts from the displaced point at the axis itself.
// With one block only the upper half lies in the figure: the points under
// the cavity's centre are marked undefined.
struct CavityHalf {
    MeshPoint start;
    std::vector<MeshPoint> points;
};
std::vector<CavityHalf> displacedCavity(const FieldSolver& solver, const FigureStyle& style, double factor);

// How a node that falls into the cavity is put back onto its boundary, just
// outside (radius r + 2e-6), along its line.
enum class CavityMove { Left, Right, Up, Down };

struct MeshNode {
    double x, y;
    bool centre; // the node at the cavity centre keeps zero displacement
};

// One mesh line: its nodes in drawing order.
struct MeshLine {
    std::vector<MeshNode> nodes;
    CavityMove move;
    bool rightHalf;
};

// The four families in drawing order: horizontal left halves, horizontal
// right halves, vertical lines of the left half, of the right half. A group
// is what is drawn between two looks at the Abort button: one horizontal
// line, or the upper and lower part of one vertical line.
enum class MeshFamily { HorizontalLeft, HorizontalRight, VerticalLeft, VerticalRight };
inline constexpr MeshFamily meshFamilies[] = {MeshFamily::HorizontalLeft, MeshFamily::HorizontalRight,
                                              MeshFamily::VerticalLeft, MeshFamily::VerticalRight};
int meshGroupCount(int blocks, int squaresPerBlock);
std::vector<MeshLine> meshGroup(MeshFamily family, int group, int blocks, int squaresPerBlock);

// The drawn part of a line: its nodes up to and including the first one in
// the cavity (moved onto the boundary), displaced. The counter q of the line
// starts at 2 and drops at every node in the cavity; nodes are drawn while it
// is positive. The first point is the first node, so the first segment of a
// line has zero length.
std::vector<MeshPoint> tracedMeshLine(const FieldSolver& solver, const FigureStyle& style, const MeshLine& line,
                                      double factor);

// The mesh text file: the label, the solution and parameters, and one line of
// x, y, ux, uy, sxx, syy, sxy per node of the right half outside the cavity.
// `undefinedValues`, when given, receives how many values are written as "-".
std::string meshTextFile(const FieldSolver& solver, const FigureStyle& style, const std::string& label,
                         int* undefinedValues = nullptr);

} // namespace halfplane
