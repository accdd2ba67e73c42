#pragma once
// The halfplane command-line tool: every program evaluated without a window,
// through the same session, kernels and views as the windows.

#include <iosfwd>

namespace halfplane {
class CanvasFactory;
}

namespace halfplane {

// Runs the tool. Output goes to `out`, messages and warnings to `err`, the
// point list "-" is read from `in`. Returns the exit status: 0 on success
// (warnings included), 2 on a usage or file error, in which case nothing has
// been written to `out`. `canvases` draws bitmaps and PDF pages; without it
// the options that need them are reported as unavailable.
int runCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, std::istream& in,
           const CanvasFactory* canvases = nullptr);

} // namespace halfplane
