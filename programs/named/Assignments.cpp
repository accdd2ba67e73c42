/*
 * Applies name=value assignments to a program session. Each name is matched first to an input
 * row's name, then to a row's label, and otherwise taken as a check box. A row commit that does
 * not simply store the value adds a report line giving the value used and why; check boxes add no
 * report. namedRows chooses plain or engineering-unit rows, and assignableNames lists every
 * accepted name for unknownNameText.
 */
#include "programs/named/Assignments.h"

#include "model/NumberText.h"
#include "programs/named/ProgramHelp.h"
#include "programs/named/ShownWord.h"
#include "shell/logic/EngineeringRows.h"

namespace halfplane {

namespace {

// Returns a 1-based row number, or 0 when no row matches. Rows with empty names never match here,
// so they can be reached only by their label.
int rowNamed(const std::vector<InputRow>& rows, const std::string& name)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].name.empty() && rows[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

// The words of a report: the assignment, the value used and why.
std::string correctionText(const Program& program, const std::vector<InputRow>& rows, int row, const Assignment& as,
                           const InputCommit& done)
{
    const InputRow& r = rows[static_cast<std::size_t>(row) - 1];
    const std::string assignment = as.name + "=" + shownWord(as.value);
    // Example: "nTerms=12: ignored (the optimum box ... is set ...)". The parentheses are left out
    // when the commit gives no reason.
    if (done.outcome == InputCommit::Outcome::NoEffect)
        return assignment + ": ignored" + (done.reason.empty() ? "" : " (" + done.reason + ")");
    std::string reason = done.reason;
    // With no reason from the commit, the range is taken from the named-input description of the
    // row with the same name, for example nu. Otherwise a generic phrase is used.
    if (reason.empty()) {
        // An engineering row that is a ratio row as it stands (nu, K0) has that row's range.
        const int ratioRow = program.main.rowOfName(r.name);
        const NamedInput* named = ratioRow ? namedRow(program, ratioRow) : nullptr;
        reason = r.label + " is " + (named ? named->range : "held to its range");
    }
    // Integer rows report a whole number, so a count shows as "1000", not in floating-point form.
    const std::string used =
        r.integerValue ? std::to_string(static_cast<long long>(done.used)) : formatShortestRoundTrip(done.used);
    return assignment + ": " + used + " used (" + reason + ")";
}

} // namespace

std::vector<InputRow> namedRows(const Program& program, bool engineering)
{
    const ProgramDefinition& def = program.main;
    return engineering ? engineeringInputRows(def.inputRows, def.start.resultScale) : def.inputRows;
}

std::vector<std::string> assignableNames(const std::vector<InputRow>& rows, const ProgramDefinition& def)
{
    std::vector<std::string> names;
    for (const InputRow& r : rows)
        if (!r.name.empty()) names.push_back(r.name);
    // Labels are added only where they differ from the name, so row "n" (named nTerms) is listed
    // under both words and no word appears twice.
    for (const InputRow& r : rows)
        if (r.label != r.name) names.push_back(r.label);
    for (const CheckBox& c : def.checkBoxes) names.push_back(c.name);
    return names;
}

int rowOfAssignment(const std::vector<InputRow>& rows, const std::string& name)
{
    // A name match wins over a label match, so a label equal to another row's name cannot capture
    // that row.
    if (const int row = rowNamed(rows, name)) return row;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].label == name) return static_cast<int>(i) + 1;
    return 0;
}

std::string unknownNameText(const Program& program, bool engineering, const std::string& name)
{
    const std::vector<std::string> names = assignableNames(namedRows(program, engineering), program.main);
    return "unknown name '" + shownWord(name) + "' for " + program.main.start.cliName +
           (engineering ? " in engineering units" : "") + didYouMean(name, names) + "; the names are " + listed(names);
}

std::vector<std::string> applyAssignments(ProgramSession& session, const Program& program,
                                          const std::vector<Assignment>& assignments)
{
    const ProgramDefinition& def = session.definition();
    std::vector<std::string> reports;
    for (const Assignment& as : assignments) {
        if (const int row = rowOfAssignment(session.inputRows(), as.name)) {
            session.state().currentInputRow = row;
            const InputCommit done = session.commitInputRow(row, as.value);
            if (done.outcome != InputCommit::Outcome::Stored)
                reports.push_back(correctionText(program, session.inputRows(), row, as, done));
            continue;
        }
        // The box's index is its offset in def.checkBoxes. The value "1" checks it, and any other
        // value unchecks it.
        const CheckBox* box = def.checkBoxOfName(as.name);
        session.setCheckBox(static_cast<std::size_t>(box - def.checkBoxes.data()), as.value == "1");
    }
    return reports;
}

} // namespace halfplane
