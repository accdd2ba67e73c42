#pragma once
// Runs the halfplane tool in-process, as the command line would, and keeps
// its exit status and both output streams.

#include "cli/Cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace halfplane {
class CanvasFactory;
}

namespace halfplane::test_support {

struct CliRun {
    int status;
    std::string out, err;
};

// `args` are the words after "halfplane"; `input` is standard input.
inline CliRun runTool(std::vector<std::string> args, const std::string& input = "",
                      const CanvasFactory* canvases = nullptr)
{
    args.insert(args.begin(), "halfplane");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runCli(static_cast<int>(argv.size()), argv.data(), out, err, in, canvases);
    return {status, out.str(), err.str()};
}

// The tool with no standard input and no canvases: what most tests need.
inline CliRun run(std::vector<std::string> args, const std::string& input = "") { return runTool(std::move(args), input); }

inline bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace halfplane::test_support
