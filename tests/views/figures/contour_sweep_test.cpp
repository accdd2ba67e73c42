// The contour rules (crossings, clipping, levels and colours, the grid of the
// image ring, abort) and the sweep against the step-by-step transcription.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/reference/DirectContourSweep.h"
#include "tests/support/SessionHelpers.h"
#include "views/figures/logic/ContourSweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>

using namespace halfplane;
using test_support::figuresOf;
using test_support::startedSessionOnHeap;

namespace {

std::array<ContourCorner, 4> unitCell(double v1, double v2, double v3, double v4)
{
    return {{{{0, 0}, v1}, {{1, 0}, v2}, {{1, 1}, v3}, {{0, 1}, v4}}};
}

class RecordingSink final : public ContourSink {
public:
    explicit RecordingSink(int stopAfterColumn = -1) : stopAfter_(stopAfterColumn) {}
    void segment(const ContourSegment& s) override
    {
        segments.push_back({s.p.x, s.p.y, s.q.x, s.q.y, s.level, s.pass, s.column, s.ring});
    }
    bool columnDone(int pass, int column) override
    {
        ++columns;
        return !(pass == 0 && column == stopAfter_);
    }
    std::vector<reference::DirectSegment> segments;
    int columns = 0;

private:
    int stopAfter_;
};

ContourSweepSettings smallGrid(int variable, double interval)
{
    ContourSweepSettings set;
    set.variable = variable;
    set.blocks = 2;
    set.resolution = 10; // N = 20
    set.interval = interval;
    return set;
}

// A solver that answers as another one does, with what a test changes.
class WrappedSolver : public FieldSolver {
public:
    WrappedSolver(ProgramSession& session) : FieldSolver(session.state()), inner_(session.solver()) {}
    void computeCoefficients() override {}
    FieldValues exactAt(double rho, double theta) const override { return inner_.exactAt(rho, theta); }
    FieldValues approxAt(double x, double y) const override { return inner_.approxAt(x, y); }
    bool hasApproximation() const override { return inner_.hasApproximation(); }
    StateReport stateReport() const override { return inner_.stateReport(); }

protected:
    const FieldSolver& inner_;
};

// Batch entries that differ from the scalar calls as vectorised sums may:
// each value a unit in the last place off, alternately up and down, and a
// value that vanishes by symmetry (rounding noise, below 1e-15) of the
// opposite sign.
class PerturbedBatchSolver final : public WrappedSolver {
public:
    using WrappedSolver::WrappedSolver;
    void exactBatchAt(const RingPoints& points, std::size_t n, std::uint32_t wanted, FieldBatch& out) const override
    {
        inner_.exactBatchAt(points, n, wanted, out);
        perturb(out);
    }
    void approxBatch(const double* x, const double* y, std::size_t n, std::uint32_t wanted,
                     FieldBatch& out) const override
    {
        inner_.approxBatch(x, y, n, wanted, out);
        perturb(out);
    }

private:
    static void perturb(FieldBatch& b)
    {
        for (std::vector<double>* a : {&b.ux, &b.uy, &b.sxx, &b.syy, &b.sxy, &b.mean, &b.halfDifference})
            for (std::size_t i = 0; i < a->size(); ++i) {
                double& v = (*a)[i];
                if (std::fabs(v) < 1e-15) v = -v;
                else v = std::nextafter(v, i % 2 ? 1e300 : -1e300);
            }
    }
};

// Every value rounded to a quarter of the interval and scaled up: many
// corners lie exactly on a level, many beyond the outermost level.
class LevelledSolver final : public WrappedSolver {
public:
    LevelledSolver(ProgramSession& session, double interval) : WrappedSolver(session), interval_(interval) {}
    FieldValues exactAt(double rho, double theta) const override { return levelled(inner_.exactAt(rho, theta)); }
    FieldValues approxAt(double x, double y) const override { return levelled(inner_.approxAt(x, y)); }

private:
    FieldValues levelled(FieldValues v) const
    {
        for (double* q : {&v.ux, &v.uy, &v.sxx, &v.syy, &v.sxy, &v.mean, &v.halfDifference})
            *q = interval_ * std::round(*q / interval_ * 40.0) / 4.0;
        return v;
    }
    double interval_;
};

// Whether a corner of the cell of segment s has a scalar value below 1e-12:
// a value that vanishes by symmetry or by a boundary condition and is
// rounding noise.
bool cellTouchesNoise(const FieldSolver& solver, const FigureStyle& style, const ContourSweepSettings& set,
                      const reference::DirectSegment& s)
{
    const ProgramState& st = solver.state();
    const ContourGrid grid = contourGrid(style.sweep, st.derived.alpha, st.derived.pi, set);
    const std::vector<double>& thetas = grid.passes[static_cast<std::size_t>(s.pass)];
    const bool approximate = isApproximateColumn(style, st, s.column, grid.N);
    for (const double theta :
         {thetas[static_cast<std::size_t>(s.column)], thetas[static_cast<std::size_t>(s.column) + 1]})
        for (const double rho : {grid.radii[static_cast<std::size_t>(s.ring)], grid.outerRadiusOf(s.column, s.ring)})
            if (std::fabs(contourValue(solver, style, set.variable, rho, theta, approximate)) < 1e-12) return true;
    return false;
}

// The sweep draws the transcription's segments in its order, in the same
// cells, their ends within 1e-9 (batch sums may round differently from the
// scalar calls). One case is allowed: a zero-level segment that one of them
// draws and the other not, in a cell with a corner whose value vanishes and
// is rounding noise near 1e-18 (sxy and ux on the axis of symmetry of a
// whole-ring sweep; sxy and syy on the traction-free surface, the outer
// ring), whose sign decides whether the zero level touches that corner.
// Returns how many such segments there were.
int expectSameAsTranscription(const FieldSolver& solver, const FigureStyle& style,
                              const reference::DirectSweepRules& rules, const ContourSweepSettings& set,
                              int stopAfterColumn = -1)
{
    RecordingSink sink(stopAfterColumn);
    sweepContours(solver, style, set, sink);
    auto direct = reference::directContourSweep(solver, style, rules, set, stopAfterColumn);
    // With an interval of 0 every level is the zero level, and the zero
    // contour is drawn once: the transcription's level 0.
    if (set.interval == 0.0) std::erase_if(direct, [](const reference::DirectSegment& s) { return s.level != 0; });
    auto same = [](const reference::DirectSegment& a, const reference::DirectSegment& b) {
        constexpr double near = 1e-9;
        return a.level == b.level && a.pass == b.pass && a.column == b.column && a.ring == b.ring &&
               std::fabs(a.px - b.px) <= near && std::fabs(a.py - b.py) <= near && std::fabs(a.qx - b.qx) <= near &&
               std::fabs(a.qy - b.qy) <= near;
    };
    auto throughNoise = [&](const reference::DirectSegment& s) {
        // The zero level: level 0, or every level when the interval is 0.
        return (s.level == 0 || set.interval == 0.0) && cellTouchesNoise(solver, style, set, s);
    };
    int allowed = 0;
    std::size_t i = 0, j = 0;
    while (i < sink.segments.size() || j < direct.size()) {
        if (i < sink.segments.size() && j < direct.size() && same(sink.segments[i], direct[j])) {
            ++i;
            ++j;
        } else if (i < sink.segments.size() && throughNoise(sink.segments[i])) {
            ++i;
            ++allowed;
        } else if (j < direct.size() && throughNoise(direct[j])) {
            ++j;
            ++allowed;
        } else {
            ADD_FAILURE() << "variable " << set.variable << ", interval " << set.interval << ": segment " << i << " of "
                          << sink.segments.size() << " drawn, " << j << " of " << direct.size()
                          << " transcribed differ";
            break;
        }
    }
    return allowed;
}

} // namespace

TEST(ContourRules, CrossingsFollowTheFixedEdgeOrderWithInclusiveBounds)
{
    std::array<PlanePoint, 4> out;
    // Corner values 0, 1, 2, 1 at level 1: c2 on c1-c2 and on c2-c3, c4 on
    // c3-c4 and on c4-c1; the segment joins c2 to itself.
    ASSERT_EQ(levelCrossings(unitCell(0, 1, 2, 1), 1.0, out), 4);
    const std::array<std::pair<double, double>, 4> expected{{{1, 0}, {1, 0}, {0, 1}, {0, 1}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(out[i].x, expected[i].first) << i;
        EXPECT_DOUBLE_EQ(out[i].y, expected[i].second) << i;
    }
    // The saddle 1, 0, 1, 0 at 0.5: four crossings, the first two on c1-c2 and c2-c3.
    ASSERT_EQ(levelCrossings(unitCell(1, 0, 1, 0), 0.5, out), 4);
    EXPECT_DOUBLE_EQ(out[0].x, 0.5);
    EXPECT_DOUBLE_EQ(out[0].y, 0.0);
    EXPECT_DOUBLE_EQ(out[1].x, 1.0);
    EXPECT_DOUBLE_EQ(out[1].y, 0.5);
    // Flat edges and undefined corners never cross.
    EXPECT_EQ(levelCrossings(unitCell(1, 1, 1, 1), 1.0, out), 0);
    EXPECT_EQ(levelCrossings(unitCell(NAN, 2, NAN, 0), 1.0, out), 0);
    EXPECT_EQ(levelCrossings(unitCell(0, 2, 2, 0), 3.0, out), 0);
}

TEST(ContourRules, ClippingToTheFigure)
{
    PlanePoint P{-0.5, -1}, Q{3.6, -2};
    ASSERT_TRUE(clipToFigure(P, Q, 3));
    EXPECT_DOUBLE_EQ(Q.x, 3.0);
    EXPECT_NEAR(Q.y, -1.8537, 5e-5);
    EXPECT_DOUBLE_EQ(P.x, -0.5);

    PlanePoint A{-4, -1}, B{0, -1};
    ASSERT_TRUE(clipToFigure(A, B, 3)); // the left side, from the end inside
    EXPECT_DOUBLE_EQ(A.x, -3.0);
    EXPECT_DOUBLE_EQ(A.y, -1.0);

    PlanePoint C{1, -2}, D{2, -4};
    ASSERT_TRUE(clipToFigure(C, D, 3)); // the bottom
    EXPECT_DOUBLE_EQ(D.x, 1.5);
    EXPECT_DOUBLE_EQ(D.y, -3.0);

    PlanePoint E{4, -1}, F{1e6, -2e6};
    EXPECT_FALSE(clipToFigure(E, F, 3)); // both ends outside
}

TEST(ContourRules, TheColourOfALevelIsTheSignOfItsValue)
{
    struct Case {
        int k;
        double interval;
        PenColour colour;
    };
    const Case cases[] = {
        {1, 0.01, PenColour::Red},    {200, 0.01, PenColour::Red}, {-1, 0.01, PenColour::Blue},
        {0, 0.01, PenColour::Black},  {1, -0.01, PenColour::Blue}, {-3, -0.01, PenColour::Red},
        {0, -0.01, PenColour::Black}, {5, 0.0, PenColour::Black},  {-5, 0.0, PenColour::Black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levelColour(contourLevel(c.k, c.interval)), c.colour) << c.k << " x " << c.interval;
}

TEST(ContourGrid, DefaultsAndTheOuterCorners)
{
    const double pi = std::numbers::pi;
    ContourSweepSettings set; // s, n = 3, resolution 20
    const ContourGrid two = contourGrid(ContourSweep::TwoHalves, 0.25, pi, set);
    ASSERT_EQ(two.N, 60);
    ASSERT_EQ(two.passes.size(), 2u);
    EXPECT_EQ(two.passes[0].front(), 1e-12);
    EXPECT_DOUBLE_EQ(two.passes[0][1], pi / 60);
    EXPECT_NEAR(two.passes[0].back(), pi, 1e-12);
    EXPECT_EQ(two.passes[1].front(), -1e-12);
    EXPECT_NEAR(two.passes[1].back(), -pi, 1e-12);
    EXPECT_EQ(two.radii.front(), 0.25);
    EXPECT_NEAR(two.radii.back(), 1.0, 1e-12);
    EXPECT_EQ(two.outerRadiusOf(0, 59), 1.0 - 1e-6);
    EXPECT_EQ(two.outerRadiusOf(59, 59), 1.0 - 1e-6);
    EXPECT_EQ(two.outerRadiusOf(30, 59), two.radii[60]);
    EXPECT_EQ(two.outerRadiusOf(0, 58), two.radii[59]);

    const ContourGrid whole = contourGrid(ContourSweep::WholeRing, 0.25, pi, set);
    ASSERT_EQ(whole.passes.size(), 1u);
    EXPECT_EQ(whole.passes[0].front(), 0.0);
    EXPECT_NEAR(whole.passes[0].back(), 2 * pi, 1e-12);
}

TEST(ContourValue, ApproximationOnTheRightHalfOnlyWhereTheProgramShowsIt)
{
    auto arvello = startedSessionOnHeap(ProgramId::Arvello);
    const FieldSolver& solver = arvello->solver();
    const FigureStyle& figures = figuresOf(ProgramId::Arvello);
    const double theta = 1.0, rho = 0.6; // a point with x > 0
    const PlanePoint p = solver.pointOf(rho, theta);
    ASSERT_GT(p.x, 0.0);
    const double exact = solver.exactAt(rho, theta).mean, approx = solver.approxAt(p.x, p.y).mean;
    ASSERT_NE(exact, approx);
    EXPECT_EQ(contourValue(solver, figures, MeanStress, rho, theta), exact);
    arvello->state().flags.approxIncluded = true;
    EXPECT_EQ(contourValue(solver, figures, MeanStress, rho, theta), approx);
    EXPECT_EQ(contourValue(solver, figures, MeanStress, rho, -theta), solver.exactAt(rho, -theta).mean); // left half

    // Ostrel: by column, while its approximate mode is on.
    auto ostrel = startedSessionOnHeap(ProgramId::Ostrel);
    const FigureStyle& ostrelFigures = figuresOf(ProgramId::Ostrel);
    EXPECT_FALSE(isApproximateColumn(ostrelFigures, ostrel->state(), 0, 30));
    ostrel->state().flags.showApproximate = true;
    EXPECT_TRUE(isApproximateColumn(ostrelFigures, ostrel->state(), 14, 30));
    EXPECT_FALSE(isApproximateColumn(ostrelFigures, ostrel->state(), 15, 30)); // starts at theta = pi
    // The middle column of an odd count lies across pi.
    EXPECT_FALSE(isApproximateColumn(ostrelFigures, ostrel->state(), 5, 11));
    EXPECT_TRUE(isApproximateColumn(ostrelFigures, ostrel->state(), 4, 11));
}

TEST(ContourValue, DeviatoricStressIsTheHalvedDifference)
{
    FieldValues v;
    v.halfDifference = 3.0;
    v.sxy = 4.0;
    v.mean = -1.0;
    EXPECT_EQ(contourQuantity(v, DeviatoricStress), 5.0);
    EXPECT_EQ(contourQuantity(v, MeanStress), -1.0);
    v.undefinedMask = FieldValues::Sxy;
    EXPECT_TRUE(std::isnan(contourQuantity(v, DeviatoricStress)));
    EXPECT_TRUE(std::isnan(contourQuantity(v, Sxy)));
    EXPECT_EQ(contourQuantity(v, MeanStress), -1.0);
    v.undefinedMask = 0;
    v.halfDifference = 3e300;
    v.sxy = 4e300;
    EXPECT_DOUBLE_EQ(contourQuantity(v, DeviatoricStress), 5e300); // no overflow of the squares
    v.halfDifference = 1.5e308;
    v.sxy = 1.5e308;
    EXPECT_TRUE(std::isnan(contourQuantity(v, DeviatoricStress))); // a root beyond the largest double is not drawn
}

// The drawn sweep evaluates each corner once and tests only the levels in
// reach of a cell; it must still draw exactly what testing everything draws.
TEST(ContourSweepEquivalence, EveryQuantityOfTwoProgramsWithTheirApproximations)
{
    auto arvello = startedSessionOnHeap(ProgramId::Arvello);
    arvello->commitInputRow(4, "0.005"); // both parts
    arvello->state().flags.approxIncluded = true;
    auto ostrel = startedSessionOnHeap(ProgramId::Ostrel);
    ostrel->state().flags.showApproximate = true;
    for (int variable = firstContourVariable; variable <= lastContourVariable; ++variable) {
        SCOPED_TRACE(variable);
        expectSameAsTranscription(arvello->solver(), figuresOf(ProgramId::Arvello), reference::arvelloSweep,
                                  smallGrid(variable, isDisplacementVariable(variable) ? 0.002 : 0.005));
        expectSameAsTranscription(ostrel->solver(), figuresOf(ProgramId::Ostrel), reference::ostrelSweep,
                                  smallGrid(variable, 0.1));
    }
}

TEST(ContourSweepEquivalence, ZeroAndNegativeIntervals)
{
    auto merrow = startedSessionOnHeap(ProgramId::Merrow);
    auto tellurin = startedSessionOnHeap(ProgramId::Tellurin);
    const FigureStyle& merrowFigures = figuresOf(ProgramId::Merrow);
    struct Run {
        const ProgramSession& session;
        const FigureStyle& figures;
        reference::DirectSweepRules rules;
    };
    for (const Run& run : {Run{*merrow, merrowFigures, reference::merrowSweep},
                           Run{*tellurin, figuresOf(ProgramId::Tellurin), reference::tellurinSweep}}) {
        expectSameAsTranscription(run.session.solver(), run.figures, run.rules, smallGrid(Sxy, 0.0));
        expectSameAsTranscription(run.session.solver(), run.figures, run.rules, smallGrid(Uy, -0.001));
    }

    // Interval 0 draws only the zero contour, once per cell, as level 0.
    RecordingSink zero, positive;
    sweepContours(merrow->solver(), merrowFigures, smallGrid(Sxy, 0.0), zero);
    sweepContours(merrow->solver(), merrowFigures, smallGrid(Sxy, 0.001), positive);
    ASSERT_FALSE(zero.segments.empty());
    std::vector<std::tuple<int, int, int, double, double>> zeroCells, levelZeroCells;
    for (const auto& s : zero.segments) {
        EXPECT_EQ(s.level, 0);
        zeroCells.emplace_back(s.pass, s.column, s.ring, s.px, s.qy);
    }
    for (const auto& s : positive.segments)
        if (s.level == 0) levelZeroCells.emplace_back(s.pass, s.column, s.ring, s.px, s.qy);
    EXPECT_EQ(zeroCells, levelZeroCells);

    // A negative interval draws the same lines, and every line keeps the
    // colour of its value's sign: level k of -0.001 is level -k of 0.001.
    RecordingSink up, down;
    sweepContours(merrow->solver(), merrowFigures, smallGrid(Uy, 0.001), up);
    sweepContours(merrow->solver(), merrowFigures, smallGrid(Uy, -0.001), down);
    ASSERT_EQ(up.segments.size(), down.segments.size());
    auto key = [](reference::DirectSegment s, double interval) {
        return std::make_tuple(s.pass, s.px, s.py, s.qx, s.qy, levelColour(contourLevel(s.level, interval)));
    };
    std::vector<decltype(key(up.segments[0], 1.0))> a, b;
    int blue = 0, red = 0;
    for (const auto& s : up.segments) a.push_back(key(s, 0.001));
    for (const auto& s : down.segments) {
        b.push_back(key(s, -0.001));
        blue += std::get<5>(b.back()) == PenColour::Blue;
        red += std::get<5>(b.back()) == PenColour::Red;
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    EXPECT_GT(blue, 0); // uy: settlement, negative, above the cavity ...
    EXPECT_GT(red, 0);  // ... and heave below it
}

TEST(ContourSweepEquivalence, AbortDuringTheFirstPassDrawsNothingOfTheSecond)
{
    auto arvello = startedSessionOnHeap(ProgramId::Arvello);
    const FigureStyle& figures = figuresOf(ProgramId::Arvello);
    const ContourSweepSettings set = smallGrid(MeanStress, 0.002);
    expectSameAsTranscription(arvello->solver(), figures, reference::arvelloSweep, set, 3);
    RecordingSink sink(3);
    sweepContours(arvello->solver(), figures, set, sink);
    EXPECT_EQ(sink.columns, 4);
    ASSERT_FALSE(sink.segments.empty());
    for (const auto& s : sink.segments) EXPECT_EQ(s.pass, 0);
}

// The batch path as vectorised sums give it: values off in the last place and
// symmetric zeros of either sign; every program, every quantity. Only Tellurin's and Ostrel's
// whole-ring sweeps have corners on the axis itself (theta = 0), where sxy and
// ux vanish by symmetry; there alone the zero level may differ.
TEST(ContourSweepEquivalence, BatchValuesThatDifferInTheLastPlace)
{
    struct Run {
        ProgramId id;
        reference::DirectSweepRules rules;
    };
    int allowed = 0;
    for (const Run& run :
         {Run{ProgramId::Arvello, reference::arvelloSweep}, Run{ProgramId::Merrow, reference::merrowSweep},
          Run{ProgramId::Ovalization, reference::ovalizationSweep}, Run{ProgramId::Tellurin, reference::tellurinSweep},
          Run{ProgramId::Ostrel, reference::ostrelSweep}}) {
        auto session = startedSessionOnHeap(run.id);
        if (run.id == ProgramId::Arvello) session->state().flags.approxIncluded = true;
        if (run.id == ProgramId::Ostrel) session->state().flags.showApproximate = true;
        const PerturbedBatchSolver solver(*session);
        for (int variable = firstContourVariable; variable <= lastContourVariable; ++variable) {
            SCOPED_TRACE(testing::Message() << programOf(run.id).main.start.name << " variable " << variable);
            const double interval = run.id == ProgramId::Ostrel        ? 0.1
                                    : isDisplacementVariable(variable) ? 0.002
                                                                       : 0.005;
            allowed += expectSameAsTranscription(solver, figuresOf(run.id), run.rules, smallGrid(variable, interval));
        }
    }
    RecordProperty("zeroLevelSegmentsThroughNoise", allowed);
}

// Corner values exactly on a level, and beyond the outermost level on
// either side: the cells passed over as lying between two levels are only
// those that cross none.
TEST(ContourSweepEquivalence, CornersOnTheLevelsAndBeyondThem)
{
    auto arvello = startedSessionOnHeap(ProgramId::Arvello);
    auto tellurin = startedSessionOnHeap(ProgramId::Tellurin);
    for (const double interval : {0.002, -0.002, 0.0005}) {
        SCOPED_TRACE(interval);
        const LevelledSolver a(*arvello, interval), t(*tellurin, interval);
        for (const int variable : {Uy, Sxy, MeanStress}) {
            EXPECT_EQ(expectSameAsTranscription(a, figuresOf(ProgramId::Arvello), reference::arvelloSweep,
                                                smallGrid(variable, interval)),
                      0);
            EXPECT_EQ(expectSameAsTranscription(t, figuresOf(ProgramId::Tellurin), reference::tellurinSweep,
                                                smallGrid(variable, interval)),
                      0);
        }
    }
}

// Finer grids are evaluated in several blocks of columns (a block's last
// boundary serving the next block): the same segments, also where Ostrel's
// approximate columns end exactly at a block's edge (N = 128: columns 0..63
// approximate, the next block exact), and an abort in the middle of a block.
TEST(ContourSweepEquivalence, SeveralBlocksOfColumns)
{
    auto arvello = startedSessionOnHeap(ProgramId::Arvello);
    arvello->state().flags.approxIncluded = true;
    auto ostrel = startedSessionOnHeap(ProgramId::Ostrel);
    ostrel->state().flags.showApproximate = true;
    ContourSweepSettings fine = smallGrid(Sxy, 0.005);
    fine.resolution = 64; // N = 128
    expectSameAsTranscription(arvello->solver(), figuresOf(ProgramId::Arvello), reference::arvelloSweep, fine);
    expectSameAsTranscription(arvello->solver(), figuresOf(ProgramId::Arvello), reference::arvelloSweep, fine, 70);
    fine.variable = MeanStress;
    fine.interval = 0.1;
    expectSameAsTranscription(ostrel->solver(), figuresOf(ProgramId::Ostrel), reference::ostrelSweep, fine);
    fine.resolution = 87; // N = 174, blocks of 64 columns
    expectSameAsTranscription(ostrel->solver(), figuresOf(ProgramId::Ostrel), reference::ostrelSweep, fine, 100);
}
