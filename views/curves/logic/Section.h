#pragma once
// Sections: the solution along a straight line through the soil, either
// horizontal (y = Y: a foundation level, a pipeline) or vertical (x = X: a
// pile, an inclinometer), sampled at evenly spaced points between two ends.
//
// This is the one home of the sampling that the curves window, the tables
// window and the command-line tool's `section` share, and the interface other
// callers (scripts) use: give it a solver and a line, receive the positions,
// the seven quantities of the output grid (exact and, where the program has
// one, approximate) and the number of points left out.
//
// Units: everything a SectionLine holds and everything sampleSection returns
// is in the unit system the solver's state shows. In the program's own units
// positions are multiples of h and values are divided as the output grid
// divides them (ux/h, sxx/G, ...); in engineering units positions are in m,
// displacements in mm and stresses in kPa. The values at a point are exactly
// those `halfplane ... --points` writes for that point: the same mapping, the
// same batch evaluation, the same unit factors.

#include "kernels/common/FieldSolver.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace halfplane {

enum class SectionDirection {
    Horizontal, // y = at, x runs from `from` to `to`
    Vertical,   // x = at, y runs from `from` to `to` (y upwards: below the surface y < 0)
};

struct SectionLine {
    SectionDirection direction = SectionDirection::Horizontal;
    double at = -2.0;   // Y of a horizontal line, X of a vertical one
    double from = -3.0; // the first sample's coordinate along the line
    double to = 3.0;    // the last sample's (from > to runs backwards)
    int samples = defaultSamples;

    static constexpr int defaultSamples = 121;
    static constexpr int largestSamples = 100000;
};

// The defaults of a line of `direction` at `at` in units of h (multiplied by
// H in engineering units by the caller): a horizontal line from x = -3 to 3,
// a vertical one from the surface (y = 0) down to y = -3; 121 samples.
SectionLine defaultSectionLine(SectionDirection direction, double at);

// The seven output quantities in the output grid's order.
enum class SectionQuantity { Ux, Uy, Sxx, Syy, Sxy, S, T };
inline constexpr int sectionQuantityCount = 7;
// "ux", "uy", "sxx", "syy", "sxy", "s", "t".
const char* sectionQuantityKey(SectionQuantity q);

// One solution along the line: values[q][i] is quantity q at the i-th kept
// point; defined[q][i] false where the value cannot be formed (the value is
// then 0 and is shown as "-", an empty CSV field or null).
struct SectionSolution {
    std::array<std::vector<double>, sectionQuantityCount> values;
    std::array<std::vector<std::uint8_t>, sectionQuantityCount> defined;
};

struct SectionValues {
    SectionLine line;
    // The kept points: their index among the line's samples (0 .. samples-1,
    // increasing; a jump is a gap where points were left out), their
    // coordinate along the line and both coordinates, as the samples are
    // placed: from + i (to - from)/(samples - 1).
    std::vector<int> index;
    std::vector<double> position, x, y;
    SectionSolution exact;
    bool hasApproximation = false;
    SectionSolution approx; // empty without an approximation
    int insideCavity = 0;   // samples left out: inside the cavity
    int aboveSurface = 0;   // samples left out: above the ground surface (y > 0)
    bool engineering = false;
    // The quantities' labels: the output grid's row labels ("ux/h", "sxx/G",
    // ...) in the program's units, "ux [mm]" ... "t [kPa]" in engineering units.
    std::array<std::string, sectionQuantityCount> labels;
};

// The sampling's outcome: the values, or why there are none.
struct SectionResult {
    SectionValues values;
    // Empty when the section was sampled; otherwise one sentence: the line
    // lies entirely inside the cavity, or entirely above the surface, or a
    // value of the line is not a finite number or out of range.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Samples the line through the solver's batch path (all quantities in one
// call per solution). Points inside the cavity or above the ground surface
// are left out and counted; points on the cavity boundary or on the surface
// (to rounding) are kept. Reads the state through the solver and changes
// nothing; safe to call from several threads on one solver.
// `gridLabels` are the program's output grid row labels (seven; empty: "ux/h"
// ... "t/G").
SectionResult sampleSection(const FieldSolver& solver, const SectionLine& line,
                            const std::vector<std::string>& gridLabels = {});

// One sentence about the points left out ("12 points inside the cavity left
// out"), empty when none were.
std::string sectionLeftOutNote(const SectionValues& v);

// "horizontal line y = -2 (x from -3 to 3, 121 samples)" with "m" in
// engineering units.
std::string sectionDescription(const SectionValues& v);

// The CSV text: the header (the coordinates and the quantities with their
// units as the table CSV names them: "x/h", "ux/h", "sxx/G", or "x [m]",
// "ux [mm]", "sxx [kPa]"; the approximation's with "_approx" after the
// quantity's name, "ux_approx/h", "ux_approx [mm]" as --points), then
// one line per kept point, numbers in the shortest form that reads back to
// the same double, an empty field for an undefined value.
std::string sectionCsv(const SectionValues& v);

// The table as the grid and the text file show it: a header row, then one
// row per kept point; the position along the line, then the seven values of
// the exact or the approximate solution ("%12.6f", "-" when undefined).
std::vector<std::vector<std::string>> sectionTableCells(const SectionValues& v, bool approximate);

// The heading of the text file and of the printed table: the program's name
// with the description, the solution, and the note of the points left out
// (where there are some).
std::vector<std::string> sectionHeadingLines(const std::string& programName, const SectionValues& v, bool approximate);

// The text file: the heading lines, a blank line, then the table in columns
// of 12 characters.
std::string sectionText(const std::string& programName, const SectionValues& v, bool approximate);

} // namespace halfplane
