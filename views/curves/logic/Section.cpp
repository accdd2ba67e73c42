#include "views/curves/logic/Section.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "shell/logic/ProgramSession.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace halfplane {

namespace {

using Q = FieldValues::Quantity;
// Everything the seven quantities are formed from: t from sxx, syy and sxy,
// s from the kernel's mean.
constexpr std::uint32_t sectionWanted = Q::Ux | Q::Uy | Q::Sxx | Q::Syy | Q::Sxy | Q::Mean;

constexpr std::array<const char*, sectionQuantityCount> keys{"ux", "uy", "sxx", "syy", "sxy", "s", "t"};

// The factors of the engineering units (1 in the program's units), as the
// point list applies them.
struct SectionUnits {
    double length = 1.0, displacement = 1.0, stress = 1.0;
};

SectionUnits unitsOf(const ProgramState& s)
{
    if (!showsEngineeringUnits(s)) return {};
    return {unitFactor(s, QuantityUnit::Length), unitFactor(s, QuantityUnit::Displacement),
            unitFactor(s, QuantityUnit::Stress)};
}

// The seven quantities of point i of a batch into `out`, in the run's units.
// t = sqrt((syy - sxx)^2 + sxy^2) as the output grid forms it; a value the
// factor takes past the largest double is undefined, as in the grid.
void storeSolution(SectionSolution& out, const FieldBatch& b, std::size_t i, const SectionUnits& u)
{
    const std::uint32_t undefined = b.undefinedMask[i];
    const bool stresses = (undefined & (Q::Sxx | Q::Syy | Q::Sxy)) == 0;
    const double t = std::hypot(b.syy[i] - b.sxx[i], b.sxy[i]);
    const std::array<std::pair<bool, double>, sectionQuantityCount> q{{
        {(undefined & Q::Ux) == 0, b.ux[i] * u.displacement},
        {(undefined & Q::Uy) == 0, b.uy[i] * u.displacement},
        {(undefined & Q::Sxx) == 0, b.sxx[i] * u.stress},
        {(undefined & Q::Syy) == 0, b.syy[i] * u.stress},
        {(undefined & Q::Sxy) == 0, b.sxy[i] * u.stress},
        {(undefined & Q::Mean) == 0, b.mean[i] * u.stress},
        {stresses && std::isfinite(t), t * u.stress},
    }};
    for (int k = 0; k < sectionQuantityCount; ++k) {
        const bool ok = q[static_cast<std::size_t>(k)].first && std::isfinite(q[static_cast<std::size_t>(k)].second);
        out.values[static_cast<std::size_t>(k)].push_back(ok ? q[static_cast<std::size_t>(k)].second : 0.0);
        out.defined[static_cast<std::size_t>(k)].push_back(ok ? 1 : 0);
    }
}

std::string number(double v) { return formatGeneral(v, 6); }


std::string unitSuffix(const SectionValues& v) { return v.engineering ? " m" : ""; }

const char* alongName(SectionDirection d) { return d == SectionDirection::Horizontal ? "x" : "y"; }
const char* acrossName(SectionDirection d) { return d == SectionDirection::Horizontal ? "y" : "x"; }

} // namespace

SectionLine defaultSectionLine(SectionDirection direction, double at)
{
    SectionLine line;
    line.direction = direction;
    line.at = at;
    line.from = direction == SectionDirection::Horizontal ? -3.0 : 0.0;
    line.to = direction == SectionDirection::Horizontal ? 3.0 : -3.0;
    return line;
}

const char* sectionQuantityKey(SectionQuantity q) { return keys[static_cast<std::size_t>(q)]; }

SectionResult sampleSection(const FieldSolver& solver, const SectionLine& line,
                            const std::vector<std::string>& gridLabels)
{
    SectionResult result;
    SectionValues& v = result.values;
    v.line = line;
    const ProgramState& state = solver.state();
    v.engineering = showsEngineeringUnits(state);
    for (std::size_t k = 0; k < keys.size(); ++k)
        v.labels[k] = v.engineering           ? engineeringOutputLabels()[k]
                      : k < gridLabels.size() ? gridLabels[k]
                                              : std::string(keys[k]) + (k < 2 ? "/h" : "/G");

    if (!std::isfinite(line.at) || !std::isfinite(line.from) || !std::isfinite(line.to)) {
        result.error = "the line's position and ends must be finite numbers";
        return result;
    }
    if (line.samples < 2 || line.samples > SectionLine::largestSamples) {
        result.error = "the number of samples must be 2 to " + std::to_string(SectionLine::largestSamples);
        return result;
    }
    if (line.from == line.to) {
        result.error = "the line's ends must differ";
        return result;
    }

    // The samples in the run's units (as given), and in units of h for the
    // kernel: divided by H exactly as the point list divides a point read in m.
    const SectionUnits units = unitsOf(state);
    const bool horizontal = line.direction == SectionDirection::Horizontal;
    const int n = line.samples;
    std::vector<double> xh, yh, rho, theta;
    for (int i = 0; i < n; ++i) {
        const double along = i == n - 1 ? line.to : line.from + (line.to - line.from) * i / (n - 1);
        const double x = horizontal ? along : line.at;
        const double y = horizontal ? line.at : along;
        const double xk = v.engineering ? x / units.length : x;
        const double yk = v.engineering ? y / units.length : y;
        if (!solver.isInElasticRegion(xk, yk)) {
            // Outside the soil: above the ground surface or inside the cavity
            // (the surface and the cavity boundary themselves are kept).
            ++(yk > 0.0 ? v.aboveSurface : v.insideCavity);
            continue;
        }
        v.index.push_back(i);
        v.position.push_back(along);
        v.x.push_back(x);
        v.y.push_back(y);
        xh.push_back(xk);
        yh.push_back(yk);
        const RingPoint z = solver.zetaOf(xk, yk);
        rho.push_back(z.rho);
        theta.push_back(z.theta);
    }
    if (v.index.empty()) {
        result.error = v.insideCavity == 0   ? "the line lies entirely above the ground surface"
                       : v.aboveSurface == 0 ? "the line lies entirely inside the cavity"
                                             : "the line lies entirely inside the cavity or above the ground surface";
        return result;
    }

    const std::size_t kept = v.index.size();
    FieldBatch batch;
    solver.exactBatch(rho.data(), theta.data(), kept, sectionWanted, batch);
    for (std::size_t i = 0; i < kept; ++i) storeSolution(v.exact, batch, i, units);
    v.hasApproximation = solver.hasApproximation();
    if (v.hasApproximation) {
        solver.approxBatch(xh.data(), yh.data(), kept, sectionWanted, batch);
        for (std::size_t i = 0; i < kept; ++i) storeSolution(v.approx, batch, i, units);
    }
    return result;
}

std::string sectionLeftOutNote(const SectionValues& v)
{
    auto points = [](int n) { return std::to_string(n) + (n == 1 ? " point" : " points"); };
    std::string note;
    if (v.insideCavity > 0) note = points(v.insideCavity) + " inside the cavity";
    if (v.aboveSurface > 0)
        note += (note.empty() ? "" : " and ") + points(v.aboveSurface) + " above the ground surface";
    return note.empty() ? note : note + " left out";
}

std::string sectionDescription(const SectionValues& v)
{
    const SectionLine& l = v.line;
    const bool horizontal = l.direction == SectionDirection::Horizontal;
    return std::string(horizontal ? "horizontal" : "vertical") + " line " + acrossName(l.direction) + " = " +
           number(l.at) + unitSuffix(v) + " (" + alongName(l.direction) + " from " + number(l.from) + " to " +
           number(l.to) + unitSuffix(v) + ", " + std::to_string(l.samples) + " samples)";
}

std::string sectionCsv(const SectionValues& v)
{
    // Each label starts with its key ("ux/h", "ux [mm]", "ux*G/(w*h*h)");
    // the approximation's puts "_approx" after the key ("ux_approx [mm]").
    std::string text = v.engineering ? "x [m],y [m]" : "x/h,y/h";
    for (const char* suffix : {"", "_approx"}) {
        if (*suffix && !v.hasApproximation) break;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const std::size_t key = std::string_view(keys[k]).size();
            const std::string& label = v.labels[k];
            text += ',';
            text += keys[k];
            text += suffix;
            text += label.compare(0, key, keys[k]) == 0 ? label.substr(key) : std::string();
        }
    }
    text += '\n';
    for (std::size_t i = 0; i < v.index.size(); ++i) {
        text += formatShortestRoundTrip(v.x[i]);
        text += ',';
        text += formatShortestRoundTrip(v.y[i]);
        for (const SectionSolution* s : {&v.exact, &v.approx}) {
            if (s == &v.approx && !v.hasApproximation) break;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                text += ',';
                if (s->defined[k][i]) text += formatShortestRoundTrip(s->values[k][i]);
            }
        }
        text += '\n';
    }
    return text;
}

std::vector<std::vector<std::string>> sectionTableCells(const SectionValues& v, bool approximate)
{
    const SectionSolution& s = approximate && v.hasApproximation ? v.approx : v.exact;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{std::string(alongName(v.line.direction)) + (v.engineering ? " [m]" : "/h")};
    for (const std::string& label : v.labels) header.push_back(label);
    rows.push_back(header);
    for (std::size_t i = 0; i < v.index.size(); ++i) {
        std::vector<std::string> row{formatResult(v.position[i])};
        for (std::size_t k = 0; k < keys.size(); ++k)
            row.push_back(s.defined[k][i] ? formatResult(s.values[k][i]) : std::string("           -"));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> sectionHeadingLines(const std::string& programName, const SectionValues& v, bool approximate)
{
    std::vector<std::string> lines{programName + " : " + sectionDescription(v),
                                   approximate && v.hasApproximation ? "Approximate solution" : "Exact solution"};
    if (std::string note = sectionLeftOutNote(v); !note.empty()) lines.push_back(std::move(note));
    return lines;
}

std::string sectionText(const std::string& programName, const SectionValues& v, bool approximate)
{
    std::string text;
    for (const std::string& line : sectionHeadingLines(programName, v, approximate)) text += line + "\n";
    text += "\n";
    for (const std::vector<std::string>& row : sectionTableCells(v, approximate)) {
        for (const std::string& cell : row) {
            // Columns of 12 characters, the titles right-aligned as the numbers.
            text += std::string(cell.size() < 12 ? 12 - cell.size() : 0, ' ');
            text += cell;
        }
        text += "\n";
    }
    return text;
}

} // namespace halfplane
