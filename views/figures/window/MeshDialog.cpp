#include "views/figures/window/MeshDialog.h"

#include "views/figures/logic/FigureSettings.h"
#include "views/figures/window/FigureWindowTexts.h"

namespace halfplane {

namespace {

FigureDialogLayout meshLayout(ProgramId id)
{
    return FigureDialogLayout{
        "Mesh",
        QSize(477, 363),
        "Mesh Data",
        {{"Blocks (2-10)", &ViewSettings::blocks, nullptr},
         {"Squares per Block (1-20)", &ViewSettings::squaresPerBlock, nullptr},
         {"Multiplication Factor", nullptr, &ViewSettings::meshFactor}},
        commitMeshDialogRow,
        meshDialogHelpText(id),
        "Return to Figure",
        "Execute Mesh Command",
        "Cancel Mesh Command",
    };
}

} // namespace

TMeshPars::TMeshPars(ProgramSession& session, FigureDialogLinks links, QWidget* parent)
    : FigureParameterDialog(session, meshLayout(session.definition().id), std::move(links), parent)
{
    WindowFlags& f = session_.state().flags;
    addCheckBox("     PRINT", "Print Mesh", [&f](bool on) { f.meshPrintRequested = on; });
    addCheckBox("      BMP", "Make Bitmap file", [&f](bool on) { f.bmpRequested = on; });
    addCheckBox("      TeX", "Make PiCTeX file", [&f](bool on) { f.texRequested = on; });
    // The text-file box is read at OK only.
    if (figureDialogRulesOf(session_.definition().id).meshTextBox) addCheckBox("      TXT", "Make Textfile", nullptr);
}

void TMeshPars::okClick()
{
    WindowFlags& f = session_.state().flags;
    f.meshPrintRequested = checked("PRINT");
    f.texRequested = checked("TeX");
    f.bmpRequested = checked("BMP");
    if (checkBox("TXT")) f.meshTextRequested = checked("TXT");
    links_.hideTables();
    links_.hideOtherDialog();
    f.meshRequested = true;
    toggleVisibility(f.meshDialogShown); // normally hides
    links_.drawFigure();
}

void TMeshPars::cancelClick()
{
    WindowFlags& f = session_.state().flags;
    toggleVisibility(f.meshDialogShown);
    f.meshRequested = false;
    f.meshPrintRequested = false;
    f.texRequested = false;
    f.bmpRequested = false;
    if (figureDialogRulesOf(session_.definition().id).meshCancelClearsTextRequest) f.meshTextRequested = false;
}

} // namespace halfplane
