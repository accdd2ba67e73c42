#pragma once
// Inputs given by name, as the command-line tool and the Python module take
// them: NAME=VALUE assignments committed in their order through the input
// grid's rules, with the words of every correction and of every value that
// has no effect.

#include "programs/Program.h"
#include "shell/logic/ProgramSession.h"

#include <string>
#include <vector>

namespace halfplane {

struct Assignment {
    std::string name;
    std::string value;
};

// The input rows the assignments name: the program's, or their engineering
// counterparts.
std::vector<InputRow> namedRows(const Program& program, bool engineering);

// The names an assignment may use with these rows: field names, then the
// labels that differ from them, then the check boxes.
std::vector<std::string> assignableNames(const std::vector<InputRow>& rows, const ProgramDefinition& def);

// The grid row an assignment names, by field name or by label; 0: none.
int rowOfAssignment(const std::vector<InputRow>& rows, const std::string& name);

// "unknown name 'X' for PROGRAM (did you mean Y?); the names are A, B and C",
// with " in engineering units" after the program's name in that system.
std::string unknownNameText(const Program& program, bool engineering, const std::string& name);

// Commits the assignments in order (a check box is set, an input row is
// committed as typed) and returns one report per assignment that was
// corrected or had no effect: "rh=2: 0.999 used (r/h is 0.001 to 0.999)".
// The names were checked before (assignableNames).
std::vector<std::string> applyAssignments(ProgramSession& session, const Program& program,
                                          const std::vector<Assignment>& assignments);

} // namespace halfplane
