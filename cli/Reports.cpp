/*
 * Builds two JSON texts from a program session, each through one JsonWriter whose begin and end
 * calls must nest in the order the text is written, with text() taken last. jsonReport writes the
 * program name, the recorded inputs, the units when engineering units are shown, the values at the
 * output point, the worst residual and the warnings, with the corrections first. stateReportJson
 * writes the solver's state report: counts, per-part residuals, scalars and each series with its
 * coefficient arrays. The helpers write null wherever a value is undefined or a part does not act,
 * so keys are never dropped.
 */
#include "cli/Reports.h"

#include "cli/JsonWriter.h"
#include "shell/logic/RunRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace halfplane {

namespace {

// Each WarningKind listed here maps to a fixed kind string for the JSON; a value outside these
// cases falls out of the switch and is reported as the generic "warning".
std::string warningKindName(WarningKind k)
{
    switch (k) {
    case WarningKind::NotConverged: return "not-converged";
    case WarningKind::PastDivergence: return "past-divergence";
    case WarningKind::UndefinedValue: return "undefined-value";
    case WarningKind::BoundaryResidual: return "boundary-residual";
    case WarningKind::PointMoved: return "point-moved";
    }
    return "warning";
}

// Keys come from outputQuantities in its order, so exact and approx objects carry the same keys;
// an undefined quantity keeps its key with a null value.
void writeValuesObject(JsonWriter& j, const FieldValues& v, const ProgramState& st)
{
    j.beginObject();
    for (const OutputQuantity& q : outputQuantities(v, st)) {
        j.key(q.key);
        if (q.defined) j.value(q.value);
        else j.null();
    }
    j.endObject();
}

// A residual as a number (reportedResidual), null where it is none.
void writeResidual(JsonWriter& j, double r)
{
    // reportedResidual decides whether the raw residual is reportable; an empty optional becomes
    // null.
    if (const std::optional<double> v = reportedResidual(r)) j.value(*v);
    else j.null();
}

// The worst residual of the parts that act, at the cavity and at the ground
// surface; null for both when no part acts.
void writeWorstResidual(JsonWriter& j, const std::vector<PartResidual>& parts)
{
    // When no part acts, measured is false and both keys are still written, as null.
    const WorstResidual w = worstResidual(parts);
    j.beginObject();
    j.key("cavity");
    if (w.measured) writeResidual(j, w.cavity);
    else j.null();
    j.key("surface");
    if (w.measured) writeResidual(j, w.surface);
    else j.null();
    j.endObject();
}

} // namespace

std::string jsonReport(const ProgramSession& session, const OutputPointValues& values,
                       const std::vector<std::string>& corrections)
{
    const ProgramDefinition& def = session.definition();
    const ProgramState& st = session.state();
    JsonWriter j;
    j.beginObject();
    j.key("program");
    j.value(def.start.cliName);
    j.key("inputs");
    j.beginObject();
    for (const RecordedInput& input : recordedInputs(session)) {
        j.key(input.name);
        switch (input.kind) {
        case RecordedInput::Kind::Number: j.value(input.value); break;
        // Counts are held as doubles and are cast so that JSON shows a whole number, e.g. 12.0 as
        // 12.
        case RecordedInput::Kind::Count: j.value(static_cast<int>(input.value)); break;
        // A check box is true for any nonzero stored value.
        case RecordedInput::Kind::CheckBox: j.value(input.value != 0.0); break;
        }
    }
    j.endObject();
    if (session.engineeringUnits()) {
        // The unit of every value reported.
        j.key("units");
        j.beginObject();
        for (const auto& [name, unit] : recordedUnits(session)) {
            j.key(name);
            j.value(unit);
        }
        j.endObject();
    }
    j.key("exact");
    writeValuesObject(j, values.exact, st);
    // Whether approx appears follows the program definition's approx column, not the solver.
    if (def.output.hasApproxColumn) {
        j.key("approx");
        writeValuesObject(j, values.approx, st);
    }
    j.key("residual");
    writeWorstResidual(j, st.series.residuals);
    j.key("warnings");
    j.beginArray();
    // Corrections go first, so they precede the session's own warnings in the array.
    for (const std::string& c : corrections) {
        j.beginObject();
        j.key("kind");
        j.value(std::string("corrected-input"));
        j.key("text");
        j.value(c);
        j.endObject();
    }
    for (const Warning& w : session.outputWarnings(values)) {
        j.beginObject();
        j.key("kind");
        j.value(warningKindName(w.kind));
        j.key("text");
        j.value(w.text);
        j.endObject();
    }
    j.endArray();
    j.endObject();
    return j.text();
}

std::string stateReportJson(const ProgramSession& session)
{
    const StateReport r = session.solver().stateReport();
    JsonWriter j;
    j.beginObject();
    j.key("program");
    j.value(session.definition().start.cliName);
    j.key("counts");
    j.beginObject();
    for (const auto& c : r.counts) {
        j.key(c.name);
        j.value(c.value);
    }
    j.endObject();
    j.key("residual");
    j.beginObject();
    for (const PartResidual& p : r.residuals) {
        j.key(p.part);
        j.beginObject();
        j.key("cavity");
        if (p.acts) writeResidual(j, p.cavity);
        else j.null();
        j.key("surface");
        if (p.acts) writeResidual(j, p.surface);
        else j.null();
        j.endObject();
    }
    j.endObject();
    for (const auto& s : r.scalars) {
        j.key(s.name);
        j.value(s.value);
    }
    for (const auto& s : r.series) {
        j.key(s.name);
        j.beginObject();
        j.key("count");
        j.value(s.count);
        // The last index is clamped to 0..maxTerms because each array holds maxTerms + 1 entries:
        // a count of 3 writes indices 0 to 3 (four values per array), and a negative count writes
        // only index 0.
        const int last = std::min(std::max(s.count, 0), maxTerms);
        const std::pair<const char*, const std::array<double, maxTerms + 1>*> arrays[] = {
            {"a", &s.coefficients->a}, {"b", &s.coefficients->b}, {"c", &s.coefficients->c}, {"d", &s.coefficients->d}};
        for (const auto& [name, arr] : arrays) {
            j.key(name);
            j.beginArray();
            for (int k = 0; k <= last; ++k) j.value((*arr)[static_cast<std::size_t>(k)]);
            j.endArray();
        }
        j.endObject();
    }
    j.endObject();
    return j.text();
}

} // namespace halfplane
