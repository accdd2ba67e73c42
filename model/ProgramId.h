#pragma once
#include <array>
#include <string_view>

namespace halfplane {

// The five programs of the suite. The order is the order in which the
// command-line tool lists them.
enum class ProgramId { Arvello, Merrow, Ovalization, Tellurin, Ostrel };

inline constexpr std::array<ProgramId, 5> allProgramIds{ProgramId::Arvello, ProgramId::Merrow,
                                                         ProgramId::Ovalization, ProgramId::Tellurin,
                                                         ProgramId::Ostrel};

// The name every text of the program carries ("Arvello", ...).
std::string_view programName(ProgramId id);
// The lower-case name used on the command line ("arvello", ...).
std::string_view programCliName(ProgramId id);
// The default stem of the numbered figure file names ("Wex", "Mer", ...).
std::string_view defaultFileStem(ProgramId id);

} // namespace halfplane
