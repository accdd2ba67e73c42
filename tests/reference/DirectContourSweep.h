#pragma once
// The contour sweep written out step by step as the figures view defines it,
// without any of its economies: every cell evaluates its four corners, every
// cell tests all levels from -limit to limit, and each crossing, clip and
// angle is formed in the plain order of the definition. The tests compare the
// drawn sweep with it segment for segment; the benchmark times both.

#include "kernels/common/FieldSolver.h"
#include "views/figures/logic/ContourSweep.h"

#include <cmath>
#include <vector>

namespace halfplane::reference {

struct DirectSegment {
    double px, py, qx, qy;
    int level, pass;
    int column = 0, ring = 0; // the cell it crosses
};

// A program's sweep as the definition states it, written down here apart
// from the programs' figure records.
struct DirectSweepRules {
    bool wholeRing;          // one pass round the ring, else the two halves
    int levelLimit;          // levels k = -levelLimit .. levelLimit
    bool approximateColumns; // the right half's columns take the approximation while it is shown
};
inline constexpr DirectSweepRules arvelloSweep{false, 200, false};
inline constexpr DirectSweepRules merrowSweep{false, 100, false};
inline constexpr DirectSweepRules ovalizationSweep{false, 100, false};
inline constexpr DirectSweepRules tellurinSweep{true, 200, false};
inline constexpr DirectSweepRules ostrelSweep{true, 100, true};

// `style` is the program's figures' record, through which the corner values
// are read; `stopAfterColumn` >= 0 clears the drawing-running flag after that
// column of the first pass, as a click on Abort would.
inline std::vector<DirectSegment> directContourSweep(const FieldSolver& solver, const FigureStyle& style,
                                                     const DirectSweepRules& rules, const ContourSweepSettings& set,
                                                     int stopAfterColumn = -1)
{
    const ProgramState& st = solver.state();
    const bool wholeRing = rules.wholeRing;
    const int limit = rules.levelLimit;
    const double alpha = st.derived.alpha, pi = st.derived.pi;
    const int n = set.blocks;
    const int N = n * set.resolution;
    const double dRho = (1.0 - alpha) / N;
    std::vector<DirectSegment> out;
    bool running = true;

    struct Corner {
        double x, y, v;
    };
    auto corner = [&](double rho, double theta, bool approximateColumn) {
        const PlanePoint p = pointOf(rho, theta, alpha);
        return Corner{p.x, p.y, contourValue(solver, style, set.variable, rho, theta, approximateColumn)};
    };

    const int passes = wholeRing ? 1 : 2;
    for (int pass = 0; pass < passes; ++pass) {
        const double dTheta = wholeRing ? 2.0 * pi / N : (pass == 0 ? pi / N : -pi / N);
        double thetaA = wholeRing ? 0.0 : (pass == 0 ? set.tinyValue : -set.tinyValue);
        double thetaB = dTheta;
        for (int column = 0; column < N; ++column) {
            const bool approximateColumn = rules.approximateColumns && st.flags.showApproximate && 2 * column + 1 < N;
            double rhoA = alpha, rhoB = alpha + dRho;
            int counter = column;
            for (int ring = 0; ring < N; ++ring) {
                if (!running) counter = N;
                double rb = rhoB;
                if (ring == N - 1 && (column == 0 || column == N - 1)) rb = 1.0 - 1e-6;
                const Corner c[4] = {corner(rhoA, thetaA, approximateColumn), corner(rhoA, thetaB, approximateColumn),
                                     corner(rb, thetaB, approximateColumn), corner(rb, thetaA, approximateColumn)};
                for (int k = -limit; k <= limit; ++k) {
                    const double L = k * set.interval;
                    double xs[4], ys[4];
                    int found = 0;
                    for (int e = 0; e < 4; ++e) {
                        const Corner& p = c[e];
                        const Corner& q = c[(e + 1) % 4];
                        if (p.v <= L && L <= q.v && p.v < q.v) {
                            const double t = (L - p.v) / (q.v - p.v);
                            xs[found] = p.x + t * (q.x - p.x);
                            ys[found++] = p.y + t * (q.y - p.y);
                        } else if (q.v <= L && L <= p.v && q.v < p.v) {
                            const double t = (L - q.v) / (p.v - q.v);
                            xs[found] = q.x + t * (p.x - q.x);
                            ys[found++] = q.y + t * (p.y - q.y);
                        }
                    }
                    if (found < 2) continue;
                    double Px = xs[0], Py = ys[0], Qx = xs[1], Qy = ys[1];
                    const bool pOut = std::fabs(Px) > n || std::fabs(Py) > n;
                    const bool qOut = std::fabs(Qx) > n || std::fabs(Qy) > n;
                    if (pOut && qOut) continue;
                    if (std::fabs(Px) < n && Qx > n) Qy = Py + (Qy - Py) * (n - Px) / (Qx - Px), Qx = n;
                    if (std::fabs(Px) < n && Qx < -n) Qy = Py - (Qy - Py) * (n + Px) / (Qx - Px), Qx = -n;
                    if (std::fabs(Qx) < n && Px > n) Py = Qy + (Py - Qy) * (n - Qx) / (Px - Qx), Px = n;
                    if (std::fabs(Qx) < n && Px < -n) Py = Qy - (Py - Qy) * (n + Qx) / (Px - Qx), Px = -n;
                    if (Py > -n && Qy < -n) Qx = Px + (-n - Py) * (Qx - Px) / (Qy - Py), Qy = -n;
                    if (Qy > -n && Py < -n) Px = Qx + (-n - Qy) * (Px - Qx) / (Py - Qy), Py = -n;
                    if (counter < N) out.push_back({Px, Py, Qx, Qy, k, pass, column, ring});
                }
                rhoA = rhoB;
                rhoB = rhoB + dRho;
            }
            if (pass == 0 && column == stopAfterColumn) running = false;
            if (counter >= N) break;
            thetaA = thetaB;
            thetaB = thetaB + dTheta;
        }
    }
    return out;
}

} // namespace halfplane::reference
