#include "cli/ViewCommands.h"

namespace halfplane {

void runTableCommand(ProgramSession&, const std::vector<std::string>&, CliIo&)
{
    throw CommandError{"the table command is not available yet"};
}

} // namespace halfplane
