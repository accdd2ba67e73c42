#include "shell/logic/ProgramDefinition.h"

#include <array>

namespace halfplane {

int ProgramDefinition::rowOfName(std::string_view name) const
{
    for (std::size_t i = 0; i < inputRows.size(); ++i)
        if (!inputRows[i].name.empty() && inputRows[i].name == name) return static_cast<int>(i) + 1;
    return 0;
}

const CheckBox* ProgramDefinition::checkBoxOfName(std::string_view name) const
{
    for (const CheckBox& c : checkBoxes)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

ProgramDefinition makeDefinition(ProgramId id)
{
    switch (id) {
    case ProgramId::Arvello: return makeArvelloDefinition();
    case ProgramId::Merrow: return makeMerrowDefinition();
    case ProgramId::Ovalization: return makeOvalizationDefinition();
    case ProgramId::Tellurin: return makeTellurinDefinition();
    case ProgramId::Ostrel: return makeOstrelDefinition();
    }
    return makeArvelloDefinition();
}

} // namespace

const ProgramDefinition& programDefinition(ProgramId id)
{
    static const std::array<ProgramDefinition, allProgramIds.size()> definitions = [] {
        std::array<ProgramDefinition, allProgramIds.size()> a;
        for (std::size_t i = 0; i < allProgramIds.size(); ++i) a[i] = makeDefinition(allProgramIds[i]);
        return a;
    }();
    return definitions[static_cast<std::size_t>(id)];
}

const ProgramDefinition* programDefinitionByCliName(std::string_view cliName)
{
    for (ProgramId id : allProgramIds) {
        const ProgramDefinition& d = programDefinition(id);
        if (programCliName(id) == cliName && d.makeSolver) return &d;
    }
    return nullptr;
}

} // namespace halfplane
