// The saved-inputs reader (shell/logic/SavedInputs): any text reads without
// a fault against every program; a refused file gives one readable line, an
// accepted one names only the program's rows, boxes and marks, and opening it in a
// session gives grids without NaN or infinity.

#include "programs/Registry.h"
#include "shell/logic/SavedInputs.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using namespace halfplane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One started session per program, reused: opening a file resets the inputs first.
    static std::unique_ptr<ProgramSession> sessions[allProgramIds.size()];
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t p = 0; p < allProgramIds.size(); ++p) {
        const ProgramDefinition& def = programOf(allProgramIds[p]).main;
        const SavedInputsResult r = readSavedInputs(text, def);
        if (!r.error.empty()) {
            if (r.error.size() > 300 || r.error.find('\n') != std::string::npos || !r.inputs.entries.empty())
                std::abort();
            continue;
        }
        for (const SavedInput& e : r.inputs.entries)
            if (def.rowOfName(e.name) == 0 && !def.checkBoxOfName(e.name) && !def.savedFlagOfName(e.name)) std::abort();
        if (!sessions[p]) {
            sessions[p] = std::make_unique<ProgramSession>(def);
            sessions[p]->start();
        }
        applySavedInputs(*sessions[p], r.inputs);
        for (const auto& grid : {sessions[p]->inputGridCells(), sessions[p]->outputGridCells(true)})
            for (const auto& row : grid)
                for (const std::string& cell : row)
                    if (cell.find("nan") != std::string::npos || cell.find("inf") != std::string::npos) std::abort();
    }
    return 0;
}
