#pragma once
// The building blocks of the input rows' correction rules. Every committed
// value is corrected silently; nothing is ever refused.

#include "model/ProgramState.h"
#include "shell/logic/ProgramDefinition.h"

#include <string>

namespace halfplane {

// Rows that the formulas would overflow beyond are limited to this magnitude.
inline constexpr double largestUnboundedInput = 1e6;

inline double limitMagnitude(double v)
{
    if (v > largestUnboundedInput) return largestUnboundedInput;
    if (v < -largestUnboundedInput) return -largestUnboundedInput;
    return v;
}

// The largest r/h the grid admits, and so the largest magnitude that an
// amplitude bounded by r/h can ever hold.
inline constexpr double largestRadius = 1.0 - 0.001;

// nu: v < 0 becomes 0, v > 0.5 becomes 0.5.
double correctPoissonRatio(double v);
// r/h: a negative value becomes -v (and reports that it was negative); then
// v < 0.001 becomes 0.001 and v > 0.999 becomes 0.999.
double correctRadius(double v, bool* wasNegative = nullptr);
// An amplitude bounded by r/h: |v| <= rh.
double correctAmplitude(double v, double rh);
// The output point: x/h limited to |v| <= 1e6, then 1.0 if (v, y/h) is not in
// the soil; y/h limited, made non-positive, then 0.0 if (x/h, v) is not.
double correctPointX(const ProgramState& s, double v);
double correctPointY(const ProgramState& s, double v);

// A row showing a double field with "%12.6f". `rule` corrects a typed value
// and may look at the other rows; `ownRange` is the same rule without them.
InputRow valueRow(std::string label, std::string name, double ProblemParameters::*field,
                  std::function<double(const ProgramState&, double)> rule, std::function<double(double)> ownRange);
// A row whose rule is its own range alone.
InputRow valueRow(std::string label, std::string name, double ProblemParameters::*field,
                  std::function<double(double)> rule);
// The same for a field of a per-program block of the parameters (whose
// rules look at no other row).
template <class Block>
InputRow valueRow(std::string label, std::string name, Block ProblemParameters::*block, double Block::*field,
                  std::function<double(double)> rule);

// The rows every program has: nu, r/h, x/h and y/h. What a negative r/h
// sets differs between the programs: `onNegative` runs after the value is
// stored as its magnitude.
InputRow poissonRatioRow();
InputRow radiusRow(std::function<void(ProgramState&)> onNegative = {});
InputRow pointXRow();
InputRow pointYRow();
// An amplitude row (e/h, d/h) bounded by r/h at the moment of the commit.
InputRow amplitudeRow(std::string label, std::string name, double ProblemParameters::*field);
// The check box that shows the approximate solution beside the exact one.
CheckBox approximationBox(std::string caption);

// Row "n" where it is not an input: it shows nShown and ignores what is typed.
InputRow shownCountRow();

// A term count's own range: its whole part, clamped to 1..1000.
double correctTermCount(double v);

// A mark of the window flags, saved with the inputs under its field name.
SavedFlag savedFlag(std::string name, bool WindowFlags::*flag);

} // namespace halfplane

#include "shell/logic/InputRules.inl"
