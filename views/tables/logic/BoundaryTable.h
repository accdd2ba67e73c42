#pragma once
// Boundary samples: the values at regularly spaced points of the ground
// surface (y = 0) and of the cavity boundary that the tables list, so that
// the user can check the boundary conditions of a solution. The same samples
// feed the screen grid, the printed page and the text file.
//
// The surface points are the images of rho = 1, theta = 2 pi i/N for
// i = 1..N-1 (theta = 0 is the point at infinity and is left out); x runs
// from large positive to large negative values. The cavity points are the
// images of rho = alpha, theta = 2 pi i/N for i = 0..N; the first and the
// last coincide. N is the state's sampleIntervals (60).

#include "kernels/common/FieldSolver.h"
#include "model/EngineeringUnits.h"

#include <optional>
#include <string>
#include <vector>

namespace halfplane {

struct TablesDefinition;

enum class SolutionKind { Exact, Approximate };

// The quantities a table can list, one per column.
enum class TableColumn {
    X,
    Y,
    Sxx,
    Syy,
    Sxy,
    Ux,
    Uy,
    UyOverU0, // uy divided by u0, the settlement above the cavity centre
    Tx,       // tractions on the cavity boundary
    Ty,
    Srr, // stresses in polar axes about the cavity centre
    Stt,
    Srt,
    Ur, // displacements in polar axes about the cavity centre
    Ut,
    P, // the four coefficient arrays a, b, c, d of a series
    Q,
    R,
    S,
    Beta,           // angle of a comparison point, in degrees
    MeanStressByRh, // the mean stress times h/r, listed beside beta
};
inline constexpr int tableColumnCount = static_cast<int>(TableColumn::MeanStressByRh) + 1;

// Where the rows of a table come from.
enum class SampledBoundary {
    Surface,               // i = 1..N-1 on the ground surface
    Cavity,                // i = 0..N on the cavity boundary
    SeriesCoefficients,    // i = 0..n, the terms of the program's single series
    CavityEveryTenDegrees, // i = 0..18 on the cavity boundary, beta = 10 i degrees
};

// One table, rebuilt on every request.
struct BoundarySamples {
    struct Row {
        int i = 0;
        // One value per column; empty where the quantity cannot be formed
        // (shown as "-", never as a number).
        std::vector<std::optional<double>> values;
    };

    int option = 0;
    SolutionKind solution = SolutionKind::Exact;
    std::vector<TableColumn> columns;      // the value columns, after the index
    std::vector<std::string> columnTitles; // grid header texts, index column first
    std::vector<Row> rows;
    std::optional<double> u0; // the divisor of a uy/u0 column, when the table has one

    // How many cells hold no value (shown as "-").
    int undefinedCellCount() const
    {
        int count = 0;
        for (const Row& r : rows)
            for (const std::optional<double>& v : r.values) count += v ? 0 : 1;
        return count;
    }
};

// What a column's numbers stand for, and so how engineering units scale them
// (positions in m, displacements in mm, stresses and tractions in kPa; uy/u0,
// angles and series coefficients unchanged).
QuantityUnit unitOfColumn(TableColumn c);
// The column's name with its engineering unit, "sxx [kPa]", right-aligned
// in `width` characters (0: not padded).
std::string engineeringColumnTitle(TableColumn c, std::size_t width = 0);

// The vertical displacement at the surface point above the cavity centre
// (theta = pi), from the given solution; a magnitude below 1e-6 becomes 1e-6
// (sign dropped) so that uy/u0 stays finite. Empty when uy is undefined there.
std::optional<double> uyNormaliser(const FieldSolver& solver, SolutionKind kind);

// The mean of the approximate vertical displacement over the N points
// x = (r/h) cos(2 pi i/N), y = (r/h) sin(2 pi i/N) - 1, i = 1..N, of the
// exact circle. Subtracted in the approximate cavity displacements, so that a
// uniform vertical shift of the whole cavity does not show in ur and ut.
std::optional<double> approxTunnelMeanUy(const FieldSolver& solver);

// The table of option `option` (0-based index of the option list of `def`,
// the tables record of the solver's program) as the window shows it. A state
// in engineering units gets every value in its column's unit and titles that
// name it. `kind`
// is ignored (Exact) where the program or the option offers no solution
// choice. Reads the state, changes nothing.
BoundarySamples buildBoundaryTable(const TablesDefinition& def, const FieldSolver& solver, int option,
                                   SolutionKind kind);

// The same option sampled for the text file, whose columns can differ from
// the screen's.
BoundarySamples buildTextFileTable(const TablesDefinition& def, const FieldSolver& solver, int option,
                                   SolutionKind kind);

// The grid as shown: the header row, then one row per sample with the index
// "%6d" and every value "%12.6f" ("-" where undefined).
std::vector<std::vector<std::string>> tableGridCells(const BoundarySamples& table);

} // namespace halfplane
