#pragma once
// One program at work: its state, its kernel and its main-window rules,
// without a window. The main window and the command-line tool drive the same
// session, so what the tool prints is what the window shows.

#include "evaluation/PointQuantities.h"
#include "kernels/common/FieldSolver.h"
#include "model/ProgramState.h"
#include "shell/logic/ProgramDefinition.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

// The values of the output grid at the output point.
struct OutputPointValues {
    FieldValues exact;  // at zetaOf(x/h, y/h): a point in the cavity refers to its boundary
    FieldValues approx; // at (x/h, y/h) itself
};

// A grid cell text for an undefined value.
inline constexpr std::string_view undefinedCellText = "-";

class ProgramSession {
public:
    explicit ProgramSession(const ProgramDefinition& definition);

    // A copy of the session that later inputs do not reach, for a drawing
    // that lets the user type on meanwhile: the state as it is now, with the
    // series as the last computation found them before it ran. Its
    // recalculate() (which may run on another thread) then forms the same
    // coefficients, term counts and kernel tables as that computation did,
    // so that the copy gives the values the session gives.
    std::unique_ptr<ProgramSession> detachedCopy() const;

    const ProgramDefinition& definition() const { return definition_; }
    ProgramState& state() { return *state_; }
    const ProgramState& state() const { return *state_; }
    const FieldSolver& solver() const { return *solver_; }
    FieldSolver& solver() { return *solver_; }

    // Start-up: defaults, derived constants, the first computation.
    void start();
    // A recalculation that follows no input (activation, a check box).
    void recalculate();
    // The commit of grid row `row` (1-based) with the typed text: the row's
    // rule, updateDerived, resetTermCounts, the recomputation. A row that is
    // not an input reads nothing but still recomputes. Returns what the rule
    // did with the number read, and why (the window ignores it).
    InputCommit commitInputRow(int row, std::string_view text);
    // A point chosen in a view (a click in the contour plot) made the output
    // point as if its coordinates had been typed into the rows of x and y
    // (x/h, y/h, or x, y in m): x, then y, then x once more when the first
    // commit had to move x for the old y (the rules keep the point out of
    // the cavity), so that a point in the soil is stored as given. Returns
    // false when the program has no such rows.
    bool commitOutputPoint(std::string_view xText, std::string_view yText);
    // A click that leaves check box `index` in state `checked`.
    void setCheckBox(std::size_t index, bool checked);

    // The unit system of the grids, views and files: the ratios (false, the
    // start state) or engineering units (shell/logic/EngineeringRows.h). The
    // ratios, and so every computed value, stay as they are.
    void setEngineeringUnits(bool on);
    bool engineeringUnits() const;
    // The input rows of the unit system shown: the definition's rows, or
    // their engineering counterparts.
    const std::vector<InputRow>& inputRows() const;

    OutputPointValues outputValues() const;

    // The grids as they are shown: rows of cells, header row first.
    std::vector<std::vector<std::string>> inputGridCells() const;
    // `withHiddenColumns`: also the columns the window fills but keeps hidden
    // (the main window fills every column and shows them by its width).
    std::vector<std::vector<std::string>> outputGridCells(bool withHiddenColumns = false) const;
    // The same from values already evaluated at the output point.
    std::vector<std::vector<std::string>> outputGridCells(const OutputPointValues& values,
                                                          bool withHiddenColumns) const;

    // Everything to warn of with these values: the warnings of the last
    // computation, one when the output point lies outside the soil (the
    // exact values then belong to a boundary point), then one for each
    // solution whose grid column shows an undefined value ("-"), naming the
    // quantities.
    std::vector<Warning> outputWarnings(const OutputPointValues& values) const;

private:
    ProgramSession(const ProgramDefinition& definition, const ProgramState& state);

    const ProgramDefinition& definition_;
    std::unique_ptr<ProgramState> state_;
    std::unique_ptr<FieldSolver> solver_;
    // The series as the last computation started from: a kernel may start
    // from the term counts left by the one before (a plain recalculation).
    SeriesState seriesBeforeComputation_;
    std::vector<InputRow> engineeringRows_;
};

} // namespace halfplane
