#pragma once
// Small helpers for tests that drive a program through its session, as the
// main window does.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halfplane::test_support {

// A session after start-up: defaults and the first computation.
inline ProgramSession startedSession(ProgramId id)
{
    ProgramSession s(programOf(id).main);
    s.start();
    return s;
}

// The same on the heap, for what keeps a pointer to its session.
inline std::unique_ptr<ProgramSession> startedSessionOnHeap(ProgramId id)
{
    auto s = std::make_unique<ProgramSession>(programOf(id).main);
    s->start();
    return s;
}

// The name a program shows ("Arvello"), for test messages.
inline std::string programNameOf(ProgramId id) { return programOf(id).main.start.name; }

// The records the session's program gives its views.
inline const TablesDefinition& tablesOf(const ProgramSession& s)
{
    return programByCliName(s.definition().start.cliName)->tables;
}
inline const CurvesDefinition& curvesOf(const ProgramSession& s)
{
    return programByCliName(s.definition().start.cliName)->curves;
}
inline const FigureStyle& figuresOf(ProgramId id) { return programOf(id).figures; }

// Commits `text` into the input row of the field `name`, as leaving that row would.
inline void commit(ProgramSession& s, const std::string& name, const std::string& text)
{
    const int row = s.definition().rowOfName(name);
    ASSERT_NE(row, 0) << name;
    s.state().currentInputRow = row;
    s.commitInputRow(row, text);
}

// Commits `text` into the row `name` of the rows the session shows (the
// engineering rows "H", "D", "VL" ... once engineering units are on).
inline void commitShown(ProgramSession& s, const std::string& name, const std::string& text)
{
    const std::vector<InputRow>& rows = s.inputRows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) {
            s.state().currentInputRow = static_cast<int>(i) + 1;
            s.commitInputRow(static_cast<int>(i) + 1, text);
            return;
        }
    FAIL() << "no row " << name;
}

// The value of the row `name` of the rows the session shows.
inline double shownValue(const ProgramSession& s, const std::string& name)
{
    for (const InputRow& r : s.inputRows())
        if (r.name == name) return r.value(s.state());
    ADD_FAILURE() << "no row " << name;
    return 0.0;
}

// Clicks the check box of the field `name` into state `on`.
inline void setBox(ProgramSession& s, const char* name, bool on)
{
    const CheckBox* box = s.definition().checkBoxOfName(name);
    ASSERT_NE(box, nullptr) << name;
    s.setCheckBox(static_cast<std::size_t>(box - s.definition().checkBoxes.data()), on);
}

// Column c of a grid of cell texts ("" where a row is shorter).
inline std::vector<std::string> column(const std::vector<std::vector<std::string>>& grid, std::size_t c)
{
    std::vector<std::string> out;
    for (const auto& row : grid) out.push_back(c < row.size() ? row[c] : "");
    return out;
}

// "%12.6f" of a quoted six-decimal value: the value padded to 12 characters.
inline std::string cell(const std::string& v) { return std::string(12 - v.size(), ' ') + v; }

} // namespace halfplane::test_support
