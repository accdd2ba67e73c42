// The halfplane tool for Ostrel: JSON with the hidden approximate column,
// the state with its count and fixed point, point lists and warnings.

#include "cli/Cli.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::CliRun;

using test_support::run;

using test_support::contains;

} // namespace

// With the defaults (Ko 0, nu 0, rh 0.5, fixedDepth 10) the run finds 32 terms, and the exact and
// approximate columns differ clearly, for example uy -0.239814 against -0.090911.
TEST(CliOstrel, JsonWithTheHiddenColumn)
{
    const CliRun r = run({"ostrel", "--json"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(contains(r.out, "{\"program\":\"ostrel\",\"inputs\":{\"Ko\":0,\"nu\":0,\"rh\":0.5,\"fixedDepth\":10,"
                                "\"nTerms\":32,\"n\":32,\"xh\":0,\"yh\":0},\"exact\":{"))
        << r.out;
    EXPECT_TRUE(contains(r.out, "\"uy\":-0.239814")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"sxx\":-0.774888")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"approx\":{\"ux\":0,\"uy\":-0.090911")) << r.out;
    EXPECT_TRUE(contains(r.out, "\"warnings\":[]}")) << r.out;
}

// Each case checks only the searched term count in the state; the fixed point and series are
// checked once, for the defaults.
TEST(CliOstrel, StateCountsAndFixedPoint)
{
    struct Case {
        std::vector<std::string> args;
        std::string counts;
    };
    // The count grows as rh nears 1 (0.5 gives 32, 0.999 gives 715), and a typed nTerms=5 still
    // reports 32, so the state does not take the typed count.
    const Case cases[] = {
        {{}, "\"counts\":{\"nTerms\":32}"},
        {{"Ko=1"}, "\"counts\":{\"nTerms\":29}"},
        {{"Ko=0.5", "nu=0.3", "rh=0.2"}, "\"counts\":{\"nTerms\":19}"},
        {{"rh=0.999"}, "\"counts\":{\"nTerms\":715}"},
        {{"nTerms=5"}, "\"counts\":{\"nTerms\":32}"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"ostrel"};
        // Case inputs go between the program name and --state, so the flag always comes last.
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("--state");
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0);
        EXPECT_TRUE(contains(r.out, c.counts)) << r.out.substr(0, 200);
    }
    const CliRun d = run({"ostrel", "--state"});
    // fixedPointY is -10 because fixedDepth is 10.
    for (const char* part : {"\"fixedPointY\":-10,", "\"fixedPointUx\":-0.1963495", "\"fixedPointUy\":-0.1829446",
                             "\"fixedPointApproxUx\":0,", "\"fixedPointApproxUy\":0.04505999",
                             "\"excavationSeries\":{\"count\":32,\"a\":[0,0.1694145"})
        EXPECT_TRUE(contains(d.out, part)) << part;
    // 33 entries (indices 0..32) in each array.
    const std::size_t a = d.out.find("\"excavationSeries\":{\"count\":32,\"a\":[");
    const std::size_t end = d.out.find(']', a);
    // The 1 is the comma after the count inside the searched head; the other 32 separate the 33
    // array entries before the closing bracket.
    EXPECT_EQ(std::count(d.out.begin() + static_cast<long>(a), d.out.begin() + static_cast<long>(end), ','), 1 + 32);
}

TEST(CliOstrel, PointsWithApproximateColumns)
{
    // The third line is separated by a comma, not a blank, and must still be read as a point.
    const CliRun r = run({"ostrel", "--points", "-"}, "1 -1\n-1 -1\n0.5,-1\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header, line;
    std::getline(lines, header);
    // After x and y come five exact columns, then the same five with the _approx suffix.
    EXPECT_EQ(header, "x,y,ux,uy,sxx,syy,sxy,ux_approx,uy_approx,sxx_approx,syy_approx,sxy_approx");
    std::getline(lines, line);
    // Points mirrored in x, (1,-1) and (-1,-1), give ux of opposite sign.
    EXPECT_EQ(line.rfind("1,-1,0.271155", 0), 0u) << line;
    EXPECT_TRUE(contains(line, ",0.171875,0.127838")) << line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("-1,-1,-0.271155", 0), 0u) << line;
    std::getline(lines, line);
    // The line read from "0.5,-1" carries this value.
    EXPECT_TRUE(contains(line, ",-3.266703")) << line;
}

// r/h = 0.001: the terms reach the rounding floor after seven terms, where
// the count search finds no index. The series has converged: no warning,
// every value defined, also on the cavity boundary and with the fixed point
// there, and never NaN.
TEST(CliOstrel, TheSmallestCavityConvergesAtTheRoundingFloor)
{
    const CliRun j = run({"ostrel", "rh=0.001", "--json"});
    ASSERT_EQ(j.status, 0);
    EXPECT_TRUE(contains(j.out, "\"nTerms\":7,\"n\":7")) << j.out;
    EXPECT_TRUE(contains(j.out, "\"warnings\":[]}")) << j.out;
    EXPECT_EQ(j.err, "");
    EXPECT_FALSE(contains(j.out, "nan"));
    EXPECT_FALSE(contains(j.out, "inf"));

    const CliRun p = run({"ostrel", "rh=0.001", "--points", "-"}, "0 -0.999\n");
    ASSERT_EQ(p.status, 0);
    // An empty field right after the coordinates would mean an undefined exact value at this
    // boundary point.
    EXPECT_FALSE(contains(p.out, "\n0,-0.999,,")) << p.out;

    const CliRun f = run({"ostrel", "rh=0.001", "fixedDepth=1", "--json"});
    // With the fixed point at depth 1 there is still no null value and no warning entry.
    EXPECT_FALSE(contains(f.out, "null")) << f.out;
    EXPECT_FALSE(contains(f.out, "\"kind\":")) << f.out;
}
