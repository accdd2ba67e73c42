// The physics behind every program, checked independently of the series:
// at random points of random parameter sets (fixed seeds) the exact field
// must be in equilibrium and obey Hooke's law (both by central differences),
// and meet the conditions at the ground surface and the cavity boundary. So a
// change that breaks a solution fails here even where no documented value
// covers it. The largest residual that each program reports for its sets is
// recorded as the test property "largestResidual".

#include "kernels/tellurin/TellurinSolver.h"
#include "tests/support/ComputedProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <string>

using namespace halfplane;
using test_support::ComputedProgram;
using test_support::computeProgram;

namespace {

using std::numbers::pi;

// Uniform numbers from a generator whose sequence the standard fixes.
struct Random {
    std::mt19937_64 engine;
    double uniform(double a, double b) { return a + (b - a) * double(engine() >> 11) * 0x1.0p-53; }
};

// The differences of the field must vanish to this fraction of the local
// stress over the local length; the boundary conditions to this fraction of
// their data. Truncation and rounding of the differences stay below 1e-6.
constexpr double tolerance = 1e-5;

struct ProgramCase {
    ProgramId id;
    std::uint64_t seed;
    std::function<void(ProblemParameters&, Random&)> draw;
};

// The parameters of one random set. Tellurin draws G/(ws*h) over a wide
// range: all of its parts, buoyancy included, must give stresses in units of
// G and displacements in units of h, so that one shear modulus G = 1 serves
// Hooke's law for their sum whatever G/(ws*h) is. It leaves the initial
// stresses out (they have no displacements); Ostrel's stresses include them.
const std::vector<ProgramCase>& programCases()
{
    static const std::vector<ProgramCase> cases = {
        {ProgramId::Arvello, 11,
         [](ProblemParameters& p, Random& r) {
             p.nu = r.uniform(0.0, 0.5);
             p.rh = r.uniform(0.05, 0.95);
             p.eh = r.uniform(0.1, 1.0) * p.rh;
             p.dh = r.uniform(-1.0, 1.0) * p.rh;
         }},
        {ProgramId::Merrow, 12,
         [](ProblemParameters& p, Random& r) {
             p.nu = r.uniform(0.0, 0.5);
             p.rh = r.uniform(0.05, 0.95);
             p.eh = r.uniform(0.1, 1.0) * p.rh;
         }},
        {ProgramId::Ovalization, 13,
         [](ProblemParameters& p, Random& r) {
             p.nu = r.uniform(0.0, 0.5);
             p.rh = r.uniform(0.05, 0.95);
             p.dh = r.uniform(-1.0, 1.0) * p.rh;
         }},
        {ProgramId::Tellurin, 14,
         [](ProblemParameters& p, Random& r) {
             p.nu = r.uniform(0.0, 0.5);
             p.rh = r.uniform(0.05, 0.95);
             p.eh = r.uniform(0.1, 1.0) * p.rh;
             p.dh = r.uniform(-1.0, 1.0) * p.rh;
             p.tellurin.Ko = r.uniform(0.0, 2.0);
             p.tellurin.fh = r.uniform(1.0, 10.0);
             p.tellurin.wt = r.uniform(0.0, 2.0);
             p.tellurin.Gwsh = std::exp(r.uniform(std::log(0.5), std::log(200.0)));
             p.tellurin.initialStressesIncluded = false;
         }},
        {ProgramId::Ostrel, 15,
         [](ProblemParameters& p, Random& r) {
             p.ostrel.Ko = r.uniform(0.0, 2.0);
             p.nu = r.uniform(0.0, 0.5);
             p.rh = r.uniform(0.05, 0.95);
             p.ostrel.fixedDepth = r.uniform(2.0, 20.0);
         }},
    };
    return cases;
}

double largestStress(const FieldValues& v) { return std::max({std::fabs(v.sxx), std::fabs(v.syy), std::fabs(v.sxy)}); }

} // namespace

TEST(Elasticity, RandomSetsOfEveryProgram)
{
    constexpr int setsPerProgram = 4;
    constexpr int pointsPerSet = 8;
    for (const ProgramCase& pc : programCases()) {
        Random random{std::mt19937_64(pc.seed)};
        const bool ostrel = pc.id == ProgramId::Ostrel;
        double largestResidual = 0.0;
        for (int set = 0; set < setsPerProgram; ++set) {
            const ComputedProgram k = computeProgram(pc.id, [&](ProblemParameters& p) { pc.draw(p, random); });
            const ProblemParameters& q = k.state->params;
            const double nu = q.nu, rh = q.rh, alpha = k.state->derived.alpha;
            const double Ko = q.ostrel.Ko;
            const std::string what = std::string(programOf(pc.id).main.start.name) + " set " + std::to_string(set) +
                                     ": nu=" + std::to_string(nu) + " rh=" + std::to_string(rh) +
                                     " G/(ws*h)=" + std::to_string(q.tellurin.Gwsh) +
                                     " wt=" + std::to_string(q.tellurin.wt);
            for (const PartResidual& r : k.state->series.residuals)
                if (r.acts) largestResidual = std::max({largestResidual, r.cavity, r.surface});
            EXPECT_TRUE(k.state->series.warnings.empty()) << what;

            // Stresses that the displacements make: Ostrel's less its initial stresses.
            auto incremental = [&](FieldValues v, double y) {
                if (ostrel) {
                    v.sxx -= Ko * y;
                    v.syy -= y;
                }
                return v;
            };
            // Equilibrium and Hooke's law by central differences at points
            // of the soil, with a step of 1e-4 of the distance to the nearer
            // boundary.
            for (int i = 0; i < pointsPerSet; ++i) {
                const double rho = alpha + (1.0 - alpha) * random.uniform(0.1, 0.9);
                const PlanePoint z = k.solver->pointOf(rho, random.uniform(0.2, 2.0 * pi - 0.2));
                const double L = std::min(-z.y, std::hypot(z.x, z.y + 1.0) - rh);
                const double h = 1e-4 * L;
                const FieldValues c = k.at(z.x, z.y);
                const FieldValues e = k.at(z.x + h, z.y), w = k.at(z.x - h, z.y);
                const FieldValues n = k.at(z.x, z.y + h), s = k.at(z.x, z.y - h);
                const double stress = std::max(
                    {largestStress(c), largestStress(e), largestStress(w), largestStress(n), largestStress(s)});
                const std::string at = what + " at (" + std::to_string(z.x) + ", " + std::to_string(z.y) + ")";
                // div sigma = -f: (0, w) with Ostrel's weight w = 1 in its units, 0 elsewhere.
                const double divX = (e.sxx - w.sxx) / (2 * h) + (n.sxy - s.sxy) / (2 * h);
                const double divY = (e.sxy - w.sxy) / (2 * h) + (n.syy - s.syy) / (2 * h);
                EXPECT_LT(std::fabs(divX) * L / stress, tolerance) << at;
                EXPECT_LT(std::fabs(divY - (ostrel ? 1.0 : 0.0)) * L / stress, tolerance) << at;
                // Plane strain with G = 1: 2 exx = (1 - nu) sxx - nu syy, 2 eyy = (1 - nu) syy - nu sxx,
                // 2 exy = sxy.
                const FieldValues d = incremental(c, z.y);
                const double exx = (e.ux - w.ux) / (2 * h), eyy = (n.uy - s.uy) / (2 * h);
                const double gxy = (n.ux - s.ux) / (2 * h) + (e.uy - w.uy) / (2 * h);
                EXPECT_LT(std::fabs(2 * exx - ((1 - nu) * d.sxx - nu * d.syy)) / stress, tolerance) << at;
                EXPECT_LT(std::fabs(2 * eyy - ((1 - nu) * d.syy - nu * d.sxx)) / stress, tolerance) << at;
                EXPECT_LT(std::fabs(gxy - d.sxy) / stress, tolerance) << at;
            }

            // The cavity boundary at random points: the prescribed displacement
            // (a rigid translation besides it in Tellurin, whose buoyancy part
            // only translates the cavity and whose displacements are referred
            // to fixed points), or no traction (Ostrel).
            struct CavityPoint {
                double c, s;
                FieldValues v;
            };
            std::vector<CavityPoint> cavity;
            double cavityStress = 0.0;
            for (int i = 0; i < pointsPerSet; ++i) {
                const double beta = random.uniform(0.0, 2.0 * pi);
                const double c = std::cos(beta), s = std::sin(beta);
                cavity.push_back({c, s, k.at(rh * c, -1.0 + rh * s)});
                cavityStress = std::max(cavityStress, largestStress(cavity.back().v));
            }
            if (ostrel) {
                const double load = (1.0 + rh) * std::max(1.0, Ko);
                for (const CavityPoint& p : cavity) {
                    const double tx = p.v.sxx * p.c + p.v.sxy * p.s, ty = p.v.sxy * p.c + p.v.syy * p.s;
                    EXPECT_LT(std::hypot(tx, ty) / load, tolerance)
                        << what << " cavity at beta " << std::atan2(p.s, p.c);
                }
            } else {
                const bool tellurin = pc.id == ProgramId::Tellurin;
                const double buoyancyDisplacement =
                    tellurin ? std::fabs(buoyancyFactor(*k.state)) / (2.0 * q.tellurin.Gwsh) : 0.0;
                const double amplitude = std::fabs(q.eh) + std::fabs(q.dh) + 0.1 * buoyancyDisplacement;
                const double eh = pc.id == ProgramId::Ovalization ? 0.0 : q.eh;
                const double dh = pc.id == ProgramId::Merrow ? 0.0 : q.dh;
                double first[2] = {0.0, 0.0};
                for (std::size_t i = 0; i < cavity.size(); ++i) {
                    const CavityPoint& p = cavity[i];
                    const double ur = -eh + dh * (p.c * p.c - p.s * p.s);
                    const double mx = p.v.ux - ur * p.c, my = p.v.uyUncorrected - ur * p.s;
                    if (i == 0) {
                        first[0] = mx;
                        first[1] = my;
                    }
                    // The translation: what the first point moves besides its data.
                    const double tx = tellurin ? first[0] : 0.0, ty = tellurin ? first[1] : 0.0;
                    EXPECT_LT(std::hypot(mx - tx, my - ty) / amplitude, tolerance)
                        << what << " cavity at beta " << std::atan2(p.s, p.c);
                }
            }
            // The ground surface: no syy, no sxy.
            for (int i = 0; i < pointsPerSet; ++i) {
                const PlanePoint z = k.solver->pointOf(1.0, random.uniform(0.3, 2.0 * pi - 0.3));
                const FieldValues v = k.at(z.x, z.y);
                EXPECT_LT(std::hypot(v.syy, v.sxy) / cavityStress, tolerance) << what << " surface at x " << z.x;
            }
        }
        char largest[32];
        std::snprintf(largest, sizeof largest, "%.2e", largestResidual);
        RecordProperty(programOf(pc.id).main.start.name + "LargestResidual", largest);
        EXPECT_LT(largestResidual, 1e-5) << programOf(pc.id).main.start.name;
    }
}
