#pragma once
// Closed-form approximation of the field of a cavity whose boundary undergoes
// ground loss (e) and ovalization (d) in a half-plane: the full-plane
// solutions of a line source and of the ovalization about the cavity centre,
// with their mirror images about the surface and the corrections that free
// the surface of normal stress (exact for ground loss; for ovalization the
// surface keeps a small syy). Valid for small r/h; it needs no coefficients.
//
// Every formula uses the depth v = |y|: a point and its mirror image above the
// surface give the same values.

#include "kernels/common/FieldValues.h"

namespace halfplane {

struct ApproximationInputs {
    double nu;
    double rh;
    double eh; // ground loss; 0 for a pure ovalization
    double dh; // ovalization; 0 for a pure ground loss
};

// ux, uy (uyUncorrected = uy), sxx, syy, sxy, mean and halfDifference at (x, y),
// divided by h and G. Undefined only at the cavity centre (0, -1) and its
// mirror image (0, 1).
FieldValues groundLossOvalizationApprox(const ApproximationInputs& in, double x, double y);

} // namespace halfplane
