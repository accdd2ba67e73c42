// Reading typed numbers and writing grid values, in any locale.

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <string>

using namespace halfplane;

// readCellNumber skips leading blanks, reads the longest decimal prefix and ignores the rest;
// where no digit is read, the value is 0. A bare 'e' or 'e+' without digits is left out of the
// number, so '1e' gives 1. Infinities, NaN and hex give 0, and '1,5' stops at the comma.
TEST(NumberText, CellGrammar)
{
    struct Case {
        const char* text;
        double value;
    };
    for (const Case c :
         {Case{"0.3", 0.3}, Case{"  -2.5e-1xyz", -0.25}, Case{"\t+7", 7.0}, Case{".5", 0.5}, Case{"5.", 5.0},
          Case{"1e", 1.0}, Case{"1e+", 1.0}, Case{"2E2", 200.0}, Case{"", 0.0}, Case{"   ", 0.0}, Case{"abc", 0.0},
          Case{"-", 0.0}, Case{".", 0.0}, Case{"inf", 0.0}, Case{"-infinity", 0.0}, Case{"nan", 0.0}, Case{"0x1A", 0.0},
          Case{"1,5", 1.0}, Case{"12 34", 12.0}}) {
        EXPECT_EQ(readCellNumber(c.text), c.value) << '"' << c.text << '"';
    }
    // A literal beyond the range of a double is the largest double of its
    // sign, one below the smallest denormal a zero of its sign.
    const double largest = std::numeric_limits<double>::max();
    // '0.000001e314' shows that the limit applies to the value, not to the written exponent, and
    // '0.0000e999' is zero. An exponent too long for any integer, as in the '123456789e-…' case,
    // still gives zero. '1e-320' stays a denormal.
    for (const Case c :
         {Case{"1e400", largest}, Case{"1e999", largest}, Case{"-1e999", -largest},
          Case{"+1e99999999999999999999", largest}, Case{"2.5e308", largest}, Case{"0.000001e314", 1e308},
          Case{"1e-999", 0.0}, Case{"-1e-999", -0.0}, Case{"1e-320", 1e-320}, Case{"0.0000e999", 0.0},
          Case{"123456789e-99999999999999999", 0.0}, Case{"1e400xyz", largest}}) {
        EXPECT_EQ(readCellNumber(c.text), c.value) << '"' << c.text << '"';
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is compared separately; this check
        // is what shows that '-1e-999' gives negative zero.
        EXPECT_EQ(std::signbit(readCellNumber(c.text)), std::signbit(c.value)) << '"' << c.text << '"';
    }
    EXPECT_EQ(readCellInteger(" 25abc"), 25);
    EXPECT_EQ(readCellInteger("-3"), -3);
    EXPECT_EQ(readCellInteger("x"), 0);
    // The integer reader stops at the point, truncating 2.9 to 2. An overlong literal must give a
    // large positive value, not a wrapped one.
    EXPECT_EQ(readCellInteger("2.9"), 2);
    EXPECT_GT(readCellInteger("99999999999999999999999"), 1000);
}

TEST(NumberText, FiniteTokens)
{
    EXPECT_EQ(parseFiniteNumber("-1.5e3"), -1500.0);
    // parseFiniteNumber is the strict counterpart: the whole token must be a finite, in-range
    // number. A trailing blank, '1x' or '1e400' therefore yields an empty result, instead of the
    // truncating and clamping of readCellNumber.
    for (const char* bad : {"", "1x", "inf", "nan", "1e400", "--1", "1 "}) EXPECT_FALSE(parseFiniteNumber(bad)) << bad;
}

TEST(NumberText, FormatsMatchPrintf)
{
    // formatFixed defaults to '%12.6f', the width of the grid cells, and formatCount right-aligns
    // in six columns.
    for (double v : {0.0, 0.5, -0.016858, 123456.789, -0.0000051, 1e6, 2.5e-7}) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%12.6f", v);
        EXPECT_EQ(formatFixed(v), buf) << v;
        std::snprintf(buf, sizeof buf, "%.17g", v);
        EXPECT_EQ(formatSeventeenDigits(v), buf) << v;
    }
    EXPECT_EQ(formatCount(18), "    18");
    EXPECT_EQ(formatCount(1000), "  1000");
}

TEST(NumberText, TheShortestRoundTripTextReadsBackToTheSameDouble)
{
    struct Case {
        double v;
        const char* text;
    };
    // The longest (24 characters), the smallest, signed zero, exponents.
    const Case cases[] = {{0.1, "0.1"},
                          {-0.04, "-0.04"},
                          {-0.0, "-0"},
                          {1e6, "1e+06"},
                          {0.30000000000000004, "0.30000000000000004"},
                          {5e-324, "5e-324"},
                          {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
                          {1.7976931348623157e308, "1.7976931348623157e+308"}};
    for (const Case& c : cases) {
        EXPECT_EQ(formatShortestRoundTrip(c.v), c.text) << c.text;
        // The 24-character '-2.2250738585072014e-308' is the longest case; the value
        // writeShortestRoundTrip returns marks the end of the text in buf.
        char buf[shortestRoundTripMaxChars];
        EXPECT_EQ(std::string(buf, writeShortestRoundTrip(buf, c.v)), c.text);
    }
    // A sweep over many magnitudes: the text reads back bit for bit and is
    // never longer than seventeen digits make it.
    double v = 1.2345678901234567e-300;
    // Each step multiplies by -√2, alternating the sign; 2000 steps raise |v| by about 10^301,
    // from about 1e-300 to the tens. Each text must parse back strictly to the same double.
    for (int i = 0; i < 2000; ++i, v *= -1.4142135623730951) {
        const std::string t = formatShortestRoundTrip(v);
        EXPECT_EQ(parseFiniteNumber(t), v) << t;
        EXPECT_LE(t.size(), formatSeventeenDigits(v).size()) << t;
        if (!std::isfinite(v * 1.5)) break;
    }
}

TEST(NumberText, ANegativeValueThatRoundsToZeroIsWrittenWithoutItsSign)
{
    // printf writes "-0.000000" for these; the digits cannot carry a sign.
    struct Case {
        double v;
        int precision;
        const char* shown;
    };
    // The sign is dropped only when the printed digits are all zero. -4.9e-7 rounds to 0.000000,
    // while -5.1e-7 rounds to -0.000001 and keeps it; -0.04 at one decimal and -0.4 at none are
    // zero likewise.
    const Case cases[] = {
        {-0.0, 6, "    0.000000"},    {-1e-9, 6, "    0.000000"},     {-4.9e-7, 6, "    0.000000"},
        {-5.1e-7, 6, "   -0.000001"}, {-0.04, 1, "         0.0"},     {-0.4, 0, "           0"},
        {-1e-300, 6, "    0.000000"}, {-4.2e-300, 6, "    0.000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed(c.v, 12, c.precision), c.shown) << c.v;
        EXPECT_EQ(formatResult(c.v, 12, c.precision), c.shown) << c.v;
    }
    // Exact forms keep the sign.
    EXPECT_EQ(formatSeventeenDigits(-1e-9), "-1.0000000000000001e-09");
    // The seventeen-digit form writes negative zero as '-0'.
    EXPECT_EQ(formatSeventeenDigits(-0.0), "-0");
}

TEST(NumberText, ResultsFromAMillionOnInExponentForm)
{
    // Below 1e6 (after rounding to the decimals shown) a result is "%W.Pf";
    // from there on "%W.4e", so a huge stress keeps its 12-character column.
    struct Case {
        double v;
        int precision;
        const char* printfFormat;
    };
    // The switch depends on the rounded value. 999999.9999996 at six decimals rounds to
    // 1000000.000000, so it is written '  1.0000e+06', while -999999.999999 stays fixed. At nine
    // decimals the same holds for 999999.9999999996.
    const Case cases[] = {
        {0.5, 6, "%12.6f"},
        {-999999.999999, 6, "%12.6f"},
        {999999.9999996, 6, "%12.4e"},
        {1e6, 6, "%12.4e"},
        {-2e160, 6, "%12.4e"},
        {1.7976931348623157e308, 6, "%12.4e"},
        {-123456.5, 9, "%12.9f"},
        {999999.9999999996, 9, "%12.4e"},
        {4.2e-300, 6, "%12.6f"}, // (a tiny negative one loses its sign: see below)
    };
    for (const Case& c : cases) {
        char buf[400];
        std::snprintf(buf, sizeof buf, c.printfFormat, c.v);
        EXPECT_EQ(formatResult(c.v, 12, c.precision), buf) << c.v;
        // Only the exponent form is held to twelve characters; '%12.9f' of -123456.5 already takes
        // seventeen.
        if (std::string(c.printfFormat).back() == 'e') {
            EXPECT_EQ(formatResult(c.v, 12, c.precision).size(), 12u) << c.v;
        }
    }
}

TEST(NumberText, IndependentOfADecimalCommaLocale)
{
    // Both the C locale and the C++ global locale are changed: setlocale with a German name, then
    // std::locale("") from the environment. The snprintf probe confirms that the C library now
    // writes a comma, so any dot in the results comes from the functions themselves. Both are
    // restored at the end, the C++ one first.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
    bool set = false;
    for (const char* n : names) set = set || std::setlocale(LC_ALL, n) != nullptr;
    ASSERT_TRUE(set) << "no decimal-comma locale installed (scripts/install-deps.sh creates de_DE.UTF-8)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_EQ(std::string(probe), "0,5") << "the locale does not use a decimal comma";
    std::locale::global(std::locale(""));

    EXPECT_EQ(formatFixed(0.5), "    0.500000");
    EXPECT_EQ(formatSeventeenDigits(0.3), "0.29999999999999999");
    EXPECT_EQ(readCellNumber("0.3"), 0.3);
    // '0,3' is read only up to the comma and gives 0, so a comma is never taken as a decimal
    // separator.
    EXPECT_EQ(readCellNumber("0,3"), 0.0);
    EXPECT_EQ(parseFiniteNumber("2.5"), 2.5);

    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, saved.c_str());
}
