#pragma once
// The values of --points: one CSV line per point of the list, in its order.

#include "cli/PointList.h"
#include "kernels/common/FieldSolver.h"

#include <ostream>
#include <string>
#include <vector>

namespace halfplane {

// Points that were evaluated other than as given: `count` of them, the first
// on input line `firstLine`.
struct PointNotice {
    long count = 0;
    long firstLine = 0;
};
struct PointNotices {
    PointNotice undefined; // a value could not be formed and is left empty
    PointNotice outside;   // outside the soil: the exact solution of the nearest boundary point
};

// Writes the header and one line per point (x0, y0, x1, y1, ... in `xy`, the
// input line of each in `lines`) to `out`: x, y, the exact values and, where
// the program has one, the approximation's. Numbers are written in the
// shortest form that reads back to the same double, with a point as decimal
// separator whatever the locale. Blocks of points are evaluated on all cores
// and written in the list's order, in large pieces; writing stops at the
// first piece `out` refuses (the caller sees the stream's state).
PointNotices writePointValues(std::ostream& out, const FieldSolver& solver, const std::vector<double>& xy,
                              const std::vector<long>& lines);
// The same for a list read as a stream, piece by piece (blocks of the size
// of the reader's pieces), in memory independent of the list's length. The
// list was checked before; a bad line or a read error met all the same (the
// source changed) ends the writing, and `error` says which.
PointNotices writePointValues(std::ostream& out, const FieldSolver& solver, PointListReader& list,
                              PointListError& error);


// The warnings of the notices, one per kind that occurred, without prefix.
std::vector<std::string> pointWarnings(const PointNotices& n);

} // namespace halfplane
