#include "shell/logic/EngineeringRows.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "shell/logic/InputRules.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>

namespace halfplane {

double correctScale(double v)
{
    v = std::fabs(v);
    if (!(v >= 0.001)) v = 0.001;
    if (v > largestUnboundedInput) v = largestUnboundedInput;
    return v;
}

namespace {

using Rows = std::vector<InputRow>;

// A ratio as the text its row reads back to the same double; beyond the
// range of a double it saturates as a typed 1e999 would.
std::string ratioText(double v)
{
    if (std::isinf(v)) v = std::copysign(DBL_MAX, v);
    if (std::isnan(v)) v = 0.0;
    return formatSeventeenDigits(v);
}

const InputRow* rowNamed(const Rows& rows, const std::string& name)
{
    for (const InputRow& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}

// The ratio a row should hold for the physical case `c`, or nothing for a
// row that has no unit. e/h follows the r/h already committed.
std::optional<double> ratioOf(const std::string& name, const ProgramState& s, const EngineeringCase& c)
{
    if (name == "rh") return radiusRatioOf(c.D, c.H);
    if (name == "eh") return groundLossRatioOf(c.VL, s.params.rh);
    if (name == "dh") return ovalizationRatioOf(c.dD, c.H);
    if (name == "xh") return c.x / c.H;
    if (name == "yh") return c.y / c.H;
    if (name == "fh") return c.f / c.H;
    if (name == "fixedDepth") return c.fixedDepth / c.H;
    if (name == "Gwsh") return weightRatioOf(c.G, c.gamma, c.H);
    return std::nullopt;
}

// Commits the ratio rows of the case again, in grid order, through their
// rules: every row after a new H (all lengths are divided by it), only
// G/(ws*h) after a new G or gamma.
void commitCase(ProgramState& s, const Rows& ratioRows, const EngineeringCase& c, bool allRows)
{
    for (const InputRow& r : ratioRows)
        if (r.commit && (allRows || r.name == "Gwsh"))
            if (const auto ratio = ratioOf(r.name, s, c)) r.commit(s, ratioText(*ratio));
}

InputRow physicalRow(std::string label, std::string name, std::function<double(const EngineeringCase&)> get)
{
    InputRow row;
    row.label = std::move(label);
    row.name = std::move(name);
    row.value = [get](const ProgramState& s) { return get(engineeringCaseOf(s)); };
    row.display = [get](const ProgramState& s) { return formatResult(get(engineeringCaseOf(s))); };
    return row;
}

// A row whose value converts to one ratio, committed through `ratioRow`.
InputRow convertedRow(std::string label, std::string name, const InputRow& ratioRow,
                      std::function<double(const EngineeringCase&)> get,
                      std::function<void(EngineeringCase&, double)> set, const std::shared_ptr<const Rows>& ratioRows)
{
    InputRow row = physicalRow(std::move(label), std::move(name), get);
    row.commit = [ratioName = ratioRow.name, set, ratioRows](ProgramState& s, std::string_view text) {
        EngineeringCase c = engineeringCaseOf(s);
        set(c, readCellNumber(text));
        const InputRow* target = rowNamed(*ratioRows, ratioName);
        if (const auto ratio = ratioOf(ratioName, s, c)) target->commit(s, ratioText(*ratio));
    };
    // A correction is the ratio row's: say which ratio its rule held and where.
    row.why = [ratioName = ratioRow.name, ratioLabel = ratioRow.label, ratioRows](const ProgramState& s, double,
                                                                                  double) {
        const InputRow* target = rowNamed(*ratioRows, ratioName);
        const std::string held = target && target->value ? " at " + formatGeneral(target->value(s)) : std::string();
        return ratioLabel + " is held to its range" + held;
    };
    row.signIsMark = ratioRow.signIsMark;
    row.noEffect = ratioRow.noEffect;
    return row;
}

// A scale row (H, G or gamma stored as it stands): the value corrected by
// correctScale, then the ratios that depend on it committed again so that
// the physical case keeps its values. What a program does after any commit
// (Merrow clears its zero-contour mark, Ostrel refers to its fixed point
// again) follows from nu, committed unchanged at the end.
InputRow scaleRow(std::string label, std::string name, double EngineeringScales::*field,
                  const std::shared_ptr<const Rows>& ratioRows)
{
    InputRow row = physicalRow(std::move(label), std::move(name), [field](const EngineeringCase& c) {
        if (field == &EngineeringScales::H) return c.H;
        if (field == &EngineeringScales::G) return c.G;
        return c.gamma;
    });
    row.commit = [field, ratioRows](ProgramState& s, std::string_view text) {
        EngineeringCase c = engineeringCaseOf(s);
        const double v = correctScale(readCellNumber(text));
        s.params.units.*field = v;
        if (field == &EngineeringScales::H) c.H = v;
        if (field == &EngineeringScales::G) c.G = v;
        if (field == &EngineeringScales::gamma) c.gamma = v;
        commitCase(s, *ratioRows, c, field == &EngineeringScales::H);
        if (const InputRow* nu = rowNamed(*ratioRows, "nu")) nu->commit(s, ratioText(s.params.nu));
    };
    row.why = [label = row.label](const ProgramState&, double, double) {
        return label + " is 0.001 to 1e6; a negative value is taken as its magnitude";
    };
    return row;
}

// Tellurin's G: the ratio G/(ws*h) = 1000 G/(gamma H) through that row's rule.
InputRow weightRatioShearModulusRow(const InputRow& gwshRow, const std::shared_ptr<const Rows>& rows)
{
    return convertedRow(
        "G [MPa]", "G", gwshRow, [](const EngineeringCase& c) { return c.G; },
        [](EngineeringCase& c, double v) { c.G = v; }, rows);
}

} // namespace

std::vector<InputRow> engineeringInputRows(const std::vector<InputRow>& ratioRows, ResultScale scale)
{
    const auto rows = std::make_shared<const Rows>(ratioRows);
    const bool gFromRatio = rowNamed(ratioRows, "Gwsh") != nullptr;
    Rows out;
    for (const InputRow& r : ratioRows) {
        if (r.name == "rh") {
            out.push_back(scaleRow("H [m]", "H", &EngineeringScales::H, rows));
            out.push_back(convertedRow(
                "D [m]", "D", r, [](const EngineeringCase& c) { return c.D; },
                [](EngineeringCase& c, double v) { c.D = v; }, rows));
            if (!gFromRatio) {
                out.push_back(scaleRow("G [MPa]", "G", &EngineeringScales::G, rows));
                if (scale == ResultScale::SoilWeight)
                    out.push_back(scaleRow("gamma [kN/m^3]", "gamma", &EngineeringScales::gamma, rows));
            }
        } else if (r.name == "eh") {
            out.push_back(convertedRow(
                "V_L [%]", "VL", r, [](const EngineeringCase& c) { return c.VL; },
                [](EngineeringCase& c, double v) { c.VL = v; }, rows));
        } else if (r.name == "dh") {
            out.push_back(convertedRow(
                "dD [mm]", "dD", r, [](const EngineeringCase& c) { return c.dD; },
                [](EngineeringCase& c, double v) { c.dD = v; }, rows));
        } else if (r.name == "xh") {
            out.push_back(convertedRow(
                "x [m]", "x", r, [](const EngineeringCase& c) { return c.x; },
                [](EngineeringCase& c, double v) { c.x = v; }, rows));
        } else if (r.name == "yh") {
            out.push_back(convertedRow(
                "y [m]", "y", r, [](const EngineeringCase& c) { return c.y; },
                [](EngineeringCase& c, double v) { c.y = v; }, rows));
        } else if (r.name == "fh") {
            out.push_back(convertedRow(
                "f [m]", "f", r, [](const EngineeringCase& c) { return c.f; },
                [](EngineeringCase& c, double v) { c.f = v; }, rows));
        } else if (r.name == "fixedDepth") {
            out.push_back(convertedRow(
                "d [m]", "d", r, [](const EngineeringCase& c) { return c.fixedDepth; },
                [](EngineeringCase& c, double v) { c.fixedDepth = v; }, rows));
        } else if (r.name == "Gwsh") {
            out.push_back(weightRatioShearModulusRow(r, rows));
            out.push_back(scaleRow("gamma [kN/m^3]", "gamma", &EngineeringScales::gamma, rows));
        } else {
            out.push_back(r);
        }
    }
    return out;
}

std::vector<InputRow> savedScaleRows(ResultScale scale)
{
    auto row = [](std::string name, double EngineeringScales::*field) {
        InputRow r;
        r.label = name;
        r.name = std::move(name);
        r.value = [field](const ProgramState& s) { return s.params.units.*field; };
        r.ownRange = correctScale;
        r.store = [field](ProgramState& s, double v) { s.params.units.*field = v; };
        return r;
    };
    std::vector<InputRow> rows{row("H", &EngineeringScales::H)};
    if (scale != ResultScale::DepthAndShearModulusOfWeight) rows.push_back(row("G", &EngineeringScales::G));
    if (scale != ResultScale::DepthAndShearModulus) rows.push_back(row("gamma", &EngineeringScales::gamma));
    return rows;
}

} // namespace halfplane
