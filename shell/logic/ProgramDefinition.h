#pragma once
// What distinguishes the programs' main windows, as data: the program's name
// and start values, the input rows with their correction rules, the check
// boxes, the output grid, the window's layout, sketch and help text, and the
// kernel. The main window and the command-line tool are written once against
// this; each program's home gives its own.

#include "kernels/common/FieldSolver.h"
#include "model/ProgramState.h"
#include "output/PlotSurface.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

// One row of the input grid below the header.
struct InputRow {
    std::string label; // column 0
    std::string name;  // field name on the command line; empty for a row that is not an input
    // The text of column 1 ("%12.6f" of the value, "%6d" of a count).
    std::function<std::string(const ProgramState&)> display;
    // Reads the typed text, corrects it by the row's rule and stores it.
    // Empty for a row whose text is ignored (Arvello's "n").
    std::function<void(ProgramState&, std::string_view text)> commit;
    // The stored value as a number, for --json.
    std::function<double(const ProgramState&)> value;
    bool integerValue = false;
    // The row's own range: its rule without the bounds that depend on other
    // rows (an amplitude bounded by r/h, a point kept out of the cavity),
    // which the grid checks only when the row is typed. A value read from a
    // saved file is held to this alone, then stored as it stands.
    std::function<double(double)> ownRange;
    std::function<void(ProgramState&, double)> store;
    // Whether a value for this row means nothing in this state and is
    // ignored on opening (a count under a set optimum box); empty: never.
    std::function<bool(const ProgramState&)> ignoredWhen;

    // For a caller that tells what a commit did (the command-line tool; the
    // grid stays silent and only shows the value):
    // why a value typed in this state has no effect (the shown count, a
    // count under a set optimum box, a count every computation searches
    // afresh); an empty function or text: it has one.
    std::function<std::string(const ProgramState&)> noEffect;
    // Why the rule stored `used` for the number `read`, in the state after
    // the commit, where a bound set by another row decides (an amplitude
    // bounded by r/h, a point kept out of the cavity); an empty function or
    // text: the row's own range says why.
    std::function<std::string(const ProgramState&, double read, double used)> why;
    // The sign of a typed value is an instruction, not part of the value:
    // its magnitude is stored and a negative sign sets a mark (r/h in the
    // programs that mark something with it).
    bool signIsMark = false;
};

// What a commit did with the typed text.
struct InputCommit {
    enum class Outcome {
        Stored,    // the number read is stored as it is
        Corrected, // the row's rule stored another value
        NoEffect,  // the row ignores the value in this state
    };
    Outcome outcome = Outcome::Stored;
    double read = 0.0;  // the number the text reads as (readCellNumber)
    double used = 0.0;  // the value the row holds after the commit
    std::string reason; // from the row (InputRow::why, noEffect); may be empty for a correction
};

// A mark that typing sets and that changes what the windows show (the flags
// a negative r/h sets). Saved with the inputs so that a state reopens whole.
struct SavedFlag {
    std::string name;
    std::function<bool(const ProgramState&)> get;
    std::function<void(ProgramState&, bool)> set;
};

// A check box of the main window.
struct CheckBox {
    std::string caption;
    std::string name; // field name on the command line
    std::function<bool(const ProgramState&)> get;
    std::function<void(ProgramState&, bool)> set;
    // Whether a click that leaves the box in this state recomputes.
    bool recomputeWhenChecked = true;
    bool recomputeWhenUnchecked = true;
    // Its place in the main window (client pixels).
    int x = 48, y = 235, width = 200, height = 17;
};

struct PixelRect {
    int x, y, width, height;
};

// The hints of the main window's title buttons.
struct TitleButtonHints {
    std::string exit = "Exit";
    std::string help = "Help";
    std::string figures = "Figures";
    std::string tables = "Tables";
    std::string curves = "Curves";
};

// The main window's size and where it puts its controls (client pixels).
struct MainWindowLayout {
    int clientWidth = 677;
    int clientHeight = 504;
    TitleButtonHints hints;
    PixelRect dataGrid{12, 48, 243, 156};
    // The grids' column widths, set on every repaint (label column first).
    std::vector<int> inputColumnWidths{150, 120};
    std::vector<int> outputColumnWidths{150, 120, 120};
    PixelRect outputGrid{12, 280, 363, 154};
    // The output grid's width for the current state (label and exact columns
    // only, or all three).
    std::function<int(const ProgramState&)> outputGridWidth = [](const ProgramState& s) {
        return s.flags.approxIncluded ? 393 : 272;
    };
    // What the program's activation does besides clearing the window flags
    // (Ostrel leaves its hidden mode); empty: nothing.
    std::function<void(ProgramState&)> onActivate;
    // What the window's repaint does after evaluating the output point and
    // before showing it (Ostrel moves a fixed point that lies outside the
    // soil); empty: nothing.
    std::function<void(ProgramState&)> onPaint;
};

struct OutputGridLayout {
    std::string title = "Output Data";
    std::string exactHeader = "Solution";
    std::string approxHeader = "Approximate solution";
    // Labels of rows 1..7: ux, uy, sxx, syy, sxy, s, t (row 8 is empty).
    std::vector<std::string> rowLabels{"ux/h", "uy/h", "sxx/G", "syy/G", "sxy/G", "s/G", "t/G"};
    bool hasApproxColumn = true;
    // Whether the window shows the approximate column; empty: whenever it has
    // one. (Ostrel fills the column on every repaint but shows it only in its
    // hidden mode; the command-line tool always reports it.)
    std::function<bool(const ProgramState&)> approxColumnShown;
};

struct ProgramDefinition {
    ProgramStart start;              // name, command-line name, file stem, start values
    std::vector<InputRow> inputRows; // grid rows 1..N
    std::vector<CheckBox> checkBoxes;
    std::vector<SavedFlag> savedFlags;
    OutputGridLayout output;
    MainWindowLayout window;
    std::function<std::unique_ptr<FieldSolver>(ProgramState&)> makeSolver;
    std::string helpText; // the main window's help box
    // Draws the sketch of the problem into the main window's client area W x H.
    std::function<void(PlotSurface&, int W, int H, const ProgramState&)> drawSketch;
    // Marks the output point on that sketch (after it is drawn); empty: no mark.
    std::function<void(PlotSurface&, int W, int H, const ProgramState&)> markOutputPoint;

    // The grid row (1-based) of the input with this field name, or 0.
    int rowOfName(std::string_view name) const;
    // The grid row (1-based) whose label is this text, or 0.
    int rowOfLabel(std::string_view label) const;
    const CheckBox* checkBoxOfName(std::string_view name) const;
    const SavedFlag* savedFlagOfName(std::string_view name) const;
};

} // namespace halfplane
