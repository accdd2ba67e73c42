#pragma once
// The curves window: the option list, the parameters, the 414 x 400 picture
// of the selected option, and its print-out, PiCTeX and bitmap files; the
// Save button writes it as SVG, PDF, PNG, PiCTeX, TikZ or bitmap.

#include "views/curves/logic/CurveOptions.h"
#include "widgets/ViewWindow.h"

#include <QButtonGroup>
#include <QLabel>

#include <vector>

namespace halfplane {

class TCurves : public ViewWindow {
    Q_OBJECT
public:
    // The window keeps a reference to `curves`, which outlives it.
    TCurves(ProgramSession& session, const CurvesDefinition& curves, std::function<void()> exitWindow,
            QWidget* parent = nullptr);

    int option() const { return options_->checkedId(); }
    void setOption(int option);
    const QImage& picture() const { return picture_; }
    const std::vector<QLabel*>& parameterLabels() const { return parameterLabels_; }
    QAbstractButton* optionButton(int option) const { return options_->button(option); }

    void SpeedButtonPrintClick();
    void SpeedButtonTeXClick();
    void SpeedButtonBMPClick();
    // The save dialog for the option's figure in any format (Ctrl+S).
    void saveFigure();

    // The picture drawn again from the new state; no bitmap is offered.
    void showCurrentInputs() override;

protected:
    void activated() override;

private:
    // Draws the selected option into the picture; saves the bitmap when one
    // was asked for.
    void FormPaint();
    std::string askSavePath(const QString& title, const QString& filter, const std::string& proposed,
                            const char* extension);

    const CurvesDefinition& curves_;
    QButtonGroup* options_ = nullptr;
    std::vector<QLabel*> parameterLabels_;
    QLabel* image_ = nullptr;
    QImage picture_;
    bool bitmapRequested_ = false;
};

} // namespace halfplane
