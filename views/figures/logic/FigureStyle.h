#pragma once
// What the programs' contour and mesh figures differ in, as data: the
// sweep over the image ring, the number of contour levels, where the
// approximation replaces the exact solution, the marking of
// the zero contour, and the texts of the figures and the mesh text file.
// The drawing code is written once against this record; each program's home
// gives its own.

#include "model/ParameterText.h"
#include "model/ProgramState.h"
#include "output/FigureGeometry.h"
#include "output/PicTexWriter.h"

#include <string>
#include <vector>

namespace halfplane {

// How the contour plot covers the image ring.
enum class ContourSweep {
    // Pass 1 over theta from 0 to pi (the right half of the figure), pass 2
    // from 0 to -pi (the left half); each pass starts tinyValue off the axis.
    TwoHalves,
    // One pass from theta = 0 round the whole ring in steps of 2 pi/N.
    WholeRing,
};

// Where the closed-form approximation takes the place of the exact solution.
enum class ApproximationRule {
    None,
    // With `approxIncluded`, at every point with x > 0 (the right half).
    RightHalfWhenIncluded,
    // With `showApproximate`, in the columns of the first half of the sweep
    // (theta below pi) and in the mesh passes that draw the right half.
    RightHalfPassesWhenShown,
};

// The quantities a contour plot can show, numbered as `contourVariable`.
enum ContourVariable { Ux = 1, Uy, Sxx, Syy, Sxy, MeanStress, DeviatoricStress };
inline constexpr int firstContourVariable = 1;
inline constexpr int lastContourVariable = 7;
inline bool isDisplacementVariable(int variable) { return variable == Ux || variable == Uy; }

// A line of parameters: each %g in `format` takes the next value.
struct ParameterLine {
    std::string format;
    std::vector<ParameterValue> values;
};

// One value line of the mesh text file: label, then " %12.6f" of the value.
struct TextFileParameter {
    std::string label;
    ParameterValue value;
};

// How the help texts of the figures window and its dialogs are laid out.
struct FigureHelpLayout {
    bool shortFiguresHelp = false;        // two short options, the colours after them
    bool blankAfterListHeadings = false;  // an empty line after "... are :"
    bool blankAfterMeshPrintLine = false; // an empty line after the PRINT line of the mesh help
};

struct FigureStyle {
    std::string programName; // the name every text of the figures carries

    ContourSweep sweep;
    int levelLimit; // levels k = -levelLimit .. levelLimit
    ApproximationRule approximation;
    // The zero contour is marked in the PiCTeX file (when the flag is set)
    // only in the first pass of a two-pass sweep.
    bool zeroMarkingFirstPassOnly;
    // Tellurin keeps x = 0 at the top and bottom points of the mesh cavity.
    bool cavityEndsOnAxis;
    // Ostrel marks the zero contour in one PiCTeX file only: the mark is
    // cleared when the figures window has closed a file.
    bool zeroMarkingForOneFile;

    // Texts of the figures.
    std::string title;               // line 0 of the text block
    ParameterLine contourParameters; // line 2 on screen and printer
    ParameterLine meshParameters;    // the same for the mesh
    ParameterLine picTexParameters;  // line 2 in the PiCTeX file
    // Contour captions: "Interval = %g " + unit, or the program's own form.
    enum class IntervalText { WithUnit, ContourIntervalPlain, ContourIntervalPerUnitKind } intervalText;
    // Tellurin calls its stresses incremental while the initial stresses are left out.
    bool incrementalStressCaptions;

    // The mesh text file: the dialog's default name (empty: the program has no
    // text file), the solution line and the parameter lines.
    std::string meshTextDefaultName;
    std::string solutionLabel;    // "     Solution:"
    std::string exactLabel;       // "      Exact"
    std::string approximateLabel; // "      Approx."
    std::vector<TextFileParameter> textFileParameters;

    // The mesh dialog's Cancel clears the text-file request too.
    bool meshCancelClearsTextRequest = true;

    // The figures window's layout on the screen, the PiCTeX frame and labels,
    // and the help texts' layout.
    ScreenLayoutStyle screenLayout;
    PicTexStyle picTex;
    FigureHelpLayout help;

    bool hasMeshTextFile() const { return !meshTextDefaultName.empty(); }
};

// The contour levels: L_k = k * interval for k = -limit .. limit.
inline double contourLevel(int k, double interval) { return k * interval; }

} // namespace halfplane
