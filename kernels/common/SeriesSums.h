#pragma once
// The series sums of one part of an exact solution, and the displacements and
// stresses that Muskhelishvili's relations form from them.
//
// With P(zeta) = a_0 + sum a_k zeta^k + sum b_k zeta^-k the first potential is
// phi = i P, so in the real notation of the kernels
//   phi   = Ps  + i Pc      (Ps = -Im P, Pc = Re P; with real coefficients
//                            and zeta = rho e^(i theta) the sums of sines and
//                            of cosines of k theta, hence "s" and "c")
//   phi'  = P1s + i P1c     (derivative with respect to zeta)
//   phi'' = P2s + i P2c
// and likewise psi = Qs + i Qc, psi' = Q1s + i Q1c from c_k, d_k.
// The first-derivative sums of phi stop at n - 1, every other sum at n; the
// programs' coefficients were fitted with exactly these truncations.
//
// All sums of a point are formed in one pass with running powers zeta^k and
// zeta^-k: one sine and cosine per point, about forty flops per term.

#include "model/ComplexNumber.h"
#include "model/Mapping.h"
#include "model/SeriesCoefficients.h"
#include "kernels/common/FieldValues.h"

namespace halfplane {

// The potentials of one part and their derivatives with respect to z, in the
// "s + i c" form above: phi = Ps + i Pc, psi = Qs + i Qc, F = Fs + i Fc = dphi/dz,
// G = Gs + i Gc = dpsi/dz, H = Hs + i Hc = d2phi/dz2.
struct PartPotentials {
    ComplexNumber phi, psi, F, G, H;
};

// A point of the ring with everything the sums need of it.
struct RingEvaluationPoint {
    double rho, theta;
    ComplexNumber zeta;  // rho e^(i theta)
    PlanePoint z;        // pointOf(rho, theta)
    MappingFactors map;  // W1, W2, V1, V2

    RingEvaluationPoint(double rho, double theta, double alpha);
};

// The sums of one part with count n at the point, turned into derivatives
// with respect to z through the mapping factors:
//   F = phi' (W1 + i W2),  G = psi' (W1 + i W2),
//   H = phi'' (W1 + i W2)^2 - F (V1 + i V2).
PartPotentials partPotentials(const SeriesCoefficients& s, int n, const RingEvaluationPoint& p);

// Displacements and stresses of potentials at z = x + i y, with amplitude m.
// Kolosov-Muskhelishvili's formulas, with mu the shear modulus (G below is
// the sum dpsi/dz, not the modulus),
//   2 mu (ux + i uy) = kappa Phi - z conj(Phi') - conj(Psi),
//   sxx + syy = 4 Re Phi',   syy - sxx + 2 i sxy = 2 (conj(z) Phi'' + Psi'),
// are applied to Phi = 2 mu m phi, Psi = 2 mu m psi, with stresses divided by
// mu; so they read
//   ux + i uy = m (kappa phi - z conj(F) - conj(psi)),
//   mean = (sxx + syy)/2 = 4 m Re F,
//   halfDifference + i sxy = (syy - sxx)/2 + i sxy = 2 m (conj(z) H + G),
//   sxx = mean - halfDifference,  syy = mean + halfDifference.
// In the "s + i c" form (the s parts are the real parts, the c parts the
// imaginary parts) that is
//   ux = m (kappa Ps - (x Fs + y Fc) - Qs),  uy = m (kappa Pc + x Fc - y Fs + Qc),
//   mean = 4 m Fs,  halfDifference = 2 m (x Hs + y Hc + Gs),
//   sxy = 2 m (x Hc - y Hs + Gc).
// A caller whose displacements and stresses carry different units calls this
// once for each, with the two amplitudes.
// uy and uyUncorrected are both the uncorrected value; the caller subtracts a
// far-field correction where the part has one. Nothing is settled here.
FieldValues fieldOfPotentials(const PartPotentials& p, PlanePoint z, double kappa, double m);

} // namespace halfplane
