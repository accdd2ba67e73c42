#pragma once
// The per-operation field formulas of one series part, transcribed term by
// term: every operation forms its own sums with its own sines and cosines and
// powers built by repeated multiplication. Slow on purpose; it is the
// reference that the one-pass evaluation is checked against (tests) and timed
// against (benchmarks).

#include "model/ProgramState.h"

namespace halfplane::literal {

struct Part {
    const SeriesCoefficients* series;
    int n;            // count
    double amplitude; // e/h or d/h
    double uyInfinity; // subtracted from uy (0 for a part without correction)
};

double exactUx(const ProgramState& s, const Part& p, double rho, double theta);
double exactUyUncorrected(const ProgramState& s, const Part& p, double rho, double theta);
double exactUy(const ProgramState& s, const Part& p, double rho, double theta);
double exactMeanStress(const ProgramState& s, const Part& p, double rho, double theta);
double exactHalfDifference(const ProgramState& s, const Part& p, double rho, double theta);
double exactSxx(const ProgramState& s, const Part& p, double rho, double theta);
double exactSyy(const ProgramState& s, const Part& p, double rho, double theta);
double exactSxy(const ProgramState& s, const Part& p, double rho, double theta);

} // namespace halfplane::literal
