// The tool says what it did with the assignments, through the built binary:
// text that is not a number is refused, corrections and assignments without
// effect are reported (errors under --strict), every name can be found and a
// mistyped one is answered with the nearest, and a run repeats from its own
// --json output.

#include "programs/named/ProgramHelp.h"
#include "programs/Registry.h"
#include "shell/logic/EngineeringRows.h"
#include "tests/support/BinaryRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace halfplane;
using test_support::BinaryRun;
using test_support::runBinary;

namespace {

// A fresh folder for a test's files, removed with it.
class ReportsScratch {
public:
    ReportsScratch()
    {
        std::string name = (std::filesystem::temp_directory_path() / "halfplane-reports-XXXXXX").string();
        dir_ = ::mkdtemp(name.data()) ? name : std::string();
    }
    ~ReportsScratch()
    {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    ReportsScratch(const ReportsScratch&) = delete;
    ReportsScratch& operator=(const ReportsScratch&) = delete;
    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    bool empty() const { return std::filesystem::is_empty(dir_); }

private:
    std::string dir_;
};

std::size_t lineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The JSON report up to its warnings: program, inputs, values and residual.
std::string beforeWarnings(const std::string& json) { return json.substr(0, json.find(",\"warnings\":")); }

} // namespace

// Item 1: a value whose whole text is not a decimal number is a usage error
// naming the assignment; nothing is written. A literal beyond the doubles is
// a number and is read as the grid reads it.
TEST(ReportsCli, TextThatIsNotANumberIsAUsageError)
{
    const ReportsScratch scratch;
    const std::string tex = scratch.file("f.tex");
    struct Case {
        std::vector<std::string> args;
        std::string assignment, value;
    };
    const std::vector<Case> cases = {
        {{"arvello", "rh=abc"}, "rh=abc", "abc"},
        {{"arvello", "rh=0,3"}, "rh=0,3", "0,3"},
        {{"arvello", "rh=0.3x"}, "rh=0.3x", "0.3x"},
        {{"arvello", "rh="}, "rh=", ""},
        {{"arvello", "nu=nan", "--json"}, "nu=nan", "nan"},
        {{"arvello", "eh=inf"}, "eh=inf", "inf"},
        {{"arvello", "xh= 1"}, "xh= 1", " 1"},
        {{"arvello", "r/h=1e"}, "r/h=1e", "1e"},
        {{"merrow", "nTerms=ten"}, "nTerms=ten", "ten"},
        {{"tellurin", "G/(ws*h)=0x10"}, "G/(ws*h)=0x10", "0x10"},
        {{"arvello", "contour", "contourInterval=0,5", "--tex", tex}, "contourInterval=0,5", "0,5"},
        {{"arvello", "mesh", "meshFactor=-", "--tex", tex}, "meshFactor=-", "-"},
    };
    for (const Case& c : cases) {
        const BinaryRun r = runBinary(c.args);
        EXPECT_EQ(r.status, 2) << c.assignment;
        EXPECT_EQ(r.out, "") << c.assignment;
        EXPECT_EQ(r.err, "halfplane: " + c.assignment + ": '" + c.value + "' is not a decimal number\n");
        EXPECT_TRUE(scratch.empty()) << c.assignment;
    }

    // Every form of the grid's grammar is a number; 1e999 is the largest
    // double, which the row's rule then corrects.
    const BinaryRun forms = runBinary({"arvello", "nu=+.25", "rh=3.", "eh=-1E-2", "dh=0e5", "--json"});
    EXPECT_EQ(forms.status, 0) << forms.err;
    EXPECT_NE(forms.out.find("\"nu\":0.25,\"rh\":0.999,\"eh\":-0.01,\"dh\":0,"), std::string::npos) << forms.out;
    const BinaryRun huge = runBinary({"arvello", "rh=1e999", "--json"});
    EXPECT_EQ(huge.status, 0);
    EXPECT_NE(huge.out.find("\"rh\":0.999,"), std::string::npos) << huge.out;
    EXPECT_NE(huge.err.find("rh=1e999: 0.999 used"), std::string::npos) << huge.err;
}

// Item 2: what the grid's rules change, and what has no effect, is applied
// as the grid applies it and reported in one line each; --json lists it as
// corrected-input; --strict refuses it and writes nothing.
TEST(ReportsCli, CorrectionsAreReportedAndRefusedUnderStrict)
{
    const ReportsScratch scratch;
    const std::string tex = scratch.file("f.tex");
    struct Case {
        std::vector<std::string> args;
        std::string json;    // part of the --json inputs (empty for a figure)
        std::string reports; // standard error, each line after "halfplane: warning: "
    };
    const std::string rhRange = "r/h is 0.001 to 0.999; a negative value is taken as its magnitude";
    const std::vector<Case> cases = {
        {{"arvello", "nu=0.7"}, "\"nu\":0.5,", "nu=0.7: 0.5 used (nu is 0 to 0.5)"},
        {{"arvello", "rh=2"}, "\"rh\":0.999,", "rh=2: 0.999 used (" + rhRange + ")"},
        {{"arvello", "rh=-0.25"}, "\"rh\":0.25,", "rh=-0.25: 0.25 used (" + rhRange + ")"},
        {{"arvello", "rh=0.125", "eh=-0.2"}, "\"eh\":-0.125,", "eh=-0.2: -0.125 used (bounded by r/h, now 0.125)"},
        {{"arvello", "xh=1", "yh=-1", "xh=0.2"},
         "\"xh\":1,",
         "xh=0.2: 1 used ((0.2, -1) lies inside the cavity (r/h 0.5))"},
        {{"arvello", "yh=2"},
         "\"yh\":-2",
         "yh=2: -2 used (y/h is -1e6 to 0, a positive value taken as negative; a point inside the cavity moves y/h "
         "to 0)"},
        {{"arvello", "n=5"}, "\"n\":18,", "n=5: ignored (n is only shown: the computation finds the number of terms)"},
        {{"merrow", "nTerms=5"},
         "\"optimumRequested\":true",
         "nTerms=5: ignored (the optimum box (optimumRequested) is set, so the number of terms is searched; give "
         "optimumRequested=0 before it)"},
        {{"merrow", "rh=0.2", "eh=-0.1"}, "\"eh\":0,", "eh=-0.1: 0 used (e/h is 0 to r/h (the r/h of the moment))"},
        {{"ovalization", "optimumRequested=0", "nTerms=12.5"},
         "\"nTerms\":12,",
         "nTerms=12.5: 12 used (n is 1 to 1000, its leading digits; without effect while optimumRequested is 1)"},
        {{"tellurin", "fh=-3"},
         "\"fh\":3,",
         "fh=-3: 3 used (f/h is 0 to 1e6; a negative value is taken as its magnitude)"},
        {{"ostrel", "nTerms=4"},
         "\"Ko\":0,",
         "nTerms=4: ignored (every computation searches the number of terms afresh)"},
        {{"ostrel", "fixedDepth=0"},
         "\"fixedDepth\":0.001,",
         "fixedDepth=0: 0.001 used (d/h is 0.001 to 1e6; a negative value is taken as its magnitude)"},
        // In engineering units a value is held by the rule of the ratio it converts to.
        {{"arvello", "--units", "engineering", "D=40"},
         "\"D\":19.98,",
         "D=40: 19.98 used (r/h is held to its range at 0.999)"},
        {{"merrow", "--units", "engineering", "VL=-1"}, "\"VL\":0,", "VL=-1: 0 used (e/h is held to its range at 0)"},
        {{"ostrel", "--units", "engineering", "G=-5"},
         "\"G\":5,",
         "G=-5: 5 used (G [MPa] is 0.001 to 1e6; a negative value is taken as its magnitude)"},
        {{"arvello", "contour", "contourResolution=400", "blocks=30", "--tex", tex},
         "",
         "contourResolution=400: 100 used (contourResolution is 10 to 100, its leading digits)\n"
         "blocks=30: 10 used (blocks is 1 to 10, its leading digits)"},
        {{"arvello", "mesh", "blocks=1", "squaresPerBlock=0.5", "--tex", tex},
         "",
         "blocks=1: 2 used (blocks is 2 to 10, its leading digits)\n"
         "squaresPerBlock=0.5: 1 used (squaresPerBlock is 1 to 20, its leading digits)"},
    };
    for (const Case& c : cases) {
        std::string expected;
        std::size_t from = 0;
        while (from <= c.reports.size()) {
            const std::size_t end = std::min(c.reports.find('\n', from), c.reports.size());
            expected.append("halfplane: warning: ").append(c.reports, from, end - from).append("\n");
            from = end + 1;
        }
        const BinaryRun r = runBinary(c.args);
        EXPECT_EQ(r.status, 0) << c.reports;
        EXPECT_EQ(r.err, expected);
        std::filesystem::remove(tex);

        if (!c.json.empty()) {
            std::vector<std::string> json = c.args;
            json.push_back("--json");
            const BinaryRun j = runBinary(json);
            EXPECT_EQ(j.status, 0);
            EXPECT_NE(j.out.find(c.json), std::string::npos) << j.out;
            const std::string firstLine = c.reports.substr(0, c.reports.find('\n'));
            EXPECT_NE(j.out.find("{\"kind\":\"corrected-input\",\"text\":\"" + firstLine + "\"}"), std::string::npos)
                << j.out;
        }

        // --strict: the same lines as errors, status 2, nothing written.
        std::vector<std::string> strict = c.args;
        strict.insert(strict.begin() + 1, "--strict");
        const BinaryRun s = runBinary(strict);
        EXPECT_EQ(s.status, 2) << c.reports;
        EXPECT_EQ(s.out, "");
        EXPECT_EQ(lineCount(s.err), lineCount(expected)) << s.err;
        EXPECT_NE(s.err.find("halfplane: " + c.reports.substr(c.reports.rfind('\n') + 1) + " (--strict)\n"),
                  std::string::npos)
            << s.err;
        EXPECT_TRUE(scratch.empty()) << c.reports;
    }

    // --strict may stand anywhere, also after a command and twice.
    EXPECT_EQ(runBinary({"arvello", "contour", "blocks=30", "--tex", tex, "--strict"}).status, 2);
    EXPECT_EQ(runBinary({"arvello", "nu=0.7", "--json", "--strict", "--strict"}).status, 2);
    EXPECT_EQ(runBinary({"arvello", "--strict", "--help"}).status, 0);
    EXPECT_TRUE(scratch.empty());

    // Nothing to report: no line, and --strict changes nothing. A negative
    // r/h where its sign is a mark is an instruction, not a correction.
    const std::vector<std::vector<std::string>> clean = {
        {"arvello", "nu=0.3", "rh=0.4", "--json"},
        {"merrow", "rh=-0.3", "--json"},
        {"ostrel", "rh=-0.5", "--json"},
        {"merrow", "optimumRequested=0", "nTerms=12", "--json"},
        {"arvello", "contour", "contourResolution=10", "blocks=2", "--tex", "-"},
        // In engineering units a value read back through its ratio may differ
        // in the last bits (7.7 -> 7.699999999999999): not a correction.
        {"arvello", "--units", "engineering", "H=15", "D=1.9", "VL=1.3", "x=7.7", "--json"},
        {"tellurin", "--units", "engineering", "H=25", "D=7", "--json"},
    };
    for (const auto& args : clean) {
        const BinaryRun plain = runBinary(args);
        std::vector<std::string> strict = args;
        strict.insert(strict.begin() + 1, "--strict");
        const BinaryRun s = runBinary(strict);
        EXPECT_EQ(plain.status, 0) << args[1];
        EXPECT_EQ(plain.err, "") << args[1];
        EXPECT_EQ(s.status, 0) << s.err;
        EXPECT_EQ(s.out, plain.out);
    }
}

// Item 3: `PROGRAM --help` lists every row (label, name, start, range,
// meaning), box, table and curve option and figure setting; the names table
// of each program names exactly the rows and boxes of its grid.
TEST(ReportsCli, EveryNameIsListedFromTheProgramsTable)
{
    for (ProgramId id : allProgramIds) {
        const Program& p = programOf(id);
        const std::string& cli = p.main.start.cliName;
        const BinaryRun help = runBinary({cli, "--help"});
        ASSERT_EQ(help.status, 0) << cli;
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(runBinary({cli, "-h"}).out, help.out);

        const auto& names = p.names.inputSets.front().inputs;
        EXPECT_EQ(names.size(), p.main.inputRows.size()) << cli;
        for (std::size_t i = 0; i < p.main.inputRows.size(); ++i) {
            const InputRow& row = p.main.inputRows[i];
            const NamedInput* n = namedRow(p, static_cast<int>(i) + 1);
            ASSERT_NE(n, nullptr) << cli << " " << row.label;
            EXPECT_EQ(n->label, row.label);
            EXPECT_NE(help.out.find(row.label), std::string::npos) << cli << " " << row.label;
            EXPECT_NE(help.out.find(n->range), std::string::npos) << cli << " " << row.label;
            EXPECT_NE(help.out.find(n->meaning), std::string::npos) << cli << " " << row.label;
            if (!row.name.empty()) {
                EXPECT_NE(help.out.find(" " + row.name + " "), std::string::npos) << row.name;
            }
        }
        // The engineering set names the rows the grid shows in engineering units, in order.
        ASSERT_EQ(p.names.inputSets.size(), 2u) << cli;
        const NameSet& engineering = p.names.inputSets[1];
        EXPECT_EQ(engineering.option, "--units engineering");
        const std::vector<InputRow> rows = engineeringInputRows(p.main.inputRows, p.main.start.resultScale);
        ASSERT_EQ(engineering.inputs.size(), rows.size()) << cli;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(engineering.inputs[i].name, rows[i].name) << cli << " " << i;
            EXPECT_EQ(engineering.inputs[i].label, rows[i].label) << cli << " " << i;
            EXPECT_NE(help.out.find(engineering.inputs[i].meaning), std::string::npos) << cli << " " << i;
        }
        ASSERT_EQ(p.names.checkBoxes.size(), p.main.checkBoxes.size()) << cli;
        for (std::size_t i = 0; i < p.main.checkBoxes.size(); ++i) {
            EXPECT_EQ(p.names.checkBoxes[i].name, p.main.checkBoxes[i].name);
            EXPECT_NE(help.out.find(p.main.checkBoxes[i].caption), std::string::npos) << cli;
        }
        for (std::size_t i = 0; i < p.tables.options.size(); ++i)
            EXPECT_NE(help.out.find(std::to_string(i) + "   " + p.tables.options[i].item.substr(0, 10)),
                      std::string::npos)
                << cli << " table " << i;
        for (const char* setting :
             {"contourVariable", "blocks", "contourResolution", "contourInterval", "squaresPerBlock", "meshFactor"})
            EXPECT_NE(help.out.find(std::string("  ") + setting + " "), std::string::npos) << setting;
    }
    // The start values as the program starts.
    const BinaryRun arvello = runBinary({"arvello", "--help"});
    EXPECT_NE(arvello.out.find("  r/h      rh    0.5    0.001 to 0.999"), std::string::npos) << arvello.out;
    EXPECT_NE(arvello.out.find("  n        -     18     only shown"), std::string::npos) << arvello.out;
    EXPECT_NE(runBinary({"ostrel", "--help"}).out.find("contourResolution  start 10 "), std::string::npos);

    // The manual page carries each program's help in a section of its own.
    const std::string man =
        test_support::slurpFileText((std::filesystem::path(HALFPLANE_CLI_PATH).parent_path() / "halfplane.1").string());
    if (man.empty()) GTEST_SKIP() << "the manual page is not built";
    for (ProgramId id : allProgramIds) {
        std::string section = programOf(id).main.start.cliName;
        std::transform(section.begin(), section.end(), section.begin(), [](char c) { return char(c - 'a' + 'A'); });
        EXPECT_NE(man.find(".SH " + section + "\n.nf\n" + programOf(id).main.start.name + ": "), std::string::npos)
            << section;
    }
    EXPECT_NE(man.find("Relative weight of tunnel  wt "), std::string::npos);
}

// Item 3: a row is named by its field name or by its label as the grid
// shows it; both commit the same row the same way.
TEST(ReportsCli, LabelsNameTheirRows)
{
    struct Case {
        std::string program;
        std::vector<std::string> byLabel, byName;
    };
    const std::vector<Case> cases = {
        {"arvello", {"r/h=0.3", "e/h=0.02", "x/h=1", "y/h=-1"}, {"rh=0.3", "eh=0.02", "xh=1", "yh=-1"}},
        {"merrow", {"optimumRequested=0", "n=30"}, {"optimumRequested=0", "nTerms=30"}},
        {"tellurin", {"G/(ws*h)=20", "Relative weight of tunnel=2", "f/h=3"}, {"Gwsh=20", "wt=2", "fh=3"}},
        {"ostrel", {"d/h=5", "Ko=1"}, {"fixedDepth=5", "Ko=1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> a{c.program}, b{c.program};
        a.insert(a.end(), c.byLabel.begin(), c.byLabel.end());
        b.insert(b.end(), c.byName.begin(), c.byName.end());
        a.push_back("--json");
        b.push_back("--json");
        const BinaryRun byLabel = runBinary(a), byName = runBinary(b);
        EXPECT_EQ(byLabel.status, 0) << byLabel.err;
        EXPECT_EQ(byLabel.out, byName.out) << c.program;
        EXPECT_EQ(byLabel.err, byName.err) << c.program;
    }
    // A label corrected is reported under the label typed.
    EXPECT_EQ(runBinary({"arvello", "r/h=2"}).err,
              "halfplane: warning: r/h=2: 0.999 used (r/h is 0.001 to 0.999; a negative value is taken as its "
              "magnitude)\n");
}

// Item 3: an unknown program, name, option or setting is answered with the
// valid ones and the nearest.
TEST(ReportsCli, UnknownNamesAreAnsweredWithTheNearest)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"arvelo"},
         "unknown program 'arvelo' (did you mean arvello?); the programs are arvello, merrow, ovalization, tellurin "
         "and ostrel"},
        {{"Ostrel"}, "unknown program 'Ostrel' (did you mean ostrel?)"},
        {{"xyzzy"}, "unknown program 'xyzzy'; the programs are"},
        {{"arvello", "rhh=0.3"},
         "unknown name 'rhh' for arvello (did you mean rh?); the names are nu, rh, eh, dh, xh, "
         "yh, r/h, e/h, d/h, n, x/h, y/h and approxIncluded (halfplane arvello --help)"},
        {{"arvello", "R/H=0.3"}, "unknown name 'R/H' for arvello (did you mean r/h?)"},
        {{"merrow", "nterms=3"}, "unknown name 'nterms' for merrow (did you mean nTerms?)"},
        {{"tellurin", "Gwsh2=1"}, "unknown name 'Gwsh2' for tellurin (did you mean Gwsh?)"},
        {{"arvello", "approxIncluded=2"}, "check box 'approxIncluded' takes 0 or 1, not '2'"},
        {{"arvello", "contour", "block=3", "--tex", "-"},
         "unknown contour setting 'block' (did you mean blocks?); the settings are contourVariable, blocks, "
         "contourResolution, contourInterval and contourLabels"},
        {{"arvello", "mesh", "squares=3", "--tex", "-"},
         "unknown mesh setting 'squares'; the settings are blocks, "
         "squaresPerBlock and meshFactor"},
        {{"arvello", "table", "9"}, "table option 9 out of range (0..4; did you mean 4?)"},
        {{"ostrel", "curve", "6", "--tex", "-"}, "curve OPTION must be 0 to 5, not '6' (did you mean 5?)"},
    };
    for (const Case& c : cases) {
        const BinaryRun r = runBinary(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("halfplane: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    }
}

// Item 4: --inputs takes a --json output, so a run repeats from its own
// record, without a report, also under --strict.
TEST(ReportsCli, RunsRepeatFromTheirJson)
{
    const ReportsScratch scratch;
    const std::vector<std::vector<std::string>> runs = {
        {"arvello", "nu=0.3", "rh=0.4", "eh=0.02", "dh=-0.01", "xh=1", "yh=-2", "approxIncluded=1"},
        {"merrow", "optimumRequested=0", "nTerms=30", "rh=0.3", "eh=0.05"},
        {"merrow", "rh=0.7", "xh=0.1234567890123"},
        {"ovalization", "dh=-0.1", "yh=-1e999"},
        {"tellurin", "Ko=0.5", "Gwsh=20", "wt=2", "initialStressesIncluded=1"},
        {"ostrel", "Ko=1", "rh=-0.4", "fixedDepth=5", "xh=0.3", "yh=-0.2"},
        {"arvello", "nu=0.7", "xh=1e-310"},
        // Records in engineering units hold the physical case; repeated in the same units.
        {"arvello", "--units", "engineering", "H=15", "D=6", "G=20", "VL=1", "dD=3", "x=3", "y=-2"},
        {"tellurin", "--units", "engineering", "H=12", "D=5", "G=30", "gamma=19", "VL=0.5", "wt=0.8", "f=30"},
        {"ostrel", "--units", "engineering", "H=20", "D=8", "G=50", "gamma=18", "d=100", "x=5", "y=-3"},
    };
    for (const auto& args : runs) {
        std::vector<std::string> first = args;
        first.push_back("--json");
        const BinaryRun original = runBinary(first);
        ASSERT_EQ(original.status, 0) << original.err;
        const std::string record = scratch.file("run.json");
        std::ofstream(record) << original.out;

        const bool engineering = args.size() > 2 && args[1] == "--units";
        std::vector<std::string> repeat = {args[0], "--strict", "--inputs", record, "--json"};
        if (engineering) repeat.insert(repeat.begin() + 1, {"--units", "engineering"});
        const BinaryRun again = runBinary(repeat);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.err.find("used"), std::string::npos) << again.err;
        EXPECT_EQ(again.out.find("corrected-input"), std::string::npos) << again.out;
        EXPECT_EQ(beforeWarnings(again.out), beforeWarnings(original.out)) << args[0];
        // The grids as well, where no mark of a negative r/h is involved
        // (the record holds the inputs, not the marks).
        if (std::find(args.begin(), args.end(), "rh=-0.4") == args.end()) {
            std::vector<std::string> grids = {args[0], "--inputs", record};
            if (engineering) grids.insert(grids.begin() + 1, {"--units", "engineering"});
            EXPECT_EQ(runBinary(grids).out, runBinary(args).out) << args[0];
        }
    }

    // A record of another program, and files that cannot be opened, with the system's reason.
    std::ofstream(scratch.file("merrow.json")) << runBinary({"merrow", "--json"}).out;
    std::filesystem::create_directory(scratch.file("folder"));
    std::ofstream(scratch.file("locked.json")) << "{}";
    ::chmod(scratch.file("locked.json").c_str(), 0);
    struct Case {
        std::string file, message;
    };
    std::vector<Case> cases = {
        {"merrow.json", "these are the inputs of 'merrow', not of Arvello"},
        {"none.json", "cannot be read: No such file or directory"},
        {"folder", "cannot be read: Is a directory"},
    };
    if (::geteuid() != 0) cases.push_back({"locked.json", "cannot be read: Permission denied"});
    for (const Case& c : cases) {
        const BinaryRun r = runBinary({"arvello", "--inputs", scratch.file(c.file)});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "halfplane: " + scratch.file(c.file) + ": " + c.message + "\n");
    }
}

// The README's table of quantities is the tool's own (--names-table).
TEST(ReportsCli, TheReadmeCarriesTheNamesTable)
{
    const BinaryRun table = runBinary({"--names-table"});
    ASSERT_EQ(table.status, 0);
    EXPECT_EQ(table.out, namesMarkdown());
    const std::string readme = test_support::slurpFileText(std::string(HALFPLANE_SOURCE_DIR) + "/README.md");
    EXPECT_NE(readme.find(table.out), std::string::npos)
        << "README.md: replace the names table by the output of halfplane --names-table";
}
