#pragma once
#include <cmath>
#include <cstdint>

namespace halfplane {

// Everything the views need at one point, summed over the program's parts.
// Displacements are divided by h; stresses by G (by w h in Ostrel).
// mean = (sxx + syy)/2 and halfDifference = (syy - sxx)/2 as the kernel formed
// them. A quantity that cannot be formed for the current parameters is marked
// in `undefinedMask` and holds 0: no NaN or infinity travels as a number.
struct FieldValues {
    double ux = 0.0;
    double uy = 0.0;
    double uyUncorrected = 0.0; // uy before the far-field correction (equals uy where there is none)
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    double mean = 0.0;
    double halfDifference = 0.0;
    std::uint32_t undefinedMask = 0;

    enum Quantity : std::uint32_t {
        Ux = 1u << 0,
        Uy = 1u << 1,
        UyUncorrected = 1u << 2,
        Sxx = 1u << 3,
        Syy = 1u << 4,
        Sxy = 1u << 5,
        Mean = 1u << 6,
        HalfDifference = 1u << 7,
        Displacements = Ux | Uy | UyUncorrected,
        Stresses = Sxx | Syy | Sxy | Mean | HalfDifference,
    };

    bool isDefined(Quantity q) const { return (undefinedMask & q) == 0; }

    // Marks every non-finite value undefined and sets it to 0; marked values
    // are set to 0 as well. Kernels call it on every result they hand out.
    FieldValues& settleUndefined()
    {
        settle(ux, Ux);
        settle(uy, Uy);
        settle(uyUncorrected, UyUncorrected);
        settle(sxx, Sxx);
        settle(syy, Syy);
        settle(sxy, Sxy);
        settle(mean, Mean);
        settle(halfDifference, HalfDifference);
        return *this;
    }

private:
    void settle(double& v, Quantity q)
    {
        if (!std::isfinite(v)) undefinedMask |= q;
        if (undefinedMask & q) v = 0.0;
    }
};

// Adds the values of two parts; an undefined part makes the sum undefined.
inline FieldValues& operator+=(FieldValues& a, const FieldValues& b)
{
    a.ux += b.ux;
    a.uy += b.uy;
    a.uyUncorrected += b.uyUncorrected;
    a.sxx += b.sxx;
    a.syy += b.syy;
    a.sxy += b.sxy;
    a.mean += b.mean;
    a.halfDifference += b.halfDifference;
    a.undefinedMask |= b.undefinedMask;
    return a;
}

// The deviatoric stress as the contour plots form it: sqrt(halfDifference^2 + sxy^2),
// without overflow of the squares (infinite only where the root itself exceeds
// the largest double).
inline double deviatoricStress(const FieldValues& v) { return std::hypot(v.halfDifference, v.sxy); }

} // namespace halfplane
