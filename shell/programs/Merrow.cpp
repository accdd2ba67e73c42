// Merrow: its input rows, check boxes, output grid and kernel.

#include "shell/logic/ProgramDefinition.h"

namespace halfplane {

ProgramDefinition makeMerrowDefinition()
{
    ProgramDefinition d;
    d.id = ProgramId::Merrow;
    return d; // no kernel yet: the command-line tool does not offer it
}

} // namespace halfplane
