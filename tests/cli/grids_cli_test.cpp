// The halfplane tool without an output mode: the input grid and the output
// grid of each program as its main window shows them, one tab-separated row a
// line, for the assignments committed left to right.

#include "cli/Cli.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace halfplane;

namespace {

using test_support::CliRun;
using test_support::run;

// One run of the tool with no output mode: its arguments and the exact complete standard output it
// must print.
struct GridCase {
    std::vector<std::string> args;
    std::string out;
};

// Each expected output is the input grid, a blank line, then the output grid; cells are separated
// by tabs, and numbers are right-aligned in 12 characters with six decimals (an integer such as n
// uses 6), so "   -0.005976" fills the width with three spaces.
const GridCase gridCases[] = {
    {{"arvello", "xh=1", "yh=-1"},
     "Input Data\tValues\n"
     "nu\t    0.000000\n"
     "r/h\t    0.500000\n"
     "e/h\t    0.010000\n"
     "d/h\t    0.000000\n"
     "n\t    18\n"
     "x/h\t    1.000000\n"
     "y/h\t   -1.000000\n"
     "\n"
     "Output Data\tSolution\tApproximate solution\n"
     "ux/h\t   -0.005976\t   -0.006400\n"
     "uy/h\t   -0.006511\t   -0.007200\n"
     "sxx/G\t    0.006821\t    0.007040\n"
     "syy/G\t   -0.010602\t   -0.011840\n"
     "sxy/G\t    0.001908\t    0.001920\n"
     "s/G\t   -0.001891\t   -0.002400\n"
     "t/G\t    0.017527\t    0.018977\n"},

    {{"merrow", "xh=1", "yh=-1"},
     "Input Data\tValues\n"
     "nu\t    0.000000\n"
     "r/h\t    0.500000\n"
     "e/h\t    0.010000\n"
     "n\t    16\n"
     "x/h\t    1.000000\n"
     "y/h\t   -1.000000\n"
     "\n"
     "Output Data\tSolution\tApproximate solution\n"
     "ux/h\t   -0.005976\t   -0.006400\n"
     "uy/h\t   -0.006511\t   -0.007200\n"
     "sxx/G\t    0.006821\t    0.007040\n"
     "syy/G\t   -0.010602\t   -0.011840\n"
     "sxy/G\t    0.001908\t    0.001920\n"
     "s/G\t   -0.001891\t   -0.002400\n"
     "t/G\t    0.017527\t    0.018977\n"},

    {{"ovalization", "xh=1", "yh=-1"},
     "Input Data\tValues\n"
     "nu\t    0.000000\n"
     "r/h\t    0.500000\n"
     "d/h\t    0.010000\n"
     "n\t    18\n"
     "x/h\t    1.000000\n"
     "y/h\t   -1.000000\n"
     "\n"
     "Output Data\tSolution\tApproximate solution\n"
     "ux/h\t    0.003811\t    0.003900\n"
     "uy/h\t    0.000264\t    0.000167\n"
     "sxx/G\t   -0.009111\t   -0.009213\n"
     "syy/G\t    0.003477\t    0.002920\n"
     "sxy/G\t    0.000992\t    0.000800\n"
     "s/G\t   -0.002817\t   -0.003147\n"
     "t/G\t    0.012627\t    0.012160\n"},

    // The exact solution only.
    {{"tellurin", "xh=1", "yh=-1", "initialStressesIncluded=1"},
     "Input Data\tValues\n"
     "Ko\t    0.000000\n"
     "nu\t    0.000000\n"
     "r/h\t    0.500000\n"
     "f/h\t    5.000000\n"
     "e/h\t    0.010000\n"
     "d/h\t    0.000000\n"
     "G/(ws*h)\t   50.000000\n"
     "Relative weight of tunnel\t    1.000000\n"
     "n\t    18\n"
     "x/h\t    1.000000\n"
     "y/h\t   -1.000000\n"
     "\n"
     "Output Data\tSolution\n"
     "ux/h\t   -0.005976\n"
     "uy/h\t   -0.005792\n"
     "sxx/G\t    0.006821\n"
     "syy/G\t   -0.030602\n"
     "sxy/G\t    0.001908\n"
     "s/G\t   -0.011891\n"
     "t/G\t    0.037472\n"},

    // Ostrel keeps its approximate column hidden ...
    {{"ostrel"},
     "Input Data\tValues\n"
     "Ko\t    0.000000\n"
     "nu\t    0.000000\n"
     "r/h\t    0.500000\n"
     "d/h\t   10.000000\n"
     "n\t    32\n"
     "x/h\t    0.000000\n"
     "y/h\t    0.000000\n"
     "\n"
     "Output Data\tExact solution\n"
     "ux*G/(w*h*h)\t    0.000000\n"
     "uy*G/(w*h*h)\t   -0.239815\n"
     "sxx/(w*h)\t   -0.774888\n"
     "syy/(w*h)\t    0.000000\n"
     "sxy/(w*h)\t    0.000000\n"
     "s/(w*h)\t   -0.387444\n"
     "t/(w*h)\t    0.774888\n"},

    // ... until a negative r/h shows it.
    {{"ostrel", "rh=-0.5", "xh=1", "yh=-1"},
     "Input Data\tValues\n"
     "Ko\t    0.000000\n"
     "nu\t    0.000000\n"
     "r/h\t    0.500000\n"
     "d/h\t   10.000000\n"
     "n\t    32\n"
     "x/h\t    1.000000\n"
     "y/h\t   -1.000000\n"
     "\n"
     "Output Data\tExact solution\tApproximate solution\n"
     "ux*G/(w*h*h)\t    0.271155\t    0.171875\n"
     "uy*G/(w*h*h)\t    0.297374\t    0.127839\n"
     "sxx/(w*h)\t   -0.304808\t   -0.281250\n"
     "syy/(w*h)\t   -1.152193\t   -1.218750\n"
     "sxy/(w*h)\t   -0.009382\t    0.000000\n"
     "s/(w*h)\t   -0.728500\t   -0.750000\n"
     "t/(w*h)\t    0.847436\t    0.937500\n"},
};

// Joins the arguments with single spaces for failure messages; the first one gets no space because
// text is still empty then, and an empty list gives "".
std::string joined(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

} // namespace

// Each case must exit with 0, print nothing on standard error and match its standard output byte
// for byte.
TEST(CliGrids, AsTheWindowShowsThem)
{
    for (const GridCase& c : gridCases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << joined(c.args);
        EXPECT_EQ(r.err, "") << joined(c.args);
        EXPECT_EQ(r.out, c.out) << joined(c.args);
    }
}
