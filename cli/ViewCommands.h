#pragma once
// The view commands of the halfplane tool: tables, contour and mesh figures,
// curves. Each runs on a started session whose assignments are committed.

#include "output/Canvas.h"
#include "output/FileOutput.h"
#include "programs/named/ShownWord.h"
#include "shell/logic/ProgramSession.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace halfplane {

struct Program;

struct CliIo {
    std::ostream& out;
    std::ostream& err;
    // Bitmaps and PDF pages; null in a build without Qt (the options that
    // need them are then reported as unavailable).
    const CanvasFactory* canvases;
    // Reports corrected settings (one line each) on standard error, or under
    // --strict throws an error; called before anything is written.
    std::function<void(const std::vector<std::string>&)> reportCorrections;
};

// A usage or file error of a command: one line on standard error, status 2.
struct CommandError {
    std::string message;
};

// A path as a message quotes it (shownWord, cut after 300 characters).
inline std::string shownPath(const std::string& path) { return shownWord(path, 300); }

// The message of an output that cannot be written, with the reason the
// system gave where it is known ("Permission denied").
inline std::string cannotWrite(const std::string& path)
{
    const std::string reason = lastOutputError();
    return (path == "-" ? std::string("cannot write standard output") : "cannot write '" + shownPath(path) + "'") +
           (reason.empty() ? "" : ": " + reason);
}

// Whether an output goes to standard output: "-", or a name of the file or
// pipe that standard output is (/dev/stdout).
inline bool goesToStandardOutput(const std::string& path)
{
    if (path == "-") return true;
    struct stat named {
    }, out{};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(1, &out) == 0 && named.st_dev == out.st_dev &&
           named.st_ino == out.st_ino;
}

// An output file named on the command line: the option, the name as given
// and the path written (with its default extension; "-" is standard output,
// and a device or FIFO is written as it is named).
struct NamedOutput {
    std::string option;
    std::string given;
    std::string path;
};

// Checks the outputs of one command before any is written: a name whose
// last component is empty ("DIR/"), two outputs naming the same file and two
// going to standard output are usage errors, a file that cannot be written a
// file error.
inline void checkOutputs(const std::vector<NamedOutput>& outputs)
{
    for (const NamedOutput& o : outputs) {
        const std::size_t slash = o.given.rfind('/');
        const std::string name = slash == std::string::npos ? o.given : o.given.substr(slash + 1);
        if (name.empty() || name == "." || name == "..")
            throw CommandError{o.option + " needs a file name, not the directory '" + shownPath(o.given) + "'"};
    }
    const NamedOutput* toStandardOutput = nullptr;
    for (const NamedOutput& o : outputs) {
        if (!goesToStandardOutput(o.path)) continue;
        if (toStandardOutput)
            throw CommandError{toStandardOutput->option + " and " + o.option +
                               " both go to standard output, which takes one output"};
        toStandardOutput = &o;
    }
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (namesSameFile(outputs[i].path, outputs[j].path))
                throw CommandError{outputs[i].option + " and " + outputs[j].option + " name the same file"};
    for (const NamedOutput& o : outputs)
        if (!canWriteOutput(o.path)) throw CommandError{cannotWrite(o.path)};
}

// The figure files a curve, contour or mesh command can write besides its
// own: SVG and PNG of the screen picture (PNG at --scale K times its size)
// and the TikZ picture.
struct PictureOutputs {
    std::optional<std::string> svg, png, tikz;
    std::optional<double> scale;
    bool any() const { return svg || png || tikz; }
};

// The smallest and largest --scale.
inline constexpr double smallestPngScale = 0.1;
inline constexpr double largestPngScale = 30.0;
// The largest pixel buffer a bitmap or PNG may take (4 bytes a pixel): a
// larger one is refused before anything is drawn, rather than exhausting
// the machine's memory.
inline constexpr long long largestPixelBuffer = 1LL << 30;
// A usage error when a picture of width x height drawn `scale` times larger
// would take more than largestPixelBuffer.
void checkPictureSize(const char* option, int width, int height, double scale);

// Reads args[i] when it is --svg F, --png F, --tikz F or --scale K (i then
// points at its value); false for any other word.
bool readPictureOption(const std::vector<std::string>& args, std::size_t& i, PictureOutputs& out);
// Adds the named files to `outputs` (with their default extensions, which
// the paths then carry) for checkOutputs; --scale without --png is a usage
// error.
void namePictureOutputs(PictureOutputs& out, std::vector<NamedOutput>& outputs);
// Draws the picture of width x height pixels with `draw` and writes it as
// `format` into `path` (whole or not at all); a file error when it cannot.
void writePictureOutput(const CliIo& io, PictureFormat format, const std::string& path, int width, int height,
                        double scale, const std::function<void(PlotSurface&)>& draw);

// `table OPTION [--approx] [--txt F] [--pdf F] [--csv F]`, on the tables of `program`,
// the program the session runs.
void runTableCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io);
// `trough [--json | --csv F]`: the figures of the surface trough of `program`,
// the program the session runs, in the run's unit system.
void runTroughCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io);
// `contour|mesh [SETTING=VALUE]... [--tex F] [--tikz F] [--bmp F] [--svg F] [--png F] [--scale K] [--pdf F]
//  [--txt F] [--screen WxH]`,
// on the figures of `program`, the program the session runs.
void runFigureCommand(ProgramSession& session, const Program& program, bool mesh, const std::vector<std::string>& args,
                      CliIo& io);
// `curve OPTION [--tex F] [--tikz F] [--bmp F] [--svg F] [--png F] [--scale K] [--pdf F]`, on the curves of `program`,
// the program the session runs.
void runCurveCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io);

// `section (y=Y | x=X) [from=A] [to=B] [samples=N] [quantity=Q] [--approx] [--txt F] [--csv F] [--json]
//  [--tex F] [--tikz F] [--bmp F] [--svg F] [--png F] [--scale K] [--pdf F]`: the values along a line
// through the soil of `program`, the program the session runs.
void runSectionCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args,
                       CliIo& io);

} // namespace halfplane
