#include "model/ProgramState.h"

#include <cmath>

namespace halfplane {

std::string_view programName(ProgramId id)
{
    switch (id) {
    case ProgramId::Arvello: return "Arvello";
    case ProgramId::Merrow: return "Merrow";
    case ProgramId::Ovalization: return "Ovalization";
    case ProgramId::Tellurin: return "Tellurin";
    case ProgramId::Ostrel: return "Ostrel";
    }
    return "";
}

std::string_view programCliName(ProgramId id)
{
    switch (id) {
    case ProgramId::Arvello: return "arvello";
    case ProgramId::Merrow: return "merrow";
    case ProgramId::Ovalization: return "ovalization";
    case ProgramId::Tellurin: return "tellurin";
    case ProgramId::Ostrel: return "ostrel";
    }
    return "";
}

std::string_view defaultFileStem(ProgramId id)
{
    switch (id) {
    case ProgramId::Arvello: return "Wex";
    case ProgramId::Merrow: return "Mer";
    case ProgramId::Ovalization: return "Oval";
    case ProgramId::Tellurin: return "Wy";
    case ProgramId::Ostrel: return "Ost";
    }
    return "Wex";
}

ProblemParameters defaultParameters(ProgramId id)
{
    ProblemParameters p; // Arvello's defaults are the core defaults
    switch (id) {
    case ProgramId::Arvello: break;
    case ProgramId::Merrow: // e/h 0.01, n 10 and the optimum search are the core defaults
        p.dh = 0.0;
        break;
    case ProgramId::Ovalization: // the amplitude is d/h; there is no ground loss
        p.eh = 0.0;
        p.dh = 0.01;
        break;
    case ProgramId::Tellurin: // Ko 0, f/h 5, G/(ws*h) 50, wt 1: the block's own defaults
    case ProgramId::Ostrel:   // Ko 0, d/h 10, the fixed point at (0, -10)
        break;
    }
    return p;
}

ViewSettings defaultViewSettings(ProgramId id)
{
    ViewSettings v;
    if (id == ProgramId::Tellurin) v.contourInterval = 1.0;
    // One tenth of the default amplitude of the single part: 0.001.
    if (id == ProgramId::Merrow) v.contourInterval = 0.1 * defaultParameters(id).eh;
    if (id == ProgramId::Ovalization) v.contourInterval = 0.1 * defaultParameters(id).dh;
    if (id == ProgramId::Ostrel) {
        // Ostrel's own figure defaults: its stresses, in units of w h, are of
        // order one, and its displacements of order 0.1 to 1.
        v.contourResolution = 10;
        v.contourInterval = 0.1;
        v.meshFactor = 0.1;
    }
    return v;
}

double ringRadiusFor(double rh)
{
    // With H = h/r and l = H/(H - 1): alpha = (l - sqrt(2l - 1))/(l - 1), which
    // equals H - sqrt(H^2 - 1), the root below 1 of alpha + 1/alpha = 2H.
    // In this form l - 1 = 1/(H - 1) > 0 for every admitted r/h.
    const double H = 1.0 / rh;
    const double l = H / (H - 1.0);
    return (l - std::sqrt(2.0 * l - 1.0)) / (l - 1.0);
}

void ProgramState::resetToDefaults()
{
    params = defaultParameters(program);
    derived = DerivedConstants{};
    // The coefficient arrays are never cleared: they are zero at creation and
    // only ever overwritten up to the index a computation reaches.
    resetTermCounts();
    series.uyInfinity = 0.0;
    series.sampleIntervals = 60;
    series.warnings.clear();
    view = defaultViewSettings(program);
    files = FileNaming{};
    files.texFileStem = files.bmpFileStem = std::string(defaultFileStem(program));
    flags = WindowFlags{};
    currentInputRow = 1;
    updateDerived();
}

void ProgramState::updateDerived()
{
    derived.kappa = 3.0 - 4.0 * params.nu;
    derived.alpha = ringRadiusFor(params.rh);
    const double a2 = derived.alpha * derived.alpha;
    derived.mapScaleInv = (1.0 + a2) / (1.0 - a2);
    derived.mapScale = 1.0 / derived.mapScaleInv;
}

void ProgramState::resetTermCounts()
{
    series.nLoss = maxTerms;
    series.nOval = maxTerms;
    series.nShown = maxTerms;
    series.tellurin.nBuoyancy = maxTerms;
}

void ProgramState::clearWindowFlags()
{
    flags.figuresShown = false;
    flags.meshDialogShown = false;
    flags.tablesShown = false;
    flags.contourDialogShown = false;
    flags.curvesShown = false;
    flags.contoursRequested = false;
    flags.contourPrintRequested = false;
    flags.texRequested = false;
    flags.bmpRequested = false;
    flags.meshRequested = false;
    flags.meshPrintRequested = false;
}

} // namespace halfplane
