/*
 * Builds the contour dialog on the shared parameter dialog: contourLayout supplies the heading,
 * three grid rows, their commit function and help text, and the constructor adds a radio list of
 * seven quantities and four check boxes. A variable click writes contourVariable at once, and box
 * clicks set their flags at once. OK rereads every box, requests contours, hides the tables, the
 * other dialog and this one, then asks for the drawing. Cancel clears only the request flags, so
 * LABELS, the chosen variable and committed rows stay.
 */
#include "views/figures/window/ContourDialog.h"

#include "views/figures/logic/FigureHelpTexts.h"
#include "views/figures/logic/FigureSettings.h"
#include "views/figures/logic/FigureStyle.h"
#include "widgets/KeyboardPath.h"
#include "widgets/StringGrid.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace halfplane {

namespace {

FigureDialogLayout contourLayout(const FigureStyle& style)
{
    // Blocks and Resolution bind the integer member, so they show as counts; Contour Interval
    // binds the real member.
    return FigureDialogLayout{
        "Contours",
        QSize(493, 356),
        "Graphics Data",
        {{"Blocks (2-10)", &ViewSettings::blocks, nullptr},
         {"Resolution (10-100)", &ViewSettings::contourResolution, nullptr},
         {"Contour Interval", nullptr, &ViewSettings::contourInterval}},
        commitContourDialogRow,
        contourDialogHelpText(style),
        "Return to Graphics",
        "Execute Contour Command",
        "Cancel Contour Command",
    };
}

// Entry i labels the button with id i, which stores firstContourVariable + i.
const char* const variableItems[] = {
    "ux - horizontal displacement", "uy - vertical displacement", "sxx - horizontal normal stress",
    "syy - vertical normal stress", "sxy - shear stress",         "s - isotropic stress",
    "t - deviatoric stress"};

} // namespace

TGrafPars::TGrafPars(ProgramSession& session, const FigureStyle& style, FigureDialogLinks links, QWidget* parent)
    : FigureParameterDialog(session, style, contourLayout(style), std::move(links), parent)
{
    auto* group = new QGroupBox(" Contour Variable ", this);
    group->setToolTip("Select Variable");
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(1);
    layout->setContentsMargins(8, 4, 4, 4);
    variables_ = new QButtonGroup(this);
    for (int i = 0; i <= lastContourVariable - firstContourVariable; ++i) {
        auto* b = new QRadioButton(variableItems[i], group);
        variables_->addButton(b, i);
        layout->addWidget(b);
    }
    // A stored variable outside the list gives an id with no button, so button() returns null and
    // nothing is checked.
    const int initial = session_.state().view.contourVariable - firstContourVariable;
    if (QAbstractButton* b = variables_->button(initial)) b->setChecked(true);
    group->setGeometry(16, 140, 250, 150);
    // One stop of the Tab path; the arrow keys choose the variable and keep
    // the focus, a click gives it back to the grid.
    makeOptionListKeyboardStop(variables_);
    connect(variables_, &QButtonGroup::idClicked, this, [this](int id) {
        session_.state().view.contourVariable = id + firstContourVariable;
        if (!focusInOptionList(variables_)) grid()->focusEditor();
    });

    WindowFlags& f = session_.state().flags;
    // Clicks set the flags at once; okClick still rereads the boxes, since FormPaint checks PRINT
    // with setChecked, which emits no clicked signal.
    addCheckBox("     PRINT", "Print Contours", [&f](bool on) { f.contourPrintRequested = on; });
    addCheckBox("      BMP", "Make Bitmap file", [&f](bool on) { f.bmpRequested = on; });
    addCheckBox("      TeX", "Make PiCTeX file", [&f](bool on) { f.texRequested = on; });
    // A setting, not a request: Cancel keeps it, as it keeps committed rows.
    ViewSettings& v = session_.state().view;
    addCheckBox("    LABELS", "Label the contour lines with their levels (TeX files: with the legend)",
                [&v](bool on) { v.contourLabels = on ? 1 : 0; });
    paintSettingBoxes();
    std::vector<QWidget*> options;
    for (QAbstractButton* b : variables_->buttons()) options.push_back(b);
    // Comes after every box is added, because the path copies the boxes present at this call.
    setDialogKeyboardPath(options);
}

void TGrafPars::paintSettingBoxes()
{
    // checkBox compares trimmed captions, so "LABELS" finds "    LABELS".
    if (QCheckBox* labels = checkBox("LABELS")) labels->setChecked(session_.state().view.contourLabels != 0);
}

void TGrafPars::okClick()
{
    session_.state().view.contourLabels = checked("LABELS") ? 1 : 0;
    WindowFlags& f = session_.state().flags;
    f.contourPrintRequested = checked("PRINT");
    f.texRequested = checked("TeX");
    f.bmpRequested = checked("BMP");
    f.contoursRequested = true;
    links_.hideTables();
    links_.hideOtherDialog();
    f.contourDialogShown = false;
    hide();
    // Drawing is asked for last, after the flags are set and the dialogs are hidden.
    links_.drawFigure();
}

void TGrafPars::cancelClick()
{
    WindowFlags& f = session_.state().flags;
    links_.hideTables();
    links_.hideOtherDialog();
    f.contoursRequested = false;
    f.contourPrintRequested = false;
    f.texRequested = false;
    f.bmpRequested = false;
    // Hides even when contourDialogShown was already cleared elsewhere.
    hideDialog(f.contourDialogShown);
}

} // namespace halfplane
