#include "views/curves/window/CurvesWindow.h"

#include "output/NumberedFileName.h"
#include "output/qt/QtSurface.h"
#include "widgets/Dialogs.h"
#include "widgets/Printing.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/curves/logic/CurveOutputs.h"

#include <QDir>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace halfplane {

namespace {
constexpr int pictureWidth = 414;
constexpr int pictureHeight = 400;
} // namespace

TCurves::TCurves(ProgramSession& session, const CurvesDefinition& curves, std::function<void()> exitWindow,
                 QWidget* parent)
    : ViewWindow(session, "Curves", QSize(630, 460), std::move(exitWindow), parent), curves_(curves)
{
    addTitleButton(TitleGlyph::Exit, "Return to Main Menu", [this] { exit_(); });
    addTitleButton(TitleGlyph::Help, "Help", [this] {
        dialogs().showMessage(this, windowTitle(), QString::fromStdString(curves_.helpText));
    });
    addTitleButton(TitleGlyph::Print, "Print", [this] { SpeedButtonPrintClick(); });
    addTitleButton(TitleGlyph::TeX, "TeX file", [this] { SpeedButtonTeXClick(); });
    addTitleButton(TitleGlyph::Bitmap, "Bitmap file", [this] { SpeedButtonBMPClick(); });

    const CurveProgram program = curves_.program(session_.state());
    auto* group = new QGroupBox("Options", this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(1);
    layout->setContentsMargins(6, 4, 4, 4);
    options_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < program.options.size(); ++i) {
        auto* b = new QRadioButton(QString::fromStdString(program.options[i].item), group);
        b->setFocusPolicy(Qt::NoFocus);
        options_->addButton(b, static_cast<int>(i));
        layout->addWidget(b);
    }
    options_->button(0)->setChecked(true);
    group->setGeometry(8, 44, 186, std::min(330, 26 + 20 * static_cast<int>(program.options.size())));
    connect(options_, &QButtonGroup::idClicked, this, [this](int) { FormPaint(); });

    auto* pars = new QGroupBox(this);
    pars->setGeometry(8, group->geometry().bottom() + 6, 186, 100);
    for (int i = 0; i < 6; ++i) {
        auto* l = new QLabel(pars);
        l->setGeometry(8, 6 + 16 * i, 176, 16);
        parameterLabels_.push_back(l);
    }

    image_ = new QLabel(this);
    image_->setGeometry(200, 48, pictureWidth, pictureHeight);
    FormPaint();
}

void TCurves::setOption(int option)
{
    if (QAbstractButton* b = options_->button(option)) {
        b->setChecked(true);
        FormPaint();
    }
}

void TCurves::activated() { FormPaint(); }

void TCurves::FormPaint()
{
    const std::vector<std::string> labels = curvesParameterLabels(curves_, session_.state());
    for (std::size_t i = 0; i < parameterLabels_.size(); ++i)
        parameterLabels_[i]->setText(i < labels.size() ? QString::fromStdString(labels[i]) : QString());

    RasterSurface surface(pictureWidth, pictureHeight);
    drawCurvePicture(surface, session_.solver(), curves_, std::max(option(), 0));
    if (bitmapRequested_) {
        // The request is cleared after every paint, saved or not.
        bitmapRequested_ = false;
        const CurveSaveOutcome r =
            saveCurveBitmap(surface, session_.state().files, [this](const std::string& proposed) {
                return askSavePath("Bitmap file", "Bitmap (*.bmp)", proposed, ".bmp");
            });
        if (r.result == CurveSaveResult::Failed)
            dialogs().showMessage(this, windowTitle(), "The bitmap file could not be written:\n" + QString::fromStdString(r.path));
    }
    picture_ = surface.image().copy();
    image_->setPixmap(QPixmap::fromImage(picture_));
}

std::string TCurves::askSavePath(const QString& title, const QString& filter, const std::string& proposed,
                                 const char* extension)
{
    const QString path =
        dialogs().getSaveFileName(this, title, QDir::currentPath(), QString::fromStdString(proposed), filter);
    return path.isEmpty() ? std::string() : withDefaultExtension(path.toStdString(), extension);
}

void TCurves::SpeedButtonPrintClick()
{
    const int selected = std::max(option(), 0);
    printPage(this, programTitle(), [this, selected](PrintedPage& page) {
        drawCurvePage(page.surface(), page.pageWidth(), session_.solver(), curves_, selected);
        return true;
    });
}

void TCurves::SpeedButtonTeXClick()
{
    const CurveSaveOutcome r = saveCurvePicTex(session_.solver(), curves_, session_.state().files, std::max(option(), 0),
                                               [this](const std::string& proposed) {
                                                   return askSavePath("TeX file", "TeXfile (*.tex)", proposed, ".tex");
                                               });
    if (r.result == CurveSaveResult::Failed)
        dialogs().showMessage(this, windowTitle(), "The PiCTeX file could not be written:\n" + QString::fromStdString(r.path));
}

void TCurves::SpeedButtonBMPClick()
{
    bitmapRequested_ = true;
    FormPaint();
}

} // namespace halfplane
