// Ovalization: its input rows, check boxes, output grid and kernel.

#include "shell/logic/ProgramDefinition.h"

namespace halfplane {

ProgramDefinition makeOvalizationDefinition()
{
    ProgramDefinition d;
    d.id = ProgramId::Ovalization;
    return d; // no kernel yet: the command-line tool does not offer it
}

} // namespace halfplane
