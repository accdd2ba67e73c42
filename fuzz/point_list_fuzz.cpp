// The point list of --points (cli/PointList): any text reads without a
// fault; an accepted list holds pairs of finite numbers, a rejected one a
// message of one readable line.

#include "cli/PointList.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace halfplane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const PointListResult r = readPointList(in);
    if (!r.error) {
        if (r.xy.size() % 2 != 0) std::abort();
        for (const double v : r.xy)
            if (!std::isfinite(v)) std::abort();
    } else if (r.error.message.size() > 200) {
        std::abort(); // a huge token is cut in the message
    }
    return 0;
}
