// The halfplane tool for Arvello: JSON, state, points, errors and the
// installed tool.

#include "cli/Cli.h"
#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::CliRun;

using test_support::run;

} // namespace

TEST(CliArvello, JsonAndState)
{
    const CliRun j = run({"arvello", "approxIncluded=1", "--json"});
    ASSERT_EQ(j.status, 0);
    // The inputs are echoed in their row order with every default filled in, and approxIncluded is
    // written as a JSON boolean although it was typed as 1; the exact block follows directly after
    // them.
    EXPECT_NE(j.out.find("{\"program\":\"arvello\",\"inputs\":{\"nu\":0,\"rh\":0.5,\"eh\":0.01,\"dh\":0,\"n\":18,"
                         "\"xh\":0,\"yh\":0,\"approxIncluded\":true},\"exact\":{\"ux\":"),
              std::string::npos)
        << j.out;
    EXPECT_NE(j.out.find("\"uy\":-0.0168576"), std::string::npos);
    // With approxIncluded on, a separate approx object is written, and its "-0" shows that a
    // negative zero keeps its sign in the output.
    EXPECT_NE(j.out.find("\"approx\":{\"ux\":-0,\"uy\":-0.02,"), std::string::npos);
    EXPECT_NE(j.out.find("\"warnings\":[]}"), std::string::npos);

    // With --state the series counts are reported; at rh=0.999 the ground-loss series has 410
    // terms and the ovalization series 469, and nShown equals nOval here.
    const CliRun s = run({"arvello", "rh=0.999", "--state"});
    ASSERT_EQ(s.status, 0);
    EXPECT_NE(s.out.find("\"counts\":{\"nLoss\":410,\"nOval\":469,\"nShown\":469}"), std::string::npos);
    EXPECT_NE(s.out.find("\"alpha\":0.956246"), std::string::npos);
    EXPECT_NE(s.out.find("\"lossSeries\":{\"count\":410,\"a\":["), std::string::npos);
    // 411 entries (indices 0..410) in each array of the ground-loss series.
    const std::size_t a = s.out.find("\"lossSeries\":{\"count\":410,\"a\":[");
    const std::size_t end = s.out.find(']', a);
    // The counted span starts at the key text, which holds one comma after "count":410, so 411
    // entries give 410 separating commas plus that one, 411 in all.
    EXPECT_EQ(std::count(s.out.begin() + static_cast<long>(a), s.out.begin() + static_cast<long>(end), ','), 1 + 410);
}

TEST(CliArvello, PointsAsCsv)
{
    // The list mixes a comment, a blank line, space, comma and tab separators and a CRLF ending;
    // only the four data lines produce rows.
    const CliRun r = run({"arvello", "dh=0.005", "--points", "-"}, "# comment\n\n1 -1\n 0.5,-2\n3\t-0.5\r\n0 0.5\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header, "x,y,ux,uy,sxx,syy,sxy,ux_approx,uy_approx,sxx_approx,syy_approx,sxy_approx");
    // rfind with position 0 is a starts-with test: the point is echoed as 1,-1 before the first
    // exact value.
    EXPECT_EQ(first.rfind("1,-1,-0.00407054569", 0), 0u) << first;
    // One header plus four point rows gives five newlines; the comment and the blank line produce
    // nothing.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5);
    // Exact values at zetaOf(x, y): a point above the surface uses the
    // surface point with the same theta; every field is filled.
    std::string line;
    while (std::getline(lines, line)) EXPECT_EQ(std::count(line.begin(), line.end(), ','), 11) << line;
}

// Numbers in the shortest form that reads back to the same double; one
// warning per kind of point that was not evaluated as given, naming the
// first line of that kind and how many there were.
TEST(CliArvello, PointsShortestNumbersAndOneWarningPerKind)
{
    const CliRun r = run({"arvello", "--points", "-"},
                         "1 -1\n# above the surface, in the cavity, its centre, far away\n0 0.5\n0.1 -1.05\n0 -1\n"
                         "1e9 -1\n-0.04 -2\n0.1 -3.0000000000000004\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    // Seven points and the header; points that are warned about still get a row.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[6].rfind("-0.04,-2,", 0), 0u) << rows[6];
    // 3.0000000000000004 parses to a different double from 3, so no shorter text reads back to it
    // and all its digits are kept.
    EXPECT_EQ(rows[7].rfind("0.1,-3.0000000000000004,", 0), 0u) << rows[7];
    // Every field is a number in its shortest round-trip form, or empty.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        std::istringstream fields(rows[i]);
        for (std::string f; std::getline(fields, f, ',');) {
            if (f.empty()) continue;
            double v = 0.0;
            const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
            ASSERT_TRUE(ec == std::errc() && end == f.data() + f.size()) << f;
            char again[32];
            EXPECT_EQ(std::string(again, std::to_chars(again, again + sizeof again, v).ptr), f);
        }
    }
    const std::string warnings = r.err;
    // Counts occurrences by restarting the search one character past each hit, so overlapping
    // matches would also be counted.
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = warnings.find(what); at != std::string::npos; at = warnings.find(what, at + 1)) ++n;
        return n;
    };
    // Exactly two warnings in total: one for each kind, not one for each point.
    EXPECT_EQ(count("halfplane: warning: "), 2u) << warnings;
    EXPECT_EQ(count("halfplane: warning: 3 points (the first on line 3) outside the soil"), 1u) << warnings;
    EXPECT_EQ(count("halfplane: warning: 2 points (the first on line 5) with undefined values, left empty"), 1u)
        << warnings;

    // Points that are all in the soil and evaluated as given leave standard error empty.
    const CliRun quiet = run({"arvello", "--points", "-"}, "1 -1\n-0.5 -2\n");
    EXPECT_EQ(quiet.err, "");
}

// Many blocks of points evaluated on all cores come out in the list's order,
// each line with the scalar evaluation's values: x and y as read, the
// approximation exactly, the series (summed on SIMD lanes) to 1e-12
// relative or 1e-15 absolute.
TEST(CliArvello, PointsInTheListsOrderWithTheScalarValues)
{
    std::string list;
    std::vector<std::pair<double, double>> points;
    // 7919 shares no factor with 30000, so i*7919 mod 30000 runs through every residue once,
    // scattering x over [-3, 3) out of order; y lies between -1.6 and about -2.99.
    for (int i = 0; i < 30000; ++i) {
        const double x = -3.0 + 6.0 * ((i * 7919) % 30000) / 30000.0, y = -1.6 - 1.4 * (i % 97) / 97.0;
        points.push_back({x, y});
        char buf[64];
        // The shortest round-trip text reads back to the same double, which is why x and y can
        // later be compared with ASSERT_EQ.
        char* end = std::to_chars(buf, buf + sizeof buf, x).ptr;
        *end++ = ' ';
        end = std::to_chars(end, buf + sizeof buf, y).ptr;
        list.append(buf, end).append("\n");
    }
    const CliRun r = run({"arvello", "--points", "-"}, list);
    ASSERT_EQ(r.status, 0) << r.err;
    // The reference solver comes from Arvello's main definition started with its defaults, which
    // is the same state as the tool run without any NAME=VALUE.
    ProgramSession session(programOf(ProgramId::Arvello).main);
    session.start();
    const FieldSolver& solver = session.solver();
    std::istringstream lines(r.out);
    std::string line;
    std::getline(lines, line); // the header
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_TRUE(std::getline(lines, line)) << i;
        std::vector<double> fields;
        // Splits on commas up to and including the last field; start ends at line.size()+1, so a
        // trailing empty field would also be parsed and fail.
        for (std::size_t start = 0; start <= line.size();) {
            const std::size_t comma = std::min(line.find(',', start), line.size());
            double v = 0.0;
            const auto [ptr, ec] = std::from_chars(line.data() + start, line.data() + comma, v);
            ASSERT_TRUE(ec == std::errc{} && ptr == line.data() + comma) << line;
            fields.push_back(v);
            start = comma + 1;
        }
        ASSERT_EQ(fields.size(), 12u) << line;
        const auto [x, y] = points[i];
        const RingPoint z = solver.zetaOf(x, y);
        const FieldValues v = solver.exactAt(z.rho, z.theta), a = solver.approxAt(x, y);
        const double exact[] = {v.ux, v.uy, v.sxx, v.syy, v.sxy};
        const double approx[] = {a.ux, a.uy, a.sxx, a.syy, a.sxy};
        ASSERT_EQ(fields[0], x) << i;
        ASSERT_EQ(fields[1], y) << i;
        for (int k = 0; k < 5; ++k) {
            // Tolerance example: an exact value of 0.5 allows 5e-13, while a value near zero falls
            // back to 1e-15.
            ASSERT_LE(std::fabs(fields[2 + k] - exact[k]), std::max(1e-15, 1e-12 * std::fabs(exact[k]))) << line;
            ASSERT_EQ(fields[7 + k], approx[k]) << line;
        }
    }
    // No lines beyond the 30000 rows may follow.
    EXPECT_FALSE(std::getline(lines, line));
}

// A list of several megabytes is read in pieces: a bad line far into it is
// still named by its number in the whole list, comments and blank lines
// counted, and a last line without its newline is read.
TEST(CliArvello, PointListLineNumbersAcrossPieces)
{
    std::string list;
    // Every third line is blank (i even) or "# note" (i odd), and the others are points; this
    // gives 300000 lines before the two appended ones.
    for (int i = 1; i <= 300000; ++i) list += i % 3 == 0 ? (i % 2 ? "# note\n" : "\n") : "1.2345678901 -2.2345678901\n";
    const CliRun bad = run({"arvello", "--points", "-"}, list + "1 -2\n0.5 -2 7\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 300002: expected two numbers"), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out, "");

    std::string lines = list;
    lines.replace(lines.rfind("1.2345678901"), 1, "x");
    const CliRun wrong = run({"arvello", "--points", "-"}, lines);
    EXPECT_NE(wrong.err.find("line 299999: not a finite number: x.2345678901"), std::string::npos) << wrong.err;

    // The last line has no newline; the header and two points give three newlines, and the comment
    // line is skipped.
    const CliRun unfinished = run({"arvello", "--points", "-"}, "1 -2\n# c\n0.5 -2");
    ASSERT_EQ(unfinished.status, 0);
    EXPECT_EQ(std::count(unfinished.out.begin(), unfinished.out.end(), '\n'), 3);
}

TEST(CliArvello, ErrorsLeaveStandardOutputEmpty)
{
    const std::string missing = "/nonexistent-dir/points.txt";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string message; // part of the one line on standard error
    };
    // Program names are case-sensitive ("Arvello" is refused), and a flag takes only the digits 0
    // or 1, not true.
    const std::vector<Case> cases = {
        {{}, "", "no program"},
        {{"bogus"}, "", "unknown program 'bogus'"},
        {{"Arvello"}, "", "unknown program"},
        {{"arvello", "nn=5"}, "", "unknown name 'nn'"},
        {{"arvello", "Nu=0.1"}, "", "unknown name 'Nu'"},
        {{"arvello", "tables"}, "", "unknown word 'tables'"},
        {{"arvello", "--json", "curve", "0"}, "", "two output modes"},
        {{"arvello", "--xml"}, "", "unknown word '--xml'"},
        {{"arvello", "approxIncluded=2"}, "", "takes 0 or 1"},
        {{"arvello", "approxIncluded=true"}, "", "takes 0 or 1"},
        {{"arvello", "--json", "--state"}, "", "two output modes"},
        {{"arvello", "--points"}, "", "needs a file name"},
        {{"arvello", "--points", missing}, "", "cannot read"},
        {{"arvello", "--points", "-"}, "1 -1\n2\n", "line 2: expected two numbers"},
        {{"arvello", "--points", "-"}, "1 -1\n\n# x\n1 nan\n", "line 4: not a finite number: nan"},
        {{"arvello", "--points", "-"}, "1e999 -1\n", "line 1: not a finite number"},
        {{"arvello", "--points", "-"}, "1,,2\n", "line 1"},
        {{"arvello", "--points", "-"}, "1 2 3\n", "line 1"},
    };
    // Every failure exits with status 2, writes nothing on standard output and writes exactly one
    // line on standard error starting with "halfplane: ".
    for (const Case& c : cases) {
        const CliRun r = run(c.args, c.input);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("halfplane: ", 0), 0u) << r.err;
    }
}

TEST(CliArvello, ValuesAreReadAsTheGridReadsThem)
{
    // A number outside its range is corrected like typed text.
    const CliRun r = run({"arvello", "nu=0.7", "rh=0.0001", "eh=-0", "--json"});
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"nu\":0.5,\"rh\":0.001,\"eh\":-0,"), std::string::npos) << r.out;
    // A literal beyond the range of a double is the largest of its sign.
    const CliRun huge = run({"arvello", "eh=1e999", "dh=-1e999", "--json"});
    ASSERT_EQ(huge.status, 0);
    EXPECT_NE(huge.out.find("\"rh\":0.5,\"eh\":0.5,\"dh\":-0.5,"), std::string::npos) << huge.out;
}

TEST(CliArvello, APointInsideTheCavityIsNamedOnStandardErrorAndInTheJson)
{
    // Typed before r/h was raised, the point lies inside the cavity.
    const CliRun r = run({"arvello", "xh=0.8", "yh=-1", "rh=0.999", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("{\"kind\":\"point-moved\",\"text\":\"The output point (0.8, -1) lies inside the cavity"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("halfplane: warning: The output point (0.8, -1) lies inside the cavity"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("approximation is evaluated at (0.8, -1)"), std::string::npos) << r.err;
    // Standard error carries the same warnings whether or not --json is given.
    const CliRun grids = run({"arvello", "xh=0.8", "yh=-1", "rh=0.999"});
    EXPECT_EQ(grids.err, r.err);
    // At the default r/h of 0.5 the point (1, -1) lies outside the cavity, so no point-moved
    // warning appears.
    EXPECT_EQ(run({"arvello", "xh=1", "yh=-1", "--json"}).out.find("point-moved"), std::string::npos);
}

TEST(CliArvello, TheInstalledToolRuns)
{
    // HALFPLANE_CLI_PATH names the built tool, and 2>&1 merges standard error into the captured
    // text.
    const std::string cmd = std::string(HALFPLANE_CLI_PATH) + " arvello --json 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // pclose returns the shell's wait status, so 0 means the tool exited normally with status 0.
    EXPECT_EQ(pclose(p), 0);
    EXPECT_NE(out.find("\"n\":18"), std::string::npos);
    EXPECT_NE(out.find("\"uy\":-0.02"), std::string::npos);

    // --help is given with no program name.
    FILE* h = popen((std::string(HALFPLANE_CLI_PATH) + " --help").c_str(), "r");
    std::string help;
    while (std::size_t n = fread(buf, 1, sizeof buf, h)) help.append(buf, n);
    EXPECT_EQ(pclose(h), 0);
    EXPECT_NE(help.find("halfplane PROGRAM [NAME=VALUE]..."), std::string::npos);
}

// How closely the series meet their boundary conditions: the worst over the
// acting parts in --json, each part's in --state, null where nothing is
// measured, the largest double where the series overflows, and a warning
// above 1e-3.
TEST(CliArvello, ResidualsInJsonAndState)
{
    const CliRun j = run({"arvello", "--json"});
    ASSERT_EQ(j.status, 0);
    const std::size_t residual = j.out.find(",\"residual\":{\"cavity\":1.39444860");
    EXPECT_NE(residual, std::string::npos) << j.out;
    // The cavity residual comes before the surface residual in the JSON.
    EXPECT_LT(residual, j.out.find(",\"surface\":4.77524978"));
    EXPECT_NE(j.out.find("},\"warnings\":[]}"), std::string::npos) << j.out;

    const CliRun s = run({"arvello", "--state"});
    EXPECT_NE(s.out.find("\"counts\":{\"nLoss\":16,\"nOval\":18,\"nShown\":18},"
                         "\"residual\":{\"lossSeries\":{\"cavity\":1.39444860"),
              std::string::npos)
        << s.out.substr(0, 300);
    // The ovalization series has no residual at the default d/h of 0, so both of its entries are
    // null.
    EXPECT_NE(s.out.find("\"ovalSeries\":{\"cavity\":null,\"surface\":null}},\"alpha\":"), std::string::npos)
        << s.out.substr(0, 300);

    struct Case {
        std::vector<std::string> args;
        std::string residual, warning;
    };
    // With eh=0 nothing is measured; three terms produce both residual warnings; 1000 terms report
    // the largest double for the cavity and a divergence warning.
    const std::vector<Case> cases = {
        {{"merrow", "eh=0", "--json"}, "\"residual\":{\"cavity\":null,\"surface\":null}", ""},
        {{"merrow", "optimumRequested=0", "nTerms=3", "--json"},
         "\"residual\":{\"cavity\":0.0318137",
         "halfplane: warning: Merrow: the series meets its boundary condition at the cavity only to 3.2e-02 of the "
         "amplitude\n"
         "halfplane: warning: Merrow: the series meets its boundary condition at the ground surface only to 1.1e-02 "
         "of the stress scale\n"},
        {{"merrow", "optimumRequested=0", "nTerms=1000", "--json"},
         "\"residual\":{\"cavity\":1.7976931348623157e+308,\"surface\":",
         "halfplane: warning: Merrow: n = 1000 lies past the point where the series diverges"},
        {{"tellurin", "--json"}, "\"residual\":{\"cavity\":1.39444860", ""},
        {{"ostrel", "--json"}, "\"residual\":{\"cavity\":1.80792267", ""},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << c.args[0];
        EXPECT_NE(r.out.find(c.residual), std::string::npos) << r.out;
        if (c.warning.empty()) {
            EXPECT_EQ(r.err, "") << c.args[0];
        } else {
            // Starts-with test: further warnings may follow the expected ones.
            EXPECT_EQ(r.err.rfind(c.warning, 0), 0u) << r.err;
        }
        // A boundary-residual entry must appear in the JSON exactly when the expected warning is
        // about meeting a boundary; the divergence case expects none.
        EXPECT_EQ(r.out.find("\"kind\":\"boundary-residual\"") != std::string::npos,
                  c.warning.find("meets its boundary") != std::string::npos)
            << r.out;
    }
}
