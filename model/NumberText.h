#pragma once
// Reading and writing numbers as the grids and files show them.
//
// Nothing here depends on the C locale: a decimal-comma locale neither writes
// "0,500000" nor reads "0.3" as 0.

#include <optional>
#include <string>
#include <string_view>

namespace halfplane {

// The value of a grid cell: leading blanks are skipped and the longest prefix
// of the form [+-] digits [. digits] [(e|E) [+-] digits] is read (at least one
// digit in the mantissa; the exponent only counts when it has a digit).
// Text without such a prefix and an empty cell read as 0, so "inf" and "nan"
// read 0 and "0x1A" reads 0. A literal beyond the range of a double reads as
// the largest double of its sign ("1e999"), one below the smallest denormal
// as a zero of its sign ("-1e-999" is -0).
double readCellNumber(std::string_view text);

// Whether the whole text is one such number, without blanks or other
// characters around it ("1e999" is one; "0,3", "0.3x", "inf", "" are not).
bool isCellNumber(std::string_view text);

// An integer cell: leading blanks, an optional sign and the leading digits;
// 0 when there are none. Values beyond the int range saturate.
long long readCellInteger(std::string_view text);

// A whole token that must be a finite decimal number (used by data files).
// Returns nothing for anything else, including inf, nan and overflow.
std::optional<double> parseFiniteNumber(std::string_view token);

// printf("%W.Pf", v) in the C locale, except that a value which rounds to
// zero at P decimals is written without its sign ("0.000000", not
// "-0.000000"); exact values (CSV, JSON, point lists) keep the sign.
std::string formatFixed(double v, int width = 12, int precision = 6);
// A computed value in a grid or a text file: printf("%W.Pf", v), but
// printf("%W.4e", v) for magnitudes of 1e6 and more (those that would print
// as 1000000.0... at P decimals), so that a huge value keeps its column
// instead of spilling hundreds of digits across the line.
std::string formatResult(double v, int width = 12, int precision = 6);
// printf("%Wd", v).
std::string formatCount(long long v, int width = 6);
// The two exact forms of a double; CONTRIBUTING ("Numbers and texts") says
// which output uses which.
//
// The shortest text that reads back to the same double (std::to_chars
// without a precision: "0.1", "-0.04", "1e+06", "-0"): CSV files, point
// lists, sections, saved inputs, and the values in messages and help.
std::string formatShortestRoundTrip(double v);
// The same text written at `at`, which has room for shortestRoundTripMaxChars
// characters; returns the end of the text. For writers of many numbers.
constexpr int shortestRoundTripMaxChars = 24;
char* writeShortestRoundTrip(char* at, double v);
// printf("%.17g", v) in the C locale: always seventeen significant digits
// ("0.10000000000000001"), the form of --json and --state.
std::string formatSeventeenDigits(double v);
// printf("%.Pg", v) in the C locale: the shorter of fixed and exponent
// notation with P significant digits, trailing zeros dropped ("%g" for P = 6).
std::string formatGeneral(double v, int precision = 6);

} // namespace halfplane
