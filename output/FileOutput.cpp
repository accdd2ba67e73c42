#include "output/FileOutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace halfplane {

bool writeFileWhole(const std::string& path, const std::function<bool(const std::string&)>& writer)
{
    // The temporary file sits beside the target so that the rename stays
    // within one file system.
    const std::string temporary = path + ".part";
    std::error_code ec;
    bool ok = writer(temporary);
    if (ok) {
        std::filesystem::rename(temporary, path, ec);
        ok = !ec;
    }
    if (!ok) std::filesystem::remove(temporary, ec);
    return ok;
}

bool writeTextFile(const std::string& path, const std::string& text)
{
    return writeFileWhole(path, [&](const std::string& temporary) {
        std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
        if (!out) return false;
        out << text;
        out.close();
        return static_cast<bool>(out);
    });
}

} // namespace halfplane
