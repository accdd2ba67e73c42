// Saved inputs: a state far from the start values survives the round trip
// through the file into a fresh session of every program; a hand-edited file
// is corrected as typed text would be; a broken file or another program's
// file is refused with a message that says why.

#include "programs/Registry.h"
#include "shell/logic/SavedInputs.h"
#include "tests/support/CliRun.h"
#include "tests/support/SessionHelpers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// What a user typed into each program, row by row, and the boxes clicked:
// every value changed, the point moved, radius and amplitudes away from
// their start values, with more digits than the grid shows.
struct FarState {
    ProgramId program;
    std::vector<std::pair<std::string, std::string>> typed;
    std::vector<std::pair<const char*, bool>> boxes;
};

const std::vector<FarState>& farStates()
{
    static const std::vector<FarState> all = {
        {ProgramId::Arvello,
         {{"nu", "0.2123456789"},
          {"rh", "0.3512345678"},
          {"eh", "0.0412345678"},
          {"dh", "-0.0212345678"},
          {"xh", "0.8123456789"},
          {"yh", "-0.2987654321"}},
         {{"approxIncluded", true}}},
        {ProgramId::Merrow,
         {{"nu", "0.15"},
          {"rh", "0.2512345678"},
          {"eh", "0.1012345678"},
          {"nTerms", "37"},
          {"xh", "-0.6123456789"},
          {"yh", "-1.4123456789"}},
         {{"optimumRequested", false}, {"approxIncluded", true}}},
        {ProgramId::Ovalization,
         {{"nu", "0.4123456789"},
          {"rh", "0.6123456789"},
          {"dh", "0.0512345678"},
          {"nTerms", "25"},
          {"xh", "1.3123456789"},
          {"yh", "-0.1123456789"}},
         {{"optimumRequested", false}, {"approxIncluded", true}}},
        {ProgramId::Tellurin,
         {{"Ko", "0.7123456789"},
          {"nu", "0.2123456789"},
          {"rh", "0.3123456789"},
          {"fh", "0.4123456789"},
          {"eh", "0.0312345678"},
          {"dh", "0.0212345678"},
          {"Gwsh", "250.123456789"},
          {"wt", "0.3123456789"},
          {"xh", "0.5123456789"},
          {"yh", "-0.5123456789"}},
         {{"initialStressesIncluded", true}}},
        {ProgramId::Ostrel,
         {{"Ko", "0.5123456789"},
          {"nu", "0.3123456789"},
          {"rh", "0.4512345678"},
          {"fixedDepth", "5.123456789"},
          {"xh", "-0.7123456789"},
          {"yh", "-2.3123456789"}},
         {}},
    };
    return all;
}

ProgramSession typedSession(const FarState& far)
{
    ProgramSession s = startedSession(far.program);
    for (const auto& [name, on] : far.boxes) setBox(s, name, on);
    for (const auto& [name, text] : far.typed) commit(s, name, text);
    return s;
}

// The stored value of every input row, exactly.
std::vector<double> rowValues(const ProgramSession& s)
{
    std::vector<double> values;
    for (const InputRow& r : s.definition().inputRows) values.push_back(r.value(s.state()));
    return values;
}

// The same to the bit: -0 and +0 differ.
std::vector<std::uint64_t> rowBits(const ProgramSession& s)
{
    std::vector<std::uint64_t> bits;
    for (const double v : rowValues(s)) bits.push_back(std::bit_cast<std::uint64_t>(v));
    return bits;
}

std::vector<bool> boxValues(const ProgramSession& s)
{
    std::vector<bool> values;
    for (const CheckBox& c : s.definition().checkBoxes) values.push_back(c.get(s.state()));
    return values;
}

SavedInputs readOrFail(const std::string& text, const ProgramDefinition& def)
{
    const SavedInputsResult r = readSavedInputs(text, def);
    EXPECT_EQ(r.error, "") << text;
    return r.inputs;
}

} // namespace

TEST(SavedInputs, FarStateReopenedInAFreshSessionGivesTheSameGridsInEveryProgram)
{
    for (const FarState& far : farStates()) {
        const ProgramSession saved = typedSession(far);
        const std::string text = savedInputsText(saved);
        const ProgramSession fresh = startedSession(far.program);
        ASSERT_NE(saved.inputGridCells(), fresh.inputGridCells()) << text;

        ProgramSession reopened = startedSession(far.program);
        applySavedInputs(reopened, readOrFail(text, reopened.definition()));
        EXPECT_EQ(reopened.inputGridCells(), saved.inputGridCells()) << text;
        EXPECT_EQ(reopened.outputGridCells(true), saved.outputGridCells(true)) << text;
        // Every digit, not only the six the grid shows.
        EXPECT_EQ(rowValues(reopened), rowValues(saved)) << text;
        EXPECT_EQ(boxValues(reopened), boxValues(saved)) << text;
        EXPECT_EQ(savedInputsText(reopened), text);
    }
}

TEST(SavedInputs, StartValuesReopenedStayAsTheyAre)
{
    // y/h starts at +0 and must stay +0 (not -0) when reopened.
    for (const ProgramId id : allProgramIds) {
        const ProgramSession start = startedSession(id);
        ProgramSession reopened = startedSession(id);
        applySavedInputs(reopened, readOrFail(savedInputsText(start), reopened.definition()));
        EXPECT_EQ(reopened.inputGridCells(), start.inputGridCells());
        EXPECT_EQ(reopened.outputGridCells(true), start.outputGridCells(true));
    }
}

TEST(SavedInputs, OpeningResetsEveryInputTheFileLeavesOut)
{
    // A session far from the start opens a file that gives only nu: the
    // rest returns to the start values, as in a fresh session given nu.
    for (const FarState& far : farStates()) {
        ProgramSession s = typedSession(far);
        const std::string name = programOf(far.program).main.start.cliName;
        applySavedInputs(s, readOrFail(R"({"program": ")" + name + R"(", "inputs": {"nu": 0.25}})", s.definition()));
        ProgramSession expected = startedSession(far.program);
        commit(expected, "nu", "0.25");
        EXPECT_EQ(s.inputGridCells(), expected.inputGridCells()) << name;
        EXPECT_EQ(boxValues(s), boxValues(expected)) << name;
        EXPECT_EQ(s.outputGridCells(true), expected.outputGridCells(true)) << name;
    }
}

TEST(SavedInputs, BoundsSetByAnotherRowAreNotAppliedAgainOnOpening)
{
    // The grid checks a row's bounds against the other rows only when that
    // row is typed: a point typed first stays inside the cavity that a
    // larger r/h typed later makes, an amplitude typed first stays above a
    // radius lowered later. Such a state reopens exactly.
    struct Typed {
        ProgramId program;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    const std::vector<Typed> cases = {
        {ProgramId::Arvello, {{"xh", "0.8"}, {"yh", "-1"}, {"rh", "0.999"}}},
        {ProgramId::Arvello, {{"eh", "0.3"}, {"dh", "-0.4"}, {"rh", "0.1"}}},
        {ProgramId::Merrow, {{"eh", "0.3"}, {"rh", "0.1"}, {"xh", "0.05"}, {"yh", "-1"}, {"rh", "0.2"}}},
        {ProgramId::Ovalization, {{"dh", "-0.45"}, {"rh", "0.01"}}},
        {ProgramId::Tellurin,
         {{"eh", "0.2"}, {"dh", "0.25"}, {"yh", "-1.1"}, {"rh", "0.05"}, {"xh", "0"}, {"rh", "0.5"}}},
        {ProgramId::Ostrel, {{"xh", "0.1"}, {"yh", "-1"}, {"rh", "0.9"}}},
    };
    for (const Typed& c : cases) {
        ProgramSession saved = startedSession(c.program);
        for (const auto& [name, text] : c.rows) commit(saved, name, text);
        const std::string text = savedInputsText(saved);
        ProgramSession reopened = startedSession(c.program);
        applySavedInputs(reopened, readOrFail(text, reopened.definition()));
        EXPECT_EQ(rowBits(reopened), rowBits(saved)) << text;
        EXPECT_EQ(reopened.inputGridCells(), saved.inputGridCells()) << text;
        EXPECT_EQ(reopened.outputGridCells(true), saved.outputGridCells(true)) << text;
        EXPECT_EQ(savedInputsText(reopened), text);
    }
    // The two states of the report: y/h -1 inside the cavity, e/h 0.3 above r/h 0.1.
    ProgramSession arvello = startedSession(ProgramId::Arvello);
    applySavedInputs(arvello, readOrFail(R"({"program": "arvello", "inputs": {"xh": 0.8, "yh": -1, "rh": 0.999,
                                              "eh": 0.3}})",
                                         arvello.definition()));
    EXPECT_EQ(arvello.state().params.yh, -1.0);
    EXPECT_EQ(arvello.state().params.xh, 0.8);
    EXPECT_EQ(arvello.state().params.eh, 0.3);
}

TEST(SavedInputs, FlagsThatTypingSetsAreSavedAndRestored)
{
    // A negative r/h marks the zero contour (Merrow, Ovalization, Ostrel),
    // shows Ostrel's approximate column, and in Tellurin adds a comparison
    // curve. The marks survive the file both ways: set in a fresh session,
    // and cleared in a session that had them.
    struct Flagged {
        ProgramId program;
        std::vector<std::pair<std::string, std::string>> rows;
        std::vector<std::string> keys;
    };
    const std::vector<Flagged> cases = {
        {ProgramId::Merrow, {{"rh", "-0.3"}}, {"zeroContourMarking"}},
        {ProgramId::Ovalization, {{"xh", "2"}, {"rh", "-0.4"}}, {"zeroContourMarking"}},
        {ProgramId::Tellurin, {{"rh", "-0.3"}, {"xh", "0.5"}}, {"negativeRadiusTyped"}},
        {ProgramId::Ostrel, {{"rh", "-0.3"}}, {"zeroContourMarking", "showApproximate"}},
    };
    const auto flags = [](const ProgramSession& s) {
        const WindowFlags& f = s.state().flags;
        return std::vector<bool>{f.zeroContourMarking, f.negativeRadiusTyped, f.showApproximate};
    };
    for (const Flagged& c : cases) {
        ProgramSession saved = startedSession(c.program);
        for (const auto& [name, text] : c.rows) commit(saved, name, text);
        ASSERT_NE(flags(saved), flags(startedSession(c.program)));
        const std::string text = savedInputsText(saved);
        for (const std::string& key : c.keys) EXPECT_TRUE(contains(text, "\"" + key + "\": true")) << text;

        ProgramSession reopened = startedSession(c.program);
        applySavedInputs(reopened, readOrFail(text, reopened.definition()));
        EXPECT_EQ(flags(reopened), flags(saved)) << text;
        EXPECT_EQ(reopened.outputGridCells(), saved.outputGridCells()) << text;
        EXPECT_EQ(savedInputsText(reopened), text);

        applySavedInputs(reopened, readOrFail(savedInputsText(startedSession(c.program)), reopened.definition()));
        EXPECT_EQ(flags(reopened), flags(startedSession(c.program))) << text;
    }
}

TEST(SavedInputs, HandEditedValuesOutsideTheirOwnRangeAreCorrectedAndReported)
{
    // Each value is held to its own row's range, as the grid holds it; every
    // correction names the row, the file's value and the value taken.
    ProgramSession s = startedSession(ProgramId::Merrow);
    const auto reports = applySavedInputs(
        s, readOrFail(R"({"inputs": {"eh": 1.5, "nu": 0.7, "nTerms": 5000, "rh": -0.2, "xh": -3e6, "yh": 2,
                                     "optimumRequested": false, "n": 12},
                          "program": "merrow"})",
                      s.definition()));
    EXPECT_EQ(s.state().params.nu, 0.5);
    EXPECT_EQ(s.state().params.rh, 0.2);
    EXPECT_EQ(s.state().params.eh, 0.999); // the largest that any r/h admits
    EXPECT_EQ(s.state().params.terms.nTerms, 1000);
    EXPECT_EQ(s.state().params.xh, -1e6);
    EXPECT_EQ(s.state().params.yh, -2.0);
    const std::vector<std::vector<std::string>> named = {{"nu", "0.7", "0.5"},      {"r/h", "-0.2", "0.2"},
                                                         {"e/h", "1.5", "0.999"},   {"n", "5000", "1000"},
                                                         {"x/h", "-3e6", "-1e+06"}, {"y/h", "2", "-2"}};
    ASSERT_EQ(reports.size(), named.size());
    for (std::size_t i = 0; i < named.size(); ++i)
        for (const std::string& part : named[i]) EXPECT_TRUE(contains(reports[i], part)) << reports[i];

    // A literal beyond the range of a double is the largest of its sign, then
    // held to the row's range.
    const auto huge = applySavedInputs(
        s, readOrFail(R"({"program": "merrow", "inputs": {"eh": 1e999, "xh": -1e999, "nu": 1e-999}})", s.definition()));
    EXPECT_EQ(s.state().params.eh, 0.999);
    EXPECT_EQ(s.state().params.xh, -1e6);
    EXPECT_EQ(s.state().params.nu, 0.0);
    ASSERT_EQ(huge.size(), 2);
    EXPECT_TRUE(contains(huge[0], "1e999") && contains(huge[0], "0.999")) << huge[0];
    EXPECT_TRUE(contains(huge[1], "-1e999") && contains(huge[1], "-1e+06")) << huge[1];

    // Values in range are taken as they stand, with no report; "n" (a count
    // the window shows) and a count under a set optimum box are ignored.
    EXPECT_TRUE(applySavedInputs(s, readOrFail(R"({"program": "merrow", "inputs": {"rh": 3E-1, "xh": -1.5e+0,
                                                   "nTerms": 5000, "optimumRequested": true, "n": 3}})",
                                               s.definition()))
                    .empty());
    EXPECT_EQ(s.state().params.rh, 0.3);
    EXPECT_EQ(s.state().params.xh, -1.5);
    EXPECT_EQ(s.inputGridCells(), [] {
        ProgramSession typed = startedSession(ProgramId::Merrow);
        commit(typed, "rh", "0.3");
        commit(typed, "xh", "-1.5");
        return typed.inputGridCells();
    }());
}

TEST(SavedInputs, BrokenFilesAndOtherProgramsFilesAreRefusedWithTheirReason)
{
    const ProgramDefinition& merrow = programOf(ProgramId::Merrow).main;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"program": "arvello", "inputs": {"nu": 0.3}})", "inputs of 'arvello', not of Merrow"},
        {R"({"program": "merrow", "inputs": {"nu": 0.3})", "line 1: unexpected end of the file"},
        {"{\"program\": \"merrow\",\n \"inputs\": {\"nu\": 0.3,}}", "line 2: expected a quoted key"},
        {"", "line 1: unexpected end of the file"},
        {"[1, 2]", "not an inputs file"},
        {R"({"inputs": {"nu": 0.3}})", "\"program\" with the program's name is missing"},
        {R"({"program": "merrow"})", "the object \"inputs\" is missing"},
        {R"({"program": "merrow", "inputs": [0.3]})", "the object \"inputs\" is missing"},
        {R"({"program": "merrow", "input": {}})", "unknown key 'input'"},
        {R"({"program": "merrow", "program": "merrow", "inputs": {}})", "\"program\" given twice"},
        {R"({"program": "merrow", "inputs": {"nu": 0.3, "nu": 0.2}})", "'nu' given twice"},
        {R"({"program": "merrow", "inputs": {"Ko": 0.3}})", "unknown name 'Ko' for Merrow"},
        {R"({"program": "merrow", "inputs": {"nu": "0.3"}})", "'nu' takes a number"},
        {R"({"program": "merrow", "inputs": {"nu": null}})", "'nu' takes a number"},
        {R"({"program": "merrow", "inputs": {"approxIncluded": 1}})", "'approxIncluded' takes true or false"},
        {R"({"program": "merrow", "inputs": {"nu": .3}})", "unexpected character"},
        {R"({"program": "merrow", "inputs": {"nu": 0.3e}})", "a digit must follow the exponent mark"},
        {R"({"program": "merrow", "inputs": {"nu": NaN}})", "unexpected character"},
        {R"({"program": "merrow", "inputs": {}} x)", "unexpected text after the end"},
        {"{\"program\": \"mer\nrow\", \"inputs\": {}}", "a control character inside a string"},
        {std::string(100, '[') + std::string(100, ']'), "nested too deeply"},
        {std::string(largestInputsFile + 1, ' '), "too large"},
    };
    for (const auto& [text, message] : cases) {
        const SavedInputsResult r = readSavedInputs(text, merrow);
        EXPECT_TRUE(contains(r.error, message)) << text.substr(0, 80) << "\n -> " << r.error;
        EXPECT_TRUE(r.inputs.entries.empty()) << text.substr(0, 80);
    }
    // Escapes decode before the name is looked up; an unknown one is quoted printable.
    EXPECT_EQ(readSavedInputs(R"({"program": "merr\u006fw", "inputs": {"\u006eu": 0.3}})", merrow).error, "");
    EXPECT_TRUE(contains(readSavedInputs(R"({"program": "merrow", "inputs": {"n\u0000u": 0.3}})", merrow).error,
                         "unknown name 'n?u'"));
}
