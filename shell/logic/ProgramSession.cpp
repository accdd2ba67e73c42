#include "shell/logic/ProgramSession.h"

#include "model/EngineeringUnits.h"
#include "model/Mapping.h"
#include "model/NumberText.h"
#include "shell/logic/EngineeringRows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace halfplane {

ProgramSession::ProgramSession(const ProgramDefinition& definition)
    : definition_(definition), state_(std::make_unique<ProgramState>(definition.start)),
      solver_(definition.makeSolver(*state_)),
      engineeringRows_(engineeringInputRows(definition.inputRows, definition.start.resultScale))
{
}

ProgramSession::ProgramSession(const ProgramDefinition& definition, const ProgramState& state)
    : definition_(definition), state_(std::make_unique<ProgramState>(state)), solver_(definition.makeSolver(*state_)),
      engineeringRows_(engineeringInputRows(definition.inputRows, definition.start.resultScale))
{
}

std::unique_ptr<ProgramSession> ProgramSession::detachedCopy() const
{
    std::unique_ptr<ProgramSession> copy(new ProgramSession(definition_, *state_));
    copy->state_->series = seriesBeforeComputation_;
    copy->seriesBeforeComputation_ = seriesBeforeComputation_;
    return copy;
}

void ProgramSession::setEngineeringUnits(bool on)
{
    if (on == engineeringUnits()) return;
    // The contour interval is kept in the unit shown (h or G, mm or kPa), so
    // that the same picture is drawn after the switch.
    const double factor = unitFactor(*state_, unitOfContourVariable(state_->view.contourVariable));
    double& interval = state_->view.contourInterval;
    interval = on ? interval * factor : interval / factor;
    if (!std::isfinite(interval)) interval = 0.0;
    state_->params.units.engineering = on;
}

bool ProgramSession::engineeringUnits() const { return showsEngineeringUnits(*state_); }

const std::vector<InputRow>& ProgramSession::inputRows() const
{
    return engineeringUnits() ? engineeringRows_ : definition_.inputRows;
}

void ProgramSession::start()
{
    state_->resetToDefaults();
    state_->currentInputRow = 1;
    recalculate();
}

void ProgramSession::recalculate()
{
    seriesBeforeComputation_ = state_->series;
    solver_->computeCoefficients();
}

namespace {

// A row in engineering units holds a ratio and shows its value converted
// back (x = (x/H) H, D = 2 H (r/h)): the round trip may change the last bits
// of what was typed (7.7 becomes 7.699999999999999). That is no correction;
// a few units in the last place are allowed for it. A rule that holds a
// value to its range moves it by far more.
bool sameUpToRoundTrip(double used, double meant)
{
    if (used == meant) return true;
    constexpr double ulps = 8 * std::numeric_limits<double>::epsilon();
    return std::fabs(used - meant) <= ulps * std::max(std::fabs(used), std::fabs(meant));
}

} // namespace

InputCommit ProgramSession::commitInputRow(int row, std::string_view text)
{
    InputCommit done;
    const std::vector<InputRow>& rows = inputRows();
    if (row >= 1 && row <= static_cast<int>(rows.size())) {
        const InputRow& r = rows[static_cast<std::size_t>(row) - 1];
        done.read = readCellNumber(text);
        // Whether the value counts is decided by the state it is typed into.
        std::string ignored = r.noEffect ? r.noEffect(*state_) : std::string();
        if (r.commit) r.commit(*state_, text);
        done.used = r.value ? r.value(*state_) : done.read;
        const double meant = r.signIsMark ? std::fabs(done.read) : done.read;
        if (!ignored.empty()) {
            done.outcome = InputCommit::Outcome::NoEffect;
            done.reason = std::move(ignored);
        } else if (!r.commit) {
            done.outcome = InputCommit::Outcome::NoEffect;
        } else if (!sameUpToRoundTrip(done.used, meant)) {
            done.outcome = InputCommit::Outcome::Corrected;
            if (r.why) done.reason = r.why(*state_, done.read, done.used);
        }
    }
    state_->updateDerived();
    state_->resetTermCounts();
    recalculate();
    return done;
}

void ProgramSession::setCheckBox(std::size_t index, bool checked)
{
    const CheckBox& c = definition_.checkBoxes.at(index);
    c.set(*state_, checked);
    if (checked ? c.recomputeWhenChecked : c.recomputeWhenUnchecked) recalculate();
}

bool ProgramSession::commitOutputPoint(std::string_view xText, std::string_view yText)
{
    const std::vector<InputRow>& rows = inputRows();
    int xRow = 0, yRow = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& name = rows[i].name;
        if (name == "xh" || name == "x") xRow = static_cast<int>(i) + 1;
        if (name == "yh" || name == "y") yRow = static_cast<int>(i) + 1;
    }
    if (xRow == 0 || yRow == 0) return false;
    const InputCommit x = commitInputRow(xRow, xText);
    commitInputRow(yRow, yText);
    if (x.outcome == InputCommit::Outcome::Corrected) commitInputRow(xRow, xText);
    return true;
}

OutputPointValues ProgramSession::outputValues() const
{
    const double x = state_->params.xh, y = state_->params.yh;
    const RingPoint z = solver_->zetaOf(x, y);
    OutputPointValues v;
    v.exact = solver_->exactAt(z.rho, z.theta);
    if (solver_->hasApproximation()) v.approx = solver_->approxAt(x, y);
    return v;
}

std::vector<std::vector<std::string>> ProgramSession::inputGridCells() const
{
    std::vector<std::vector<std::string>> rows{{"Input Data", "Values"}};
    for (const InputRow& r : inputRows()) rows.push_back({r.label, r.display(*state_)});
    return rows;
}

std::vector<std::vector<std::string>> ProgramSession::outputGridCells(bool withHiddenColumns) const
{
    return outputGridCells(outputValues(), withHiddenColumns);
}

std::vector<std::vector<std::string>> ProgramSession::outputGridCells(const OutputPointValues& values,
                                                                      bool withHiddenColumns) const
{
    const OutputGridLayout& layout = definition_.output;
    auto cell = [](const OutputQuantity& q) {
        return q.defined ? formatResult(q.value) : std::string(11, ' ') + std::string(undefinedCellText);
    };
    // A column the window keeps hidden (Ostrel's approximation until a
    // negative r/h was typed) is not shown here either.
    const bool approxShown =
        layout.hasApproxColumn && (withHiddenColumns || !layout.approxColumnShown || layout.approxColumnShown(*state_));
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{layout.title, layout.exactHeader};
    if (approxShown) header.push_back(layout.approxHeader);
    rows.push_back(header);
    const auto exact = outputQuantities(values.exact, *state_);
    const auto approx = outputQuantities(values.approx, *state_);
    const std::vector<std::string>& labels = engineeringUnits() ? engineeringOutputLabels() : layout.rowLabels;
    for (std::size_t i = 0; i < exact.size() && i < labels.size(); ++i) {
        std::vector<std::string> row{labels[i], cell(exact[i])};
        if (approxShown) row.push_back(cell(approx[i]));
        rows.push_back(row);
    }
    return rows;
}

namespace {

// "sxx", "sxx and t", "sxx, syy and t".
std::string listedNames(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

std::optional<Warning> undefinedWarning(const FieldValues& v, const ProgramState& state, const char* solution)
{
    std::vector<std::string> names;
    for (const OutputQuantity& q : outputQuantities(v, state))
        if (!q.defined) names.push_back(q.key);
    if (names.empty()) return std::nullopt;
    return Warning{WarningKind::UndefinedValue,
                   listedNames(names) + " of the " + solution +
                       " cannot be formed at this point for these parameters (shown as -)."};
}

// A point outside the soil: the exact solution lives on the ring, so its
// values are those of the point the mapping clamps the point's image to (a
// point of the cavity boundary, at the same angle of the ring), while the
// closed-form approximation is evaluated at the point itself. A point can
// lie inside the cavity when r/h was raised after it was typed: the point's
// own rows check it only when they are typed.
// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::optional<Warning> pointMovedWarning(const ProgramState& s, const FieldSolver& solver, bool approxShown)
{
    const double x = s.params.xh, y = s.params.yh;
    if (isInElasticRegion(s, x, y)) return std::nullopt;
    const RingPoint z = solver.zetaOf(x, y);
    const PlanePoint b = pointOf(z.rho, z.theta, s.derived.alpha);
    const auto point = [](double px, double py) { return "(" + formatGeneral(px) + ", " + formatGeneral(py) + ")"; };
    const bool above = y > 0.0;
    std::string text = "The output point " + point(x, y) +
                       (above ? " lies above the ground surface"
                              : " lies inside the cavity (r/h " + formatGeneral(s.params.rh) + ")") +
                       ": the exact values are those of " + point(b.x, b.y) +
                       (above ? " on the ground surface" : " on the cavity boundary");
    if (approxShown) text += "; the approximation is evaluated at " + point(x, y) + " itself";
    return Warning{WarningKind::PointMoved, text + "."};
}
#pragma GCC diagnostic pop

} // namespace

std::vector<Warning> ProgramSession::outputWarnings(const OutputPointValues& values) const
{
    std::vector<Warning> warnings = state_->series.warnings;
    const OutputGridLayout& layout = definition_.output;
    const bool approxShown = layout.hasApproxColumn && (!layout.approxColumnShown || layout.approxColumnShown(*state_));
    if (auto w = pointMovedWarning(*state_, *solver_, approxShown)) warnings.push_back(*w);
    if (auto w = undefinedWarning(values.exact, *state_, "exact solution")) warnings.push_back(*w);
    if (approxShown)
        if (auto w = undefinedWarning(values.approx, *state_, "approximation")) warnings.push_back(*w);
    return warnings;
}

} // namespace halfplane
