// The tool's saved inputs (--inputs F, then NAME=VALUE overrides), the CSV
// of tables (table N --csv F) read back to the same numbers on every
// program, and --version.

#include "programs/Registry.h"
#include "shell/logic/SavedInputs.h"
#include "tests/support/CliRun.h"
#include "tests/support/SessionHelpers.h"
#include "views/tables/logic/TableCsv.h"
#include "views/tables/logic/TablesDefinition.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;
using namespace halfplane::test_support;

namespace {

// Each test gets a folder in the system temporary directory whose name carries the process id;
// TearDown deletes it with everything in it.
class InputsAndCsv : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two runs of the test binary at the same time from sharing a folder.
        dir = std::filesystem::temp_directory_path() / ("halfplane_inputs_csv_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string file(const std::string& name) const { return (dir / name).string(); }
    // Binary mode keeps the bytes exactly as given; the full path is returned so the call can be
    // used directly as an argument.
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
    // Reads the whole file in binary mode; a file that cannot be opened reads as an empty string.
    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir;
};

// getline drops a trailing empty field, so one is added back when the line ends in a comma: "1,2,"
// gives {"1", "2", ""}, and "1,,2" gives {"1", "", "2"}.
std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

// Removes only spaces, at both ends: "  sxx " gives "sxx", and an empty or all-space string gives
// "".
std::string trimmed(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The CSV against the table the tables window builds: the same header
// names, rows, indexes and doubles, bit for bit; an empty field exactly
// where a value is undefined.
void expectCsvHolds(const std::string& csv, const BoundarySamples& table, const std::string& what)
{
    std::istringstream in(csv);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << what;
    const std::vector<std::string> header = split(line);
    ASSERT_EQ(header.size(), table.columnTitles.size()) << what;
    // Titles in the window can carry padding spaces; the CSV header must hold them trimmed.
    for (std::size_t k = 0; k < header.size(); ++k) EXPECT_EQ(header[k], trimmed(table.columnTitles[k])) << what;
    for (const BoundarySamples::Row& row : table.rows) {
        ASSERT_TRUE(std::getline(in, line)) << what;
        const std::vector<std::string> f = split(line);
        // One field more than values, since the row's index comes first.
        ASSERT_EQ(f.size(), row.values.size() + 1) << what << ": " << line;
        EXPECT_EQ(f[0], std::to_string(row.i)) << what;
        for (std::size_t k = 0; k < row.values.size(); ++k) {
            const std::string& field = f[k + 1];
            // An undefined value is an empty optional and has to appear as an empty field, never
            // as a number or a word.
            if (!row.values[k]) {
                EXPECT_EQ(field, "") << what << ": " << line;
                continue;
            }
            // Only digits, dot, signs and e are allowed, which rejects "nan", "inf" and a decimal
            // comma before parsing.
            ASSERT_EQ(field.find_first_not_of("0123456789.-+e"), std::string::npos) << what << ": " << field;
            double v = 0.0;
            // from_chars has to use the whole field, and EXPECT_EQ on doubles asks for an exact
            // match, so the CSV must print enough digits to give back the same double.
            const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
            EXPECT_TRUE(ec == std::errc{} && end == field.data() + field.size()) << what << ": " << field;
            EXPECT_EQ(v, *row.values[k]) << what << ": " << field;
        }
    }
    // Once every row has been checked, the CSV may not hold one more line.
    EXPECT_FALSE(std::getline(in, line)) << what << ": a line too many";
}

} // namespace

TEST_F(InputsAndCsv, CsvOfEveryTableOfEveryProgramReadsBackToTheSameNumbers)
{
    struct Case {
        ProgramId program;
        std::vector<std::string> assignments;
    };
    // The start values, and a state with values that cannot be formed.
    std::vector<Case> cases;
    // Every program with its start values, then two programs with states set by the assignments
    // below.
    for (const ProgramId id : allProgramIds) cases.push_back({id, {}});
    cases.push_back({ProgramId::Tellurin, {"Gwsh=0", "wt=2", "initialStressesIncluded=1"}});
    cases.push_back({ProgramId::Arvello, {"rh=0.45", "eh=0.1", "dh=-0.05", "approxIncluded=1"}});

    const std::string csvPath = file("table.csv");
    for (const Case& c : cases) {
        const Program& program = programOf(c.program);
        ProgramSession session = startedSession(c.program);
        std::string name = program.main.start.cliName;
        for (const std::string& a : c.assignments) {
            const std::size_t eq = a.find('=');
            const std::string field = a.substr(0, eq), value = a.substr(eq + 1);
            // A name that is a row of the main grid is committed as text; anything else is taken
            // for a check box, ticked only when the value is "1".
            if (program.main.rowOfName(field)) commit(session, field, value);
            else setBox(session, field.c_str(), value == "1");
            // name collects the program and its assignments for the failure messages.
            name += " " + a;
        }
        const TablesDefinition& def = program.tables;
        for (int option = 0; option < static_cast<int>(def.options.size()); ++option) {
            for (const bool approx : {false, true}) {
                // The approximate table is asked for only where the tables definition offers one.
                if (approx && !def.offersApproximation) continue;
                std::vector<std::string> args{program.main.start.cliName};
                args.insert(args.end(), c.assignments.begin(), c.assignments.end());
                // One CSV path is used for every run and is overwritten each time, so each
                // comparison reads the file of the run just made.
                args.insert(args.end(), {"table", std::to_string(option), "--csv", csvPath});
                if (approx) args.push_back("--approx");
                const CliRun r = run(args);
                const std::string what = name + " table " + std::to_string(option) + (approx ? " --approx" : "");
                ASSERT_EQ(r.status, 0) << what << ": " << r.err;
                // With the table going to a file, standard output stays empty.
                EXPECT_EQ(r.out, "") << what;
                const SolutionKind kind = approx ? SolutionKind::Approximate : SolutionKind::Exact;
                // The expected table is built in-process from a session given the same assignments
                // as the command line, for the same option and solution kind.
                expectCsvHolds(read(csvPath), buildBoundaryTable(def, session.solver(), option, kind), what);
            }
        }
    }
}

TEST_F(InputsAndCsv, CsvTogetherWithTheTextFileAndItsErrors)
{
    const CliRun both = run({"ostrel", "table", "0", "--txt", file("t.txt"), "--csv", file("t.csv")});
    ASSERT_EQ(both.status, 0) << both.err;
    EXPECT_TRUE(std::filesystem::exists(file("t.txt")));
    // The second check shows the CSV was written alongside the text file in the same run.
    EXPECT_TRUE(contains(read(file("t.csv")), "sxx/w*h"));

    const std::vector<std::pair<std::vector<std::string>, std::string>> errors = {
        {{"arvello", "table", "0", "--csv"}, "--csv needs a file name"},
        {{"arvello", "table", "0", "--csv", file("a.csv"), "--csv", file("b.csv")}, "--csv given twice"},
        {{"arvello", "table", "0", "--txt", file("same"), "--csv", file("same")}, "--txt and --csv name the same file"},
        {{"arvello", "table", "0", "--csv", file("missing/a.csv")}, "cannot write"},
    };
    // Every error is a usage failure with status 2 and no standard output, and its message must
    // appear somewhere in standard error.
    for (const auto& [args, message] : errors) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(contains(r.err, message)) << r.err;
    }
    // Neither a.csv from the duplicated flag nor "same" from the clash was created.
    EXPECT_FALSE(std::filesystem::exists(file("a.csv")));
    EXPECT_FALSE(std::filesystem::exists(file("same")));
}

TEST_F(InputsAndCsv, SavedInputsRepeatTheRunAndAssignmentsOverrideThem)
{
    // A window's state saved to a file gives, through --inputs, the run that
    // typing the same values on the command line gives.
    ProgramSession s = startedSession(ProgramId::Tellurin);
    const std::vector<std::string> typed = {"Ko=0.75", "rh=0.3",  "eh=0.02",
                                            "xh=0.6",  "yh=-0.4", "initialStressesIncluded=1"};
    // initialStressesIncluded is a check box and is ticked; the other five are committed as typed
    // values.
    for (const std::string& a : typed) {
        const std::size_t eq = a.find('=');
        if (a.starts_with("initial")) setBox(s, "initialStressesIncluded", true);
        else commit(s, a.substr(0, eq), a.substr(eq + 1));
    }
    const std::string saved = write("tellurin.json", savedInputsText(s));

    std::vector<std::string> direct{"tellurin"};
    direct.insert(direct.end(), typed.begin(), typed.end());
    // Three modes, the grids, --json and table 1, each run once through the saved file and once
    // through the typed assignments; the standard outputs have to match.
    for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{{}, {"--json"}, {"table", "1"}}) {
        std::vector<std::string> viaFile{"tellurin", "--inputs", saved}, viaArgs = direct;
        viaFile.insert(viaFile.end(), mode.begin(), mode.end());
        viaArgs.insert(viaArgs.end(), mode.begin(), mode.end());
        const CliRun a = run(viaFile), b = run(viaArgs);
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
    }

    // Assignments after the file override it, whatever side of it they stand.
    std::vector<std::string> overridden = direct;
    overridden.push_back("xh=-1.25");
    const CliRun expected = run(overridden);
    // The same result whether the assignment comes after the file or before it, so assignments
    // always win over the file.
    EXPECT_EQ(run({"tellurin", "--inputs", saved, "xh=-1.25"}).out, expected.out);
    EXPECT_EQ(run({"tellurin", "xh=-1.25", "--inputs", saved}).out, expected.out);
}

TEST_F(InputsAndCsv, SavedInputsReopenExactlyAndHandEditedValuesAreReportedOnStandardError)
{
    // A point inside the cavity that a later r/h made: --inputs keeps it, as
    // the window that saved it shows it.
    ProgramSession s = startedSession(ProgramId::Arvello);
    // rh is committed last, after the point was set, so it is the later r/h that puts the point
    // inside the cavity.
    for (const auto& [name, text] :
         std::vector<std::pair<std::string, std::string>>{{"xh", "0.8"}, {"yh", "-1"}, {"eh", "0.3"}, {"rh", "0.1"}})
        commit(s, name, text);
    const std::string saved = write("inside.json", savedInputsText(s));
    const CliRun r = run({"arvello", "--inputs", saved, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    // JSON prints doubles with 17 significant digits, so 0.1 appears as 0.10000000000000001 and
    // reads back to the same double.
    EXPECT_TRUE(contains(r.out, R"("rh":0.10000000000000001,"eh":0.29999999999999999,)")) << r.out;
    EXPECT_TRUE(contains(r.out, R"("xh":0.80000000000000004,"yh":-1,)")) << r.out;
    // Rebuilds the grid text as the tool prints it, with tabs between cells and a newline after
    // each row.
    const auto gridText = [](const std::vector<std::vector<std::string>>& rows) {
        std::string text;
        for (const auto& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "\t" : "") + row[i];
            text += '\n';
        }
        return text;
    };
    // Grid output through --inputs is the session's own input grid, a blank line, then its output
    // grid.
    EXPECT_EQ(run({"arvello", "--inputs", saved}).out,
              gridText(s.inputGridCells()) + "\n" + gridText(s.outputGridCells()));

    // A value outside its own row's range: corrected, named on standard error.
    const std::string edited = write("edited.json", R"({"program": "arvello", "inputs": {"nu": 0.7, "rh": 0.3}})");
    const CliRun e = run({"arvello", "--inputs", edited, "--json"});
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_TRUE(contains(e.out, R"("nu":0.5,"rh":0.29999999999999999,)")) << e.out;
    EXPECT_TRUE(contains(e.err, "halfplane: warning: ") && contains(e.err, "edited.json") && contains(e.err, "nu") &&
                contains(e.err, "0.7") && contains(e.err, "0.5"))
        << e.err;
    // Only the corrected value is reported: r/h was accepted, so it is not named.
    EXPECT_FALSE(contains(e.err, "r/h")) << e.err;
}

TEST_F(InputsAndCsv, ABrokenOrForeignInputsFileStopsTheToolBeforeAnyOutput)
{
    const std::string foreign = write("foreign.json", R"({"program": "ostrel", "inputs": {"Ko": 1}})");
    const std::string broken = write("broken.json", "{\"program\": \"arvello\",\n\"inputs\": {\"nu\": 0.3\n");
    const std::vector<std::pair<std::vector<std::string>, std::string>> errors = {
        {{"arvello", "--inputs", foreign}, "foreign.json: these are the inputs of 'ostrel', not of Arvello"},
        {{"arvello", "--inputs", broken, "table", "0"}, "broken.json: line 3: unexpected end of the file"},
        {{"arvello", "--inputs", file("none.json")}, "none.json: cannot be read"},
        {{"arvello", "--inputs", dir.string()}, "cannot be read"},
        {{"arvello", "--inputs"}, "--inputs needs a file name"},
        {{"arvello", "--inputs", foreign, "--inputs", foreign}, "--inputs given twice"},
    };
    for (const auto& [args, message] : errors) {
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << message;
        // Every one of these stops the tool before anything reaches standard output.
        EXPECT_EQ(r.out, "") << message;
        EXPECT_TRUE(contains(r.err, "halfplane: ") && contains(r.err, message)) << r.err;
    }
}

TEST(InputsAndCsvText, IndependentOfADecimalCommaLocale)
{
    // Written with the C locale, then with a decimal-comma one: the same bytes.
    ProgramSession s = startedSession(ProgramId::Arvello);
    commit(s, "rh", "0.4123456789");
    const TablesDefinition& def = programOf(ProgramId::Arvello).tables;
    // The CSV of table 3 and the saved inputs, produced together so both are compared under each
    // locale.
    const auto texts = [&] {
        return tableCsv(buildBoundaryTable(def, s.solver(), 3, SolutionKind::Exact)) + savedInputsText(s);
    };
    const std::string classic = texts();
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // later calls.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    bool set = false;
    // The three spellings are tried in turn; || stops at the first one that is installed.
    for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) set = set || std::setlocale(LC_ALL, n) != nullptr;
    ASSERT_TRUE(set) << "no decimal-comma locale installed (scripts/install-deps.sh creates de_DE.UTF-8)";
    std::locale::global(std::locale(""));
    const std::string comma = texts();
    // The C++ global locale and then the C locale are put back so that later tests run in the
    // state they began with.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
    // The output has to be the same bytes under both locales, and the value has to keep its dot
    // and all ten decimals.
    EXPECT_EQ(comma, classic);
    EXPECT_NE(classic.find("0.4123456789"), std::string::npos);
}

TEST(CliVersion, VersionComesFromTheProject)
{
    const CliRun r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    // HALFPLANE_VERSION is a string literal joined to its neighbours at compile time, so the
    // expected output is exactly one line.
    EXPECT_EQ(r.out, "halfplane " HALFPLANE_VERSION "\n");
}
