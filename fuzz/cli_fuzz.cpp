// The whole argument handling of halfplane (cli/Cli), run in process: the
// input is the list of arguments, one a line, with an empty standard input
// and without Qt (bitmaps and pages are unavailable). Every file the tool
// may read or write is confined to a private folder, the working directory
// made at start and emptied after each run: no argument can name a path
// outside it ("/" becomes "_", "." and ".." name no folder). The tool must
// answer 0 or 2, never fault, and write nothing but files in that folder.

#include "cli/Cli.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

std::filesystem::path privateFolder;

void removePrivateFolder()
{
    std::error_code ec;
    if (!privateFolder.empty()) std::filesystem::remove_all(privateFolder, ec);
}

// An argument that can only name a file of the working directory.
std::string confined(std::string word)
{
    for (char& c : word)
        if (c == '/' || c == '\0') c = '_';
    if (word == "." || word == "..") word = "_";
    return word;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/halfplane-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    privateFolder = pattern;
    std::atexit(removePrivateFolder);
    if (chdir(privateFolder.c_str()) != 0) std::abort();
    // Content written through a device would go via TMPDIR: keep it here too.
    setenv("TMPDIR", privateFolder.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args{"halfplane"};
    std::string word;
    for (std::size_t i = 0; i < size && args.size() < 24; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(confined(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (args.size() < 24) args.push_back(confined(word));
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());

    std::istringstream in;
    std::ostringstream out, err;
    const int status = halfplane::runCli(static_cast<int>(argv.size()), argv.data(), out, err, in);
    if (status != 0 && status != 2) std::abort();
    if (status == 2 && !out.str().empty()) std::abort(); // a failure writes nothing to standard output

    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(privateFolder, ec))
        std::filesystem::remove_all(entry.path(), ec);
    return 0;
}
