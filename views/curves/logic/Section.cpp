/*
 * Samples a straight section line through the soil and turns the result into texts. sampleSection
 * checks the line and places evenly spaced samples. It keeps only those the solver counts as
 * elastic region, and fills one SectionSolution per solution through the batch evaluation. The
 * description, left-out note, CSV, table cells, heading and text file all read that SectionValues
 * without touching the solver. The table, CSV and text formatters index defined[k][i] and
 * values[k][i] for every kept point, so they rely on solveAt having sized both for each of the
 * seven quantities.
 */
#include "views/curves/logic/Section.h"

#include "evaluation/PointEvaluation.h"
#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "shell/logic/ProgramSession.h"

#include <cmath>
#include <string_view>
#include <utility>

namespace halfplane {

namespace {

// keyOf turns a section index straight into a PointQuantity, so the two enumerations must have the
// same count and, by that cast, the same order.
static_assert(sectionQuantityCount == pointQuantityCount, "a section shows the seven quantities of a point");

const char* keyOf(std::size_t k) { return pointQuantityKey(static_cast<PointQuantity>(k)); }

// One solution at the kept points, in the run's units
// (evaluation/PointEvaluation): a value that cannot be formed is stored as 0
// and marked undefined.
void solveAt(const FieldSolver& solver, const RunUnits& units, const std::vector<double>& x,
             const std::vector<double>& y, bool approximate, SectionSolution& out)
{
    // Every buffer is resized before its data() pointer is taken. Resizing after
    // evaluatePointBlock has been handed the pointers would leave it writing into freed memory.
    const std::size_t n = x.size();
    PointValueArrays arrays;
    for (std::size_t k = 0; k < sectionQuantityCount; ++k) {
        out.values[k].resize(n);
        arrays.values[k] = out.values[k].data();
    }
    evaluatePointBlock(solver, units, x.data(), y.data(), n, approximate, arrays, nullptr, nullptr);
    for (std::size_t k = 0; k < sectionQuantityCount; ++k) {
        out.defined[k].resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            // A NaN from the evaluation marks the value as undefined, and the zero put in its
            // place is never shown, since every formatter checks defined first.
            out.defined[k][i] = !std::isnan(out.values[k][i]);
            if (!out.defined[k][i]) out.values[k][i] = 0.0;
        }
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

const char* sectionQuantityKey(SectionQuantity q) { return keyOf(static_cast<std::size_t>(q)); }

SectionResult sampleSection(const FieldSolver& solver, const SectionLine& line,
                            const std::vector<std::string>& gridLabels)
{
    SectionResult result;
    SectionValues& v = result.values;
    v.line = line;
    const ProgramState& state = solver.state();
    v.engineering = showsEngineeringUnits(state);
    // Label choice per quantity: the engineering labels win, then a caller's grid label if there
    // is one at index k, else the key with "/h" for the two displacements (k < 2) and "/G" for the
    // five stresses, so k = 2 gives "sxx/G".
    for (std::size_t k = 0; k < sectionQuantityCount; ++k)
        v.labels[k] = v.engineering           ? engineeringOutputLabels()[k]
                      : k < gridLabels.size() ? gridLabels[k]
                                              : std::string(keyOf(k)) + (k < 2 ? "/h" : "/G");

    // These checks come after the labels are set, so an error result still carries its labels and
    // unit flag.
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

    // The samples in the run's units (as given); in units of h for the
    // in-soil test, divided by H as every point given in m is.
    const RunUnits units = runUnitsOf(state);
    const bool horizontal = line.direction == SectionDirection::Horizontal;
    const int n = line.samples;
    for (int i = 0; i < n; ++i) {
        // The last sample is set to `to` itself, so rounding in the interpolation cannot move the
        // end. From -3 to 3 with 121 samples, the step is 0.05 and sample 60 lands on 0.
        const double along = i == n - 1 ? line.to : line.from + (line.to - line.from) * i / (n - 1);
        const double x = horizontal ? along : line.at;
        const double y = horizontal ? line.at : along;
        // The elastic-region test works in units of h, so metres are divided by H. The stored x
        // and y stay in the run's units.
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
    }
    if (v.index.empty()) {
        // With nothing kept, a zero cavity count means every sample was above the surface, and a
        // zero above-surface count means every sample was inside the cavity.
        result.error = v.insideCavity == 0   ? "the line lies entirely above the ground surface"
                       : v.aboveSurface == 0 ? "the line lies entirely inside the cavity"
                                             : "the line lies entirely inside the cavity or above the ground surface";
        return result;
    }

    solveAt(solver, units, v.x, v.y, false, v.exact);
    // The approximate solution is evaluated only when the solver offers one; otherwise approx
    // stays empty and every formatter tests hasApproximation before reading it.
    v.hasApproximation = solver.hasApproximation();
    if (v.hasApproximation) solveAt(solver, units, v.x, v.y, true, v.approx);
    return result;
}

std::string sectionLeftOutNote(const SectionValues& v)
{
    // Singular "point" for exactly one, so the note reads "1 point inside the cavity left out".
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
        // The second header pass, with the "_approx" suffix, is skipped entirely when there is no
        // approximation.
        if (*suffix && !v.hasApproximation) break;
        for (std::size_t k = 0; k < sectionQuantityCount; ++k) {
            const std::size_t key = std::string_view(keyOf(k)).size();
            const std::string& label = v.labels[k];
            text += ',';
            text += keyOf(k);
            text += suffix;
            // The suffix goes between the key and the rest of the label, so "ux/h" gives
            // "ux_approx/h" and "ux [mm]" gives "ux_approx [mm]". A label that does not begin with
            // its key contributes only key and suffix.
            text += label.compare(0, key, keyOf(k)) == 0 ? label.substr(key) : std::string();
        }
    }
    text += '\n';
    for (std::size_t i = 0; i < v.index.size(); ++i) {
        text += formatShortestRoundTrip(v.x[i]);
        text += ',';
        text += formatShortestRoundTrip(v.y[i]);
        for (const SectionSolution* s : {&v.exact, &v.approx}) {
            if (s == &v.approx && !v.hasApproximation) break;
            for (std::size_t k = 0; k < sectionQuantityCount; ++k) {
                text += ',';
                // An undefined value leaves the field empty between its commas, so every row keeps
                // the header's column count.
                if (s->defined[k][i]) text += formatShortestRoundTrip(s->values[k][i]);
            }
        }
        text += '\n';
    }
    return text;
}

std::vector<std::vector<std::string>> sectionTableCells(const SectionValues& v, bool approximate)
{
    // Asking for the approximate table when there is none falls back to the exact values, and the
    // heading's "Exact solution" follows the same test.
    const SectionSolution& s = approximate && v.hasApproximation ? v.approx : v.exact;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{std::string(alongName(v.line.direction)) + (v.engineering ? " [m]" : "/h")};
    for (const std::string& label : v.labels) header.push_back(label);
    rows.push_back(header);
    for (std::size_t i = 0; i < v.index.size(); ++i) {
        std::vector<std::string> row{formatResult(v.position[i])};
        for (std::size_t k = 0; k < sectionQuantityCount; ++k)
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
