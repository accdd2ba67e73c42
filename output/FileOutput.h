#pragma once
// Writing output files whole or not at all.

#include <functional>
#include <string>

namespace halfplane {

// Runs writer(temporaryPath), which writes the complete file; on success the
// temporary file replaces `path`, on failure it is removed and `path` is left
// as it was. Returns whether `path` now holds the new content.
bool writeFileWhole(const std::string& path, const std::function<bool(const std::string& temporaryPath)>& writer);

// The same for a text already in memory.
bool writeTextFile(const std::string& path, const std::string& text);

} // namespace halfplane
