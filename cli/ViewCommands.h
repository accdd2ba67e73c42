#pragma once
// The view commands of the halfplane tool: tables, contour and mesh figures,
// curves. Each runs on a started session whose assignments are committed.

#include "output/Canvas.h"
#include "shell/logic/ProgramSession.h"

#include <ostream>
#include <string>
#include <vector>

namespace halfplane {

struct Program;

struct CliIo {
    std::ostream& out;
    std::ostream& err;
    // Bitmaps and PDF pages; null in a build without Qt (the options that
    // need them are then reported as unavailable).
    const CanvasFactory* canvases;
};

// A usage or file error of a command: one line on standard error, status 2.
struct CommandError {
    std::string message;
};

// `table OPTION [--approx] [--txt F] [--pdf F]`, on the tables of `program`,
// the program the session runs.
void runTableCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io);
// `contour|mesh [SETTING=VALUE]... [--tex F] [--bmp F] [--pdf F] [--txt F] [--screen WxH]`,
// on the figures of `program`, the program the session runs.
void runFigureCommand(ProgramSession& session, const Program& program, bool mesh, const std::vector<std::string>& args,
                      CliIo& io);
// `curve OPTION [--tex F] [--bmp F] [--pdf F]`, on the curves of `program`,
// the program the session runs.
void runCurveCommand(ProgramSession& session, const Program& program, const std::vector<std::string>& args, CliIo& io);

} // namespace halfplane
