#pragma once
// The one interface through which the main window, every view and the
// command-line tool obtain results. Each program implements it over its own
// kernel; views are written once against it.

#include "kernels/common/FieldBatch.h"
#include "kernels/common/FieldValues.h"
#include "kernels/common/RingPoints.h"
#include "model/Mapping.h"
#include "model/ProgramState.h"

#include <cstddef>
#include <string>
#include <vector>

namespace halfplane {

// A named view of the kernel's state, for the command-line tool's --state and
// for tests: the integer counts, the double scalars and the series.
struct StateReport {
    struct Count {
        std::string name;
        int value;
    };
    struct Scalar {
        std::string name;
        double value;
    };
    struct Series {
        std::string name;
        const SeriesCoefficients* coefficients;
        int count; // entries 0..count are reported
    };
    std::vector<Count> counts;
    std::vector<Scalar> scalars;
    std::vector<Series> series;
    // How closely each part meets its boundary conditions (a part that does
    // not act has no measured residual).
    std::vector<PartResidual> residuals;
};

class FieldSolver {
public:
    explicit FieldSolver(ProgramState& state) : state_(state) {}
    virtual ~FieldSolver() = default;
    FieldSolver(const FieldSolver&) = delete;
    FieldSolver& operator=(const FieldSolver&) = delete;

    // Recomputes the series state from the parameters (and the term counts
    // that resetTermCounts or the previous run left), and the warnings.
    virtual void computeCoefficients() = 0;

    // The exact solution at the image point rho e^(i theta) of the ring,
    // evaluated without clamping; all quantities at once, summed over parts.
    virtual FieldValues exactAt(double rho, double theta) const = 0;

    // The closed-form approximation at (x, y); all zero where there is none.
    virtual FieldValues approxAt(double x, double y) const = 0;
    virtual bool hasApproximation() const = 0;

    // Batch forms of exactAt and approxAt: the n points (rho[i], theta[i]),
    // or (x[i], y[i]), with only the `wanted` quantities (FieldValues::Quantity
    // bits) formed, into `out` (prepared here). Each point's values agree with
    // the scalar call's. These defaults loop over the scalar calls; a kernel
    // overrides exactBatchAt and approxBatch with its vectorised sums. Safe to call from several
    // threads at once on one solver, as exactAt and approxAt are.
    void exactBatch(const double* rho, const double* theta, std::size_t n, std::uint32_t wanted, FieldBatch& out) const
    {
        exactBatchAt(RingPoints{rho, theta, nullptr, nullptr}, n, wanted, out);
    }
    // exactBatch at the ring points rho[i] (cos theta_i + i sin theta_i), for a
    // caller that has the direction of each point without its angle.
    void exactBatchByDirection(const double* rho, const double* cosTheta, const double* sinTheta, std::size_t n,
                               std::uint32_t wanted, FieldBatch& out) const
    {
        exactBatchAt(RingPoints{rho, nullptr, cosTheta, sinTheta}, n, wanted, out);
    }
    // What both of the above call; the scalar path takes theta (formed from
    // the direction where only that is given).
    virtual void exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const
    {
        out.prepare(n, wanted);
        for (std::size_t i = 0; i < n; ++i) out.store(i, exactAt(points.rho[i], points.thetaAt(i)));
    }
    virtual void approxBatch(const double* x, const double* y, std::size_t n, std::uint32_t wanted,
                             FieldBatch& out) const
    {
        out.prepare(n, wanted);
        for (std::size_t i = 0; i < n; ++i) out.store(i, approxAt(x[i], y[i]));
    }

    virtual StateReport stateReport() const = 0;

    // The mapping helpers with the current alpha.
    PlanePoint pointOf(double rho, double theta) const { return halfplane::pointOf(rho, theta, state_.derived.alpha); }
    RingPoint zetaOf(double x, double y) const { return halfplane::zetaOf(x, y, state_.derived.alpha); }
    bool isInElasticRegion(double x, double y) const { return halfplane::isInElasticRegion(state_, x, y); }

    const ProgramState& state() const { return state_; }

protected:
    ProgramState& state_;
};

} // namespace halfplane
