#pragma once
// The mesh dialog: blocks, squares per block and the multiplication factor,
// the PRINT, BMP, TeX and (where the program writes one) TXT boxes; OK asks
// the figures window to draw the deformed mesh.

#include "views/figures/window/FigureParameterDialog.h"

namespace halfplane {

class TMeshPars : public FigureParameterDialog {
    Q_OBJECT
public:
    TMeshPars(ProgramSession& session, const FigureStyle& style, FigureDialogLinks links, QWidget* parent = nullptr);

    void BitBtnMeshClick() { okClick(); }
    void BitBtnCancelClick() { cancelClick(); }

protected:
    bool printRequested() const override { return session_.state().flags.meshPrintRequested; }
    void okClick() override;
    void cancelClick() override;
};

} // namespace halfplane
