// The sampler of the tables: sample points and row counts, values from the
// chosen solution, the boundary conditions they show, u0 and the approximate
// mean, the coefficient listing and the comparison option, per-program
// columns, and undefined values.

#include "programs/Registry.h"
#include "shell/logic/ProgramSession.h"
#include "tests/support/SessionHelpers.h"
#include "views/tables/logic/BoundaryTable.h"
#include "views/tables/logic/TablesDefinition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace halfplane;
using test_support::programNameOf;
using test_support::tablesOf;

namespace {

// The name the program's texts carry.

using Assignments = std::vector<std::pair<std::string, std::string>>;

// A started session with the assignments committed as typed into the grid
// (check boxes take "0" or "1").
ProgramSession& startedSession(ProgramSession& s, const Assignments& assignments = {})
{
    // The session is started before anything is committed. Every assignment then goes into the
    // started session, so a test sees the program's defaults except for the names it lists.
    s.start();
    const ProgramDefinition& def = s.definition();
    for (const auto& [name, value] : assignments) {
        // A row number of zero is taken to mean that the name is not an input row. The name is
        // then looked up among the check boxes instead.
        if (const int row = def.rowOfName(name)) {
            s.commitInputRow(row, value);
        } else {
            const CheckBox* box = def.checkBoxOfName(name);
            EXPECT_NE(box, nullptr) << name;
            // The box's index is its offset within def.checkBoxes, found by pointer subtraction.
            // Only the text "1" ticks the box; any other value clears it.
            if (box) s.setCheckBox(static_cast<std::size_t>(box - def.checkBoxes.data()), value == "1");
        }
    }
    // The same session is returned, so a test can start it and pass it on in one expression.
    return s;
}

// Searches the table's columns in order. If the column is absent, it records a failure and returns
// 0 so the test can go on, reading the first column instead.
std::size_t columnIndex(const BoundarySamples& t, TableColumn c)
{
    for (std::size_t k = 0; k < t.columns.size(); ++k)
        if (t.columns[k] == c) return k;
    ADD_FAILURE() << "column not in table";
    return 0;
}

// The row is looked up with at(), so a row past the end throws. An empty cell fails the
// expectation and yields NaN, which also makes every later numeric comparison on it fail.
double value(const BoundarySamples& t, std::size_t row, TableColumn c)
{
    const auto& v = t.rows.at(row).values.at(columnIndex(t, c));
    EXPECT_TRUE(v.has_value());
    return v.value_or(std::numeric_limits<double>::quiet_NaN());
}

// Puts "|" between texts, with none before the first: {"a","b"} gives "a|b". While s is still
// empty no separator is added, so {"", "b"} gives just "b".
std::string joined(const std::vector<std::string>& texts)
{
    std::string s;
    for (const std::string& t : texts) s += (s.empty() ? "" : "|") + t;
    return s;
}

} // namespace

// For every program and every table option, checks how many rows the sampler produces and which
// indices they carry. The expected counts depend on the kind of boundary sampled.
TEST(BoundaryTable, RowsOfEveryOptionOfEveryProgram)
{
    for (const ProgramId id : allProgramIds) {
        ProgramSession s(programOf(id).main);
        startedSession(s);
        const TablesDefinition& def = programOf(id).tables;
        // Options are numbered by their position in the program's tables definition, starting at
        // zero.
        for (int option = 0; option < static_cast<int>(def.options.size()); ++option) {
            SCOPED_TRACE(programNameOf(id) + " option " + std::to_string(option));
            const BoundarySamples t = buildBoundaryTable(tablesOf(s), s.solver(), option, SolutionKind::Exact);
            ASSERT_FALSE(t.rows.empty());
            int first = 0, count = 0;
            switch (def.options[static_cast<std::size_t>(option)].boundary) {
            // Surface rows carry i = 1..59, which is 59 points. Cavity rows carry i = 0..60, which
            // is 61 points whose ends meet. Coefficient rows carry i = 0..nTerms. The ten-degree
            // cavity rows carry i = 0..18, that is 0 to 180 degrees.
            case SampledBoundary::Surface: first = 1, count = 59; break;
            case SampledBoundary::Cavity: first = 0, count = 61; break;
            case SampledBoundary::SeriesCoefficients: first = 0, count = s.state().params.terms.nTerms + 1; break;
            case SampledBoundary::CavityEveryTenDegrees: first = 0, count = 19; break;
            }
            ASSERT_EQ(static_cast<int>(t.rows.size()), count);
            // Row indices must be consecutive from the first value, with no gaps and no repeats.
            for (int k = 0; k < count; ++k) ASSERT_EQ(t.rows[static_cast<std::size_t>(k)].i, first + k);
            // There is one more title than value columns: the index column i has a title but no
            // entry in columns.
            EXPECT_EQ(t.columnTitles.size(), t.columns.size() + 1);
            // Every row holds exactly one value slot per column, whether or not that value is
            // defined.
            for (const auto& row : t.rows) ASSERT_EQ(row.values.size(), t.columns.size());
        }
    }
}

TEST(BoundaryTable, SurfaceAndCavitySamplePoints)
{
    ProgramSession s(programOf(ProgramId::Arvello).main);
    startedSession(s);
    const FieldSolver& solver = s.solver();
    const double alpha = s.state().derived.alpha;
    const double pi = std::acos(-1.0);

    // Surface samples are formed with first argument 1.0 and theta = 2*pi*i/60. Row k therefore
    // carries i = k + 1: row 0 is 6 degrees and row 29 is i = 30, theta = pi.
    const BoundarySamples surface = buildBoundaryTable(tablesOf(s), solver, 0, SolutionKind::Exact);
    // The first point at theta = 6 degrees, far out at large positive x; the
    // middle one (i = 30) above the cavity centre; x falls throughout.
    const PlanePoint first = pointOf(1.0, pi / 30.0, alpha);
    EXPECT_DOUBLE_EQ(value(surface, 0, TableColumn::X), first.x);
    EXPECT_GT(value(surface, 0, TableColumn::X), 10.0);
    EXPECT_EQ(surface.rows[29].i, 30);
    // At theta = pi the surface point lies straight above the cavity centre, so x is zero there.
    EXPECT_NEAR(value(surface, 29, TableColumn::X), 0.0, 1e-12);
    for (std::size_t k = 0; k < surface.rows.size(); ++k) {
        // Every surface sample lies on y = 0 to within rounding.
        EXPECT_NEAR(value(surface, k, TableColumn::Y), 0.0, 1e-12);
        if (k) {
            // x must fall strictly from each row to the next, so the surface is traversed in one
            // direction only.
            EXPECT_LT(value(surface, k, TableColumn::X), value(surface, k - 1, TableColumn::X));
        }
    }

    // The cavity: from its lowest point round to the same point again.
    const BoundarySamples cavity = buildBoundaryTable(tablesOf(s), solver, 3, SolutionKind::Exact);
    // Cavity row k has i = k and theta = 2*pi*k/60. Row 0 is the lowest point, y = -1.5, of the
    // circle of radius 0.5 about (0, -1); row 30 (theta = pi) is its top, y = -0.5.
    EXPECT_NEAR(value(cavity, 0, TableColumn::Y), -1.5, 1e-12);
    EXPECT_NEAR(value(cavity, 30, TableColumn::Y), -0.5, 1e-12);
    // Rows 0 and 60 are theta = 0 and theta = 2*pi, so every column must repeat.
    for (std::size_t c = 0; c < cavity.columns.size(); ++c)
        EXPECT_NEAR(*cavity.rows.front().values[c], *cavity.rows.back().values[c], 1e-12);
    // Every sample must lie at distance 0.5 (the default r/h) from the centre (0, -1).
    for (std::size_t k = 0; k < cavity.rows.size(); ++k)
        EXPECT_NEAR(std::hypot(value(cavity, k, TableColumn::X), value(cavity, k, TableColumn::Y) + 1.0), 0.5, 1e-12);
}

// The tables exist to check boundary conditions; the exact solutions must
// pass: a stress-free ground surface, the prescribed uniform radial
// displacement -e/h of the cavity without tangential displacement, and a
// traction-free cavity in Ostrel.
TEST(BoundaryTable, ExactSolutionsShowTheirBoundaryConditions)
{
    // Each field holds the option index to build for that check. The value -1 marks a check that
    // is not run, since Ostrel takes the traction-free branch and continues.
    struct Case {
        ProgramId id;
        Assignments assignments;
        int surfaceStresses, cavityStresses, cavityDisplacements;
    };
    const Case cases[] = {
        {ProgramId::Arvello, {{"eh", "0.02"}, {"nu", "0.3"}}, 0, 3, 4},
        {ProgramId::Merrow, {{"rh", "0.8"}, {"eh", "0.05"}}, 0, 3, 4},
        {ProgramId::Ostrel, {{"Ko", "0.5"}, {"nu", "0.2"}}, 0, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(programNameOf(c.id));
        ProgramSession s(programOf(c.id).main);
        startedSession(s, c.assignments);
        // The tolerance is scaled to the stress size each program typically shows, so the test
        // stays just as strict relative to the values.
        const double scale = c.id == ProgramId::Ostrel ? 1.0 : 0.01; // typical stress size
        const BoundarySamples surface =
            buildBoundaryTable(tablesOf(s), s.solver(), c.surfaceStresses, SolutionKind::Exact);
        for (std::size_t k = 0; k < surface.rows.size(); ++k) {
            EXPECT_NEAR(value(surface, k, TableColumn::Syy), 0.0, 1e-6 * scale);
            EXPECT_NEAR(value(surface, k, TableColumn::Sxy), 0.0, 1e-6 * scale);
        }
        if (c.id == ProgramId::Ostrel) {
            const BoundarySamples cavity =
                buildBoundaryTable(tablesOf(s), s.solver(), c.cavityStresses, SolutionKind::Exact);
            double largest = 0.0;
            for (std::size_t k = 0; k < cavity.rows.size(); ++k) {
                EXPECT_NEAR(value(cavity, k, TableColumn::Srr), 0.0, 1e-6);
                EXPECT_NEAR(value(cavity, k, TableColumn::Srt), 0.0, 1e-6);
                largest = std::max(largest, std::fabs(value(cavity, k, TableColumn::Stt)));
            }
            // A largest hoop stress above 1 shows the table really holds stresses, so the zero
            // radial values are not just an all-zero table.
            EXPECT_GT(largest, 1.0);
            continue;
        }
        const double eh = s.state().params.eh;
        const BoundarySamples cavity =
            buildBoundaryTable(tablesOf(s), s.solver(), c.cavityDisplacements, SolutionKind::Exact);
        for (std::size_t k = 0; k < cavity.rows.size(); ++k) {
            // With defaults overridden, e/h is read back from the state rather than repeated here,
            // so the expected radial displacement follows the committed value.
            EXPECT_NEAR(value(cavity, k, TableColumn::Ur), -eh, 1e-7);
            EXPECT_NEAR(value(cavity, k, TableColumn::Ut), 0.0, 1e-7);
        }
    }
}

TEST(BoundaryTable, TractionsAndPolarStressesFollowTheCartesianStresses)
{
    ProgramSession s(programOf(ProgramId::Arvello).main);
    startedSession(s, {{"dh", "0.02"}, {"nu", "0.25"}});
    const FieldSolver& solver = s.solver();
    const double alpha = s.state().derived.alpha;
    const BoundarySamples tractions = buildBoundaryTable(tablesOf(s), solver, 2, SolutionKind::Exact);
    const BoundarySamples polar = buildBoundaryTable(tablesOf(s), solver, 3, SolutionKind::Exact);
    for (const std::size_t k : {std::size_t{0}, std::size_t{7}, std::size_t{22}, std::size_t{41}}) {
        // Cavity rows start at i = 0, so row k sits at theta = 2*pi*k/60; row 7 is 42 degrees.
        const double theta = 2.0 * std::acos(-1.0) * static_cast<double>(k) / 60.0;
        const FieldValues v = solver.exactAt(alpha, theta);
        const PlanePoint p = solver.pointOf(alpha, theta);
        // The outward normal at a cavity point points away from the centre (0, -1), so phi is
        // measured from that centre.
        const double phi = std::atan2(p.y + 1.0, p.x); // direction from the cavity centre
        const double c = std::cos(phi), sn = std::sin(phi);
        // Traction is the stress tensor applied to the unit normal (cos phi, sin phi).
        EXPECT_NEAR(value(tractions, k, TableColumn::Tx), v.sxx * c + v.sxy * sn, 1e-12);
        EXPECT_NEAR(value(tractions, k, TableColumn::Ty), v.sxy * c + v.syy * sn, 1e-12);
        // The stress invariants are kept by the rotation.
        const double srr = value(polar, k, TableColumn::Srr), stt = value(polar, k, TableColumn::Stt);
        const double srt = value(polar, k, TableColumn::Srt);
        // Trace and determinant are preserved by a rotation. Together with the radial traction
        // check below, they fix srr and stt and the size of srt, though not its sign.
        EXPECT_NEAR(srr + stt, v.sxx + v.syy, 1e-12);
        EXPECT_NEAR(srr * stt - srt * srt, v.sxx * v.syy - v.sxy * v.sxy, 1e-12);
        // The radial stress is the radial traction.
        EXPECT_NEAR(srr, value(tractions, k, TableColumn::Tx) * c + value(tractions, k, TableColumn::Ty) * sn, 1e-12);
    }
}

TEST(BoundaryTable, SolutionChoiceChangesEveryValueColumnAndU0)
{
    ProgramSession s(programOf(ProgramId::Arvello).main);
    startedSession(s);
    const FieldSolver& solver = s.solver();
    const BoundarySamples exact = buildBoundaryTable(tablesOf(s), solver, 1, SolutionKind::Exact);
    const BoundarySamples approx = buildBoundaryTable(tablesOf(s), solver, 1, SolutionKind::Approximate);
    EXPECT_EQ(approx.solution, SolutionKind::Approximate);
    // Both solutions must yield a normaliser u0 for the default Arvello input.
    ASSERT_TRUE(exact.u0 && approx.u0);
    EXPECT_NEAR(*exact.u0, -0.0168576, 1e-7); // uy above the cavity, as the output grid shows it
    EXPECT_NEAR(*approx.u0, -0.02, 1e-12);
    // Above the cavity uy/u0 is 1 in both, whatever the solution.
    EXPECT_NEAR(value(exact, 29, TableColumn::UyOverU0), 1.0, 1e-12);
    EXPECT_NEAR(value(approx, 29, TableColumn::UyOverU0), 1.0, 1e-12);
    // Surface row 10 carries i = 11, so its point is pointOf(1.0, 2*pi*11/60).
    const std::size_t k = 10;
    const PlanePoint p = solver.pointOf(1.0, 2.0 * std::acos(-1.0) * 11 / 60.0);
    const FieldValues a = solver.approxAt(p.x, p.y);
    EXPECT_DOUBLE_EQ(value(approx, k, TableColumn::Ux), a.ux);
    EXPECT_DOUBLE_EQ(value(approx, k, TableColumn::Uy), a.uy);
    // The approximate columns must really differ from the exact ones at this point, or the
    // equalities above would prove nothing.
    EXPECT_NE(value(approx, k, TableColumn::Ux), value(exact, k, TableColumn::Ux));
    EXPECT_NE(value(approx, k, TableColumn::Uy), value(exact, k, TableColumn::Uy));

    // Tellurin and Ostrel have no choice: their tables stay exact.
    for (const ProgramId id : {ProgramId::Tellurin, ProgramId::Ostrel}) {
        ProgramSession t(programOf(id).main);
        startedSession(t);
        const BoundarySamples asked = buildBoundaryTable(tablesOf(t), t.solver(), 1, SolutionKind::Approximate);
        // A program whose definition offers no approximation reports Exact even when Approximate
        // is asked for.
        EXPECT_EQ(asked.solution, SolutionKind::Exact);
        // The grids must also match cell for cell, not just the reported kind.
        EXPECT_EQ(tableGridCells(asked),
                  tableGridCells(buildBoundaryTable(tablesOf(t), t.solver(), 1, SolutionKind::Exact)));
    }
}

TEST(BoundaryTable, U0HasAFloorOfOneMillionthWithoutSign)
{
    struct Case {
        const char* eh;
        const char* dh;
    };
    // A settlement of 1.7e-9 above the cavity, and none at all.
    for (const Case c : {Case{"1e-7", "0"}, Case{"0", "0"}}) {
        SCOPED_TRACE(std::string("e/h = ") + c.eh);
        ProgramSession s(programOf(ProgramId::Arvello).main);
        startedSession(s, {{"eh", c.eh}, {"dh", c.dh}});
        for (const SolutionKind kind : {SolutionKind::Exact, SolutionKind::Approximate}) {
            const std::optional<double> u0 = uyNormaliser(s.solver(), kind);
            ASSERT_TRUE(u0);
            // The floor is exactly 1e-6 and positive, for both solution kinds.
            EXPECT_EQ(*u0, 1e-6);
            const BoundarySamples t = buildBoundaryTable(tablesOf(s), s.solver(), 1, kind);
            for (std::size_t k = 0; k < t.rows.size(); ++k)
                EXPECT_DOUBLE_EQ(value(t, k, TableColumn::UyOverU0), value(t, k, TableColumn::Uy) / 1e-6);
        }
    }
    ProgramSession s(programOf(ProgramId::Arvello).main);
    startedSession(s, {{"eh", "1e-7"}});
    const BoundarySamples t = buildBoundaryTable(tablesOf(s), s.solver(), 1, SolutionKind::Exact);
    // Because the floor has no sign, a downward uy gives a negative ratio.
    EXPECT_LT(value(t, 29, TableColumn::Uy), 0.0); // a settlement: the ratio keeps the sign of uy
    EXPECT_LT(value(t, 29, TableColumn::UyOverU0), 0.0);
}

TEST(BoundaryTable, CavityDisplacementsReferToTheCavity)
{
    ProgramSession s(programOf(ProgramId::Arvello).main);
    startedSession(s, {{"dh", "0.02"}, {"nu", "0.3"}});
    const FieldSolver& solver = s.solver();
    const double rh = s.state().params.rh, alpha = s.state().derived.alpha, pi = std::acos(-1.0);

    // The approximate mean of uy round the exact circle, formed here anew.
    double sum = 0.0;
    // Samples the 60 points i = 1..60 on the circle of radius r/h about (0, -1), that is theta = 6
    // degrees round to 360.
    for (int i = 1; i <= 60; ++i)
        sum += solver.approxAt(rh * std::cos(2 * pi * i / 60), rh * std::sin(2 * pi * i / 60) - 1).uy;
    const double mean = sum / 60.0;
    ASSERT_TRUE(approxTunnelMeanUy(solver));
    EXPECT_NEAR(*approxTunnelMeanUy(solver), mean, 1e-15);
    // A clearly nonzero mean ensures that subtracting it changes the approximate radial and
    // tangential displacements measurably.
    ASSERT_GT(std::fabs(mean), 1e-4); // the approximation moves the cavity as a whole

    const BoundarySamples approx = buildBoundaryTable(tablesOf(s), solver, 4, SolutionKind::Approximate);
    const BoundarySamples exact = buildBoundaryTable(tablesOf(s), solver, 4, SolutionKind::Exact);
    // A clearly nonzero uyInfinity makes uy and uyUncorrected differ. A table that used the wrong
    // one would then fail.
    ASSERT_GT(std::fabs(s.state().series.uyInfinity), 1e-4); // exact uy and uy without correction differ
    for (const std::size_t k : {std::size_t{0}, std::size_t{13}, std::size_t{30}, std::size_t{47}}) {
        const double theta = 2.0 * pi * static_cast<double>(k) / 60.0;
        const PlanePoint p = solver.pointOf(alpha, theta);
        // R is the distance from the cavity centre, so (x, y + 1)/R is the outward unit normal.
        const double R = std::hypot(p.x, p.y + 1.0);
        const FieldValues a = solver.approxAt(p.x, p.y);
        // The approximate uy is taken relative to the mean cavity movement before it is resolved.
        const double uy = a.uy - mean;
        // ur is the displacement projected on the normal; ut is its cross product with it,
        // positive anticlockwise.
        EXPECT_NEAR(value(approx, k, TableColumn::Ur), (a.ux * p.x + uy * (p.y + 1)) / R, 1e-14);
        EXPECT_NEAR(value(approx, k, TableColumn::Ut), (uy * p.x - a.ux * (p.y + 1)) / R, 1e-14);
        const FieldValues e = solver.exactAt(alpha, theta);
        // The exact cavity displacements use uyUncorrected instead of uy.
        EXPECT_NEAR(value(exact, k, TableColumn::Ur), (e.ux * p.x + e.uyUncorrected * (p.y + 1)) / R, 1e-14);
        EXPECT_NEAR(value(exact, k, TableColumn::Ut), (e.uyUncorrected * p.x - e.ux * (p.y + 1)) / R, 1e-14);
    }
}

TEST(BoundaryTable, ProgramsShowTheirOwnDisplacementColumns)
{
    // Tellurin shows ux and uy on its tunnel (relative to its fixed surface
    // points); the text file keeps ur and ut. Ostrel shows ur, ut.
    ProgramSession t(programOf(ProgramId::Tellurin).main);
    startedSession(t, {{"wt", "0.5"}, {"dh", "0.01"}});
    const double alpha = t.state().derived.alpha, pi = std::acos(-1.0);
    // The same option gives different columns on screen and in the text file for this program.
    const BoundarySamples screen = buildBoundaryTable(tablesOf(t), t.solver(), 4, SolutionKind::Exact);
    const BoundarySamples file = buildTextFileTable(tablesOf(t), t.solver(), 4, SolutionKind::Exact);
    EXPECT_EQ(screen.columns,
              (std::vector<TableColumn>{TableColumn::X, TableColumn::Y, TableColumn::Ux, TableColumn::Uy}));
    EXPECT_EQ(file.columns,
              (std::vector<TableColumn>{TableColumn::X, TableColumn::Y, TableColumn::Ur, TableColumn::Ut}));
    // Cavity row 9 carries i = 9, so theta = 2*pi*9/60 = 54 degrees.
    const FieldValues v = t.solver().exactAt(alpha, 2 * pi * 9 / 60);
    EXPECT_DOUBLE_EQ(value(screen, 9, TableColumn::Ux), v.ux);
    EXPECT_DOUBLE_EQ(value(screen, 9, TableColumn::Uy), v.uy);

    ProgramSession o(programOf(ProgramId::Ostrel).main);
    startedSession(o);
    const BoundarySamples cavity = buildBoundaryTable(tablesOf(o), o.solver(), 3, SolutionKind::Exact);
    // theta = pi/2 falls on cavity row 15, since 15 * 2*pi/60 = pi/2.
    const FieldValues w = o.solver().exactAt(o.state().derived.alpha, pi / 2);
    const PlanePoint p = o.solver().pointOf(o.state().derived.alpha, pi / 2);
    const double R = std::hypot(p.x, p.y + 1);
    EXPECT_NEAR(value(cavity, 15, TableColumn::Ur), (w.ux * p.x + w.uy * (p.y + 1)) / R, 1e-14);
}

TEST(BoundaryTable, UndefinedValuesAreNeverShownAsNumbers)
{
    // Tellurin with G/(ws*h) = 0 and a tunnel lighter than the soil has
    // neither displacements nor stresses: its buoyancy part carries
    // 1/(G/(ws*h)) in both.
    ProgramSession s(programOf(ProgramId::Tellurin).main);
    startedSession(s, {{"Gwsh", "0"}, {"wt", "0.5"}});
    const BoundarySamples surface = buildBoundaryTable(tablesOf(s), s.solver(), 1, SolutionKind::Exact);
    // With undefined displacements no normaliser u0 is formed.
    EXPECT_FALSE(surface.u0);
    const auto cells = tableGridCells(surface);
    // cells[0] holds the titles, so cells[1] is the first data row, i = 1. Its coordinates are
    // printed while its three value cells show "-".
    EXPECT_EQ(joined(cells[1]), "     1|   16.524749|    0.000000|-|-|-");
    const auto cavity = tableGridCells(buildBoundaryTable(tablesOf(s), s.solver(), 4, SolutionKind::Exact));
    EXPECT_EQ(cavity[1][3], "-");
    EXPECT_EQ(cavity[1][4], "-");
    const auto stresses = tableGridCells(buildBoundaryTable(tablesOf(s), s.solver(), 0, SolutionKind::Exact));
    EXPECT_EQ(joined(stresses[1]), "     1|   16.524749|    0.000000|-|-|-");

    // A coefficient that is not a finite number is not listed as one.
    ProgramSession m(programOf(ProgramId::Merrow).main);
    startedSession(m);
    // Series b is q and c is r in the listing. Because cells[0] is the title row, i = 2 is
    // cells[3] and i = 3 is cells[4].
    m.state().series.lossSeries.b[2] = std::numeric_limits<double>::infinity();
    m.state().series.lossSeries.c[3] = std::numeric_limits<double>::quiet_NaN();
    const auto listing = tableGridCells(buildBoundaryTable(tablesOf(m), m.solver(), 5, SolutionKind::Exact));
    // cells[3][2] is q for i = 2, the infinity.
    EXPECT_EQ(listing[3][2], "-");
    // cells[4][3] is r for i = 3, the NaN.
    EXPECT_EQ(listing[4][3], "-");
    // p for i = 2 stays finite and is listed as a number, so only the bad cells become dashes.
    EXPECT_NE(listing[3][1], "-");
}

TEST(BoundaryTable, CoefficientListingOfTheProgramsSeries)
{
    struct Case {
        ProgramId id;
        // A pointer to member selects which series in the state each program lists.
        SeriesCoefficients SeriesState::*series;
        Assignments assignments;
        int rows;
    };
    // A row count of -1 means the count is not fixed here and only nTerms + 1 is checked.
    const Case cases[] = {
        {ProgramId::Merrow, &SeriesState::lossSeries, {}, -1},
        {ProgramId::Ovalization, &SeriesState::ovalSeries, {}, -1},
        {ProgramId::Merrow, &SeriesState::lossSeries, {{"optimumRequested", "0"}, {"nTerms", "5"}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(programNameOf(c.id));
        ProgramSession s(programOf(c.id).main);
        startedSession(s, c.assignments);
        const int n = s.state().params.terms.nTerms;
        if (c.rows > 0) {
            EXPECT_EQ(n + 1, c.rows);
        }
        // The solution choice plays no part in the listing.
        const BoundarySamples t = buildBoundaryTable(tablesOf(s), s.solver(), 5, SolutionKind::Approximate);
        EXPECT_EQ(t.solution, SolutionKind::Exact);
        ASSERT_EQ(static_cast<int>(t.rows.size()), n + 1);
        const SeriesCoefficients& series = s.state().series.*c.series;
        // The step is a quarter of the terms but at least 1, so a small n cannot give a zero step.
        // For n = 16 it visits 0, 4, 8, 12, 16; for n = 5 it visits every row.
        for (int i = 0; i <= n; i += std::max(1, n / 4)) {
            const auto k = static_cast<std::size_t>(i);
            // The listing must carry each coefficient exactly, so equality is checked rather than
            // nearness.
            EXPECT_EQ(value(t, k, TableColumn::P), series.a[k]);
            EXPECT_EQ(value(t, k, TableColumn::Q), series.b[k]);
            EXPECT_EQ(value(t, k, TableColumn::R), series.c[k]);
            EXPECT_EQ(value(t, k, TableColumn::S), series.d[k]);
        }
    }
}

TEST(BoundaryTable, OstrelsComparisonValues)
{
    ProgramSession s(programOf(ProgramId::Ostrel).main);
    startedSession(s);
    const BoundarySamples t = buildBoundaryTable(tablesOf(s), s.solver(), 4, SolutionKind::Exact);
    ASSERT_EQ(t.rows.size(), 19u);
    const double alpha = s.state().derived.alpha, pi = std::acos(-1.0);
    for (std::size_t i = 0; i < 19; ++i) {
        // Row i is at beta = 10*i degrees, which is i*pi/18 radians as used for the point.
        EXPECT_DOUBLE_EQ(value(t, i, TableColumn::Beta), 10.0 * static_cast<double>(i));
        const PlanePoint p = pointOf(alpha, static_cast<double>(i) * pi / 18, alpha);
        EXPECT_DOUBLE_EQ(value(t, i, TableColumn::X), p.x);
        EXPECT_DOUBLE_EQ(value(t, i, TableColumn::Y), p.y);
    }
    // The top of the cavity, where the mean stress is 0.767485 w h: times h/r = 2.
    EXPECT_NEAR(value(t, 18, TableColumn::MeanStressByRh), 1.534970, 5e-7);
    // alpha1 for r/h = 0.5 is ln(2 + sqrt 3), about 1.316958. The panel prints it to six decimals
    // in a field of twelve.
    EXPECT_NEAR(comparisonAlpha1(0.5), std::log(2.0 + std::sqrt(3.0)), 1e-15);
    const ComparisonPanel panel = comparisonPanel(programOf(ProgramId::Ostrel).tables, s.state());
    EXPECT_EQ(panel.caption + "|" + panel.label + "|" + panel.value, "Ostrel's parameter|alpha1 = |    1.316958");
}

TEST(BoundaryTable, ColumnHeadersPerProgram)
{
    struct Case {
        ProgramId id;
        int option;
        const char* header;
    };
    const Case cases[] = {
        {ProgramId::Arvello, 0, "      i|     x/h|     y/h|   sxx/G|   syy/G|   sxy/G"},
        {ProgramId::Arvello, 1, "      i|     x/h|     y/h|    ux/h|    uy/h|    uy/u0"},
        {ProgramId::Arvello, 2, "      i|     x/h|     y/h|    tx/G|    ty/G"},
        {ProgramId::Arvello, 3, "      i|     x/h|     y/h|   srr/G|   stt/G|   srt/G"},
        {ProgramId::Arvello, 4, "      i|     x/h|     y/h|    ur/h|    ut/h"},
        {ProgramId::Merrow, 0, "      i|     x/h|     y/h|    sxx/G|    syy/G|    sxy/G"},
        {ProgramId::Merrow, 1, "      i|     x/h|     y/h|    ux/h|    uy/h"},
        {ProgramId::Merrow, 3, "      i|     x/h|     y/h|    srr/G|    stt/G|    srt/G"},
        {ProgramId::Ovalization, 5, "      i|     p[i]|     q[i]|     r[i]|     s[i]"},
        {ProgramId::Tellurin, 1, "      i|     x/h|     y/h|    ux/h|    uy/h|    uy/u0"},
        {ProgramId::Tellurin, 4, "      i|     x/h|     y/h|    ux/h|    uy/h"},
        {ProgramId::Ostrel, 0, "      i|     x/h|     y/h|   sxx/w*h|   syy/w*h|   sxy/w*h"},
        {ProgramId::Ostrel, 1, "      i|     x/h|     y/h| ux*G/w*h*h| uy*G/w*h*h"},
        {ProgramId::Ostrel, 2, "      i|     x/h|     y/h|   srr/w*h|   stt/w*h|   srt/w*h"},
        {ProgramId::Ostrel, 3, "      i|     x/h|     y/h| ur*G/w*h*h| ut*G/w*h*h"},
        {ProgramId::Ostrel, 4, "      i|     beta|     x/h|     y/h|   stt/w*h"},
    };
    // A header is the column titles joined with "|", starting with the index title i.
    for (const Case& c : cases) {
        ProgramSession s(programOf(c.id).main);
        startedSession(s);
        EXPECT_EQ(joined(buildBoundaryTable(tablesOf(s), s.solver(), c.option, SolutionKind::Exact).columnTitles),
                  c.header)
            << programNameOf(c.id) << " option " << c.option;
    }
}

TEST(BoundaryTable, OptionListsAndWindowTexts)
{
    struct Case {
        ProgramId id;
        const char* items;
        bool solutionChoice;
        const char* labels;
        const char* initialFileName;
    };
    const Case cases[] = {
        {ProgramId::Arvello,
         "Upper boundary : stresses|Upper boundary : displacements|Tunnel boundary : tractions|"
         "Tunnel boundary : stresses|Tunnel boundary : displacements",
         true, "r/h = 0.5|nu  = 0|e/h = 0.01|d/h = 0", "Arvello"},
        {ProgramId::Merrow,
         "Upper boundary : stresses|Upper boundary : displacements|Cavity boundary : tractions|"
         "Cavity boundary : stresses|Cavity boundary : displacements|Coefficients in series",
         true, "r/h =     0.500000|nu  =     0.000000|e/h =     0.010000", "Mer.txt"},
        {ProgramId::Ovalization, nullptr, true, "r/h =     0.500000|nu  =     0.000000|d/h =     0.010000", "OV"},
        {ProgramId::Tellurin, nullptr, false,
         "r/h = 0.5|nu  = 0|Ko  = 0|G/(ws*h) = 50|f/h = 5|e/h = 0.01|d/h = 0|wt = 1", "Tellurin"},
        {ProgramId::Ostrel,
         "Upper boundary : stresses|Upper boundary : displacements|Cavity : stresses|Cavity : displacements|"
         "Ostrel's values",
         false, "r/h =     0.500000|nu  =     0.000000|Ko  =     0.000000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(programNameOf(c.id));
        ProgramSession s(programOf(c.id).main);
        startedSession(s);
        const TablesDefinition& def = programOf(c.id).tables;
        std::vector<std::string> items;
        for (const TableOption& o : def.options) items.push_back(o.item);
        // A null item list means this program's option texts are not checked.
        if (c.items) {
            EXPECT_EQ(joined(items), c.items);
        }
        EXPECT_EQ(def.offersApproximation, c.solutionChoice);
        EXPECT_EQ(joined(windowParameterLabels(def, s.state())), c.labels);
        EXPECT_EQ(def.initialTextFileName, c.initialFileName);
        // rfind from position 0 tests that the help text starts with the prefix. For most programs
        // the prefix is the program's name followed by " - Tables".
        EXPECT_EQ(
            def.helpText.rfind(c.id == ProgramId::Merrow ? "Merrow : Uniform" : programNameOf(c.id) + " - Tables", 0),
            0u);
        // The help mentions solution options exactly when the program offers the choice.
        EXPECT_EQ(def.helpText.find("The solution options are :") != std::string::npos, c.solutionChoice);
        // Indices one past the end and below zero both yield no option.
        EXPECT_EQ(tableOption(def, static_cast<int>(def.options.size())), nullptr);
        EXPECT_EQ(tableOption(def, -1), nullptr);
    }
}

TEST(BoundaryTable, GridExtents)
{
    const TablesDefinition& arvello = programOf(ProgramId::Arvello).tables;
    const TablesDefinition& merrow = programOf(ProgramId::Merrow).tables;
    const TablesDefinition& ostrel = programOf(ProgramId::Ostrel).tables;
    struct Case {
        const TablesDefinition* def;
        int option, rows, width, height;
    };
    // Merrow's 17-row listing is 19*16 + 39 = 343 high. With 1001 rows the height stays at 401 and
    // the width grows from +6 to +20, as it is for the other long tables.
    const Case cases[] = {
        {&arvello, 0, 59, 6 * 65 + 24, 401},        {&arvello, 2, 61, 66 * 5 + 20, 401},
        {&arvello, 3, 61, 66 * 6 + 20, 401},        {&arvello, 4, 61, 5 * 65 + 24, 401},
        {&merrow, 5, 17, 5 * 65 + 6, 19 * 16 + 39}, {&merrow, 5, 1001, 5 * 65 + 20, 401},
        {&ostrel, 2, 61, 6 * 65 + 24, 401},         {&ostrel, 4, 19, 5 * 65 + 6, 381},
    };
    for (const Case& c : cases) {
        // The extent depends on the tables definition, the chosen option and the row count.
        const GridExtent e = tableGridExtent(*c.def, c.def->options[static_cast<std::size_t>(c.option)], c.rows);
        EXPECT_EQ(e.width, c.width) << c.def->programName << " " << c.option;
        EXPECT_EQ(e.height, c.height) << c.def->programName << " " << c.option;
    }
}
