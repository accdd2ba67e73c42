#pragma once
// Ostrel's closed-form approximation: the stresses and displacements around
// a circular cavity excavated in a deep heavy medium with initial stresses
// (vertical w y, horizontal Ko w y), expanded to first order in the
// stress gradient across the cavity. Good for small r/h; it needs no
// coefficients. Stresses are divided by w h, displacements by w h^2/G.

#include "kernels/common/FieldValues.h"

namespace halfplane {

struct ExcavationApproxInputs {
    double Ko;
    double nu;
    double rh;
    double fixedDepth; // d/h: the logarithm of the displacements is taken relative to it
};

// The stresses in polar axes about the cavity centre (0, -1), with the polar
// angle counterclockwise from the x axis.
struct PolarStresses {
    double srr, stt, srt;
};
PolarStresses excavationApproxPolarStresses(const ExcavationApproxInputs& in, double x, double y);

// ux, uy (uyUncorrected = uy, not referred to the fixed point), sxx, syy, sxy,
// mean and halfDifference at (x, y). Not settled: undefined (non-finite) only
// at the cavity centre.
FieldValues excavationApprox(const ExcavationApproxInputs& in, double x, double y);

} // namespace halfplane
