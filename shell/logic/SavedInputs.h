#pragma once
// A program's inputs in a small JSON file, so that a state reached in a
// window can be opened again or repeated by the command-line tool:
//
//   {
//     "program": "merrow",
//     "inputs": {
//       "nu": 0.3,
//       "rh": 0.5,
//       ...
//       "approxIncluded": true,
//       "zeroContourMarking": false
//     }
//   }
//
// "program" is the program's command-line name; "inputs" holds every input
// row by its field name (a number), every check box and every mark that
// typing sets and the windows show (the flags of a negative r/h), as true
// or false. A row, box or mark left out keeps its start value; "n", the
// count a window shows (which --json reports), is ignored. Numbers are
// written in the shortest form that reads back to the same double, so a
// saved file reopens to the same state bit for bit.
//
// Opening a file resets the inputs to their start values, sets the boxes,
// then stores each row's value held to the row's own range alone (nu at
// most 0.5, r/h within its bounds, a count within 1..1000), as the grid
// would correct it. Bounds that depend on another row (an amplitude bounded
// by r/h, a point kept out of the cavity) are checked by the grid only when
// that row is typed, so a state reached by typing a later row (r/h raised
// around a point) is not corrected again. A value outside its own range is
// corrected and reported. A count under a set optimum box is ignored.
//
// Beside the ratios the file stores the scales of the engineering units
// (shell/logic/EngineeringRows.h): "H" [m], "G" [MPa] unless the program
// takes G as G/(ws*h), "gamma" [kN/m^3] where a weight enters, and
// "engineeringUnits", the unit system the windows show. Since the ratios are
// stored, a file reopens to the same state in either system.

#include "shell/logic/ProgramSession.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

// One entry of the "inputs" object.
struct SavedInput {
    std::string name;
    bool isNumber = false; // a number (its text), else a truth value
    std::string numberText;
    bool truth = false;
};

// A file read and checked against one program, ready to apply.
struct SavedInputs {
    std::string program; // the command-line name the file carries
    std::vector<SavedInput> entries;
    // A --json output of a run in engineering units (it carries "units"):
    // its inputs are the physical case (H, D, VL ...), committed in their
    // order through the engineering rows as the run committed them.
    bool engineeringRecord = false;
};

// The result of reading: the inputs, or a message that says what is wrong
// (with the line for a syntax error). A file is read whole before anything
// is applied, so a broken one changes nothing.
struct SavedInputsResult {
    SavedInputs inputs;
    std::string error; // empty on success
};

// Files larger than this are refused unread; a saved file is a few hundred bytes.
inline constexpr std::size_t largestInputsFile = 1 << 20;

// Reads `text` as an inputs file of the program `def` describes: valid JSON,
// an object with "program" and "inputs" and nothing else but what the
// tool's --json writes beside them ("exact", "approx", "residual",
// "warnings", ignored, so that a run repeats from its output), the program's own name,
// field names of its rows, boxes and marks (each at most once), numbers for
// rows and true/false for boxes and marks.
SavedInputsResult readSavedInputs(std::string_view text, const ProgramDefinition& def);

// Resets the inputs to their start values and stores the entries as the
// header describes; the session is recomputed. Returns one line for each
// value held to its row's range, naming the row and both values.
std::vector<std::string> applySavedInputs(ProgramSession& session, const SavedInputs& inputs);

// The file text of the session's current inputs.
std::string savedInputsText(const ProgramSession& session);

// Writes it whole at `path` (output/FileOutput); false when it cannot be written.
bool saveInputsFile(const ProgramSession& session, const std::string& path);

// Reads the file at `path` (at most largestInputsFile bytes); the error says
// when it cannot be read, with the system's reason.
SavedInputsResult readSavedInputsFile(const std::string& path, const ProgramDefinition& def);

} // namespace halfplane
