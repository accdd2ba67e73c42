#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace halfplane {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Length of the longest numeric prefix of s (no leading blanks), 0 if none.
std::size_t numericPrefixLength(std::string_view s)
{
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

// For a literal that lies outside the doubles (digits [. digits] [e [+-]
// digits], no sign): whether it lies above the largest double, else below
// the smallest denormal. The decimal exponent of its first significant digit
// decides; the two ranges lie more than six hundred decades apart.
bool aboveLargestDouble(std::string_view s)
{
    constexpr long long saturated = 1000000000;
    long long lead = 0;       // decimal exponent of the first significant digit, without the exponent part
    bool significant = false; // a digit other than 0 seen
    bool fraction = false;
    std::size_t i = 0;
    for (; i < s.size() && s[i] != 'e' && s[i] != 'E'; ++i) {
        if (s[i] == '.') fraction = true;
        else if (!fraction) {
            // Each integer digit from the first significant one on raises it by one decade.
            if (significant) lead = std::min(lead + 1, saturated);
            else if (s[i] != '0') significant = true;
        } else if (!significant) {
            --lead; // a fraction digit before any significant one lowers it
            if (s[i] != '0') significant = true;
        }
    }
    long long exponent = 0;
    if (i < s.size()) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        for (; i < s.size() && isDigit(s[i]); ++i) exponent = std::min(exponent * 10 + (s[i] - '0'), saturated);
        if (negative) exponent = -exponent;
    }
    return significant && lead + exponent > 0;
}

} // namespace

double readCellNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) ++start;
    std::string_view s = text.substr(start);
    const std::size_t n = numericPrefixLength(s);
    if (n == 0) return 0.0;
    s = s.substr(0, n);
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as the largest double, which the row's rule then
        // corrects like any large value; too small is a zero.
        v = aboveLargestDouble(s) ? std::numeric_limits<double>::max() : 0.0;
    } else if (ec != std::errc{}) {
        v = 0.0;
    }
    return negative ? -v : v;
}

bool isCellNumber(std::string_view text) { return !text.empty() && numericPrefixLength(text) == text.size(); }

long long readCellInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        if (v < LLONG_MAX / 10) v = v * 10 + (text[i] - '0');
        else v = LLONG_MAX;
    }
    return negative ? -v : v;
}

std::optional<double> parseFiniteNumber(std::string_view token)
{
    if (token.empty()) return std::nullopt;
    if (numericPrefixLength(token) != token.size()) return std::nullopt;
    bool negative = false;
    if (token.front() == '+' || token.front() == '-') {
        negative = token.front() == '-';
        token.remove_prefix(1);
    }
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), v, std::chars_format::general);
    if (ec != std::errc{} || ptr != token.data() + token.size() || !std::isfinite(v)) return std::nullopt;
    return negative ? -v : v;
}

std::string formatFixed(double v, int width, int precision)
{
    char buf[400];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    std::string s = ec == std::errc{} ? std::string(buf, ptr) : std::string("-");
    // A value that rounds to zero at these decimals is shown as zero: "-0.000000"
    // would claim a sign that the digits shown cannot carry.
    if (s.size() > 1 && s.front() == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string formatResult(double v, int width, int precision)
{
    // Below 1e6 - 0.5e-P the fixed form rounds to fewer than seven integer digits.
    if (std::fabs(v) < 1e6 - 0.5 * std::pow(10.0, -precision) || !std::isfinite(v))
        return formatFixed(v, width, precision);
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 4);
    std::string s(buf, ptr);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

std::string formatCount(long long v, int width)
{
    char buf[32];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, ptr);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
}

char* writeShortestRoundTrip(char* at, double v)
{
    // The longest shortest form is 24 characters ("-2.2250738585072014e-308").
    return std::to_chars(at, at + shortestRoundTripMaxChars, v).ptr;
}

std::string formatShortestRoundTrip(double v)
{
    char buf[shortestRoundTripMaxChars];
    return std::string(buf, writeShortestRoundTrip(buf, v));
}

std::string formatSeventeenDigits(double v)
{
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17);
    return std::string(buf, ptr);
}

std::string formatGeneral(double v, int precision)
{
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    return ec == std::errc{} ? std::string(buf, ptr) : std::string("-");
}

} // namespace halfplane
