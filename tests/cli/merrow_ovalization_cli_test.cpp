// The halfplane tool for Merrow and Ovalization: JSON, state, points, the
// optimum box and the divergence warning.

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

TEST(CliMerrowOvalization, Json)
{
    const CliRun m = run({"merrow", "--json"});
    ASSERT_EQ(m.status, 0);
    EXPECT_TRUE(contains(m.out, "{\"program\":\"merrow\",\"inputs\":{\"nu\":0,\"rh\":0.5,\"eh\":0.01,\"nTerms\":16,"
                                "\"n\":16,\"xh\":0,\"yh\":0,\"optimumRequested\":true,\"approxIncluded\":false},"
                                "\"exact\":{\"ux\":"))
        << m.out;
    EXPECT_TRUE(contains(m.out, "\"uy\":-0.016857")) << m.out;
    EXPECT_TRUE(contains(m.out, "\"sxx\":-0.03285")) << m.out;
    EXPECT_TRUE(contains(m.out, "\"s\":-0.016425")) << m.out;
    EXPECT_TRUE(contains(m.out, "\"approx\":{\"ux\":-0,\"uy\":-0.02,")) << m.out;
    EXPECT_TRUE(contains(m.out, "\"warnings\":[]}")) << m.out;

    const CliRun o = run({"ovalization", "--json"});
    ASSERT_EQ(o.status, 0);
    EXPECT_TRUE(contains(o.out, "\"dh\":0.01,\"nTerms\":18,\"n\":18,")) << o.out;
    EXPECT_FALSE(contains(o.out, "\"eh\"")) << o.out;
    EXPECT_TRUE(contains(o.out, "\"uy\":-0.0070226")) << o.out;
    EXPECT_TRUE(contains(o.out, "\"syy\":0.00500")) << o.out;
}

TEST(CliMerrowOvalization, State)
{
    struct Case {
        std::string program, series;
        int count;
        std::string uyInfinity;
    };
    for (const Case& c : {Case{"merrow", "lossSeries", 16, "0.0084754"}, Case{"ovalization", "ovalSeries", 18, "0.00066974"}}) {
        const CliRun s = run({c.program, "--state"});
        ASSERT_EQ(s.status, 0);
        const std::string count = std::to_string(c.count);
        EXPECT_TRUE(contains(s.out, "\"counts\":{\"nTerms\":" + count + "}")) << s.out;
        EXPECT_TRUE(contains(s.out, "\"uyInfinity\":" + c.uyInfinity)) << s.out;
        const std::string head = "\"" + c.series + "\":{\"count\":" + count + ",\"a\":[";
        const std::size_t a = s.out.find(head);
        ASSERT_NE(a, std::string::npos) << s.out;
        // Entries 0..count of each array.
        const std::size_t end = s.out.find(']', a);
        EXPECT_EQ(std::count(s.out.begin() + static_cast<long>(a), s.out.begin() + static_cast<long>(end), ','),
                  c.count + 1);
    }
}

// Assignments are committed left to right as in the window: typing n with
// the optimum box checked shows the count again; unchecking keeps the count
// last shown; checking searches it again.
TEST(CliMerrowOvalization, OptimumBoxAndRowN)
{
    struct Case {
        std::vector<std::string> args;
        std::string n;
    };
    const std::vector<Case> cases = {
        {{"merrow", "nTerms=10", "optimumRequested=0"}, "\"n\":16"},
        {{"merrow", "optimumRequested=0", "nTerms=10"}, "\"n\":10"},
        {{"merrow", "optimumRequested=0", "nTerms=10", "optimumRequested=1"}, "\"n\":16"},
        {{"merrow", "optimumRequested=0", "nTerms=0"}, "\"n\":1"},
        {{"ovalization", "optimumRequested=0", "nTerms=5000"}, "\"n\":1000"},
        {{"ovalization", "rh=0.999"}, "\"n\":469"},
    };
    for (Case c : cases) {
        c.args.push_back("--json");
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(contains(r.out, c.n)) << r.out;
    }
}

// A fixed n past divergence: the user's n is kept, a warning goes to
// standard error and into the JSON, and values that overflow are null (JSON)
// or empty (CSV), never NaN or infinity.
TEST(CliMerrowOvalization, DivergentFixedNWarnsAndShowsNoNaN)
{
    for (const std::string program : {"merrow", "ovalization"}) {
        const CliRun j = run({program, "xh=0.6", "yh=-1", "optimumRequested=0", "nTerms=1000", "--json"});
        ASSERT_EQ(j.status, 0);
        EXPECT_TRUE(contains(j.out, "\"n\":1000")) << j.out;
        EXPECT_TRUE(contains(j.out, "\"kind\":\"past-divergence\"")) << j.out;
        EXPECT_TRUE(contains(j.out, "\"sxx\":null")) << j.out;
        EXPECT_TRUE(contains(j.err, "halfplane: warning: ")) << j.err;
        EXPECT_TRUE(contains(j.err, "n = 1000")) << j.err;

        const CliRun p = run({program, "optimumRequested=0", "nTerms=1000", "--points", "-"}, "0.6 -1\n0 0\n");
        ASSERT_EQ(p.status, 0);
        std::istringstream lines(p.out);
        std::string header, inside, surface;
        std::getline(lines, header);
        std::getline(lines, inside);
        std::getline(lines, surface);
        EXPECT_EQ(inside.rfind("0.6,-1,,,,,,", 0), 0u) << inside; // exact undefined, approx filled
        EXPECT_EQ(std::count(inside.begin(), inside.end(), ','), 11);
        EXPECT_FALSE(contains(inside.substr(12), ",,")) << inside;
        for (const std::string bad : {"nan", "inf"}) EXPECT_FALSE(contains(p.out, bad)) << p.out;

        const CliRun fine = run({program, "optimumRequested=0", "nTerms=12", "--json"});
        EXPECT_TRUE(contains(fine.out, "\"warnings\":[]")) << fine.out;
        EXPECT_EQ(fine.err, "");
    }
}
