/*
 * Builds each program's Program record lazily in a function-local static and hands out references
 * to it, looked up either by ProgramId or by command-line name. Each record joins the program's
 * main window (with the sketch's output-point mark set), its tables, its curves passed through
 * withEngineeringUnits, its figure style and its names table. A static is built on the first call
 * that needs it, and later calls return that same object, so the references handed out stay valid
 * for the rest of the run.
 */
#include "programs/Registry.h"

#include "programs/arvello/Arvello.h"
#include "programs/common/TunnelSketch.h"
#include "programs/merrow/Merrow.h"
#include "programs/ostrel/Ostrel.h"
#include "programs/ovalization/Ovalization.h"
#include "programs/tellurin/Tellurin.h"
#include "views/curves/logic/CurvePlot.h"

namespace halfplane {

namespace {

// A program's main window with the output point marked on its sketch.
ProgramDefinition withOutputPointMark(ProgramDefinition d)
{
    // Every program's main window gets the same mark function, replacing whatever its own
    // definition held in markOutputPoint.
    d.markOutputPoint = drawSketchOutputPoint;
    return d;
}

// Each program's records, built once on first use.
const Program& arvello()
{
    // The language builds this static once, on the first call, even if several threads call at
    // once; every later call returns the same object.
    static const Program p{withOutputPointMark(arvelloMainWindow()), arvelloTables(),
                           withEngineeringUnits(arvelloCurves()), arvelloFigures(), arvelloNames()};
    return p;
}
const Program& merrow()
{
    static const Program p{withOutputPointMark(merrowMainWindow()), merrowTables(),
                           withEngineeringUnits(merrowCurves()), merrowFigures(), merrowNames()};
    return p;
}
const Program& ovalization()
{
    static const Program p{withOutputPointMark(ovalizationMainWindow()), ovalizationTables(),
                           withEngineeringUnits(ovalizationCurves()), ovalizationFigures(), ovalizationNames()};
    return p;
}
const Program& tellurin()
{
    static const Program p{withOutputPointMark(tellurinMainWindow()), tellurinTables(),
                           withEngineeringUnits(tellurinCurves()), tellurinFigures(), tellurinNames()};
    return p;
}
const Program& ostrel()
{
    static const Program p{withOutputPointMark(ostrelMainWindow()), ostrelTables(),
                           withEngineeringUnits(ostrelCurves()), ostrelFigures(), ostrelNames()};
    return p;
}

} // namespace

const Program& programOf(ProgramId id)
{
    switch (id) {
    case ProgramId::Arvello: return arvello();
    case ProgramId::Merrow: return merrow();
    case ProgramId::Ovalization: return ovalization();
    case ProgramId::Tellurin: return tellurin();
    case ProgramId::Ostrel: return ostrel();
    }
    return arvello(); // not reached: every enumerator is handled above
}

// The comparison is exact, so "Arvello" does not match "arvello".
const Program* programByCliName(std::string_view cliName)
{
    // The search goes through the ids in listing order and builds any record not yet built, so a
    // name matching no program builds all five before nullptr is returned.
    for (ProgramId id : allProgramIds) {
        const Program& p = programOf(id);
        if (p.main.start.cliName == cliName) return &p;
    }
    return nullptr;
}

} // namespace halfplane
