#pragma once
// Many points evaluated at once: the results of a batch in structure-of-arrays
// form, one array per quantity, so that a view asking for two quantities (a
// contour of s needs halfDifference and sxy) neither computes nor stores the
// others.

#include "kernels/common/FieldValues.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace halfplane {

struct FieldBatch {
    // The quantities (FieldValues::Quantity bits) the arrays hold. An array
    // whose quantity was not asked for is left empty; undefinedMask is always
    // filled, with the same meaning as in FieldValues, restricted to `wanted`.
    std::uint32_t wanted = 0;
    std::vector<double> ux, uy, uyUncorrected, sxx, syy, sxy, mean, halfDifference;
    std::vector<std::uint32_t> undefinedMask;

    std::size_t size() const { return undefinedMask.size(); }

    // Sizes the arrays for n points and the wanted quantities (capacity is kept
    // across calls, so a sweep reusing one batch allocates once).
    void prepare(std::size_t n, std::uint32_t wantedQuantities)
    {
        wanted = wantedQuantities;
        auto fit = [n, this](std::vector<double>& a, std::uint32_t q) { a.resize((wanted & q) ? n : 0); };
        using Q = FieldValues::Quantity;
        fit(ux, Q::Ux);
        fit(uy, Q::Uy);
        fit(uyUncorrected, Q::UyUncorrected);
        fit(sxx, Q::Sxx);
        fit(syy, Q::Syy);
        fit(sxy, Q::Sxy);
        fit(mean, Q::Mean);
        fit(halfDifference, Q::HalfDifference);
        undefinedMask.assign(n, 0u);
    }

    // Stores the values of point i (only the wanted ones).
    void store(std::size_t i, const FieldValues& v)
    {
        using Q = FieldValues::Quantity;
        if (wanted & Q::Ux) ux[i] = v.ux;
        if (wanted & Q::Uy) uy[i] = v.uy;
        if (wanted & Q::UyUncorrected) uyUncorrected[i] = v.uyUncorrected;
        if (wanted & Q::Sxx) sxx[i] = v.sxx;
        if (wanted & Q::Syy) syy[i] = v.syy;
        if (wanted & Q::Sxy) sxy[i] = v.sxy;
        if (wanted & Q::Mean) mean[i] = v.mean;
        if (wanted & Q::HalfDifference) halfDifference[i] = v.halfDifference;
        undefinedMask[i] = v.undefinedMask & wanted;
    }

    // The values of point i; quantities not asked for read 0 and are marked undefined.
    FieldValues at(std::size_t i) const
    {
        using Q = FieldValues::Quantity;
        FieldValues v;
        auto get = [&](const std::vector<double>& a, double& out, std::uint32_t q) {
            if (wanted & q) out = a[i];
            else v.undefinedMask |= q;
        };
        get(ux, v.ux, Q::Ux);
        get(uy, v.uy, Q::Uy);
        get(uyUncorrected, v.uyUncorrected, Q::UyUncorrected);
        get(sxx, v.sxx, Q::Sxx);
        get(syy, v.syy, Q::Syy);
        get(sxy, v.sxy, Q::Sxy);
        get(mean, v.mean, Q::Mean);
        get(halfDifference, v.halfDifference, Q::HalfDifference);
        v.undefinedMask |= undefinedMask[i];
        return v;
    }
};

} // namespace halfplane
