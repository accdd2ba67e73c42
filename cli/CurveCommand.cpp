#include "cli/ViewCommands.h"

namespace halfplane {

void runCurveCommand(ProgramSession&, const std::vector<std::string>&, CliIo&)
{
    throw CommandError{"the curve command is not available yet"};
}

} // namespace halfplane
