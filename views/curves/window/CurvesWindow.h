#pragma once
// The curves window: the option list, the parameters, the picture of the
// selected option (414 x 400 at the window's designed and smallest size,
// filling the room to the right and below as the window grows), and its
// print-out, PiCTeX and bitmap files (the designed 414 x 400 picture); the
// Save button writes it as SVG, PDF, PNG (as shown), PiCTeX, TikZ or bitmap.

#include "shell/logic/PointProbe.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/curves/logic/CurvePlot.h"
#include "views/curves/logic/Section.h"
#include "views/curves/logic/SectionFields.h"
#include "widgets/ViewWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <array>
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

    // The two section options after the program's own: a horizontal line at
    // depth z (y = -z) and a vertical line at x = c, each with its range
    // (x from .. to, or depth from .. to) typed in the section panel, in
    // units of h or, in engineering units, in m.
    int horizontalSectionOption() const { return programOptions_; }
    int verticalSectionOption() const { return programOptions_ + 1; }
    bool showsSection() const { return option() >= programOptions_; }
    // The section drawn last; its error when it could not be sampled.
    const SectionResult& section() const { return section_; }
    QComboBox* sectionQuantity() const { return quantity_; }
    QLineEdit* sectionAt() const { return at_; }
    QLineEdit* sectionFrom() const { return from_; }
    QLineEdit* sectionTo() const { return to_; }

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
    // The picture's size in logical pixels for the window's present size.
    CurvePictureSize pictureSize() const;

protected:
    void activated() override;
    void resized() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Draws the selected option into the picture; saves the bitmap when one
    // was asked for.
    void FormPaint();
    // Draws the selected option, or the section sampled last, into the picture.
    void showPicture();
    // The selected option's picture (or section) of `size` on `surface`.
    void drawShownPicture(PlotSurface& surface, CurvePictureSize size) const;
    void placePicture();
    // The screen's sampling with the Gaussian overlays of the window.
    CurveSampling screenSampling() const;
    // The line the section panel describes, in the run's units.
    SectionLine sectionLine() const;
    SectionQuantity selectedQuantity() const;
    // Shows the fields of the selected section kind (each kind keeps its own
    // texts) and enables the panel only while a section is selected.
    void showSectionFields();
    void showSectionTexts(const SectionFieldTexts::Texts& texts);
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

    int programOptions_ = 0;
    QGroupBox* sectionPanel_ = nullptr;
    QComboBox* quantity_ = nullptr;
    QLabel* atLabel_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    QLineEdit* at_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    // The texts of at, from and to of each kind (0 horizontal, 1 vertical),
    // and the kind whose texts the fields show.
    SectionFieldTexts sectionFields_{false, 1.0};
    SectionResult section_;
    // The curve as last sampled for the inputs (none before the first paint).
    std::optional<CurvePlot> curvePlot_;
    QLabel* probeLine_ = nullptr;
    std::optional<ProbeValues> probe_;
};

} // namespace halfplane
