// Ostrel's kernel: load data, coefficients, count, fixed point, the exact
// field with the particular solution and the initial stresses, and the
// approximation.

#include "kernels/ostrel/Approximation.h"
#include "programs/Registry.h"
#include "kernels/ostrel/OstrelSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace halfplane;

namespace {

using std::numbers::pi;

struct Inputs {
    double Ko = 0.0, nu = 0.0, rh = 0.5, fixedDepth = 10.0;
};

// A state with the inputs as the main window commits them, and its solver
// after one computation.
struct Computed {
    ProgramState state{programOf(ProgramId::Ostrel).main.start};
    OstrelSolver solver{state};

    explicit Computed(Inputs in = {})
    {
        state.params.ostrel.Ko = in.Ko;
        state.params.nu = in.nu;
        state.params.rh = in.rh;
        state.params.ostrel.fixedDepth = in.fixedDepth;
        state.params.ostrel.fixedPointY = -in.fixedDepth;
        state.updateDerived();
        solver.computeCoefficients();
    }

    FieldValues exact(double x, double y) const
    {
        const RingPoint z = solver.zetaOf(x, y);
        return solver.exactAt(z.rho, z.theta);
    }
    const OstrelSeries& series() const { return state.series.ostrel; }
};

std::string where(double x, double y) { return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

} // namespace

TEST(OstrelKernel, LoadDataAndCoefficients)
{
    const Computed d;
    EXPECT_NEAR(d.state.derived.alpha, 0.2679492, 1e-7);
    const ExcavationLoad& load = d.series().excavationLoad;
    EXPECT_NEAR(load.e[0], -0.06946174, 1e-8);
    EXPECT_NEAR(load.e[1], -0.2182301, 1e-7);
    EXPECT_NEAR(load.f[1], 0.2307193, 1e-7);
    EXPECT_EQ(load.f[0], 0.0);
    EXPECT_EQ(load.f[maxTerms], 0.0);
    const SeriesCoefficients& c = d.series().excavationSeries;
    EXPECT_NEAR(c.a[1], 0.1694146, 1e-7);
    EXPECT_NEAR(c.b[1], 0.09575562, 1e-8);
    EXPECT_NEAR(c.c[0], -0.1325851, 1e-7);
    EXPECT_NEAR(c.d[1], 0.1621301, 1e-7);
    EXPECT_EQ(c.a[0], 0.0);
    EXPECT_EQ(c.b[0], 0.0);
    EXPECT_EQ(c.d[0], 0.0);
    // The final shift makes b vanish at the count.
    EXPECT_EQ(c.b[d.series().nTerms], 0.0);

    const Computed k({.Ko = 1.0});
    EXPECT_NEAR(k.series().excavationLoad.e[0], 0.004402331, 1e-9);
    EXPECT_NEAR(k.series().excavationLoad.f[1], -0.01596794, 1e-8);
}

TEST(OstrelKernel, CountsAndFixedPoint)
{
    struct Case {
        Inputs in;
        int nTerms;
        double fixedPointUx, fixedPointUy; // NaN: not quoted
    };
    const double none = std::nan("");
    const Case cases[] = {
        {{}, 32, -0.1963495, -0.1829447},
        {{.Ko = 1.0}, 29, none, -0.2785454},
        {{.Ko = 0.5, .nu = 0.3, .rh = 0.2}, 19, -0.01256637, none},
        {{.rh = 0.999}, 715, none, none},
    };
    for (const Case& c : cases) {
        const Computed k(c.in);
        EXPECT_EQ(k.series().nTerms, c.nTerms) << c.in.Ko << " " << c.in.nu << " " << c.in.rh;
        if (!std::isnan(c.fixedPointUx)) { EXPECT_NEAR(k.series().fixedPointUx, c.fixedPointUx, 1e-7); }
        if (!std::isnan(c.fixedPointUy)) { EXPECT_NEAR(k.series().fixedPointUy, c.fixedPointUy, 1e-7); }
        EXPECT_TRUE(k.state.series.warnings.empty());
    }
    const Computed d;
    EXPECT_NEAR(d.series().fixedPointApproxUx, 0.0, 1e-15);
    EXPECT_NEAR(d.series().fixedPointApproxUy, 0.04506000, 1e-8);
}

TEST(OstrelKernel, TheTypedCountNeverChangesTheResult)
{
    Computed k;
    const FieldValues before = k.exact(1.0, -1.0);
    for (const int typed : {1, 5, 1000}) {
        k.state.series.ostrel.nTerms = typed;
        k.solver.computeCoefficients();
        EXPECT_EQ(k.series().nTerms, 32);
        EXPECT_EQ(k.exact(1.0, -1.0).uy, before.uy);
    }
}

TEST(OstrelKernel, ExactAndApproximateValues)
{
    struct Case {
        Inputs in;
        double x, y;
        double ux, uy, sxx, syy, sxy, s;             // exact
        double aux, auy, asxx, asyy, asxy;           // approximate
        double tolerance;
    };
    const double none = std::nan("");
    const Case cases[] = {
        {{}, 0.0, 0.0, 0.0, -0.239815, -0.774888, 0.0, 0.0, -0.387444, 0.0, -0.090911, 0.031250, 0.281250, 0.0, 1e-6},
        {{}, 1.0, -1.0, 0.271155, 0.297374, -0.304808, -1.152193, -0.009382, -0.728500, 0.171875, 0.127839, -0.281250,
         -1.218750, 0.0, 1e-6},
        {{}, 0.0, -0.5, 0.0, -0.311365, 1.534970, 0.0, 0.0, 0.767485, 0.0, -0.170460, 0.750000, 0.0, 0.0, 1e-6},
        {{}, 0.5, -1.0, 0.357309, 0.305759, 0.0, -3.266704, 0.0, -1.633352, 0.250000, 0.110790, 0.0, -3.000000, 0.0,
         1e-6},
        {{.Ko = 1.0}, 0.5, -1.0, none, none, none, -2.068898, none, none, none, none, none, -2.0, none, 1e-6},
        {{.Ko = 1.0}, 1.0, -1.0, none, none, none, none, -0.023477, none, none, none, none, none, -0.046875, 1e-6},
        {{.Ko = 0.5, .nu = 0.3, .rh = 0.1}, 0.12, -0.92, none, none, -0.3699, -1.2090, 0.2687, none, none, none,
         -0.3685, -1.2075, 0.2673, 1e-4},
    };
    for (const Case& c : cases) {
        const Computed k(c.in);
        const FieldValues e = k.exact(c.x, c.y);
        const FieldValues a = k.solver.approxAt(c.x, c.y);
        const std::pair<double, double> pairs[] = {{c.ux, e.ux},     {c.uy, e.uy},     {c.sxx, e.sxx},
                                                   {c.syy, e.syy},   {c.sxy, e.sxy},   {c.s, e.mean},
                                                   {c.aux, a.ux},    {c.auy, a.uy},    {c.asxx, a.sxx},
                                                   {c.asyy, a.syy},  {c.asxy, a.sxy}};
        int i = 0;
        for (const auto& [expected, actual] : pairs) {
            if (!std::isnan(expected)) { EXPECT_NEAR(actual, expected, c.tolerance) << where(c.x, c.y) << " value " << i; }
            ++i;
        }
        EXPECT_EQ(e.undefinedMask, 0u);
        EXPECT_EQ(a.undefinedMask, 0u);
    }
}

// The series restores the boundary conditions that the initial stresses and
// the particular solution violate: on the cavity boundary srr and srt vanish,
// on the ground surface syy and sxy. The approximation frees the cavity too.
TEST(OstrelKernel, BoundariesAreFreeOfTractions)
{
    for (const Inputs in : {Inputs{}, Inputs{.Ko = 0.5, .nu = 0.3, .rh = 0.8, .fixedDepth = 3.0},
                            Inputs{.Ko = 2.0, .nu = 0.5, .rh = 0.2}}) {
        const Computed k(in);
        const double alpha = k.state.derived.alpha;
        for (int i = 1; i < 24; ++i) {
            const double theta = 2.0 * pi * i / 24.0;
            // Cavity: the normal points to the centre (0, -1).
            const PlanePoint p = pointOf(alpha, theta, alpha);
            const FieldValues v = k.solver.exactAt(alpha, theta);
            const double nx = p.x / in.rh, ny = (p.y + 1.0) / in.rh;
            const double tx = v.sxx * nx + v.sxy * ny, ty = v.sxy * nx + v.syy * ny;
            const double scale = 1.0 + std::fabs(v.sxx) + std::fabs(v.syy);
            EXPECT_NEAR(tx, 0.0, 1e-6 * scale) << "cavity, rh " << in.rh << " theta " << theta;
            EXPECT_NEAR(ty, 0.0, 1e-6 * scale) << "cavity, rh " << in.rh << " theta " << theta;

            const PolarStresses a = excavationApproxPolarStresses({in.Ko, in.nu, in.rh, in.fixedDepth}, p.x, p.y);
            EXPECT_NEAR(a.srr, 0.0, 1e-12);
            EXPECT_NEAR(a.srt, 0.0, 1e-12);

            // Surface (theta = 0 is infinity and skipped by i >= 1).
            const FieldValues s = k.solver.exactAt(1.0, theta);
            EXPECT_NEAR(s.syy, 0.0, 1e-6 * (1.0 + std::fabs(s.sxx))) << "surface, rh " << in.rh << " theta " << theta;
            EXPECT_NEAR(s.sxy, 0.0, 1e-6 * (1.0 + std::fabs(s.sxx))) << "surface, rh " << in.rh << " theta " << theta;
        }
    }
}

// ux and sxy are odd in x, uy, sxx and syy even, exact and approximate; the
// displacements of the fixed point itself are 0.
TEST(OstrelKernel, SymmetryAndTheFixedPoint)
{
    for (const Inputs in : {Inputs{}, Inputs{.Ko = 0.5, .nu = 0.3, .rh = 0.8, .fixedDepth = 3.0}}) {
        const Computed k(in);
        for (const PlanePoint p : {PlanePoint{0.3, -3.0}, PlanePoint{1.2, -0.4}, PlanePoint{2.0, -1.0},
                                   PlanePoint{0.95, -1.1}, PlanePoint{5.0, 0.0}}) {
            const FieldValues r[2] = {k.exact(p.x, p.y), k.solver.approxAt(p.x, p.y)};
            const FieldValues l[2] = {k.exact(-p.x, p.y), k.solver.approxAt(-p.x, p.y)};
            for (int i = 0; i < 2; ++i) {
                const double tol = 1e-9 * (1.0 + std::fabs(r[i].syy) + std::fabs(r[i].uy));
                EXPECT_NEAR(l[i].ux, -r[i].ux, tol) << where(p.x, p.y) << (i ? " approx" : " exact");
                EXPECT_NEAR(l[i].sxy, -r[i].sxy, tol) << where(p.x, p.y) << (i ? " approx" : " exact");
                EXPECT_NEAR(l[i].uy, r[i].uy, tol) << where(p.x, p.y) << (i ? " approx" : " exact");
                EXPECT_NEAR(l[i].sxx, r[i].sxx, tol) << where(p.x, p.y) << (i ? " approx" : " exact");
                EXPECT_NEAR(l[i].syy, r[i].syy, tol) << where(p.x, p.y) << (i ? " approx" : " exact");
            }
        }
        const double y = -in.fixedDepth;
        EXPECT_NEAR(k.exact(0.0, y).ux, 0.0, 1e-12);
        EXPECT_NEAR(k.exact(0.0, y).uy, 0.0, 1e-12);
        EXPECT_NEAR(k.solver.approxAt(0.0, y).ux, 0.0, 1e-12);
        EXPECT_NEAR(k.solver.approxAt(0.0, y).uy, 0.0, 1e-12);
    }
}

// A fixed depth inside the cavity: zetaOf clamps the point onto the cavity
// boundary straight above or below, and both the exact and the approximate
// displacements are referred to that boundary point (the approximation would
// otherwise be referred to a point in the cavity, and has no value at its
// centre).
TEST(OstrelKernel, FixedDepthInsideTheCavityRefersToTheBoundary)
{
    struct Case {
        double fixedDepth, referredY;
    };
    for (const Case c : {Case{1.0, -1.5}, Case{1.3, -1.5}, Case{0.7, -0.5}, Case{0.5, -0.5}, Case{3.0, -3.0}}) {
        const Computed k({.fixedDepth = c.fixedDepth});
        EXPECT_NEAR(fixedPointInSoil(k.state).y, c.referredY, 1e-12) << c.fixedDepth;
        EXPECT_EQ(fixedPointInSoil(k.state).x, 0.0);
        const FieldValues e = k.exact(0.0, c.referredY);
        const FieldValues a = k.solver.approxAt(0.0, c.referredY);
        EXPECT_NEAR(e.ux, 0.0, 1e-12) << c.fixedDepth;
        EXPECT_NEAR(e.uy, 0.0, 1e-12) << c.fixedDepth;
        EXPECT_NEAR(a.ux, 0.0, 1e-12) << c.fixedDepth;
        EXPECT_NEAR(a.uy, 0.0, 1e-12) << c.fixedDepth;
        EXPECT_TRUE(std::isfinite(k.series().fixedPointApproxUy));
    }
}

// The paint step's check moves a fixed point outside the soil to (0, -10).
TEST(OstrelKernel, FixedPointCheckOfThePaintStep)
{
    struct Case {
        double rh, fixedPointY;
        bool replaced;
    };
    const Case cases[] = {
        {0.5, -1.0, true},   {0.5, -0.7, true},   {0.5, -1.49, true}, {0.5, -1.51, false}, {0.5, -0.49, false},
        {0.5, -0.001, false}, {0.5, -10.0, false}, {0.5, 0.5, true},   {0.1, -0.7, false}, {0.999, -1.0, true},
    };
    for (const Case& c : cases) {
        ProgramState s(programOf(ProgramId::Ostrel).main.start);
        s.params.rh = c.rh;
        s.updateDerived();
        s.params.ostrel.fixedPointY = c.fixedPointY;
        EXPECT_EQ(replaceFixedPointOutsideSoil(s), c.replaced) << c.rh << " " << c.fixedPointY;
        EXPECT_EQ(s.params.ostrel.fixedPointY, c.replaced ? -10.0 : c.fixedPointY);
    }
}

// At the smallest radius the terms fall to the rounding floor within seven
// terms (exactly zero from the eighth on) and m, which weighs them with
// alpha^-J, then jumps past 0.01 in one step, so the count search finds no
// index. The series has converged: it is cut before the floor, without a
// warning, and every value is defined, on the cavity boundary too, and with
// a fixed point there. (Cut at 1000 terms, it overflowed near the cavity.)
TEST(OstrelKernel, TheSmallestCavityConvergesAtTheRoundingFloor)
{
    const Computed k({.rh = 0.001});
    EXPECT_EQ(k.series().nTerms, 7);
    EXPECT_TRUE(k.state.series.warnings.empty());
    EXPECT_LT(k.state.series.residuals.at(0).cavity, 1e-9);
    for (const PlanePoint p : {PlanePoint{0.0, 0.0}, PlanePoint{0.0, -0.999}, PlanePoint{0.001, -1.0}}) {
        const FieldValues v = k.exact(p.x, p.y);
        for (const double q : {v.ux, v.uy, v.sxx, v.syy, v.sxy, v.mean, v.halfDifference})
            EXPECT_TRUE(std::isfinite(q)) << where(p.x, p.y);
        EXPECT_EQ(v.undefinedMask, 0u) << where(p.x, p.y);
    }
    // The top of the cavity is free: syy = 0 there, and the hoop stress is
    // about the deep-tunnel value 3 sxx0 - syy0 = (1 - 3 Ko)(1 - r/h) = 0.999.
    const FieldValues top = k.exact(0.0, -0.999);
    EXPECT_NEAR(top.syy, 0.0, 1e-9);
    EXPECT_NEAR(top.sxx, 0.999, 0.01);

    const Computed f({.rh = 0.001, .fixedDepth = 1.0});
    EXPECT_TRUE(f.state.series.warnings.empty());
    const FieldValues v = f.exact(0.0, 0.0);
    EXPECT_TRUE(v.isDefined(FieldValues::Ux));
    EXPECT_TRUE(v.isDefined(FieldValues::Uy));
    EXPECT_TRUE(v.isDefined(FieldValues::Sxx));
}
