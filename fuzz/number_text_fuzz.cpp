// The number reader of the grids and data files (model/NumberText): any
// text reads without a fault, a data-file token is finite when accepted, and
// a finite value written "%.17g" reads back the same.

#include "model/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace halfplane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double cell = readCellNumber(text);
    if (!std::isfinite(cell)) std::abort(); // a cell reads a finite value, never inf or nan
    readCellInteger(text);
    if (const auto v = parseFiniteNumber(text)) {
        if (!std::isfinite(*v)) std::abort();
        if (parseFiniteNumber(formatSeventeenDigits(*v)) != *v) std::abort();
        formatFixed(*v);
        formatGeneral(*v);
    }
    formatFixed(cell, 12, 6);
    formatGeneral(cell);
    return 0;
}
