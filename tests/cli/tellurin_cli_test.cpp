// The halfplane tool for Tellurin: JSON, state and point lists.

#include "cli/Cli.h"
#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace halfplane;

namespace {

using test_support::CliRun;

using test_support::run;

// The number after "key": in the object that starts with "object":{, or
// anywhere when no object is named.
double numberIn(const std::string& json, const std::string& object, const std::string& key)
{
    const std::size_t start = object.empty() ? 0 : json.find("\"" + object + "\":{");
    if (start == std::string::npos) return 1e300;
    const std::size_t k = json.find("\"" + key + "\":", start);
    if (k == std::string::npos) return 1e300;
    return std::strtod(json.c_str() + k + key.size() + 3, nullptr);
}

} // namespace

TEST(CliTellurin, JsonAtTheOutputPoint)
{
    struct Case {
        std::vector<std::string> args;
        double uy, sxx;
    };
    const Case cases[] = {
        {{"tellurin", "--json"}, -0.016139, -0.032851},
        // The buoyancy part in units of h and G (stresses with the factor
        // 1/(G/(ws*h)), no constant 20 on the weight difference).
        {{"tellurin", "wt=0", "--json"}, -0.007143, -0.026830},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind("{\"program\":\"tellurin\",\"inputs\":{\"Ko\":0,\"nu\":0,\"rh\":0.5,\"fh\":5,\"eh\":0.01,"
                              "\"dh\":0,\"Gwsh\":50,\"wt\":",
                              0),
                  0u)
            << r.out;
        EXPECT_NE(r.out.find("\"n\":18,\"xh\":0,\"yh\":0,\"initialStressesIncluded\":false}"), std::string::npos);
        EXPECT_NEAR(numberIn(r.out, "exact", "uy"), c.uy, 5e-7);
        EXPECT_NEAR(numberIn(r.out, "exact", "sxx"), c.sxx, 5e-7);
        EXPECT_EQ(r.out.find("\"approx\""), std::string::npos); // no approximate solution
        EXPECT_NE(r.out.find("\"warnings\":[]}"), std::string::npos);
    }
}

TEST(CliTellurin, StateListsTheFourCountsAndTheSeries)
{
    struct Case {
        std::vector<std::string> args;
        std::string counts;
        int nBuoyancy;
    };
    const Case cases[] = {
        {{"tellurin", "--state"}, "\"counts\":{\"nLoss\":16,\"nOval\":18,\"nBuoyancy\":24,\"nShown\":18}", 24},
        {{"tellurin", "rh=0.999", "--state"},
         "\"counts\":{\"nLoss\":410,\"nOval\":469,\"nBuoyancy\":648,\"nShown\":469}",
         648},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.counts), std::string::npos) << r.out.substr(0, 200);
        for (const char* series : {"\"lossSeries\":{", "\"ovalSeries\":{"})
            EXPECT_NE(r.out.find(series), std::string::npos) << series;
        EXPECT_NE(r.out.find("\"buoyancySeries\":{\"count\":" + std::to_string(c.nBuoyancy) + ",\"a\":["),
                  std::string::npos);
        EXPECT_EQ(r.out.find("uyInfinity"), std::string::npos); // the fixed points take its place
    }
    const CliRun r = run({"tellurin", "wt=0", "--state"});
    EXPECT_NEAR(numberIn(r.out, "", "fixedPointUx"), -0.003927, 5e-7);
    EXPECT_NEAR(numberIn(r.out, "", "fixedPointUy"), -0.000684, 5e-7);
    // (1 - wt) pi (r/h)^2: the weight difference in units of ws h^2.
    EXPECT_NEAR(numberIn(r.out, "", "buoyancyFactor"), std::acos(-1.0) * 0.25, 1e-12);
    EXPECT_EQ(r.out.find("buoyancyConstant"), std::string::npos);
}

TEST(CliTellurin, UndefinedBuoyancyValuesAreNullOrEmptyWithAWarning)
{
    // G/(ws*h) = 0 with a tunnel lighter than the soil: the buoyancy
    // displacements and stresses both carry 1/(G/(ws*h)).
    const CliRun j = run({"tellurin", "Gwsh=0", "wt=0", "--json"});
    ASSERT_EQ(j.status, 0);
    EXPECT_NE(j.out.find("\"exact\":{\"ux\":null,\"uy\":null,\"sxx\":null,\"syy\":null,\"sxy\":null,\"s\":null,"
                         "\"t\":null}"),
              std::string::npos)
        << j.out;
    EXPECT_NE(j.out.find("\"kind\":\"undefined-value\""), std::string::npos);
    EXPECT_NE(j.err.find("halfplane: warning: G/(ws*h) is 0 (or too small) while the relative weight of the tunnel is "
                         "not 1: the buoyancy displacements and stresses"),
              std::string::npos)
        << j.err;

    const CliRun p = run({"tellurin", "Gwsh=0", "wt=0", "--points", "-"}, "1 -1\n0 0\n");
    ASSERT_EQ(p.status, 0);
    std::istringstream lines(p.out);
    std::string header, first, second;
    std::getline(lines, header);
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_EQ(header, "x,y,ux,uy,sxx,syy,sxy");
    EXPECT_EQ(first, "1,-1,,,,,");
    EXPECT_EQ(second, "0,0,,,,,");

    // With a tunnel as heavy as the soil the displacements stay defined.
    const CliRun ok = run({"tellurin", "Gwsh=0", "--json"});
    EXPECT_NEAR(numberIn(ok.out, "exact", "uy"), -0.016139, 5e-7);
    EXPECT_NE(ok.out.find("\"warnings\":[]}"), std::string::npos);
}

// Huge stresses keep the grid's columns and t, formed without squaring, stays
// finite; values that cannot be formed are named in a warning in every mode.
TEST(CliTellurin, HugeAndUndefinedOutputValues)
{
    const CliRun huge = run({"tellurin", "Gwsh=1e-160", "initialStressesIncluded=1", "yh=-2"});
    ASSERT_EQ(huge.status, 0);
    const std::size_t output = huge.out.find("Output Data");
    ASSERT_NE(output, std::string::npos);
    std::istringstream lines(huge.out.substr(output));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        const std::string cell = line.substr(line.find('\t') + 1);
        EXPECT_EQ(cell.size(), 12u) << line;
        EXPECT_EQ(cell.find("inf"), std::string::npos) << line;
    }
    EXPECT_NE(huge.out.find("syy/G\t-2.0000e+160"), std::string::npos) << huge.out;
    EXPECT_NE(huge.out.find("t/G\t 2.0000e+160"), std::string::npos) << huge.out;
    EXPECT_EQ(huge.err.find("cannot be formed"), std::string::npos) << huge.err;

    const std::vector<std::string> undefinedAt = {"tellurin", "Ko=1e6", "Gwsh=1e-300", "yh=-1e6",
                                                  "initialStressesIncluded=1"};
    const std::string named = "sxx, syy, s and t of the exact solution cannot be formed";
    for (const char* mode : {"", "--json"}) {
        std::vector<std::string> args = undefinedAt;
        if (*mode) args.push_back(mode);
        const CliRun r = run(args);
        ASSERT_EQ(r.status, 0) << mode;
        EXPECT_NE(r.err.find("halfplane: warning: " + named), std::string::npos) << mode << r.err;
        if (*mode) {
            EXPECT_NE(r.out.find("\"text\":\"" + named), std::string::npos) << r.out;
        }
    }

    // A table counts its "-" cells: 177 (3 columns of 59 rows) in the
    // displacement table and in the stress table alike; none with a tunnel
    // as heavy as the soil.
    const CliRun displacements = run({"tellurin", "Gwsh=0", "wt=0", "table", "1"});
    EXPECT_NE(displacements.err.find("warning: 177 values of table 1 cannot be formed"), std::string::npos)
        << displacements.err;
    const CliRun stresses = run({"tellurin", "Gwsh=0", "wt=0", "table", "0"});
    EXPECT_NE(stresses.err.find("warning: 177 values of table 0 cannot be formed"), std::string::npos) << stresses.err;
    const CliRun balanced = run({"tellurin", "Gwsh=0", "table", "0"});
    EXPECT_EQ(balanced.err.find("of table"), std::string::npos) << balanced.err;

    // The mesh text file counts its "-" values too: all five at each of its
    // 43 nodes outside the cavity.
    const std::filesystem::path mesh =
        std::filesystem::temp_directory_path() / ("halfplane_tellurin_mesh_" + std::to_string(::getpid()) + ".txt");
    const CliRun meshRun =
        run({"tellurin", "Gwsh=0", "wt=0", "mesh", "blocks=1", "squaresPerBlock=3", "--txt", mesh.string()});
    std::filesystem::remove(mesh);
    EXPECT_EQ(meshRun.status, 0) << meshRun.err;
    EXPECT_NE(meshRun.err.find("warning: 215 values of the mesh text file cannot be formed"), std::string::npos)
        << meshRun.err;

    // A contour plot counts the corners of its grid without a value: all 123
    // of ux when the displacements cannot be formed; none for the defaults of
    // any program (the image of the point at infinity is not a corner of the
    // soil).
    const std::filesystem::path tex =
        std::filesystem::temp_directory_path() / ("halfplane_tellurin_contour_" + std::to_string(::getpid()) + ".tex");
    const std::vector<std::string> small = {"contour", "contourVariable=1", "blocks=1", "contourResolution=10",
                                            "--tex",   tex.string()};
    std::vector<std::string> args = {"tellurin", "Gwsh=0", "wt=0"};
    args.insert(args.end(), small.begin(), small.end());
    const CliRun undefinedContour = run(args);
    EXPECT_NE(undefinedContour.err.find("warning: 123 points of the contour grid have no value"), std::string::npos)
        << undefinedContour.err;
    // The same when the plot is written only as TikZ (drawn without the
    // window's sequence), and named once when it is written both ways.
    const std::filesystem::path tikz = std::filesystem::path(tex).replace_extension(".tikz");
    std::vector<std::string> both = {
        "tellurin", "Gwsh=0",     "wt=0", "contour", "contourVariable=1", "blocks=1", "contourResolution=10",
        "--tikz",   tikz.string()};
    const CliRun tikzOnly = run(both);
    EXPECT_NE(tikzOnly.err.find("warning: 123 points of the contour grid"), std::string::npos) << tikzOnly.err;
    both.insert(both.end(), {"--tex", tex.string()});
    const CliRun twoWays = run(both);
    const std::size_t first = twoWays.err.find("contour grid");
    EXPECT_NE(first, std::string::npos) << twoWays.err;
    EXPECT_EQ(twoWays.err.find("contour grid", first + 1), std::string::npos) << twoWays.err;
    std::filesystem::remove(tikz);
    for (const char* program : {"arvello", "merrow", "ovalization", "tellurin", "ostrel"}) {
        std::vector<std::string> defaults = {program};
        defaults.insert(defaults.end(), small.begin(), small.end());
        const CliRun r = run(defaults);
        EXPECT_EQ(r.status, 0) << program;
        EXPECT_EQ(r.err.find("contour grid"), std::string::npos) << program << ": " << r.err;
    }
    std::filesystem::remove(tex);
}
