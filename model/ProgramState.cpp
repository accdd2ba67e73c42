#include "model/ProgramState.h"

#include <cmath>

namespace halfplane {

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
    params = start.params;
    derived = DerivedConstants{};
    // The coefficient arrays are never cleared: they are zero at creation and
    // only ever overwritten up to the index a computation reaches.
    resetTermCounts();
    series.uyInfinity = 0.0;
    series.sampleIntervals = 60;
    series.warnings.clear();
    view = start.view;
    files = FileNaming{};
    files.texFileStem = files.bmpFileStem = start.fileStem;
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
