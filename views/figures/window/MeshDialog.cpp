/*
 * Builds the mesh parameter dialog on the shared FigureParameterDialog. meshLayout supplies the
 * captions, the three input rows bound to ViewSettings members, the row commit function and the
 * help text; the constructor then adds the output check boxes. PRINT, BMP and TeX write their
 * WindowFlags entries as soon as they are toggled. okClick reads every box again, sets
 * meshRequested and asks the linked window to draw, while cancelClick hides the dialog and clears
 * the request flags.
 */
#include "views/figures/window/MeshDialog.h"

#include "views/figures/logic/FigureHelpTexts.h"
#include "views/figures/logic/FigureSettings.h"

namespace halfplane {

namespace {

FigureDialogLayout meshLayout(const FigureStyle& style)
{
    // Each row binds one ViewSettings member through either its second or its third slot, with the
    // other slot left null.
    return FigureDialogLayout{
        "Mesh",
        QSize(477, 363),
        "Mesh Data",
        {{"Blocks (2-10)", &ViewSettings::blocks, nullptr},
         {"Squares per Block (1-20)", &ViewSettings::squaresPerBlock, nullptr},
         {"Multiplication Factor", nullptr, &ViewSettings::meshFactor}},
        commitMeshDialogRow,
        meshDialogHelpText(style),
        "Return to Figure",
        "Execute Mesh Command",
        "Cancel Mesh Command",
    };
}

} // namespace

TMeshPars::TMeshPars(ProgramSession& session, const FigureStyle& style, FigureDialogLinks links, QWidget* parent)
    : FigureParameterDialog(session, style, meshLayout(style), std::move(links), parent)
{
    WindowFlags& f = session_.state().flags;
    // These callbacks write the session flags the moment a box changes, so the flags follow the
    // boxes even before OK.
    addCheckBox("     PRINT", "Print Mesh", [&f](bool on) { f.meshPrintRequested = on; });
    addCheckBox("      BMP", "Make Bitmap file", [&f](bool on) { f.bmpRequested = on; });
    addCheckBox("      TeX", "Make PiCTeX file", [&f](bool on) { f.texRequested = on; });
    // The text-file box, where the program writes the file, is read at OK only.
    if (style_.hasMeshTextFile()) addCheckBox("      TXT", "Make Textfile", nullptr);
    setDialogKeyboardPath();
}

void TMeshPars::okClick()
{
    WindowFlags& f = session_.state().flags;
    f.meshPrintRequested = checked("PRINT");
    f.texRequested = checked("TeX");
    f.bmpRequested = checked("BMP");
    // checkBox finds nothing when the TXT box was never added, so meshTextRequested keeps its
    // previous value for styles without a text file.
    if (checkBox("TXT")) f.meshTextRequested = checked("TXT");
    links_.hideTables();
    links_.hideOtherDialog();
    // The request and the output flags are all set before the dialog hides and drawFigure runs, so
    // that draw sees them.
    f.meshRequested = true;
    hideDialog(f.meshDialogShown);
    links_.drawFigure();
}

void TMeshPars::cancelClick()
{
    WindowFlags& f = session_.state().flags;
    hideDialog(f.meshDialogShown);
    f.meshRequested = false;
    f.meshPrintRequested = false;
    f.texRequested = false;
    f.bmpRequested = false;
    // The text-file request survives a cancel unless the style asks for it to be cleared.
    if (style_.meshCancelClearsTextRequest) f.meshTextRequested = false;
}

} // namespace halfplane
