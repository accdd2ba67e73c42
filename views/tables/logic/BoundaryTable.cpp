/*
 * Builds the boundary tables from samples of a FieldSolver, using one of four row sources. The
 * sources are surface points, cavity points, the coefficients of the program's series, and cavity
 * points every ten degrees. For the first two, each point's FieldValues become a PointField of
 * optional quantities, and columnValue then derives each column, including polar quantities about
 * (0, -1). Every value passes through finiteOnly, so the table holds numbers or empties.
 * Engineering units, when the state asks for them, rescale the values and retitle the columns
 * afterwards, and tableGridCells turns the result into text.
 */
#include "views/tables/logic/BoundaryTable.h"

#include "kernels/term_controlled/TermControlledSeries.h"
#include "model/NumberText.h"
#include "shell/logic/ProgramSession.h"
#include "views/tables/logic/TablesDefinition.h"

#include <algorithm>
#include <cmath>

namespace halfplane {

namespace {

using Q = FieldValues::Quantity;

// Hands the value back only when the solver marks the quantity as defined; otherwise it is empty
// and later shown as "-".
std::optional<double> definedValue(const FieldValues& v, Q q, double value)
{
    if (!v.isDefined(q)) return std::nullopt;
    return value;
}

// The field at one sample point, each quantity empty where it is undefined.
// uy is the vertical displacement the table uses there: on the cavity the
// exact one without the far-field correction (the cavity's movement with
// respect to its centre) or the approximate one less its mean round the
// cavity.
struct PointField {
    // The plane position of the sample, used both for the X and Y columns and for the polar
    // directions about the cavity centre.
    double x = 0.0, y = 0.0;
    std::optional<double> sxx, syy, sxy, ux, uy;
};

PointField pointFieldOf(double x, double y, const FieldValues& v, std::optional<double> uy)
{
    // uy is passed in already chosen by the caller, because its meaning differs between the
    // surface, the exact cavity and the approximate cavity.
    return {x,
            y,
            definedValue(v, Q::Sxx, v.sxx),
            definedValue(v, Q::Syy, v.syy),
            definedValue(v, Q::Sxy, v.sxy),
            definedValue(v, Q::Ux, v.ux),
            uy};
}

template <typename... T>
bool allDefined(const T&... q)
{
    // This is a fold over &&, so with no arguments it gives true, and it gives false as soon as
    // any argument is empty.
    return (q.has_value() && ...);
}

// A column's value at a surface or cavity point. The polar quantities are
// taken about the cavity centre (0, -1), with sx = x/R and cy = (y + 1)/R
// the direction from the centre to the point.
std::optional<double> columnValue(TableColumn c, const PointField& p, std::optional<double> u0)
{
    // Worked example for the point (0, -0.5): R = 0.5, sx = 0 and cy = 1, so Srr = syy, Stt = sxx,
    // Srt = -sxy, Tx = sxy and Ty = syy.
    const double R = std::hypot(p.x, p.y + 1.0);
    const double sx = p.x / R, cy = (p.y + 1.0) / R;
    // A polar or traction value needs all three stress components, and a polar displacement needs
    // both of its components.
    const bool stresses = allDefined(p.sxx, p.syy, p.sxy);
    const bool displacements = allDefined(p.ux, p.uy);
    switch (c) {
    case TableColumn::X: return p.x;
    case TableColumn::Y: return p.y;
    case TableColumn::Sxx: return p.sxx;
    case TableColumn::Syy: return p.syy;
    case TableColumn::Sxy: return p.sxy;
    case TableColumn::Ux: return p.ux;
    case TableColumn::Uy: return p.uy;
    case TableColumn::UyOverU0:
        if (!allDefined(p.uy, u0)) return std::nullopt;
        // u0 cannot be zero here, because uyNormaliser raises any magnitude below 1e-6 to 1e-6.
        return *p.uy / *u0;
    case TableColumn::Tx:
        if (!stresses) return std::nullopt;
        // The traction is sigma times the unit outward normal (sx, cy) of a circle about the
        // centre.
        return *p.sxx * sx + *p.sxy * cy;
    case TableColumn::Ty:
        if (!stresses) return std::nullopt;
        return *p.sxy * sx + *p.syy * cy;
    case TableColumn::Srr:
        if (!stresses) return std::nullopt;
        // The stress tensor is rotated into the radial direction (sx, cy) and the tangential
        // direction (-cy, sx).
        return *p.sxx * sx * sx + *p.syy * cy * cy + 2.0 * *p.sxy * sx * cy;
    case TableColumn::Stt:
        if (!stresses) return std::nullopt;
        return *p.sxx * cy * cy + *p.syy * sx * sx - 2.0 * *p.sxy * sx * cy;
    case TableColumn::Srt:
        if (!stresses) return std::nullopt;
        return (*p.syy - *p.sxx) * sx * cy + (sx * sx - cy * cy) * *p.sxy;
    case TableColumn::Ur:
        if (!displacements) return std::nullopt;
        // This is the dot product of (ux, uy) with (x, y + 1) divided by R, which is the component
        // along the radius.
        return (*p.ux * p.x + *p.uy * (p.y + 1.0)) / R;
    case TableColumn::Ut:
        if (!displacements) return std::nullopt;
        return (*p.uy * p.x - *p.ux * (p.y + 1.0)) / R;
    case TableColumn::P:
    case TableColumn::Q:
    case TableColumn::R:
    case TableColumn::S:
    case TableColumn::Beta:
    // These columns come from listCoefficients or sampleEveryTenDegrees; asking for them here
    // falls through to an empty value.
    case TableColumn::MeanStressByRh: break; // not sampled at surface or cavity points
    }
    return std::nullopt;
}

// No infinity or NaN travels on as a number.
std::optional<double> finiteOnly(std::optional<double> v)
{
    // An empty input stays empty, and only a defined infinity or NaN is turned into empty.
    if (v && !std::isfinite(*v)) return std::nullopt;
    return v;
}

bool listsColumn(const std::vector<TableColumn>& columns, TableColumn c)
{
    return std::find(columns.begin(), columns.end(), c) != columns.end();
}

// Clamped to at least 1 so that N can divide theta without dividing by zero.
int sampleIntervalsOf(const ProgramState& state) { return std::max(state.series.sampleIntervals, 1); }

void sampleBoundary(const FieldSolver& solver, SampledBoundary boundary, SolutionKind kind, BoundarySamples& table)
{
    const ProgramState& st = solver.state();
    const int N = sampleIntervalsOf(st);
    const double pi = st.derived.pi;
    const double alpha = st.derived.alpha;
    const bool exact = kind == SolutionKind::Exact;
    const bool onSurface = boundary == SampledBoundary::Surface;

    // Computed once per table, before the rows.
    if (listsColumn(table.columns, TableColumn::UyOverU0)) table.u0 = uyNormaliser(solver, kind);
    // Starts at 0.0 so that the surface and the exact cavity subtract nothing. If
    // approxTunnelMeanUy returns empty, every approximate cavity uy stays empty.
    std::optional<double> meanUy = 0.0;
    if (!onSurface && !exact) meanUy = approxTunnelMeanUy(solver);

    // The surface is the image of rho = 1 and the cavity is the image of rho = alpha.
    const double rho = onSurface ? 1.0 : alpha;
    const int first = onSurface ? 1 : 0;
    // With N = 60 the surface gives rows 1..59 and the cavity gives rows 0..60. With N = 1 the
    // surface gives no rows, because first exceeds last.
    const int last = onSurface ? N - 1 : N;
    for (int i = first; i <= last; ++i) {
        const double theta = 2.0 * pi * i / N;
        const PlanePoint pt = solver.pointOf(rho, theta);
        // The exact solution is evaluated in (rho, theta), while the approximate one is evaluated
        // at the mapped plane point.
        const FieldValues v = exact ? solver.exactAt(rho, theta) : solver.approxAt(pt.x, pt.y);
        std::optional<double> uy;
        if (onSurface) uy = definedValue(v, Q::Uy, v.uy);
        else if (exact) uy = definedValue(v, Q::UyUncorrected, v.uyUncorrected);
        else if (meanUy && v.isDefined(Q::Uy)) uy = v.uy - *meanUy;
        const PointField p = pointFieldOf(pt.x, pt.y, v, uy);

        BoundarySamples::Row row{i, {}};
        // The values are pushed in table.columns order, which is the order that columnTitles and
        // toEngineeringUnits index by position.
        for (TableColumn c : table.columns) row.values.push_back(finiteOnly(columnValue(c, p, table.u0)));
        table.rows.push_back(std::move(row));
    }
}

void listCoefficients(const FieldSolver& solver, const TablesDefinition& def, BoundarySamples& table)
{
    const ProgramState& st = solver.state();
    // coefficientSeries is a pointer to a member of the state's series; when it is null the table
    // has no rows.
    if (!def.coefficientSeries) return;
    for (const CoefficientRow& r : coefficientListing(st.series.*def.coefficientSeries, st.params.terms.nTerms)) {
        BoundarySamples::Row row{r.i, {}};
        for (TableColumn c : table.columns) {
            // P takes a, Q takes b and R takes c. Every other column, S included, takes d.
            const double v = c == TableColumn::P ? r.a : c == TableColumn::Q ? r.b : c == TableColumn::R ? r.c : r.d;
            row.values.push_back(finiteOnly(v));
        }
        table.rows.push_back(std::move(row));
    }
}

// The tangential stress of the comparison: the exact mean stress on the
// cavity boundary times h/r, at beta = 0, 10, ..., 180 degrees from the
// lowest point of the cavity.
void sampleEveryTenDegrees(const FieldSolver& solver, BoundarySamples& table)
{
    const ProgramState& st = solver.state();
    const double alpha = st.derived.alpha;
    for (int i = 0; i <= 18; ++i) {
        // theta runs 0..pi in 19 steps of pi/18, and Beta lists the same steps as 10 i degrees.
        const double theta = i * st.derived.pi / 18.0;
        const PlanePoint pt = solver.pointOf(alpha, theta);
        const FieldValues v = solver.exactAt(alpha, theta);
        BoundarySamples::Row row{i, {}};
        for (TableColumn c : table.columns) {
            std::optional<double> value;
            switch (c) {
            case TableColumn::Beta: value = 10.0 * i; break;
            case TableColumn::X: value = pt.x; break;
            case TableColumn::Y: value = pt.y; break;
            case TableColumn::MeanStressByRh:
                // The mean stress is divided by the state's rh, and stays empty when the solver
                // leaves it undefined.
                if (v.isDefined(Q::Mean)) value = v.mean / st.params.rh;
                break;
            default: break;
            }
            row.values.push_back(finiteOnly(value));
        }
        table.rows.push_back(std::move(row));
    }
}

// Every value in its column's engineering unit (a value the factor takes
// past the largest double is undefined), the titles naming the units.
void toEngineeringUnits(const ProgramState& st, BoundarySamples& table)
{
    for (std::size_t k = 0; k < table.columns.size(); ++k) {
        const TableColumn c = table.columns[k];
        // k indexes columns, and the title is at k + 1 because columnTitles begins with the index
        // header.
        const double factor = unitFactor(st, unitOfColumn(c));
        for (BoundarySamples::Row& row : table.rows)
            if (row.values[k]) row.values[k] = finiteOnly(*row.values[k] * factor);
        // The old screen title's length becomes the pad width, so the new title is right-aligned
        // to the same width.
        table.columnTitles[k + 1] = engineeringColumnTitle(c, table.columnTitles[k + 1].size());
    }
}

BoundarySamples buildTable(const TablesDefinition& def, const FieldSolver& solver, int option, SolutionKind kind,
                           bool forTextFile)
{
    BoundarySamples table;
    table.option = option;
    const TableOption* opt = tableOption(def, option);
    // An option index outside the list returns a table with no columns, titles or rows, with only
    // option set.
    if (!opt) return table;
    table.solution = effectiveSolution(def, *opt, kind);
    // The text file may list different columns from the screen, and the titles below always come
    // from the screen headers.
    table.columns = forTextFile ? opt->fileColumns : opt->columns;
    table.columnTitles.push_back(def.indexHeader.screen);
    // The headers array is indexed by the column's enum value, one slot per TableColumn.
    for (TableColumn c : table.columns) table.columnTitles.push_back(def.headers[static_cast<std::size_t>(c)].screen);

    switch (opt->boundary) {
    case SampledBoundary::Surface:
    case SampledBoundary::Cavity: sampleBoundary(solver, opt->boundary, table.solution, table); break;
    case SampledBoundary::SeriesCoefficients: listCoefficients(solver, def, table); break;
    case SampledBoundary::CavityEveryTenDegrees: sampleEveryTenDegrees(solver, table); break;
    }
    // Unit conversion runs after all rows exist, because it rescales whole columns.
    if (showsEngineeringUnits(solver.state())) toEngineeringUnits(solver.state(), table);
    return table;
}

} // namespace

QuantityUnit unitOfColumn(TableColumn c)
{
    switch (c) {
    case TableColumn::X:
    case TableColumn::Y: return QuantityUnit::Length;
    case TableColumn::Ux:
    case TableColumn::Uy:
    case TableColumn::Ur:
    case TableColumn::Ut: return QuantityUnit::Displacement;
    case TableColumn::Sxx:
    case TableColumn::Syy:
    case TableColumn::Sxy:
    case TableColumn::Tx:
    case TableColumn::Ty:
    case TableColumn::Srr:
    case TableColumn::Stt:
    case TableColumn::Srt:
    case TableColumn::MeanStressByRh: return QuantityUnit::Stress;
    // UyOverU0, the coefficient columns and Beta fall here and are not rescaled.
    default: return QuantityUnit::Ratio;
    }
}

std::string engineeringColumnTitle(TableColumn c, std::size_t width)
{
    // Indexed by the enum value, so this list must follow the order of TableColumn.
    static const char* const names[tableColumnCount] = {"x",     "y",    "sxx",  "syy",  "sxy",  "ux",   "uy",
                                                        "uy/u0", "tx",   "ty",   "srr",  "stt",  "srt",  "ur",
                                                        "ut",    "p[i]", "q[i]", "r[i]", "s[i]", "beta", "s*h/r"};
    std::string title = names[static_cast<int>(c)];
    const std::string unit = unitName(unitOfColumn(c));
    // Beta always gets " [deg]", and any other column whose unit name is empty gets no brackets.
    // For example, "sxx" with a 3-letter unit is 9 characters and, at width 12, gains 3 leading
    // spaces.
    if (c == TableColumn::Beta) title += " [deg]";
    else if (!unit.empty()) title += " [" + unit + "]";
    if (title.size() < width) title.insert(0, width - title.size(), ' ');
    return title;
}

std::optional<double> uyNormaliser(const FieldSolver& solver, SolutionKind kind)
{
    constexpr double smallest = 1e-6;
    const double pi = solver.state().derived.pi;
    FieldValues v;
    if (kind == SolutionKind::Exact) {
        // theta = pi on rho = 1 is the sample point directly above the cavity centre.
        v = solver.exactAt(1.0, pi);
    } else {
        const PlanePoint p = solver.pointOf(1.0, pi);
        v = solver.approxAt(p.x, p.y);
    }
    if (!v.isDefined(Q::Uy) || !std::isfinite(v.uy)) return std::nullopt;
    // Below the threshold the sign is dropped and +1e-6 is returned. For example, uy = -3e-7 gives
    // 1e-6.
    return std::fabs(v.uy) < smallest ? smallest : v.uy;
}

std::optional<double> approxTunnelMeanUy(const FieldSolver& solver)
{
    const ProgramState& st = solver.state();
    const int N = sampleIntervalsOf(st);
    // Unlike sampleBoundary, which maps rho = alpha through the solver, the points here lie on the
    // circle of radius rh about (0, -1).
    const double r = st.params.rh;
    double sum = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double phi = 2.0 * st.derived.pi * i / N;
        const FieldValues v = solver.approxAt(r * std::cos(phi), r * std::sin(phi) - 1.0);
        // A single undefined point makes the whole mean empty rather than averaging over fewer
        // points.
        if (!v.isDefined(Q::Uy)) return std::nullopt;
        sum += v.uy;
    }
    const double mean = sum / N;
    // An infinite or NaN sum gives no mean at all, so no cavity uy is shown instead of a
    // meaningless one.
    if (!std::isfinite(mean)) return std::nullopt;
    return mean;
}

BoundarySamples buildBoundaryTable(const TablesDefinition& def, const FieldSolver& solver, int option,
                                   SolutionKind kind)
{
    return buildTable(def, solver, option, kind, false);
}

BoundarySamples buildTextFileTable(const TablesDefinition& def, const FieldSolver& solver, int option,
                                   SolutionKind kind)
{
    return buildTable(def, solver, option, kind, true);
}

std::vector<std::vector<std::string>> tableGridCells(const BoundarySamples& table)
{
    std::vector<std::vector<std::string>> cells;
    cells.push_back(table.columnTitles);
    for (const BoundarySamples::Row& row : table.rows) {
        // The index column comes first, matching the index header at the front of columnTitles.
        std::vector<std::string> line{formatCount(row.i, 6)};
        for (const std::optional<double>& v : row.values)
            line.push_back(v ? formatResult(*v, 12, 6) : std::string(undefinedCellText));
        cells.push_back(std::move(line));
    }
    return cells;
}

} // namespace halfplane
