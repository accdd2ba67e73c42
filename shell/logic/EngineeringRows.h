#pragma once
// The input grid in engineering units. Each physical row is built from the
// program's own ratio row: the typed value is converted to the ratio
// (model/EngineeringUnits.h) and committed through that row's rule, so a
// corrected ratio shows converted back. Rows without a ratio (H, and G and
// gamma where no ratio holds them) correct their own value and keep the
// physical case fixed: after a new H the ratios of D, V_L, dD, the points
// and the other lengths are committed again, in grid order, so that every
// physical input keeps its value where the rules allow.

#include "shell/logic/ProgramDefinition.h"

#include <string>
#include <vector>

namespace halfplane {

// H, G and gamma: their magnitude, limited to 0.001 .. 1e6 (m, MPa, kN/m^3),
// so that every ratio and every factor stays finite and non-zero.
double correctScale(double v);

// The engineering rows of a program whose ratio rows are `ratioRows` and
// whose results are scaled as `scale` says:
//   r/h        -> H [m], D [m]; then G [MPa] (and gamma [kN/m^3] where
//                 the stresses are in units of w h) unless G/(ws*h) is a row
//   e/h        -> V_L [%]        d/h  -> dD [mm]
//   f/h        -> f [m]          d/h of Ostrel's fixed point -> d [m]
//   G/(ws*h)   -> G [MPa], gamma [kN/m^3]
//   x/h, y/h   -> x [m], y [m]
// Every other row (nu, Ko, wt, n) stays as it is.
std::vector<InputRow> engineeringInputRows(const std::vector<InputRow>& ratioRows, ResultScale scale);

// The scales a program's inputs file stores beside its ratios (H; G unless
// G/(ws*h) gives it; gamma where a weight enters), as rows with a value, a
// range and a store for the saved-inputs reader.
std::vector<InputRow> savedScaleRows(ResultScale scale);

} // namespace halfplane
