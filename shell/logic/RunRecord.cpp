/*
 * Turns a session into plain records that the --json output and the Python module report: the
 * inputs as used, the units when engineering units are shown, and the worst boundary residual.
 * Both record functions only read the session's state and rows. The residual helpers work on
 * values already computed: the worst is folded over the acting parts, then mapped for a report
 * where JSON has no infinity.
 */
#include "shell/logic/RunRecord.h"

#include <cmath>
#include <limits>

namespace halfplane {

std::vector<RecordedInput> recordedInputs(const ProgramSession& session)
{
    const ProgramState& st = session.state();
    std::vector<RecordedInput> inputs;
    for (const InputRow& r : session.inputRows()) {
        const double v = r.value(st);
        const RecordedInput::Kind kind = r.integerValue ? RecordedInput::Kind::Count : RecordedInput::Kind::Number;
        // An integer row records its value truncated toward zero, so 12.9 is recorded as 12.
        const double used = r.integerValue ? static_cast<double>(static_cast<int>(v)) : v;
        if (!r.name.empty()) inputs.push_back({r.name, kind, used});
        // The row labelled "n" is also recorded under "n", so a row with both a name and that
        // label appears twice.
        if (r.label == "n") inputs.push_back({"n", kind, used});
    }
    for (const CheckBox& c : session.definition().checkBoxes)
        inputs.push_back({c.name, RecordedInput::Kind::CheckBox, c.get(st) ? 1.0 : 0.0});
    return inputs;
}

std::vector<std::pair<std::string, std::string>> recordedUnits(const ProgramSession& session)
{
    std::vector<std::pair<std::string, std::string>> units;
    if (!session.engineeringUnits()) return units;
    for (const InputRow& r : session.inputRows()) {
        // The unit is the text between " [" and the last ']', so a label "H [m]" gives "m".
        const auto open = r.label.find(" ["), close = r.label.rfind(']');
        if (r.name.empty() || open == std::string::npos || close == std::string::npos) continue;
        units.emplace_back(r.name, r.label.substr(open + 2, close - open - 2));
    }
    for (std::size_t q = 0; q < pointQuantityCount; ++q) {
        const auto quantity = static_cast<PointQuantity>(q);
        units.emplace_back(pointQuantityKey(quantity), isDisplacement(quantity) ? "mm" : "kPa");
    }
    return units;
}

WorstResidual worstResidual(const std::vector<PartResidual>& parts)
{
    WorstResidual w;
    for (const PartResidual& r : parts) {
        if (!r.acts) continue;
        w.measured = true;
        // std::fmax ignores a NaN operand, so a NaN residual never replaces the running maximum,
        // while an infinite one always wins.
        w.cavity = std::fmax(w.cavity, r.cavity);
        w.surface = std::fmax(w.surface, r.surface);
    }
    return w;
}

std::optional<double> reportedResidual(double r)
{
    if (std::isnan(r)) return std::nullopt;
    // NaN becomes none, and +inf or -inf becomes the largest double.
    return std::isfinite(r) ? r : std::numeric_limits<double>::max();
}

} // namespace halfplane
