// Tellurin: its input rows, check boxes, output grid and kernel.

#include "shell/logic/ProgramDefinition.h"

namespace halfplane {

ProgramDefinition makeTellurinDefinition()
{
    ProgramDefinition d;
    d.id = ProgramId::Tellurin;
    return d; // no kernel yet: the command-line tool does not offer it
}

} // namespace halfplane
