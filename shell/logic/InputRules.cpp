#include "shell/logic/InputRules.h"

#include "model/Mapping.h"
#include "model/NumberText.h"

#include <algorithm>
#include <cmath>

namespace halfplane {

double correctPoissonRatio(double v)
{
    if (v < 0.0) v = 0.0;
    if (v > 0.5) v = 0.5;
    return v;
}

double correctRadius(double v, bool* wasNegative)
{
    if (wasNegative) *wasNegative = v < 0.0;
    if (v < 0.0) v = -v;
    if (v < 0.001) v = 0.001;
    if (v > largestRadius) v = largestRadius;
    return v;
}

double correctAmplitude(double v, double rh)
{
    if (v < -rh) v = -rh;
    if (v > rh) v = rh;
    return v;
}

namespace {

// Why a point row moved its value: the point typed lies in the cavity.
// GCC 12 reports a false -Wrestrict in std::string's operator+(const char*,
// string&&) once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string pointInCavity(const ProgramState& s, double x, double y)
{
    return "(" + formatGeneral(x) + ", " + formatGeneral(y) + ") lies inside the cavity (r/h " +
           formatGeneral(s.params.rh) + ")";
}
#pragma GCC diagnostic pop

} // namespace

double correctPointX(const ProgramState& s, double v)
{
    v = limitMagnitude(v);
    if (!isInElasticRegion(s, v, s.params.yh)) v = 1.0;
    return v;
}

double correctPointY(const ProgramState& s, double v)
{
    v = -std::fabs(limitMagnitude(v));
    if (!isInElasticRegion(s, s.params.xh, v)) v = 0.0;
    return v;
}

InputRow valueRow(std::string label, std::string name, double ProblemParameters::*field,
                  std::function<double(const ProgramState&, double)> rule, std::function<double(double)> ownRange)
{
    InputRow r;
    r.label = std::move(label);
    r.name = std::move(name);
    r.display = [field](const ProgramState& s) { return formatFixed(s.params.*field); };
    r.value = [field](const ProgramState& s) { return s.params.*field; };
    r.commit = [field, rule](ProgramState& s, std::string_view text) {
        s.params.*field = rule(s, readCellNumber(text));
    };
    r.ownRange = std::move(ownRange);
    r.store = [field](ProgramState& s, double v) { s.params.*field = v; };
    return r;
}

InputRow valueRow(std::string label, std::string name, double ProblemParameters::*field,
                  std::function<double(double)> rule)
{
    return valueRow(
        std::move(label), std::move(name), field, [rule](const ProgramState&, double v) { return rule(v); }, rule);
}

InputRow poissonRatioRow()
{
    return valueRow("nu", "nu", &ProblemParameters::nu, [](double v) { return correctPoissonRatio(v); });
}

InputRow radiusRow(std::function<void(ProgramState&)> onNegative)
{
    InputRow r = valueRow("r/h", "rh", &ProblemParameters::rh, [](double v) { return correctRadius(v); });
    r.signIsMark = static_cast<bool>(onNegative);
    r.commit = [onNegative = std::move(onNegative)](ProgramState& s, std::string_view text) {
        bool negative = false;
        s.params.rh = correctRadius(readCellNumber(text), &negative);
        if (negative && onNegative) onNegative(s);
    };
    return r;
}

InputRow amplitudeRow(std::string label, std::string name, double ProblemParameters::*field)
{
    InputRow row = valueRow(
        std::move(label), std::move(name), field,
        [](const ProgramState& s, double v) { return correctAmplitude(v, s.params.rh); },
        [](double v) { return correctAmplitude(v, largestRadius); });
    row.why = [](const ProgramState& s, double, double) { return "bounded by r/h, now " + formatGeneral(s.params.rh); };
    return row;
}

CheckBox approximationBox(std::string caption)
{
    CheckBox approx;
    approx.caption = std::move(caption);
    approx.name = "approxIncluded";
    approx.get = [](const ProgramState& s) { return s.flags.approxIncluded; };
    approx.set = [](ProgramState& s, bool on) { s.flags.approxIncluded = on; };
    return approx;
}

// GCC 12 reports a false -Wrestrict in std::string's assignment from a
// literal once it is inlined here (GCC bug 105329): the two buffers of that
// copy never overlap. Silenced for this function alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
InputRow shownCountRow()
{
    InputRow n;
    n.label = "n";
    n.display = [](const ProgramState& s) { return formatCount(s.series.nShown); };
    n.value = [](const ProgramState& s) { return double(s.series.nShown); };
    n.integerValue = true;
    n.noEffect = [](const ProgramState&) {
        return std::string("n is only shown: the computation finds the number of terms");
    };
    return n;
}
#pragma GCC diagnostic pop

// The point's own range: the magnitude limit, and y/h in the soil's half
// plane; whether it lies in the cavity depends on r/h and the other
// coordinate.
InputRow pointXRow()
{
    InputRow r = valueRow("x/h", "xh", &ProblemParameters::xh, correctPointX, limitMagnitude);
    r.why = [](const ProgramState& s, double read, double used) {
        const double x = limitMagnitude(read);
        return used == x ? std::string() : pointInCavity(s, x, s.params.yh);
    };
    return r;
}

InputRow pointYRow()
{
    InputRow r = valueRow("y/h", "yh", &ProblemParameters::yh, correctPointY,
                          [](double v) { return -std::fabs(limitMagnitude(v)); });
    r.why = [](const ProgramState& s, double read, double used) {
        const double y = -std::fabs(limitMagnitude(read));
        return used == y ? std::string() : pointInCavity(s, s.params.xh, y);
    };
    return r;
}

double correctTermCount(double v) { return std::clamp(std::trunc(v), 1.0, double(maxTerms)); }

SavedFlag savedFlag(std::string name, bool WindowFlags::*flag)
{
    return {std::move(name), [flag](const ProgramState& s) { return s.flags.*flag; },
            [flag](ProgramState& s, bool on) { s.flags.*flag = on; }};
}

} // namespace halfplane
