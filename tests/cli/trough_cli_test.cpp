// The trough command of the halfplane tool: the JSON keys with null where a
// figure does not exist, per kind of trough, the unit systems, the CSV file
// and the usage errors.

#include "tests/support/CliRun.h"

#include <gtest/gtest.h>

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

// The text after "key": up to the next ',' or '}'.
std::string troughJsonField(const std::string& json, const std::string& key)
{
    // Returns the raw text between "key": and the next comma or closing brace, so a string keeps
    // its quotes and null comes back as "null". The first match in the text wins, so callers pass
    // the substring starting at "units" to read a unit instead of a figure. "<missing>" marks an
    // absent key, which is distinct from a null value.
    const std::string quoted = std::string("\"").append(key).append("\":");
    const std::size_t at = json.find(quoted);
    if (at == std::string::npos) return "<missing>";
    const std::size_t from = at + quoted.size();
    return json.substr(from, json.find_first_of(",}", from) - from);
}

// These are the eighteen figures checked in every trough case. "datum" is left out and read on its
// own.
const std::vector<std::string> troughKeys = {"smax",
                                             "xSmax",
                                             "maxHeave",
                                             "inflection",
                                             "volume",
                                             "volumePercent",
                                             "lossPercent",
                                             "maxSlope",
                                             "xMaxSlope",
                                             "maxUx",
                                             "xMaxUx",
                                             "maxStrainTension",
                                             "xMaxStrainTension",
                                             "maxStrainCompression",
                                             "xMaxStrainCompression",
                                             "i",
                                             "K",
                                             "range"};

} // namespace

// For each case, every key must be present and null exactly when listed, range must have the given
// text, and no nan or inf may appear as a JSON value.
TEST(TroughCli, JsonStatesEveryFigureOrNullPerKindOfTrough)
{
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> nullKeys;
        std::string range;
    } cases[] = {
        {{"arvello"}, {"maxHeave", "range"}, "null"},
        {{"merrow"}, {"maxHeave", "range"}, "null"},
        {{"ovalization", "nu=0.5"}, {"lossPercent", "i", "K", "range"}, "null"},
        {{"tellurin"}, {"maxHeave", "range"}, "null"},
        {{"tellurin", "wt=0.5"}, {"volume", "volumePercent", "i", "K"}, "5"},
        {{"ostrel"}, {"volume", "volumePercent", "lossPercent", "i", "K"}, "5"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The trace names the program and, when given, its first input.
        SCOPED_TRACE(args.size() > 1 ? std::string(args[0]).append(" ").append(args[1]) : args[0]);
        // "trough --json" goes after the inputs, so inputs always precede the command.
        args.insert(args.end(), {"trough", "--json"});
        const auto r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string& key : troughKeys) {
            const std::string v = troughJsonField(r.out, key);
            EXPECT_NE(v, "<missing>") << key;
            const bool isNull = v == "null";
            const bool wanted = std::find(c.nullKeys.begin(), c.nullKeys.end(), key) != c.nullKeys.end();
            EXPECT_EQ(isNull, wanted) << key << " = " << v;
        }
        // Range is 5 only in the two cases where volume, volumePercent, i and K are null; in every
        // other case it is null.
        EXPECT_EQ(troughJsonField(r.out, "range"), c.range);
        EXPECT_FALSE(contains(r.out, ":nan") || contains(r.out, ":inf") || contains(r.out, ":-inf"));
    }
    // Tellurin's surface settles to a constant far away, which is the datum.
    EXPECT_EQ(troughJsonField(run({"tellurin", "trough", "--json"}).out, "datum").substr(0, 7), "0.00071");
    // A far value however small is reported when it was subtracted (an
    // ovalization's series leaves about 5e-10 h far away).
    const std::string ovalDatum = troughJsonField(run({"ovalization", "trough", "--json"}).out, "datum");
    // The datum is read as text: it must not be "0", yet stod must give less than 1e-8 in size.
    EXPECT_NE(ovalDatum, "0");
    EXPECT_LT(std::fabs(std::stod(ovalDatum)), 1e-8);
}

TEST(TroughCli, EngineeringUnitsScaleLengthsDisplacementsAndVolume)
{
    const auto plain = run({"arvello", "trough", "--json"});
    // The default physical case has H = 10 m and the same ratios.
    const auto eng = run({"arvello", "--units", "engineering", "trough", "--json"});
    ASSERT_EQ(eng.status, 0) << eng.err;
    // Parses a figure with stod, so a null or missing field throws and fails the test.
    auto value = [](const std::string& json, const std::string& key) { return std::stod(troughJsonField(json, key)); };
    // Every figure's unit, after the figures.
    const std::string units = eng.out.substr(eng.out.find("\"units\":"));
    // Each unit is a quoted string, and dimensionless figures carry an empty one.
    for (const auto& [key, unit] : {std::pair{"smax", "mm"}, {"inflection", "m"}, {"volume", "m^2"},
                                    {"maxSlope", ""}, {"K", ""}, {"datum", "mm"}, {"range", "H"}})
        EXPECT_EQ(troughJsonField(units, key), "\"" + std::string(unit) + "\"") << key;
    // Without --units, smax carries an empty unit.
    EXPECT_EQ(troughJsonField(plain.out.substr(plain.out.find("\"units\":")), "smax"), "\"\"");
    // smax scales by 10000, that is H = 10 m times 1000 mm per m.
    EXPECT_NEAR(value(eng.out, "smax"), 10000.0 * value(plain.out, "smax"), 1e-9 * 200);
    // Lengths scale by H = 10 and the volume by 10² = 100, while K and maxSlope have no unit and
    // stay unchanged.
    EXPECT_NEAR(value(eng.out, "inflection"), 10.0 * value(plain.out, "inflection"), 1e-9);
    EXPECT_NEAR(value(eng.out, "volume"), 100.0 * value(plain.out, "volume"), 1e-9);
    EXPECT_NEAR(value(eng.out, "K"), value(plain.out, "K"), 1e-9);
    EXPECT_NEAR(value(eng.out, "maxSlope"), value(plain.out, "maxSlope"), 1e-15);
}

TEST(TroughCli, CsvFileAndUsageErrors)
{
    const auto dir = std::filesystem::temp_directory_path() / ("halfplane_trough_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "trough.csv").string();
    const auto r = run({"ostrel", "trough", "--csv", path});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The header "key,value,unit\n" is exactly 15 characters.
    EXPECT_EQ(text.str().substr(0, 15), "key,value,unit\n");
    // Ostrel's volume is null in JSON and appears here as an empty value, keeping its h^2 unit.
    EXPECT_TRUE(contains(text.str(), "\nvolume,,h^2\n"));
    EXPECT_TRUE(contains(text.str(), "\ngaussianK,,\n"));
    std::filesystem::remove_all(dir);

    // The cases are a repeated --json, --csv without a file, --json together with --csv, and a
    // stray word. Each must fail with status 2 and print nothing on standard output.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"arvello", "trough", "--json", "--json"},
                                                {"arvello", "trough", "--csv"},
                                                {"arvello", "trough", "--json", "--csv", "x.csv"},
                                                {"arvello", "trough", "3"}}) {
        const auto e = run(bad);
        EXPECT_EQ(e.status, 2);
        EXPECT_TRUE(e.out.empty());
    }
    // A path in a folder that does not exist must be refused with status 2 and a "cannot write"
    // message.
    const auto missing = run({"arvello", "trough", "--csv", "/nonexistent-dir/t.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(contains(missing.err, "cannot write"));
}

TEST(TroughCli, CurveGaussianOverlayOptionAndItsErrors)
{
    const auto dir = std::filesystem::temp_directory_path() / ("halfplane_gaussian_cli_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string plain = (dir / "plain.svg").string(), overlay = (dir / "overlay.svg").string();
    // The test requires that this run refuses --svg with status 2.
    ASSERT_EQ(test_support::runTool({"arvello", "curve", "2", "--svg", plain}, "", nullptr).status, 2)
        << "SVG needs canvases in this run";
    // Each case must fail with status 2 and name --gaussian in its message.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"arvello", "curve", "1", "--gaussian", "--tex", (dir / "a.tex").string()},
          {"arvello", "curve", "2", "--gaussian", "-1", "--tex", (dir / "a.tex").string()},
          {"arvello", "curve", "2", "--gaussian", "--gaussian", "--tex", (dir / "a.tex").string()}}) {
        const auto e = run(bad);
        EXPECT_EQ(e.status, 2) << e.out;
        EXPECT_TRUE(contains(e.err, "--gaussian")) << e.err;
    }
    // curve 3 with --gaussian 0.5 written to TeX is accepted.
    const auto ok = run({"arvello", "curve", "3", "--gaussian", "0.5", "--tex", (dir / "b.tex").string()});
    EXPECT_EQ(ok.status, 0) << ok.err;
    std::filesystem::remove_all(dir);
}

TEST(TroughCli, NoFigureWhereTheSurfaceStaysOrTheSolutionIsUndefined)
{
    // eh=0 is one case, and Gwsh=0 with wt not 1 is the other, where the buoyancy values cannot be
    // formed. In both, every figure is null.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"arvello", "eh=0", "trough", "--json"},
                                                 {"tellurin", "Gwsh=0", "wt=2", "trough", "--json"}}) {
        SCOPED_TRACE(args[1]);
        const auto r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // lossPercent is the one figure left out, and its value is not checked here.
        for (const std::string& key : troughKeys)
            if (key != "lossPercent") {
                EXPECT_EQ(troughJsonField(r.out, key), "null") << key;
            }
    }
}
