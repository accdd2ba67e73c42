// The saved-inputs reader (shell/logic/SavedInputs): any text reads without
// a fault against every program; a refused file gives one readable line, an
// accepted one names only what an inputs file may hold (the program's rows,
// boxes and marks, the scales of the engineering units and the unit system,
// or the engineering rows of a --json record in engineering units), and
// opening it in a session gives grids without NaN or infinity.

#include "programs/Registry.h"
#include "shell/logic/EngineeringRows.h"
#include "shell/logic/SavedInputs.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace halfplane;

namespace {

bool hasRowNamed(const std::vector<InputRow>& rows, const std::string& name)
{
    for (const InputRow& r : rows)
        if (r.name == name) return true;
    return false;
}

// Whether an accepted file may carry `name` for the program `def` describes.
bool isInputsFileName(const ProgramDefinition& def, const SavedInputs& inputs, const std::string& name)
{
    if (inputs.engineeringRecord)
        return hasRowNamed(engineeringInputRows(def.inputRows, def.start.resultScale), name) ||
               def.checkBoxOfName(name) || def.savedFlagOfName(name) || name == "engineeringUnits";
    return def.rowOfName(name) != 0 || def.checkBoxOfName(name) || def.savedFlagOfName(name) ||
           hasRowNamed(savedScaleRows(def.start.resultScale), name) || name == "engineeringUnits";
}

} // namespace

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
            if (!isInputsFileName(def, r.inputs, e.name)) std::abort();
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
