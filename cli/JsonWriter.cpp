/*
 * Formats numbers and strings for JsonWriter: a finite double gets seventeen significant digits
 * and an infinite or NaN one becomes null. A string is quoted and escaped byte by byte, so other
 * bytes, including UTF-8, pass through unchanged.
 */
#include "cli/JsonWriter.h"

#include "model/NumberText.h"

#include <cmath>
#include <cstdio>

namespace halfplane {

void JsonWriter::value(double v)
{
    separate();
    text_ += std::isfinite(v) ? formatSeventeenDigits(v) : std::string("null");
}

void JsonWriter::string(std::string_view s)
{
    // No separator is written here: key() and value(string_view) call separate() before this.
    text_ += '"';
    for (char c : s) {
        switch (c) {
        case '"': text_ += "\\\""; break;
        case '\\': text_ += "\\\\"; break;
        case '\n': text_ += "\\n"; break;
        case '\t': text_ += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                text_ += buf;
            } else {
                text_ += c;
            }
        }
    }
    text_ += '"';
}

} // namespace halfplane
