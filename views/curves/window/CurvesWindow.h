#pragma once
// The curves window: the option list, the parameters, the 414 x 400 picture
// of the selected option, and its print-out, PiCTeX and bitmap files; the
// Save button writes it as SVG, PDF, PNG, PiCTeX, TikZ or bitmap.

#include "shell/logic/PointProbe.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/curves/logic/CurvePlot.h"
#include "widgets/ViewWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>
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
    // The Gaussian of a typed K over the surface settlement (beside the one
    // of the trough's own S_max and V_s, always shown): shown or not, and K
    // (0.5 at start, the usual value for clays; a text that is no positive
    // number shows none).
    void setGaussianK(bool shown, const QString& k);

    void SpeedButtonPrintClick();
    void SpeedButtonTeXClick();
    void SpeedButtonBMPClick();
    // The save dialog for the option's figure in any format (Ctrl+S).
    void saveFigure();

    // The picture drawn again from the new state; no bitmap is offered.
    void showCurrentInputs() override;

    // The probe: the values at the boundary point under the pointer (none
    // when the pointer is off the curve's axis or out of the picture), and
    // the line under the picture that shows them.
    const std::optional<ProbeValues>& probe() const { return probe_; }
    QLabel* probeLine() const { return probeLine_; }
    QLabel* pictureLabel() const { return image_; }

protected:
    void activated() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Draws the selected option into the picture; saves the bitmap when one
    // was asked for.
    void FormPaint();
    // The screen's sampling with the Gaussian overlays of the window.
    CurveSampling screenSampling() const;
    void probeAt(QPointF at);
    void clearProbe();
    std::string askSavePath(const QString& title, const QString& filter, const std::string& proposed,
                            const char* extension);

    const CurvesDefinition& curves_;
    QButtonGroup* options_ = nullptr;
    std::vector<QLabel*> parameterLabels_;
    QLabel* image_ = nullptr;
    QImage picture_;
    bool bitmapRequested_ = false;
    QCheckBox* gaussianKShown_ = nullptr;
    QLineEdit* gaussianK_ = nullptr;
    QLabel* probeLine_ = nullptr;
    std::optional<ProbeValues> probe_;
};

} // namespace halfplane
