#pragma once
// The contour dialog: the quantity to contour, blocks, resolution and
// interval, the PRINT, BMP and TeX boxes, and the LABELS box (a setting that
// stays: level labels on the contour lines, the legend in the TeX files);
// OK asks the figures window to draw.

#include "views/figures/window/FigureParameterDialog.h"

#include <QButtonGroup>

namespace halfplane {

class TGrafPars : public FigureParameterDialog {
    Q_OBJECT
public:
    TGrafPars(ProgramSession& session, const FigureStyle& style, FigureDialogLinks links, QWidget* parent = nullptr);

    // The quantity list; item i stores contourVariable i + 1.
    QButtonGroup* variables() const { return variables_; }

    void BitBtnGraphicsClick() { okClick(); }
    void BitBtnCancelClick() { cancelClick(); }

protected:
    bool printRequested() const override { return session_.state().flags.contourPrintRequested; }
    void paintSettingBoxes() override;
    void okClick() override;
    void cancelClick() override;

private:
    QButtonGroup* variables_ = nullptr;
};

} // namespace halfplane
