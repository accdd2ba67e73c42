#pragma once
// Numbered default names of figure files (PiCTeX and bitmap), kept in the
// program state and shared by every window that saves a figure: a PiCTeX file
// saved from the curves advances the number the next contour figure proposes.

#include "model/ProgramState.h"

#include <string>
#include <string_view>

namespace halfplane {

enum class FigureFileKind { PicTex, Bitmap };

// Advances the number of that kind and proposes stem + last three digits of
// (1000 + number) + extension: "Wex001.tex" first with Arvello's defaults.
std::string defaultFileName(FileNaming& naming, FigureFileKind kind);

// Takes the label of the confirmed path (baseNameOf). When its last three
// characters are digits, the stem becomes the label without them and the
// number their value, so the next proposal continues the user's numbering.
// A label shorter than three characters counts as padded with leading zeros.
// Returns the label.
std::string adoptChosenName(FileNaming& naming, FigureFileKind kind, std::string_view path);

// The base name of a path: the characters between the last dot of its last
// component and the nearest dot before that dot (or the start of the
// component). "C:\work\Wex007.tex" gives "Wex007", "plots/a.b.tex" "b",
// "/home/j.doe/fig" "fig" (no extension: the whole last component).
std::string baseNameOf(std::string_view path);

// A name without an extension gets the default one (".tex", ".bmp", ".txt"),
// unless it names something written through (a device, a FIFO, /dev/stdout;
// see isWrittenThrough).
std::string withDefaultExtension(std::string path, std::string_view extension);

} // namespace halfplane
