// The compiled part of the Python module `halfplane`: one session of a
// program, built from named inputs committed as the command-line tool commits
// them, and the evaluation of many points at once on all cores. The classes,
// warnings and dictionaries that Python users see are formed in
// halfplane/__init__.py over these few calls.

#include "evaluation/PointEvaluation.h"
#include "evaluation/SurfaceTrough.h"
#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "programs/Registry.h"
#include "programs/named/Assignments.h"
#include "programs/named/ProgramHelp.h"
#include "shell/logic/RunRecord.h"
#include "views/curves/logic/CurvePlot.h"
#include "views/curves/logic/Section.h"
#include "views/tables/logic/BoundaryTable.h"
#include "views/tables/logic/TableCsv.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace halfplane {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// A residual as --state gives it (reportedResidual), None where it is none.
py::object residualValue(double r)
{
    const std::optional<double> v = reportedResidual(r);
    return v ? py::object(py::float_(*v)) : py::object(py::none());
}

// A number as --state gives it: None where it is not finite.
py::object finiteOrNone(double v) { return std::isfinite(v) ? py::object(py::float_(v)) : py::none(); }

// The program of a command-line name; the Python side only passes names of
// the registry.
const Program& programNamed(const std::string& cliName)
{
    const Program* p = programByCliName(cliName);
    if (!p) throw py::value_error("unknown program '" + cliName + "'");
    return *p;
}

// One session, never changed after its construction: the inputs committed in
// order, the reports of those from `reportFrom` on, and the solver that every
// later call only reads (from any number of threads).
class Session {
public:
    Session(const std::string& cliName, bool engineering,
            const std::vector<std::pair<std::string, std::string>>& inputs, std::size_t reportFrom)
        : program_(programNamed(cliName)), engineering_(engineering), session_(program_.main)
    {
        session_.start();
        session_.setEngineeringUnits(engineering);
        const std::vector<InputRow> rows = namedRows(program_, engineering);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const auto& [name, value] = inputs[i];
            const bool isRow = rowOfAssignment(rows, name) != 0;
            const CheckBox* box = isRow ? nullptr : program_.main.checkBoxOfName(name);
            if (!isRow && !box) throw py::type_error(unknownNameText(program_, engineering, name));
            if (box && value != "0" && value != "1")
                throw py::value_error("check box '" + name + "' takes 0 or 1 (or False and True), not " + value);
            if (isRow && !isCellNumber(value)) throw py::value_error(name + "=" + value + ": not a finite number");
            for (std::string& r : applyAssignments(session_, program_, {Assignment{name, value}}))
                if (i >= reportFrom) reports_.push_back(std::move(r));
        }
        for (const Warning& w : session_.state().series.warnings) seriesWarnings_.push_back(w.text);
    }

    const std::vector<std::string>& reports() const { return reports_; }
    const std::vector<std::string>& seriesWarnings() const { return seriesWarnings_; }
    bool hasApproximation() const { return session_.solver().hasApproximation(); }
    bool engineering() const { return engineering_; }
    // The inputs as used (name -> number, count or check box) and, in
    // engineering units, the unit of each reported value.
    py::tuple inputs() const
    {
        py::dict values;
        for (const RecordedInput& input : recordedInputs(session_)) {
            switch (input.kind) {
            case RecordedInput::Kind::Number: values[py::str(input.name)] = input.value; break;
            case RecordedInput::Kind::Count: values[py::str(input.name)] = static_cast<long>(input.value); break;
            case RecordedInput::Kind::CheckBox: values[py::str(input.name)] = input.value != 0.0; break;
            }
        }
        py::dict units;
        for (const auto& [name, unit] : recordedUnits(session_)) units[py::str(name)] = unit;
        return py::make_tuple(values, units);
    }
    // The worst residual of the parts that act (None where none acts).
    py::dict residual() const
    {
        const WorstResidual w = worstResidual(session_.state().series.residuals);
        py::dict d;
        d["cavity"] = w.measured ? residualValue(w.cavity) : py::none();
        d["surface"] = w.measured ? residualValue(w.surface) : py::none();
        return d;
    }
    // Term counts, residuals of each part, constants and the series
    // coefficients (lists a, b, c, d of entries 0..count), as --state gives them.
    py::dict state() const
    {
        const StateReport r = session_.solver().stateReport();
        py::dict d;
        d["program"] = program_.main.start.cliName;
        py::dict counts;
        for (const auto& c : r.counts) counts[py::str(c.name)] = c.value;
        d["counts"] = counts;
        py::dict residuals;
        for (const PartResidual& p : r.residuals) {
            py::dict part;
            part["cavity"] = p.acts ? residualValue(p.cavity) : py::none();
            part["surface"] = p.acts ? residualValue(p.surface) : py::none();
            residuals[py::str(p.part)] = part;
        }
        d["residual"] = residuals;
        for (const auto& scalar : r.scalars) d[py::str(scalar.name)] = finiteOrNone(scalar.value);
        for (const auto& series : r.series) {
            py::dict part;
            part["count"] = series.count;
            const std::size_t last = static_cast<std::size_t>(std::min(std::max(series.count, 0), maxTerms));
            const std::pair<const char*, const std::array<double, maxTerms + 1>*> arrays[] = {
                {"a", &series.coefficients->a},
                {"b", &series.coefficients->b},
                {"c", &series.coefficients->c},
                {"d", &series.coefficients->d}};
            for (const auto& [name, values] : arrays)
                part[name] = std::vector<double>(values->begin(), values->begin() + static_cast<long>(last) + 1);
            d[py::str(series.name)] = part;
        }
        return d;
    }
    // The output grid's labels of ux ... t, which carry their units ("ux/h",
    // "sxx [kPa]").
    std::vector<std::string> outputLabels() const
    {
        std::vector<std::string> labels;
        const auto rows = session_.outputGridCells(false);
        for (std::size_t i = 1; i < rows.size(); ++i) labels.push_back(rows[i].front());
        return labels;
    }

    // The exact (or approximate) values at the n points (x[i], y[i]), in
    // metres in engineering units, written into the seven arrays; `inside`
    // (may be null) receives whether each point lies in the soil; on all
    // cores (evaluation/PointEvaluation).
    PointNotes evaluate(const double* x, const double* y, std::size_t n, bool approximate, const PointValueArrays& out,
                        std::uint8_t* inside) const
    {
        return evaluatePoints(session_.solver(), runUnitsOf(session_.state()), x, y, n, approximate, out, inside,
                              nullptr);
    }

    // Table `option`: its columns as `halfplane PROGRAM table OPTION --csv`
    // names them (the index first), and their values (NaN where undefined).
    py::tuple table(int option, bool approximate) const
    {
        const TablesDefinition& def = program_.tables;
        const int options = static_cast<int>(def.options.size());
        if (option < 0 || option >= options)
            throw py::index_error("table option " + std::to_string(option) + " out of range (0.." +
                                  std::to_string(options - 1) + ")");
        if (approximate && !def.offersApproximation)
            throw py::value_error(def.programName + "'s tables have no approximate solution");
        const BoundarySamples t = buildBoundaryTable(def, session_.solver(), option,
                                                     approximate ? SolutionKind::Approximate : SolutionKind::Exact);
        std::vector<std::string> names;
        for (const std::string& title : t.columnTitles) names.push_back(tableColumnName(title));
        std::vector<std::vector<double>> columns(names.size());
        for (const BoundarySamples::Row& row : t.rows) {
            columns[0].push_back(row.i);
            for (std::size_t k = 0; k < row.values.size() && k + 1 < columns.size(); ++k) {
                const std::optional<double>& v = row.values[k];
                columns[k + 1].push_back(v && std::isfinite(*v) ? *v : notANumber);
            }
        }
        return py::make_tuple(names, columns);
    }

    // The curve of `option` as the curves window samples it: its title, its
    // kind ("profile", "polar"), whether the right half is the
    // approximation, and the samples (position, value; NaN where undefined)
    // of the left half reversed and then the right half, so that a profile
    // runs from left to right.
    py::tuple curve(int option) const
    {
        const CurvesDefinition curves = engineering_ ? withEngineeringUnits(program_.curves) : program_.curves;
        const CurveProgram layout = curves.program(session_.state());
        const int options = static_cast<int>(layout.options.size());
        if (option < 0 || option >= options)
            throw py::index_error("curve option " + std::to_string(option) + " out of range (0.." +
                                  std::to_string(options - 1) + ")");
        const CurvePlot plot = buildCurvePlot(session_.solver(), curves, option, screenCurveSampling(session_.state()));
        // In engineering units profile positions in m, and the values in the
        // unit the title names (mm, kPa), as the window's labels show them.
        const CurveOption& o = layout.options[static_cast<std::size_t>(option)];
        const bool profile = plot.kind == CurveKind::Profile;
        const double length = engineering_ && profile ? unitFactor(session_.state(), QuantityUnit::Length) : 1.0;
        const double unit = engineering_ ? unitFactor(session_.state(), unitOfCurveQuantity(o.quantity)) : 1.0;
        std::vector<double> position, value;
        auto put = [&](const CurvePoint& p) {
            position.push_back(p.position * length);
            value.push_back(p.defined ? p.value * unit : notANumber);
        };
        for (auto it = plot.leftValues.rbegin(); it != plot.leftValues.rend(); ++it) put(*it);
        for (const CurvePoint& p : plot.rightValues) put(p);
        return py::make_tuple(o.item, profile ? "profile" : "polar", plot.approximateRight, position, value,
                              engineering_ ? unitName(unitOfCurveQuantity(o.quantity)) : std::string(),
                              profile ? (engineering_ ? "m" : "h") : "rad");
    }

    // The figures of the surface trough: (key, label, unit, value; NaN where
    // a figure does not exist), in the unit system of the session.
    std::vector<std::tuple<std::string, std::string, std::string, double>> trough() const
    {
        const TablesDefinition& def = program_.tables;
        const ProgramState& st = session_.state();
        const SurfaceTrough t = computeSurfaceTrough(session_.solver(), def.lossPercentOf ? def.lossPercentOf(st)
                                                                                          : std::optional<double>{});
        std::vector<std::tuple<std::string, std::string, std::string, double>> figures;
        for (const TroughFigure& f : troughFigures(t, st))
            figures.emplace_back(f.key, f.label, f.unit, f.value ? *f.value : notANumber);
        // What the settlements are measured from, and the half-width of the
        // range of a trough without volume (in units of h, or H), as
        // `trough --json` gives them.
        const bool engineering = showsEngineeringUnits(st);
        figures.emplace_back("datum", "uy the settlements are measured from", engineering ? "mm" : "",
                             troughDatumInUnits(t, st));
        figures.emplace_back("range", "half-width of the range of a trough without volume, in h (H)", "",
                             t.datum == TroughDatum::RangeEnds ? troughRange : notANumber);
        return figures;
    }

    // The section along the line y = at (horizontal) or x = at (vertical)
    // as `halfplane PROGRAM section` samples it, in the session's units; the
    // ends default to the command's (times H in engineering units). Returns
    // the kept points' x and y, the seven exact values and, where the
    // program has one, the seven approximate ones (NaN where undefined), the
    // seven labels with their units, the note of the points left out and
    // the line's description. A line without soil is a ValueError.
    py::tuple section(bool horizontal, double at, std::optional<double> from, std::optional<double> to,
                      std::optional<int> samples) const
    {
        const ProgramState& st = session_.state();
        const double H = showsEngineeringUnits(st) ? unitFactor(st, QuantityUnit::Length) : 1.0;
        SectionLine line =
            defaultSectionLine(horizontal ? SectionDirection::Horizontal : SectionDirection::Vertical, at);
        line.from = from ? *from : line.from * H;
        line.to = to ? *to : line.to * H;
        if (samples) line.samples = *samples;
        if (line.from == line.to) throw py::value_error("section: from_ and to must differ");
        const SectionResult result = sampleSection(session_.solver(), line, program_.main.output.rowLabels);
        if (!result.ok()) throw py::value_error("section: " + result.error);
        const SectionValues& v = result.values;
        auto columns = [](const SectionSolution& solution) {
            std::vector<std::vector<double>> out(sectionQuantityCount);
            for (std::size_t q = 0; q < out.size(); ++q) {
                out[q] = solution.values[q];
                for (std::size_t i = 0; i < out[q].size(); ++i)
                    if (!solution.defined[q][i]) out[q][i] = notANumber;
            }
            return out;
        };
        const py::object approx = v.hasApproximation ? py::cast(columns(v.approx)) : py::none();
        return py::make_tuple(v.x, v.y, columns(v.exact), approx,
                              std::vector<std::string>(v.labels.begin(), v.labels.end()), sectionLeftOutNote(v),
                              sectionDescription(v));
    }

private:
    const Program& program_;
    bool engineering_;
    ProgramSession session_;
    std::vector<std::string> reports_;
    std::vector<std::string> seriesWarnings_;
};

using DoubleArray = py::array_t<double, py::array::c_style>;

// The 1-D contiguous float64 arrays of equal length that the Python side
// passes (without a copy where the caller's arrays already are such).
const double* dataOf(const DoubleArray& a, std::size_t n, const char* what)
{
    if (a.ndim() != 1 || static_cast<std::size_t>(a.shape(0)) != n)
        throw py::value_error(std::string(what) + " must be a 1-D array of the points' count");
    return a.data();
}

} // namespace

} // namespace halfplane

PYBIND11_MODULE(_halfplane, m)
{
    using namespace halfplane;
    m.doc() = "The compiled part of halfplane; use the classes of the package halfplane.";

    m.def("programs", [] {
        std::vector<std::string> names;
        for (ProgramId id : allProgramIds) names.push_back(programOf(id).main.start.cliName);
        return names;
    });
    m.def("program_title", [](const std::string& cliName) { return programNamed(cliName).main.start.name; });
    m.def("help_text", [](const std::string& cliName) { return programHelpText(programNamed(cliName)); });
    m.def("names", [](const std::string& cliName, bool engineering) {
        const Program& p = programNamed(cliName);
        return assignableNames(namedRows(p, engineering), p.main);
    });
    m.def("outside_text", [](long count) { return outsideSoilText(count); });

    py::class_<Session>(m, "Session")
        .def(py::init<const std::string&, bool, const std::vector<std::pair<std::string, std::string>>&, std::size_t>(),
             py::arg("program"), py::arg("engineering"), py::arg("inputs"), py::arg("report_from"))
        .def_property_readonly("reports", &Session::reports)
        .def_property_readonly("series_warnings", &Session::seriesWarnings)
        .def_property_readonly("has_approximation", &Session::hasApproximation)
        .def("inputs", &Session::inputs)
        .def("residual", &Session::residual)
        .def("state", &Session::state)
        .def("output_labels", &Session::outputLabels)
        .def("table", &Session::table)
        .def("curve", &Session::curve)
        .def("trough", &Session::trough)
        .def("section", &Session::section, py::arg("horizontal"), py::arg("at"), py::arg("from_"), py::arg("to"),
             py::arg("samples"))
        .def(
            "evaluate",
            [](const Session& s, const DoubleArray& x, const DoubleArray& y, bool approximate,
               std::vector<DoubleArray> out, std::optional<py::array_t<std::uint8_t, py::array::c_style>> inside) {
                const std::size_t n = static_cast<std::size_t>(x.size());
                if (out.size() != pointQuantityCount) throw py::value_error("seven output arrays are needed");
                PointValueArrays arrays{};
                const double* px = dataOf(x, n, "x");
                const double* py_ = dataOf(y, n, "y");
                for (std::size_t q = 0; q < pointQuantityCount; ++q) {
                    if (!out[q].writeable()) throw py::value_error("output arrays must be writeable");
                    dataOf(out[q], n, "an output");
                    arrays.values[q] = out[q].mutable_data();
                }
                std::uint8_t* in = nullptr;
                if (inside) {
                    if (inside->ndim() != 1 || static_cast<std::size_t>(inside->shape(0)) != n)
                        throw py::value_error("inside must be a 1-D array of the points' count");
                    in = inside->mutable_data();
                }
                PointNotes notes;
                {
                    // The arrays stay alive (referenced here) while other
                    // Python threads run.
                    py::gil_scoped_release release;
                    notes = s.evaluate(px, py_, n, approximate, arrays, in);
                }
                return py::make_tuple(notes.outside, notes.undefined);
            },
            py::arg("x"), py::arg("y"), py::arg("approximate"), py::arg("out"), py::arg("inside") = py::none());
}
