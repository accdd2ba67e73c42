#include "cli/ViewCommands.h"

namespace halfplane {

void runFigureCommand(ProgramSession&, bool, const std::vector<std::string>&, CliIo&)
{
    throw CommandError{"the contour and mesh command is not available yet"};
}

} // namespace halfplane
