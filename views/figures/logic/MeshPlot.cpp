#include "views/figures/logic/MeshPlot.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace halfplane {

namespace {

// Nodes of the ground surface are drawn just below it, and the centre line
// of the right half just right of it, so that they belong to the soil and to
// the right half (where the approximation may apply).
constexpr double offAxis = 1e-6;
// A node that falls into the cavity is put this far outside its boundary.
constexpr double boundaryMargin = 2e-6;

bool approximationAt(const FieldSolver& solver, const FigureStyle& style, double x, bool rightHalfPass)
{
    if (!solver.hasApproximation()) return false;
    const ProgramState& s = solver.state();
    switch (style.approximation) {
    case ApproximationRule::None: return false;
    case ApproximationRule::RightHalfWhenIncluded: return s.flags.approxIncluded && x > 0.0;
    case ApproximationRule::RightHalfPassesWhenShown: return s.flags.showApproximate && rightHalfPass;
    }
    return false;
}

int squaresAlongDepth(int blocks, int squaresPerBlock) { return std::max(blocks, 1) * std::max(squaresPerBlock, 1); }

// Node (i, j) at x = j/k, y = -i/k with the adjustments of the drawing.
MeshNode node(int i, int j, int k, bool rightHalf)
{
    double x = static_cast<double>(j) / k;
    if (j == 0 && rightHalf) x = offAxis;
    const double y = i == 0 ? -offAxis : -static_cast<double>(i) / k;
    return {x, y, j == 0 && i == k};
}

void moveOntoCavity(double& x, double& y, CavityMove move, double R)
{
    switch (move) {
    case CavityMove::Left: x = -std::sqrt(R * R - (y + 1.0) * (y + 1.0)); break;
    case CavityMove::Right: x = std::sqrt(R * R - (y + 1.0) * (y + 1.0)); break;
    case CavityMove::Up: y = -1.0 + std::sqrt(R * R - x * x); break;
    case CavityMove::Down: y = -1.0 - std::sqrt(R * R - x * x); break;
    }
}

std::string valueCell(double v, bool defined, int precision)
{
    return defined ? formatResult(v, 12, precision) : std::string(11, ' ') + "-";
}

} // namespace

bool isInsideCavity(double x, double y, double rh) { return !(std::sqrt(x * x + (y + 1.0) * (y + 1.0)) > rh + 1e-6); }

MeshPoint displacedPoint(const FieldSolver& solver, const FigureStyle& style, double x, double y, double factor,
                         bool rightHalfPass)
{
    return displacedPoints(solver, style, {{x, y}}, factor, rightHalfPass).front();
}

std::vector<MeshPoint> displacedPoints(const FieldSolver& solver, const FigureStyle& style,
                                       const std::vector<PlanePoint>& points, double factor, bool rightHalfPass)
{
    using Q = FieldValues::Quantity;
    constexpr std::uint32_t wanted = Q::Ux | Q::Uy;
    // The points of the closed form and those of the exact solution, each
    // kind in one batch.
    std::vector<std::size_t> exact, approx;
    std::vector<double> rho, theta, x, y;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanePoint& p = points[i];
        if (approximationAt(solver, style, p.x, rightHalfPass)) {
            approx.push_back(i);
            x.push_back(p.x);
            y.push_back(p.y);
        } else {
            exact.push_back(i);
            const RingPoint z = solver.zetaOf(p.x, p.y);
            rho.push_back(z.rho);
            theta.push_back(z.theta);
        }
    }
    std::vector<MeshPoint> moved(points.size());
    FieldBatch batch;
    auto place = [&](const std::vector<std::size_t>& which) {
        for (std::size_t k = 0; k < which.size(); ++k) {
            const PlanePoint& p = points[which[k]];
            const bool defined = (batch.undefinedMask[k] & wanted) == 0;
            moved[which[k]] = {p.x + factor * batch.ux[k], p.y + factor * batch.uy[k], defined};
        }
    };
    if (!exact.empty()) {
        solver.exactBatch(rho.data(), theta.data(), rho.size(), wanted, batch);
        place(exact);
    }
    if (!approx.empty()) {
        solver.approxBatch(x.data(), y.data(), x.size(), wanted, batch);
        place(approx);
    }
    return moved;
}

std::vector<CavityHalf> displacedCavity(const FieldSolver& solver, const FigureStyle& style, double factor)
{
    const ProgramState& s = solver.state();
    const double r = s.params.rh;
    const double pi = s.derived.pi;
    const bool endsOnAxis = style.cavityEndsOnAxis;
    std::vector<CavityHalf> halves(2);
    for (int half = 0; half < 2; ++half) {
        const bool right = half == 0;
        CavityHalf& h = halves[static_cast<std::size_t>(half)];
        // The point at the axis first, then the 181 points of the half.
        std::vector<PlanePoint> points{right ? PlanePoint{0.0, -1.0 - r} : PlanePoint{0.0, r - 1.0}};
        const int first = right ? 0 : 180;
        for (int p = first; p <= first + 180; ++p) {
            const double phi = p * pi / 180.0;
            double x = r * std::sin(phi);
            const double y = -1.0 - r * std::cos(phi);
            if ((p == first || p == first + 180) && !endsOnAxis) x = right ? offAxis : -offAxis;
            points.push_back({x, y});
        }
        std::vector<MeshPoint> moved = displacedPoints(solver, style, points, factor, right);
        // The boundary under the figure's foot (y = -n) lies outside the
        // figure, over the text below, and is left out as a point without a
        // displacement is. Only with one block, which the contour dialog
        // admits and the mesh plot then uses until its own dialog commits,
        // does the foot run through the cavity (through its centre).
        for (std::size_t i = 0; i < moved.size(); ++i)
            if (points[i].y < -std::max(s.view.blocks, 1) - 1e-12) moved[i].defined = false;
        h.start = moved.front();
        h.points.assign(moved.begin() + 1, moved.end());
    }
    return halves;
}

int meshGroupCount(int blocks, int squaresPerBlock) { return squaresAlongDepth(blocks, squaresPerBlock) + 1; }

std::vector<MeshLine> meshGroup(MeshFamily family, int group, int blocks, int squaresPerBlock)
{
    const int k = std::max(squaresPerBlock, 1);
    const int M = squaresAlongDepth(blocks, squaresPerBlock);
    std::vector<MeshLine> lines;
    switch (family) {
    case MeshFamily::HorizontalLeft:
    case MeshFamily::HorizontalRight: {
        const bool right = family == MeshFamily::HorizontalRight;
        MeshLine line{{}, right ? CavityMove::Right : CavityMove::Left, right};
        // From the outer edge of the figure to the centre line.
        for (int m = M; m >= 0; --m) line.nodes.push_back(node(group, right ? m : -m, k, right));
        lines.push_back(std::move(line));
        break;
    }
    case MeshFamily::VerticalLeft:
    case MeshFamily::VerticalRight: {
        const bool right = family == MeshFamily::VerticalRight;
        const int j = right ? M - group : -M + group;
        MeshLine upper{{}, CavityMove::Up, right}, lower{{}, CavityMove::Down, right};
        for (int i = 0; i <= k; ++i) upper.nodes.push_back(node(i, j, k, right)); // surface down to the centre's depth
        for (int i = M; i >= k; --i) lower.nodes.push_back(node(i, j, k, right)); // bottom up to it
        lines.push_back(std::move(upper));
        lines.push_back(std::move(lower));
        break;
    }
    }
    return lines;
}

std::vector<MeshPoint> tracedMeshLine(const FieldSolver& solver, const FigureStyle& style, const MeshLine& line,
                                      double factor)
{
    const double r = solver.state().params.rh;
    const double R = r + boundaryMargin;
    // Which nodes are drawn and where (a node in the cavity moved onto its
    // boundary) depends on the geometry alone; their displacements then come
    // in one batch.
    std::vector<PlanePoint> points;
    std::vector<bool> centre;
    int q = 2;
    for (const MeshNode& n : line.nodes) {
        double x = n.x, y = n.y;
        if (isInsideCavity(x, y, r)) {
            --q;
            moveOntoCavity(x, y, line.move, R);
        }
        if (q <= 0) break; // the rest of the line lies beyond the cavity
        points.push_back({x, y});
        centre.push_back(n.centre);
    }
    std::vector<MeshPoint> drawn = displacedPoints(solver, style, points, factor, line.rightHalf);
    for (std::size_t i = 0; i < drawn.size(); ++i)
        if (centre[i]) drawn[i] = {points[i].x, points[i].y, true}; // the centre keeps zero displacement
    return drawn;
}

// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string meshTextFile(const FieldSolver& solver, const FigureStyle& style, const std::string& label,
                         int* undefinedValues)
{
    int undefined = 0;
    const ProgramState& s = solver.state();
    const bool approx = solver.hasApproximation() && style.approximation == ApproximationRule::RightHalfWhenIncluded &&
                        s.flags.approxIncluded;
    std::string t = label + "\n\n";
    t += style.solutionLabel + (approx ? style.approximateLabel : style.exactLabel) + "\n";
    for (const TextFileParameter& p : style.textFileParameters)
        t += p.label + " " + formatFixed(p.value(s), 12, 6) + "\n";
    // Engineering units: positions in m, displacements in mm, stresses in kPa.
    const bool engineering = showsEngineeringUnits(s);
    const double length = engineering ? unitFactor(s, QuantityUnit::Length) : 1.0;
    const double displacement = engineering ? unitFactor(s, QuantityUnit::Displacement) : 1.0;
    const double stress = engineering ? unitFactor(s, QuantityUnit::Stress) : 1.0;
    if (engineering) {
        t += "      H [m]=    " + formatFixed(s.params.units.H, 12, 6) + "\n";
        t += "\n";
        t += "       x [m]   "
             "      y [m]   "
             "   ux [mm]    "
             "   uy [mm]    "
             "   sxx [kPa]  "
             "   syy [kPa]  "
             "   sxy [kPa]\n\n";
    } else {
        t += "\n";
        t += "       x/h     "
             "      y/h     "
             "   ux/h       "
             "   uy/h       "
             "   sxx/G      "
             "   syy/G      "
             "   sxy/G\n\n";
    }
    const int k = std::max(s.view.squaresPerBlock, 1);
    const int M = squaresAlongDepth(s.view.blocks, s.view.squaresPerBlock);
    using Q = FieldValues::Quantity;
    constexpr std::uint32_t wanted = Q::Ux | Q::Uy | Q::Sxx | Q::Syy | Q::Sxy;
    FieldBatch batch;
    for (int i = 0; i <= M; ++i) {
        // One row of nodes outside the cavity, in one batch.
        const double y = i == 0 ? 0.0 : -static_cast<double>(i) / k;
        std::vector<double> xs, ys, rho, theta;
        for (int j = 0; j <= M; ++j) {
            const double x = static_cast<double>(j) / k;
            if (isInsideCavity(x, y, s.params.rh)) continue;
            xs.push_back(x);
            ys.push_back(y);
            const RingPoint z = solver.zetaOf(x, y);
            rho.push_back(z.rho);
            theta.push_back(z.theta);
        }
        if (approx) solver.approxBatch(xs.data(), ys.data(), xs.size(), wanted, batch);
        else solver.exactBatch(rho.data(), theta.data(), rho.size(), wanted, batch);
        for (std::size_t m = 0; m < xs.size(); ++m) {
            const FieldValues v = batch.at(m);
            t += "  " + formatFixed(xs[m] * length, 12, 6) + " " + " " + formatFixed(ys[m] * length, 12, 6) + " ";
            const std::pair<double, Q> values[] = {{v.ux * displacement, Q::Ux},
                                                   {v.uy * displacement, Q::Uy},
                                                   {v.sxx * stress, Q::Sxx},
                                                   {v.syy * stress, Q::Syy},
                                                   {v.sxy * stress, Q::Sxy}};
            for (const auto& [value, q] : values) {
                const bool defined = v.isDefined(q) && (!engineering || std::isfinite(value));
                t += " " + valueCell(value, defined, 9) + " ";
                undefined += defined ? 0 : 1;
            }
            t += "\n";
        }
    }
    if (undefinedValues) *undefinedValues = undefined;
    return t;
}
#pragma GCC diagnostic pop

} // namespace halfplane
