// "%g" without the C library's locale: the parameter lines of the tables,
// figures and curves are written with it.

#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

using namespace halfplane;

TEST(FormatGeneral, MatchesPrintfInTheCLocale)
{
    const double values[] = {0.0,  -0.0,    0.5,     0.3,      1e-6,    1.5e-5,  0.0001, 123456.0, 1234567.0,
                             -2.5, 0.999,   1e300,   -1e-300,  0.1 + 0.2, 100.0, 1e5,    12345.678, 2.0 / 3.0};
    for (const double v : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%g", v); // the tests run in the C locale
        EXPECT_EQ(formatGeneral(v), expected) << v;
        std::snprintf(expected, sizeof expected, "%.3g", v);
        EXPECT_EQ(formatGeneral(v, 3), expected) << v;
    }
}

TEST(FormatGeneral, NoDecimalCommaUnderAGermanLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale on this machine";
    EXPECT_EQ(formatGeneral(0.25), "0.25");
    EXPECT_EQ(formatGeneral(1.5e-7), "1.5e-07");
    std::setlocale(LC_NUMERIC, saved.c_str());
}
