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
//       "approxIncluded": true
//     }
//   }
//
// "program" is the program's command-line name; "inputs" holds every input
// row by its field name (a number) and every check box (true or false). A
// row or box left out keeps its start value. Numbers are written in the
// shortest form that reads back to the same double.
//
// Opening a file goes through the rules of typing: the inputs are first
// reset to their start values, then the check boxes are set, then each row
// the file names is committed in row order with the number's text exactly as
// the file spells it. A hand-edited value out of range is thus corrected as
// the grid corrects it (nu = 0.7 becomes 0.5), and an amplitude is bounded by
// the radius the file gives, whatever order the file lists them in. A row
// that already holds the file's value bit for bit is not typed again (that
// would turn a y/h of +0 into -0).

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
// an object with exactly "program" and "inputs", the program's own name,
// field names of its rows and boxes (each at most once), numbers for rows
// and true/false for boxes.
SavedInputsResult readSavedInputs(std::string_view text, const ProgramDefinition& def);

// Resets the inputs to their start values and commits the entries as the
// header describes; the session is recomputed. Returns one line for each
// value that was corrected.
std::vector<std::string> applySavedInputs(ProgramSession& session, const SavedInputs& inputs);

// The file text of the session's current inputs.
std::string savedInputsText(const ProgramSession& session);

// Writes it whole at `path` (output/FileOutput); false when it cannot be written.
bool saveInputsFile(const ProgramSession& session, const std::string& path);

// Reads the file at `path` (at most largestInputsFile bytes); the error says
// when it cannot be read.
SavedInputsResult readSavedInputsFile(const std::string& path, const ProgramDefinition& def);

} // namespace halfplane
