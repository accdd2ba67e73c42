/*
 * Builds the text the tool prints about a program's named inputs: the `--help` page of one
 * program, the Markdown name tables of every program, and the "did you mean" hint for a mistyped
 * name. Both text builders start a fresh ProgramSession, so start values come from a newly started
 * state and not from any earlier edits. gridRows pairs each input row of the main definition with
 * its entry in the first name set through namedRow, and boxRows reads the check boxes of the names
 * table. Column widths are measured over all rows first, and every line is then padded to them.
 * nearestName ranks candidates by a case-insensitive edit distance and drops any that differ too
 * much.
 */
#include "programs/named/ProgramHelp.h"

#include "model/NumberText.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "views/figures/logic/FigureSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace halfplane {

namespace {

// Only ASCII capitals are lowered; every other byte, including those of UTF-8 labels, is compared
// as it is.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Edits (insertions, deletions, substitutions, letter case ignored) from a to b.
std::size_t editDistance(std::string_view a, std::string_view b)
{
    // One rolling row of the Levenshtein table: before row i is finished, row[j] holds the
    // distance from the first i-1 characters of a to the first j of b. Examples: "rh" to "Rh" is
    // 0, "rh" to "r" is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // row[j] + 1 is a deletion (the old value, from the row above), row[j - 1] + 1 is an
            // insertion (already updated in this row), and diagonal plus 0 or 1 is a match or a
            // substitution.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (lower(a[i - 1]) == lower(b[j - 1]) ? 0 : 1)});
            // The old row[j] becomes the diagonal for column j + 1, because the next step
            // overwrites it.
            diagonal = above;
        }
    }
    // An empty a gives b.size(), and an empty b gives a.size().
    return row[b.size()];
}

// The parts one after the other (built by appending: GCC 12 reports a false
// -Wrestrict on "literal" + a temporary string once inlined).
template <class... Parts>
std::string join(const Parts&... parts)
{
    // The fold appends the parts left to right, so each part must be something std::string::append
    // accepts, such as a std::string or a string literal.
    std::string text;
    (text.append(parts), ...);
    return text;
}

std::string padded(std::string text, std::size_t width)
{
    // Longer text is returned whole, never cut, so an overlong entry pushes its line out instead
    // of losing characters.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The start value of a grid row, as the grid shows it but without padding.
std::string startValue(const InputRow& row, const ProgramState& state)
{
    // A row without a value getter shows an empty start cell.
    if (!row.value) return "";
    const double v = row.value(state);
    // Integer rows are cast to long long, which truncates toward zero. Other rows get the shortest
    // text that reads back as the same double.
    return row.integerValue ? std::to_string(static_cast<long long>(v)) : formatShortestRoundTrip(v);
}

// A fresh session of the program at its start values.
std::unique_ptr<ProgramSession> startedSession(const Program& program)
{
    // The session is returned in a unique_ptr, so callers must keep it alive while they use the
    // state reference they take from it.
    auto session = std::make_unique<ProgramSession>(program.main);
    // The state is started before anyone reads it, so the help shows the values a new session
    // begins with.
    session->start();
    return session;
}

struct HelpRow {
    std::string label, name, start, range, meaning;
};

// The rows of the grid's own names with their start values.
std::vector<HelpRow> gridRows(const Program& program, const ProgramState& state)
{
    std::vector<HelpRow> rows;
    const auto& def = program.main;
    for (std::size_t i = 0; i < def.inputRows.size(); ++i) {
        // namedRow counts rows from 1, hence i + 1. A grid row with no entry in the first name set
        // is left out of the help.
        const NamedInput* n = namedRow(program, static_cast<int>(i) + 1);
        if (!n) continue;
        rows.push_back({n->label, n->name, startValue(def.inputRows[i], state), n->range, n->meaning});
    }
    return rows;
}

std::vector<HelpRow> boxRows(const Program& program, const ProgramState& state)
{
    std::vector<HelpRow> rows;
    for (const NamedInput& n : program.names.checkBoxes) {
        const CheckBox* box = program.main.checkBoxOfName(n.name);
        // A box that is named in the table but not found in the definition shows start "0".
        rows.push_back({n.label, n.name, box && box->get(state) ? "1" : "0", n.range, n.meaning});
    }
    return rows;
}

void settingLines(std::string& text, const std::vector<FigureSetting>& settings, const ViewSettings& view)
{
    for (const FigureSetting& s : settings) {
        // Only a whole-number setting tied to a row (row > 0) gets the ", its leading digits"
        // note.
        const std::string range = formatShortestRoundTrip(s.lowest) + " to " + formatShortestRoundTrip(s.highest) +
                                  (s.whole && s.row > 0 ? ", its leading digits" : "");
        // Two blanks plus a 19-wide name put the start column at 21, so the meaning line, indented
        // 21, starts under it.
        text += join("  ", padded(std::string(s.name), 19),
                     padded(join("start ", formatShortestRoundTrip(s.valueIn(view))), 12), range, "\n",
                     std::string(21, ' '), std::string(s.meaning), "\n");
    }
}

} // namespace

std::string nearestName(std::string_view word, const std::vector<std::string>& candidates)
{
    std::string best;
    std::size_t bestDistance = 0;
    for (const std::string& c : candidates) {
        if (c.empty()) continue;
        const std::size_t d = editDistance(word, c);
        // Only a strictly smaller distance replaces the best, so a tie keeps the earlier
        // candidate. Empty candidates are skipped.
        if (best.empty() || d < bestDistance) best = c, bestDistance = d;
    }
    // Near enough: at most a third of the longer word changed (one edit at least).
    const std::size_t longer = std::max(word.size(), best.size());
    // Example: "nTerm" against "nTerms" is one edit, and 1*3 <= 6, so it is accepted. "ab" against
    // "xy" is two edits, and 6 > max(2, 3), so the result is empty.
    return !best.empty() && bestDistance * 3 <= std::max<std::size_t>(longer, 3) ? best : std::string();
}

std::string didYouMean(std::string_view word, const std::vector<std::string>& candidates)
{
    const std::string n = nearestName(word, candidates);
    // Returns empty when nothing is near, so a caller can append the result without checking it.
    return n.empty() ? std::string() : " (did you mean " + n + "?)";
}

std::string listed(const std::vector<std::string>& words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // "and" goes before the last word and a comma before the others, with no serial comma: {a,
        // b, c} gives "a, b and c". One word stands alone, and no words give "".
        if (i > 0) text += i + 1 == words.size() ? " and " : ", ";
        text += words[i];
    }
    return text;
}

const NamedInput* namedRow(const Program& program, int row)
{
    const auto& def = program.main;
    // A row outside 1..size, or a program with no name sets, gives null.
    if (row < 1 || row > static_cast<int>(def.inputRows.size()) || program.names.inputSets.empty()) return nullptr;
    const InputRow& r = def.inputRows[static_cast<std::size_t>(row) - 1];
    for (const NamedInput& n : program.names.inputSets.front().inputs)
        if (r.name.empty() ? n.name.empty() && n.label == r.label : n.name == r.name) return &n;
    return nullptr;
}

std::string programHelpText(const Program& program)
{
    // The session lives until the function returns, because state refers into it.
    const auto session = startedSession(program);
    const ProgramState& state = session->state();
    const std::string& cli = program.main.start.cliName;
    std::string text = join(program.main.start.name, ": ", program.names.summary, ".\n\n");
    text += join("usage: halfplane ", cli,
                 " [--strict] [--units U] [--inputs F] [NAME=VALUE]... [--json | --state | --points FILE]\n");
    text += join("       halfplane ", cli,
                 " [--strict] [NAME=VALUE]... table|contour|mesh|curve ...  (see halfplane --help)\n\n");
    text += "NAME is the field name of a row or the label the grid shows (quote a label\n"
            "with blanks or special characters: 'r/h=0.3'). A value outside its range is\n"
            "corrected as the grid corrects it and reported; --strict makes that an error.\n\n";

    const std::vector<HelpRow> rows = gridRows(program, state);
    // The minimum widths equal the header words LABEL, NAME and START, so the header line always
    // fits.
    std::size_t labelWidth = 5, nameWidth = 4, startWidth = 5;
    for (const HelpRow& r : rows) {
        labelWidth = std::max(labelWidth, r.label.size());
        nameWidth = std::max(nameWidth, r.name.size());
        startWidth = std::max(startWidth, r.start.size());
    }
    // Widths also cover the other sets' entries, so the tables of all sets align on the same
    // columns.
    for (const NameSet& set : program.names.inputSets)
        for (const NamedInput& n : set.inputs) {
            labelWidth = std::max(labelWidth, n.label.size());
            nameWidth = std::max(nameWidth, n.name.size());
        }
    // The indent puts each meaning line under the range column.
    const std::string indent(2 + labelWidth + 2 + nameWidth + 2 + startWidth + 2, ' ');
    const auto line = [&](const std::string& label, const std::string& name, const std::string& start,
                          const std::string& range, const std::string& meaning) {
        text += join("  ", padded(label, labelWidth), "  ", padded(name, nameWidth), "  ", padded(start, startWidth),
                     "  ", range, "\n");
        if (!meaning.empty()) text += join(indent, meaning, "\n");
    };
    for (const NameSet& set : program.names.inputSets) {
        text += set.title;
        if (!set.option.empty()) text += join(" (with ", set.option, ")");
        text += ":\n";
        line("LABEL", "NAME", "START", "RANGE", "");
        // The set without an option is the grid's own. It is printed from gridRows, with start
        // values and "-" for a nameless row. The other sets print their entries with an empty
        // start cell.
        if (set.option.empty())
            for (const HelpRow& r : rows) line(r.label, r.name.empty() ? "-" : r.name, r.start, r.range, r.meaning);
        else
            for (const NamedInput& n : set.inputs) line(n.label, n.name, "", n.range, n.meaning);
        text += "\n";
    }
    const std::vector<HelpRow> boxes = boxRows(program, state);
    if (!boxes.empty()) {
        text += "Check boxes (NAME=0 or NAME=1):\n";
        for (const HelpRow& b : boxes)
            text += join("  ", padded(b.name, 25), "start ", b.start, "  \"", b.label, "\"\n", std::string(27, ' '),
                         b.meaning, "\n");
        text += "\n";
    }
    text += "Tables (table OPTION):\n";
    // Options are numbered from 0. That index is the OPTION given to `table` and `curve`.
    for (std::size_t i = 0; i < program.tables.options.size(); ++i)
        text += join("  ", padded(std::to_string(i), 4), program.tables.options[i].item, "\n");
    text += "\nCurves (curve OPTION):\n";
    // The curve options are built from the started state, since curves.program takes it.
    const CurveProgram curves = program.curves.program(state);
    for (std::size_t i = 0; i < curves.options.size(); ++i)
        text += join("  ", padded(std::to_string(i), 4), curves.options[i].item, "\n");
    text += "\nContour settings (contour SETTING=VALUE):\n";
    // Each setting's start value is read from the fresh session's view.
    settingLines(text, contourSettings(), state.view);
    text += "\nMesh settings (mesh SETTING=VALUE):\n";
    settingLines(text, meshSettings(), state.view);
    return text;
}

std::string namesMarkdown()
{
    std::string text;
    for (std::size_t p = 0; p < allProgramIds.size(); ++p) {
        const Program& program = programOf(allProgramIds[p]);
        // Each program is read from its own fresh session, so no program's state affects another's
        // table.
        const auto session = startedSession(program);
        if (p) text += "\n";
        text += join("**", program.main.start.name, "** (`halfplane ", program.main.start.cliName,
                     "`): ", program.names.summary, ".\n\n");
        text += "| label | name | start | range | meaning |\n|---|---|---|---|---|\n";
        for (const HelpRow& r : gridRows(program, session->state()))
            text += join("| `", r.label, "` | ", r.name.empty() ? std::string() : join("`", r.name, "`"), " | ",
                         r.start, " | ", r.range, " | ", r.meaning, " |\n");
        for (const HelpRow& b : boxRows(program, session->state()))
            text += join("| ", b.label, " | `", b.name, "` | ", b.start, " | ", b.range, " | ", b.meaning, " |\n");
        // The other sets (engineering units) without start values: they follow from the ratios.
        for (const NameSet& set : program.names.inputSets) {
            // The set without an option was already written above, from gridRows and boxRows.
            if (set.option.empty()) continue;
            text += join("\n", set.title, " (`", set.option, "`):\n\n");
            text += "| label | name | range | meaning |\n|---|---|---|---|\n";
            for (const NamedInput& n : set.inputs)
                text += join("| `", n.label, "` | ", n.name.empty() ? std::string() : join("`", n.name, "`"), " | ",
                             n.range, " | ", n.meaning, " |\n");
        }
    }
    return text;
}

} // namespace halfplane
