#pragma once
// The registry of the suite's programs: the one place that knows them all.
// Adding a program means a folder under programs/ and an entry here.

#include "programs/Program.h"

#include <array>
#include <string_view>

namespace halfplane {

// The five programs of the suite, in the order the command-line tool lists them.
enum class ProgramId { Arvello, Merrow, Ovalization, Tellurin, Ostrel };

inline constexpr std::array<ProgramId, 5> allProgramIds{ProgramId::Arvello, ProgramId::Merrow,
                                                         ProgramId::Ovalization, ProgramId::Tellurin,
                                                         ProgramId::Ostrel};

const Program& programOf(ProgramId id);
// The program with this command-line name ("arvello", ...), or nullptr.
const Program* programByCliName(std::string_view cliName);

} // namespace halfplane
