// The main window that Merrow and Ovalization share.

#include "programs/common/TermControlledMainWindow.h"

#include "model/NumberText.h"
#include "programs/common/TunnelSketch.h"
#include "shell/logic/InputRules.h"

#include <algorithm>

namespace halfplane {

namespace {

// The mark of a negative r/h lasts only until the next commit, whichever row
// it is: every row clears it before its own rule runs.
InputRow clearingZeroContourMarking(InputRow row)
{
    if (row.commit)
        row.commit = [commit = std::move(row.commit)](ProgramState& s, std::string_view text) {
            s.flags.zeroContourMarking = false;
            commit(s, text);
        };
    return row;
}

// n: the leading digits of the text (0 without any), clamped to 1..1000.
InputRow termCountRow()
{
    InputRow n;
    n.label = "n";
    n.name = "nTerms";
    n.display = [](const ProgramState& s) { return formatCount(s.params.terms.nTerms); };
    n.value = [](const ProgramState& s) { return double(s.params.terms.nTerms); };
    n.integerValue = true;
    n.commit = [](ProgramState& s, std::string_view text) {
        s.params.terms.nTerms =
            static_cast<int>(std::clamp(readCellInteger(text), 1LL, static_cast<long long>(maxTerms)));
    };
    n.ownRange = correctTermCount;
    n.store = [](ProgramState& s, double v) { s.params.terms.nTerms = static_cast<int>(v); };
    // With the optimum box set the count is searched, whatever n was.
    n.ignoredWhen = [](const ProgramState& s) { return s.params.terms.optimumRequested; };
    n.noEffect = [](const ProgramState& s) {
        return s.params.terms.optimumRequested
                   ? std::string("the optimum box (optimumRequested) is set, so the number of terms is searched; "
                                 "give optimumRequested=0 before it")
                   : std::string();
    };
    return n;
}

} // namespace

ProgramDefinition makeTermControlledMainWindow(ProgramStart start, InputRow amplitudeRow, std::string approxCaption,
                                               std::function<std::unique_ptr<FieldSolver>(ProgramState&)> makeSolver)
{
    ProgramDefinition d;
    d.start = std::move(start);
    d.inputRows = {
        poissonRatioRow(),
        // A negative r/h marks the zero contour.
        radiusRow([](ProgramState& s) { s.flags.zeroContourMarking = true; }),
        std::move(amplitudeRow),
        termCountRow(),
        pointXRow(),
        pointYRow(),
    };
    for (InputRow& row : d.inputRows) row = clearingZeroContourMarking(std::move(row));
    d.savedFlags = {savedFlag("zeroContourMarking", &WindowFlags::zeroContourMarking)};

    // Checking the box searches the count at once; unchecking keeps the count
    // last shown as the user's n for the next computation.
    CheckBox optimum;
    optimum.caption = "Calculate Optimum Value of n";
    optimum.name = "optimumRequested";
    optimum.get = [](const ProgramState& s) { return s.params.terms.optimumRequested; };
    optimum.set = [](ProgramState& s, bool on) { s.params.terms.optimumRequested = on; };
    optimum.recomputeWhenUnchecked = false;
    optimum.x = 24, optimum.y = 200, optimum.width = 177;

    CheckBox approx = approximationBox(std::move(approxCaption));
    approx.x = 24, approx.y = 232, approx.width = 160;

    d.checkBoxes = {optimum, approx};
    // Six input rows, the two boxes below them, the output grid lower down.
    d.window.dataGrid = {12, 48, 243, 137};
    d.window.outputGrid = {12, 304, 363, 154};
    d.makeSolver = std::move(makeSolver);
    d.drawSketch = drawTunnelSketch;
    return d;
}

} // namespace halfplane
