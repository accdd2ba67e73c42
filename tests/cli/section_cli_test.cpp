// The section command of the halfplane tool: its values against --points at
// the same points in both unit systems, the points left out, the usage
// errors that name the assignment, JSON, and the files written together.

#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace halfplane;
using test_support::contains;
using test_support::run;

namespace {

// The lines of a CSV text split into fields (an empty field stays empty).
std::vector<std::vector<std::string>> sectionCsvRows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Each line starts with one empty field and every comma opens another, so a line with k
        // commas gives k+1 fields: "1,,2" becomes "1", "" and "2". No quoting is handled, so a
        // comma inside a field would split it.
        std::vector<std::string> fields(1);
        for (const char c : line) {
            if (c == ',') fields.emplace_back();
            else fields.back() += c;
        }
        // The heading line is kept as well, so rows[0] holds the column names and the samples
        // start at rows[1].
        rows.push_back(fields);
    }
    return rows;
}

bool sameToRelative(const std::string& a, const std::string& b, double tolerance)
{
    // A blank cell matches only another blank cell; a number never matches a blank.
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    const double x = std::strtod(a.c_str(), nullptr), y = std::strtod(b.c_str(), nullptr);
    // The difference is measured against the larger magnitude, with a floor of 1e-300 so that two
    // zeros compare equal instead of failing on a zero bound. With a tolerance of 1e-12, 2 and
    // 2.000000000001 pass, since 1e-12 <= 1e-12 * 2.
    return std::fabs(x - y) <= tolerance * std::max({std::fabs(x), std::fabs(y), 1e-300});
}

std::string sectionTempDir()
{
    std::string dir = (std::filesystem::temp_directory_path() / "halfplane-section-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place through data(); on failure the result is empty, which
    // the caller asserts against.
    return ::mkdtemp(dir.data()) ? dir : std::string();
}

} // namespace

TEST(SectionCli, ValuesEqualThoseOfPointsAtTheSamePointsInBothUnitSystems)
{
    struct Case {
        std::vector<std::string> before; // program, units and assignments
        std::vector<std::string> line;
        bool approximation;
    } cases[] = {
        {{"arvello"}, {"y=-2"}, true},
        {{"arvello", "--units", "engineering", "H=12", "D=8"}, {"x=2.5", "from=0", "to=-30", "samples=61"}, true},
        {{"ovalization", "dh=-0.02"}, {"x=0.3", "samples=40"}, true},
        {{"merrow", "rh=0.3"}, {"y=-1.2", "from=2", "to=-1"}, true},
        {{"tellurin", "--units", "engineering"}, {"y=-25", "samples=33"}, false},
        {{"ostrel", "rh=0.4"}, {"x=-0.2", "from=-0.1", "to=-2.5"}, true},
    };
    // Each case runs the section with its CSV sent to standard output, then sends the same points
    // through --points and compares the two tables cell by cell.
    for (const Case& c : cases) {
        std::vector<std::string> args = c.before;
        args.push_back("section");
        args.insert(args.end(), c.line.begin(), c.line.end());
        args.insert(args.end(), {"--csv", "-"});
        const auto section = run(args);
        ASSERT_EQ(section.status, 0) << section.err;
        const auto rows = sectionCsvRows(section.out);
        // A heading and at least ten sample lines, so the comparison below covers more than a few
        // points.
        ASSERT_GT(rows.size(), 10u);

        // The same points through --points.
        std::string points;
        // Row 0 is the heading, so only sample rows become "x y" lines, which are fed to --points
        // on standard input.
        for (std::size_t i = 1; i < rows.size(); ++i)
            points.append(rows[i][0]).append(" ").append(rows[i][1]).append("\n");
        std::vector<std::string> pointArgs = c.before;
        pointArgs.insert(pointArgs.end(), {"--points", "-"});
        const auto listed = run(pointArgs, points);
        ASSERT_EQ(listed.status, 0) << listed.err;
        const auto expected = sectionCsvRows(listed.out);
        // Equal row counts mean --points kept every point the section wrote, so row i of each
        // table is the same point.
        ASSERT_EQ(expected.size(), rows.size());

        // Section columns: x, y, the seven exact values, the seven approximate
        // ones; --points: x, y, five exact, five approximate.
        const std::size_t width = c.approximation ? 16 : 9;
        ASSERT_EQ(rows[0].size(), width) << section.out.substr(0, 200);
        // The same names as --points in engineering units; with the unit in the program's.
        const bool engineering = c.before.size() > 1 && c.before[1] == "--units";
        if (engineering) {
            EXPECT_EQ(rows[0][2], expected[0][2]);
        } else {
            // In the program's own units the heading is fixed: Ostrel's displacement heading
            // differs from that of the other programs.
            EXPECT_EQ(rows[0][2], c.before[0] == "ostrel" ? "ux*G/(w*h*h)" : "ux/h");
        }
        for (std::size_t i = 1; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].size(), width);
            // Only x, y and the first five exact values are compared, because --points has just
            // five exact columns.
            for (std::size_t k = 0; k < 7; ++k) {
                EXPECT_TRUE(sameToRelative(rows[i][k], expected[i][k], 1e-12))
                    << c.before[0] << " line " << i << " column " << rows[0][k] << ": " << rows[i][k] << " vs "
                    << expected[i][k];
                if (c.approximation && k >= 2) {
                    // Approximate columns are shifted: the section's start at 9 (after x, y and
                    // seven exact), --points' at 7 (after x, y and five exact). For k = 2 that
                    // compares section column 9 with --points column 7, and k = 6 compares 13 with
                    // 11.
                    EXPECT_TRUE(sameToRelative(rows[i][k + 7], expected[i][k + 5], 1e-12))
                        << c.before[0] << " line " << i << " column " << rows[0][k + 7];
                }
            }
        }
    }
}

TEST(SectionCli, PointsLeftOutAreSaidOnceAndCountedInTheJson)
{
    // x = 0 from 0 to -3 in steps of 0.1 crosses Arvello's cavity (r/h = 0.45): 9 points inside.
    const auto r = run({"arvello", "rh=0.45", "section", "x=0", "samples=31", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The points inside the cavity are reported in a single warning line, not one line per point.
    EXPECT_EQ(r.err, "halfplane: warning: 9 points inside the cavity left out\n");
    // Both kinds of left-out point are counted, a zero included.
    EXPECT_TRUE(contains(r.out, "\"leftOut\":{\"insideCavity\":9,\"aboveSurface\":0}")) << r.out.substr(0, 300);
    EXPECT_TRUE(contains(r.out, "\"direction\":\"vertical\",\"x\":0,\"from\":0,\"to\":-3,\"samples\":31"));
    // Every column's unit: h for positions, "" for the program's own units;
    // m, mm and kPa in engineering units.
    EXPECT_TRUE(contains(r.out, "\"units\":{\"x\":\"h\",\"y\":\"h\",\"ux\":\"\",\"uy\":\"\",\"sxx\":\"\",")) << r.out.substr(0, 300);
    // In engineering units every column carries its unit: metres for positions, millimetres for
    // displacements, kilopascals for stresses.
    const auto eng = run({"arvello", "--units", "engineering", "section", "x=0", "samples=5", "--json"});
    EXPECT_TRUE(contains(eng.out, "\"units\":{\"x\":\"m\",\"y\":\"m\",\"ux\":\"mm\",\"uy\":\"mm\",\"sxx\":\"kPa\",\"syy\":\"kPa\",\"sxy\":\"kPa\",\"s\":\"kPa\",\"t\":\"kPa\"}")) << eng.out.substr(0, 300);

    // The text table says it in its heading as well, once.
    const auto text = run({"arvello", "rh=0.45", "section", "x=0", "samples=31"});
    ASSERT_EQ(text.status, 0);
    EXPECT_TRUE(contains(text.out, "Arvello : vertical line x = 0 (y from 0 to -3, 31 samples)\n"));
    EXPECT_TRUE(contains(text.out, "9 points inside the cavity left out\n"));
    // The first and the last "left out" are at the same place, so the heading says it only once.
    EXPECT_EQ(text.out.find("left out"), text.out.rfind("left out"));
}

TEST(SectionCli, BadLinesAndValuesAreUsageErrorsNamingTheAssignment)
{
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"arvello", "section"}, "section needs the line: y=Y (horizontal) or x=X (vertical)"},
        {{"arvello", "section", "y=-2", "from=abc"}, "from=abc: 'abc' is not a decimal number"},
        {{"arvello", "section", "y=-2", "to=1e999"}, "to=1e999: '1e999' is not a decimal number"},
        {{"arvello", "section", "x=nan"}, "x=nan: 'nan' is not a decimal number"},
        {{"arvello", "section", "y=-2", "samples=1"}, "samples=1: samples must be a whole number from 2 to 100000"},
        {{"arvello", "section", "y=-2", "samples=2.5"}, "samples=2.5: samples must be a whole number"},
        {{"arvello", "section", "y=-2", "quantity=uz"}, "quantity=uz: the quantity is one of ux, uy"},
        {{"arvello", "section", "y=-2", "x=1"}, "x= given twice"},
        {{"arvello", "section", "y=-2", "depth=3"}, "unknown setting 'depth=3'"},
        {{"arvello", "section", "y=-2", "from=1", "to=1"}, "from= and to= must differ"},
        {{"arvello", "section", "y=0.5"}, "section: the line lies entirely above the ground surface"},
        {{"arvello", "section", "x=0", "from=-0.9", "to=-1.1"}, "section: the line lies entirely inside the cavity"},
        {{"tellurin", "section", "y=-2", "--approx"}, "Tellurin has no approximate solution"},
        {{"arvello", "section", "y=-2", "--json", "--csv", "x.csv"}, "--json or output files, not both"},
        {{"arvello", "section", "y=-2", "--frobnicate"}, "unknown word '--frobnicate' after section"},
    };
    // Each case must fail with status 2 and print nothing to standard output; the message is
    // checked as part of standard error, not the whole of it.
    for (const Case& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(contains(r.err, c.message)) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST(SectionCli, FilesAreWrittenTogetherOrNotAtAll)
{
    const std::string dir = sectionTempDir();
    ASSERT_FALSE(dir.empty());
    const std::string csv = dir + "/s.csv", txt = dir + "/s.txt";
    // Both files are asked for in one run, so both must exist afterwards, the CSV with engineering
    // units in its heading.
    const auto ok = run({"ovalization", "--units", "engineering", "section", "y=-15", "samples=5", "--approx", "--csv",
                         csv, "--txt", txt});
    ASSERT_EQ(ok.status, 0) << ok.err;
    std::ifstream csvIn(csv), txtIn(txt);
    std::string header, title;
    std::getline(csvIn, header);
    std::getline(txtIn, title);
    // Only the first 40 characters of the heading are compared; the approximate columns are
    // checked separately below.
    EXPECT_EQ(header.substr(0, 40), "x [m],y [m],ux [mm],uy [mm],sxx [kPa],sy");
    EXPECT_TRUE(contains(header, ",t_approx [kPa]"));
    // The text file's first line is the title, naming the line, its range and the sample count in
    // metres.
    EXPECT_EQ(title, "Ovalization : horizontal line y = -15 m (x from -30 to 30 m, 5 samples)");
    EXPECT_TRUE(contains(ok.out, "wrote " + csv));

    // A text file that cannot be written: reported, and the CSV beside it is not left.
    std::filesystem::remove(csv);
    // The text file's folder does not exist, so that file cannot be written while the CSV path
    // can.
    const auto bad = run({"ovalization", "section", "y=-1.5", "--csv", csv, "--txt", dir + "/no/such/dir/s.txt"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(contains(bad.err, "cannot write")) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(csv));
    std::filesystem::remove_all(dir);
}
