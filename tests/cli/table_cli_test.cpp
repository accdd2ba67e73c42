// The table command of the halfplane tool: the screen table on standard
// output, the text file, and the errors (status 2, one line, no output and
// no file left behind).

#include "cli/Cli.h"
#include "programs/Registry.h"
#include "tests/support/CliRun.h"
#include "views/tables/logic/TablesDefinition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;

namespace {

using test_support::CliRun;

using test_support::run;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::filesystem::path scratchDir()
{
    const auto dir = std::filesystem::temp_directory_path() / ("halfplane_table_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

// Runs "table N" for every option index of every registered program and checks the shape of the
// screen table rather than its values.
TEST(CliTable, ScreenTableOfEveryOptionOfEveryProgram)
{
    for (const ProgramId id : allProgramIds) {
        const TablesDefinition& def = programOf(id).tables;
        // The loop runs from 0 to one less than the number of options, which is the same range the
        // tool names in its errors (0..4 for arvello).
        for (int option = 0; option < static_cast<int>(def.options.size()); ++option) {
            const std::string name = programOf(id).main.start.cliName;
            SCOPED_TRACE(name + " table " + std::to_string(option));
            const CliRun r = run({name, "table", std::to_string(option)});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            const std::vector<std::string> lines = linesOf(r.out);
            const TableOption& o = def.options[static_cast<std::size_t>(option)];
            // The expected number of rows follows the sampled boundary: 59 for the surface, 61 for
            // the cavity and 19 for the cavity at ten-degree steps. For any other boundary the
            // count is taken from the output itself, so the equality below holds by construction
            // and only the check for at least one row applies.
            const std::size_t rows = o.boundary == SampledBoundary::Surface                 ? 59
                                     : o.boundary == SampledBoundary::Cavity                ? 61
                                     : o.boundary == SampledBoundary::CavityEveryTenDegrees ? 19
                                                                                            : lines.size() - 1;
            EXPECT_EQ(lines.size(), 1 + rows);
            EXPECT_GE(lines.size(), 2u);
            // Header and rows: the index and one cell per column, joined by tabs.
            for (const std::string& line : lines)
                EXPECT_EQ(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')), o.columns.size())
                    << line;
            // A comma anywhere would mean the numbers were written with a decimal comma instead of
            // a point.
            EXPECT_EQ(r.out.find(','), std::string::npos); // no decimal comma
        }
    }
}

// Checks the fixed-width cells of one row, and that --approx changes which solution fills the
// table.
TEST(CliTable, QuotedLinesAndTheSolutionChoice)
{
    const CliRun exact = run({"arvello", "table", "1"});
    ASSERT_EQ(exact.status, 0);
    const std::vector<std::string> lines = linesOf(exact.out);
    EXPECT_EQ(lines[0], "      i\t     x/h\t     y/h\t    ux/h\t    uy/h\t    uy/u0");
    // This row lies at the origin (x/h = y/h = 0), and its last cell, uy/u0, is exactly 1.
    EXPECT_EQ(lines[30].substr(0, 33), "    30\t    0.000000\t    0.000000\t");
    EXPECT_EQ(lines[30].substr(lines[30].size() - 13), "\t    1.000000");

    // With eh=0.02 and --approx, the same row shows uy/h = -0.04 in the next-to-last cell while
    // uy/u0 stays 1. So the ratio is taken against the approximation's own u0.
    const CliRun approx = run({"arvello", "eh=0.02", "table", "1", "--approx"});
    ASSERT_EQ(approx.status, 0);
    const std::string above = linesOf(approx.out)[30];
    EXPECT_EQ(above.substr(above.size() - 26), "\t   -0.040000\t    1.000000"); // u0 of the approximation

    // Merrow's listing follows the user's n.
    const CliRun listing = run({"merrow", "optimumRequested=0", "nTerms=3", "table", "5"});
    ASSERT_EQ(listing.status, 0);
    // With nTerms=3 the listing is the header plus four rows.
    EXPECT_EQ(linesOf(listing.out).size(), 1u + 4u);
}

// With --txt the table goes to the file and standard output stays empty. The file starts with the
// file's stem ("run7") followed by a blank line.
TEST(CliTable, TextFileInsteadOfTheScreenTable)
{
    const auto dir = scratchDir();
    const std::string path = (dir / "run7.txt").string();
    const CliRun r = run({"ostrel", "table", "4", "--txt", path});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, "run7");
    EXPECT_EQ(second, "");
    // Removes the whole scratch folder so that the next run with the same process id starts empty.
    std::filesystem::remove_all(dir);
}

// Each bad command must exit with status 2, print nothing on standard output, and write exactly
// one line to standard error prefixed "halfplane: ".
TEST(CliTable, Errors)
{
    const auto dir = scratchDir();
    // The path lies under two folders that do not exist, so opening it fails and the message
    // carries the system's "No such file or directory".
    const std::string unwritable = (dir / "no" / "such" / "t.txt").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The "did you mean" hint appears only for the index one past the end (5 for 0..4, 6 for
    // 0..5), not for -1.
    const Case cases[] = {
        {{"arvello", "table"}, "table needs an OPTION (0..4)"},
        {{"arvello", "table", "5"}, "table option 5 out of range (0..4; did you mean 4?)"},
        {{"merrow", "table", "6"}, "table option 6 out of range (0..5; did you mean 5?)"},
        {{"arvello", "table", "-1"}, "table option -1 out of range (0..4)"},
        {{"arvello", "table", "two"}, "table option 'two' is not an index (0..4)"},
        {{"arvello", "table", "1", "2"}, "unknown word '2' after table"},
        {{"arvello", "table", "1", "--bmp", "x.bmp"}, "unknown word '--bmp' after table"},
        {{"tellurin", "table", "1", "--approx"}, "Tellurin's tables have no approximate solution"},
        {{"ostrel", "table", "1", "--approx"}, "Ostrel's tables have no approximate solution"},
        {{"arvello", "table", "1", "--txt"}, "--txt needs a file name"},
        {{"arvello", "table", "1", "--txt", "a.txt", "--txt", "b.txt"}, "--txt given twice"},
        {{"arvello", "table", "1", "--txt", unwritable},
         "cannot write '" + unwritable + "': No such file or directory"},
        {{"arvello", "table", "1", "--pdf", (dir / "t.pdf").string()}, "--pdf/--bmp not available in this build"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_EQ(r.err, "halfplane: " + c.message + "\n");
    }
    // Nothing was left behind, not even a temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}
