#pragma once
// The curve view's outputs as actions a window (or the command-line tool)
// runs: the PiCTeX file and the bitmap file with their numbered default
// names, and the printed page. The caller supplies the save dialog as a
// callback and the drawing targets; nothing here knows a window system.

#include "kernels/common/FieldSolver.h"
#include "output/Canvas.h"
#include "output/NumberedFileName.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/curves/logic/CurvePlot.h"
#include "views/curves/logic/Section.h"

#include <functional>
#include <string>

namespace halfplane {

// Shows the save dialog with the proposed name; returns the confirmed path,
// or an empty text when the user cancelled.
using AskSavePath = std::function<std::string(const std::string& proposedName)>;

enum class CurveSaveResult { Saved, Cancelled, Failed };

struct CurveSaveOutcome {
    CurveSaveResult result = CurveSaveResult::Cancelled;
    std::string path; // the file written or attempted ("" when cancelled)
};

// Proposes the next numbered PiCTeX name (the number advances even when the
// user cancels), asks for the path, and writes the option's figure labelled
// with the chosen base name. A file that cannot be written is reported as
// Failed and left as it was.
CurveSaveOutcome saveCurvePicTex(const FieldSolver& solver, const CurvesDefinition& curves, FileNaming& naming,
                                 int option, const AskSavePath& ask, const GaussianOverlay& overlay = {});

// The same for the bitmap file of the picture already drawn on `picture`.
CurveSaveOutcome saveCurveBitmap(BitmapCanvas& picture, FileNaming& naming, const AskSavePath& ask);

// Prints the option on one page: begins the job, draws, ends it. False when
// the job could not be begun or ended.
bool printCurve(PrintedPage& page, const FieldSolver& solver, const CurvesDefinition& curves, int option,
                const GaussianOverlay& overlay = {});

// The same two for a section's quantity `q`: the PiCTeX file with its
// numbered default name, and the printed page with the curves' heading.
CurveSaveOutcome saveSectionPicTex(const SectionValues& section, SectionQuantity q, const std::string& programName,
                                   FileNaming& naming, const AskSavePath& ask);
bool printSection(PrintedPage& page, const CurvesDefinition& curves, const ProgramState& state,
                  const SectionValues& section, SectionQuantity q, const std::string& programName);

} // namespace halfplane
