#include "views/curves/window/CurvesWindow.h"

#include "model/NumberText.h"
#include "output/NumberedFileName.h"
#include "output/qt/QtSurface.h"
#include "views/curves/logic/CurveDrawing.h"
#include "views/curves/logic/SectionPicture.h"
#include "views/curves/logic/CurveOptions.h"
#include "views/curves/logic/CurveOutputs.h"
#include "widgets/Dialogs.h"
#include "widgets/FigureSaving.h"
#include "widgets/KeyboardPath.h"
#include "widgets/Printing.h"
#include "widgets/ViewHelp.h"

#include "model/EngineeringUnits.h"
#include "model/Mapping.h"

#include <QDir>
#include <QMouseEvent>

#include <QGroupBox>
#include <QRadioButton>
#include <cmath>
#include <optional>

namespace halfplane {

namespace {
constexpr int pictureLeft = 200;
constexpr int pictureWidth = curvePictureWidth;
constexpr int pictureHeight = curvePictureHeight;
const char* const sectionItems[] = {"Horizontal line at depth z", "Vertical line at x = c"};
constexpr int columnBottom = 460; // the left column's lower edge; the probe's line lies below the picture
} // namespace

TCurves::TCurves(ProgramSession& session, const CurvesDefinition& curves, std::function<void()> exitWindow,
                 QWidget* parent)
    : ViewWindow(session, "Curves", QSize(630, 496), std::move(exitWindow), parent, Sizing::Resizable), curves_(curves)
{
    addTitleButton(TitleGlyph::Exit, "Return to Main Menu", [this] { exit_(); });
    addTitleButton(TitleGlyph::Help, "Help", [this] {
        dialogs().showMessage(this, windowTitle(), viewHelpText(curves_.helpText, HelpedView::Curves));
    });
    addTitleButton(TitleGlyph::Print, "Print", [this] { SpeedButtonPrintClick(); });
    addTitleButton(TitleGlyph::TeX, "TeX file", [this] { SpeedButtonTeXClick(); });
    addTitleButton(TitleGlyph::Bitmap, "Bitmap file", [this] { SpeedButtonBMPClick(); });
    addTitleButton(TitleGlyph::Save, "Save figure", [this] { saveFigure(); });

    // The left column beside the picture holds the options and, below them,
    // every parameter of the program; both share the height of the window.
    const CurveProgram program = curves_.program(session_.state());
    programOptions_ = static_cast<int>(program.options.size());
    // The program's options, then the two sections.
    const int options = programOptions_ + 2;
    const int labels = static_cast<int>(curves_.windowLabels.size());
    constexpr int top = 44, gap = 6, columnWidth = pictureLeft - 8 - gap;
    // The column keeps the height it had before the probe's line was added
    // under the picture.
    const int available = columnBottom - top - 8;
    int optionPitch = 20, labelPitch = 16;
    const auto needed = [&] { return 22 + optionPitch * options + gap + 10 + labelPitch * labels; };
    while (needed() > available && optionPitch > 14) {
        --optionPitch;
        labelPitch = std::min(labelPitch, optionPitch);
    }

    auto* group = new QGroupBox("Options", this);
    group->setGeometry(8, top, columnWidth, 22 + optionPitch * options);
    // The texts are as small as the original design's (8 points); options
    // still wider than the column get a smaller font together rather than
    // losing their ends.
    QFont itemFont = font();
    itemFont.setPixelSize(11);
    options_ = new QButtonGroup(this);
    for (int i = 0; i < options; ++i) {
        auto* b = new QRadioButton(i < programOptions_
                                       ? QString::fromStdString(program.options[static_cast<std::size_t>(i)].item)
                                       : QString(sectionItems[i - programOptions_]),
                                   group);
        b->setGeometry(6, 18 + optionPitch * i, columnWidth - 8, optionPitch);
        options_->addButton(b, i);
    }
    const auto allFit = [this] {
        for (QAbstractButton* b : options_->buttons())
            if (b->sizeHint().width() > b->width()) return false;
        return true;
    };
    QFont optionFont = itemFont;
    for (int size = 11; size >= 8; --size) {
        optionFont.setPixelSize(size);
        for (QAbstractButton* b : options_->buttons()) b->setFont(optionFont);
        if (allFit()) break;
    }
    options_->button(0)->setChecked(true);
    connect(options_, &QButtonGroup::idClicked, this, [this](int) { FormPaint(); });
    // The options are one stop of the Tab path, changed with the arrow keys.
    makeOptionListKeyboardStop(options_);

    auto* pars = new QGroupBox(this);
    pars->setGeometry(8, group->geometry().bottom() + 1 + gap, columnWidth, 10 + labelPitch * labels);
    for (int i = 0; i < labels; ++i) {
        auto* l = new QLabel(pars);
        l->setFont(itemFont);
        l->setGeometry(8, 5 + labelPitch * i, columnWidth - 12, labelPitch);
        parameterLabels_.push_back(l);
    }

    // The Gaussian of a typed K, under the parameters.
    const int kTop = pars->geometry().bottom() + 1 + gap;
    gaussianKShown_ = new QCheckBox("Gaussian, K =", this);
    gaussianKShown_->setFont(itemFont);
    gaussianKShown_->setGeometry(8, kTop, 100, 20);
    gaussianK_ = new QLineEdit("0.5", this);
    gaussianK_->setFont(itemFont);
    gaussianK_->setGeometry(110, kTop, std::max(columnWidth - 102, 40), 20);
    connect(gaussianKShown_, &QCheckBox::toggled, this, [this](bool) { FormPaint(); });
    connect(gaussianK_, &QLineEdit::editingFinished, this, [this] { FormPaint(); });

    // The section panel under the Gaussian: the quantity, the line's place
    // and its range, in the units the window shows.
    sectionFields_ = SectionFieldTexts(showsEngineeringUnits(session_.state()), session_.state().params.units.H);
    sectionPanel_ = new QGroupBox("Section", this);
    sectionPanel_->setFont(itemFont);
    sectionPanel_->setGeometry(8, kTop + 24, columnWidth, 92);
    auto* quantityLabel = new QLabel("Quantity", sectionPanel_);
    quantityLabel->setGeometry(6, 18, 60, 20);
    quantity_ = new QComboBox(sectionPanel_);
    for (int k = 0; k < sectionQuantityCount; ++k)
        quantity_->addItem(sectionQuantityKey(static_cast<SectionQuantity>(k)));
    quantity_->setCurrentIndex(static_cast<int>(SectionQuantity::Uy));
    quantity_->setGeometry(70, 18, columnWidth - 78, 20);
    atLabel_ = new QLabel(sectionPanel_);
    atLabel_->setGeometry(6, 42, 60, 20);
    at_ = new QLineEdit(sectionPanel_);
    at_->setGeometry(70, 42, columnWidth - 78, 20);
    fromLabel_ = new QLabel(sectionPanel_);
    fromLabel_->setGeometry(6, 66, 60, 20);
    const int edit = (columnWidth - 78 - 22) / 2;
    from_ = new QLineEdit(sectionPanel_);
    from_->setGeometry(70, 66, edit, 20);
    auto* toLabel = new QLabel("to", sectionPanel_);
    toLabel->setGeometry(70 + edit + 4, 66, 18, 20);
    to_ = new QLineEdit(sectionPanel_);
    to_->setGeometry(70 + edit + 22, 66, edit, 20);
    for (QLineEdit* e : {at_, from_, to_}) {
        e->setFont(itemFont);
        connect(e, &QLineEdit::editingFinished, this, [this] { FormPaint(); });
    }
    connect(quantity_, &QComboBox::currentIndexChanged, this, [this](int) { FormPaint(); });
    showSectionTexts(sectionFields_.texts(0));
    showSectionFields();
    // The panel may reach below the designed height: the window grows to hold it.
    if (const int needed = sectionPanel_->geometry().bottom() + 8; needed > height())
        setDesignedSize(QSize(width(), needed));
    // Tab: the options (one stop), the Gaussian's box and its K, the title buttons.
    gaussianKShown_->setFocusPolicy(Qt::TabFocus);
    std::vector<QWidget*> path;
    for (QAbstractButton* b : options_->buttons()) path.push_back(b);
    path.push_back(gaussianKShown_);
    path.push_back(gaussianK_);
    for (QWidget* w : std::initializer_list<QWidget*>{quantity_, at_, from_, to_}) path.push_back(w);
    setKeyboardPath(path);

    image_ = new QLabel(this);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The probe: the values at the boundary point under the pointer, in a
    // line under the picture.
    image_->setMouseTracking(true);
    image_->installEventFilter(this);
    probeLine_ = new QLabel(this);
    QFont probeFont = itemFont;
    probeFont.setPixelSize(10);
    probeLine_->setFont(probeFont);
    probeLine_->setWordWrap(true);
    probeLine_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placePicture();
    FormPaint();
}

CurvePictureSize TCurves::pictureSize() const
{
    // The designed picture at the designed window size; what the window
    // grows by, the picture grows by.
    return {pictureWidth + std::max(width() - designedSize().width(), 0),
            pictureHeight + std::max(height() - designedSize().height(), 0)};
}

void TCurves::placePicture()
{
    const CurvePictureSize size = pictureSize();
    image_->setGeometry(pictureLeft, 48, size.width, size.height);
    probeLine_->setGeometry(pictureLeft, 48 + size.height, size.width, height() - 48 - size.height);
}

void TCurves::resized()
{
    placePicture();
    // The probe's point lies elsewhere in the new picture; the curve or
    // section sampled stays, only the picture is drawn again.
    clearProbe();
    showPicture();
}

bool TCurves::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == image_) {
        if (e->type() == QEvent::MouseMove) probeAt(static_cast<QMouseEvent*>(e)->position());
        else if (e->type() == QEvent::Leave) clearProbe();
    }
    return ViewWindow::eventFilter(watched, e);
}

void TCurves::probeAt(QPointF at)
{
    const CurveProgram program = curves_.program(session_.state());
    const auto selected = static_cast<std::size_t>(std::max(option(), 0));
    const ProgramState& s = session_.state();
    if (selected >= program.options.size()) {
        // A section: the point of its line under the pointer, if it lies in
        // the soil (the gaps of the line are no points of it).
        const std::optional<PlanePoint> onLine =
            section_.ok() ? sectionProbeTarget(section_.values.line, at.x() + 0.5, at.y() + 0.5, pictureSize())
                          : std::nullopt;
        const double length = showsEngineeringUnits(s) ? unitFactor(s, QuantityUnit::Length) : 1.0;
        const std::optional<ProbePoint> p =
            onLine ? probePoint(s, onLine->x / length, onLine->y / length) : std::optional<ProbePoint>();
        if (!p || !isInElasticRegion(s, p->x, p->y)) return clearProbe();
        probe_ = probeValues(session_.solver(), *p);
        probeLine_->setText(
            QString::fromStdString("Section: " + probePositionText(s, *p) + "   " + probeValuesText(s, *probe_)));
        return;
    }
    const std::optional<CurveProbeTarget> target = curveProbeTarget(
        program, program.options[selected].kind, s.params.rh, at.x() + 0.5, at.y() + 0.5, pictureSize());
    const std::optional<ProbePoint> p =
        target ? probePoint(s, target->point.x, target->point.y) : std::optional<ProbePoint>();
    if (!p) return clearProbe();
    probe_ = probeValues(session_.solver(), *p);
    std::string where;
    if (target->polar) where = "Boundary at phi = " + formatFixed(target->angleDegrees, 0, 1) + " deg: ";
    else where = "Surface: ";
    probeLine_->setText(QString::fromStdString(where + probePositionText(s, *p) + "   " + probeValuesText(s, *probe_)));
}

void TCurves::clearProbe()
{
    probe_.reset();
    probeLine_->clear();
}

void TCurves::setOption(int option)
{
    if (QAbstractButton* b = options_->button(option)) {
        b->setChecked(true);
        FormPaint();
    }
}

void TCurves::activated() { FormPaint(); }

void TCurves::setGaussianK(bool shown, const QString& k)
{
    gaussianK_->setText(k);
    gaussianKShown_->setChecked(shown);
    FormPaint();
}

CurveSampling TCurves::screenSampling() const
{
    CurveSampling sampling = screenCurveSampling(session_.state());
    sampling.gaussian.sameVolume = true;
    if (gaussianKShown_ && gaussianKShown_->isChecked()) {
        const std::string text = gaussianK_->text().toStdString();
        // The leading number of the text, as a grid cell reads it.
        if (const double k = readCellNumber(text); std::isfinite(k) && k > 0.0) sampling.gaussian.k = k;
    }
    return sampling;
}

void TCurves::showCurrentInputs()
{
    if (!isVisible()) return;
    bitmapRequested_ = false;
    FormPaint();
}

void TCurves::FormPaint()
{
    // The option texts follow the unit system (engineering units name mm and kPa).
    const CurveProgram program = curves_.program(session_.state());
    bool changed = false;
    for (QAbstractButton* b : options_->buttons()) {
        const auto i = static_cast<std::size_t>(options_->id(b));
        const QString text = i < program.options.size() ? QString::fromStdString(program.options[i].item) : b->text();
        changed = changed || text != b->text();
        b->setText(text);
    }
    if (changed) {
        // As at creation: a smaller face for all when one does not fit.
        for (int size = 11; size >= 8; --size) {
            QFont f = options_->buttons().front()->font();
            f.setPixelSize(size);
            bool fit = true;
            for (QAbstractButton* b : options_->buttons()) {
                b->setFont(f);
                fit = fit && b->sizeHint().width() <= b->width();
            }
            if (fit) break;
        }
    }

    const std::vector<std::string> labels = curvesParameterLabels(curves_, session_.state());
    for (std::size_t i = 0; i < parameterLabels_.size(); ++i)
        parameterLabels_[i]->setText(i < labels.size() ? QString::fromStdString(labels[i]) : QString());

    showSectionFields();
    // Sampled once for the inputs; a resize only draws the picture again.
    if (showsSection())
        section_ = sampleSection(session_.solver(), sectionLine(), session_.definition().output.rowLabels);
    else curvePlot_ = buildCurvePlot(session_.solver(), curves_, std::max(option(), 0), screenSampling());
    showPicture();
    // The bitmap file is the designed picture at ratio 1, whatever the window.
    if (bitmapRequested_) {
        // The request is cleared after every paint, saved or not.
        bitmapRequested_ = false;
        RasterSurface bitmap(pictureWidth, pictureHeight);
        drawShownPicture(bitmap, CurvePictureSize{});
        const CurveSaveOutcome r = saveCurveBitmap(bitmap, session_.state().files, [this](const std::string& proposed) {
            return askSavePath("Bitmap file", "Bitmap (*.bmp)", proposed, ".bmp");
        });
        if (r.result == CurveSaveResult::Failed)
            dialogs().showMessage(this, windowTitle(),
                                  "The bitmap file could not be written:\n" + QString::fromStdString(r.path));
    }
}

void TCurves::showPicture()
{
    // The window's picture fills its place at the screen's pixel ratio.
    const CurvePictureSize size = pictureSize();
    RasterSurface surface(size.width, size.height, 11, 16, devicePixelRatioF());
    drawShownPicture(surface, size);
    picture_ = surface.image().copy();
    image_->setPixmap(QPixmap::fromImage(picture_));
}

void TCurves::drawShownPicture(PlotSurface& surface, CurvePictureSize size) const
{
    if (showsSection()) drawSectionPicture(surface, section_, selectedQuantity(), programTitle().toStdString(), size);
    else if (curvePlot_) drawCurvePicture(surface, curves_.program(session_.state()), *curvePlot_, size);
    else drawCurvePicture(surface, session_.solver(), curves_, std::max(option(), 0), screenSampling(), size);
}

std::string TCurves::askSavePath(const QString& title, const QString& filter, const std::string& proposed,
                                 const char* extension)
{
    const QString path =
        dialogs().getSaveFileName(this, title, QDir::currentPath(), QString::fromStdString(proposed), filter);
    return path.isEmpty() ? std::string() : withDefaultExtension(path.toStdString(), extension);
}

SectionLine TCurves::sectionLine() const
{
    const bool horizontal = option() != verticalSectionOption();
    const double at = readCellNumber(at_->text().toStdString());
    const double from = readCellNumber(from_->text().toStdString());
    const double to = readCellNumber(to_->text().toStdString());
    // y upwards: a depth z is y = -z.
    SectionLine line = defaultSectionLine(horizontal ? SectionDirection::Horizontal : SectionDirection::Vertical,
                                          horizontal ? 0.0 - at : at);
    line.from = horizontal ? from : 0.0 - from; // a depth of 0 is y = +0
    line.to = horizontal ? to : 0.0 - to;
    return line;
}

void TCurves::showSectionTexts(const SectionFieldTexts::Texts& texts)
{
    // Only changed texts are set: setting a field's own text again would move its cursor.
    for (auto [field, text] : {std::pair{at_, &texts[0]}, std::pair{from_, &texts[1]}, std::pair{to_, &texts[2]}})
        if (const QString t = QString::fromStdString(*text); field->text() != t) field->setText(t);
}

SectionQuantity TCurves::selectedQuantity() const
{
    return static_cast<SectionQuantity>(std::clamp(quantity_->currentIndex(), 0, sectionQuantityCount - 1));
}

void TCurves::showSectionFields()
{
    if (!sectionPanel_) return;
    const int kind = option() == verticalSectionOption() ? 1 : 0;
    // Each kind of line keeps its own texts, converted when the unit system changes.
    const ProgramState& s = session_.state();
    showSectionTexts(
        sectionFields_.show({at_->text().toStdString(), from_->text().toStdString(), to_->text().toStdString()}, kind,
                            showsEngineeringUnits(s), s.params.units.H));
    atLabel_->setText(kind == 0 ? "depth z" : "x = c");
    fromLabel_->setText(kind == 0 ? "x from" : "depth");
    sectionPanel_->setEnabled(showsSection());
}

// A section that could not be sampled has no file or page; the window says why.
void TCurves::SpeedButtonPrintClick()
{
    if (showsSection()) {
        if (!section_.ok()) {
            dialogs().showMessage(this, windowTitle(), "No section: " + QString::fromStdString(section_.error));
            return;
        }
        const SectionValues values = section_.values;
        const SectionQuantity q = selectedQuantity();
        printPage(this, programTitle(), [this, values, q](PrintedPage& page) {
            drawSectionPage(page.surface(), page.pageWidth(), curves_, session_.state(), values, q,
                            programTitle().toStdString());
            return true;
        });
        return;
    }
    const int selected = std::max(option(), 0);
    // The page carries the Gaussian troughs the window shows.
    const GaussianOverlay overlay = screenSampling().gaussian;
    printPage(this, programTitle(), [this, selected, overlay](PrintedPage& page) {
        drawCurvePage(page.surface(), page.pageWidth(), session_.solver(), curves_, selected, overlay);
        return true;
    });
}

void TCurves::SpeedButtonTeXClick()
{
    if (showsSection()) {
        if (!section_.ok()) {
            dialogs().showMessage(this, windowTitle(), "No section: " + QString::fromStdString(section_.error));
            return;
        }
        const CurveSaveOutcome r =
            saveSectionPicTex(section_.values, selectedQuantity(), programTitle().toStdString(), session_.state().files,
                              [this](const std::string& proposed) {
                                  return askSavePath("TeX file", "TeXfile (*.tex)", proposed, ".tex");
                              });
        if (r.result == CurveSaveResult::Failed)
            dialogs().showMessage(this, windowTitle(),
                                  "The PiCTeX file could not be written:\n" + QString::fromStdString(r.path));
        return;
    }
    const CurveSaveOutcome r = saveCurvePicTex(
        session_.solver(), curves_, session_.state().files, std::max(option(), 0),
        [this](const std::string& proposed) { return askSavePath("TeX file", "TeXfile (*.tex)", proposed, ".tex"); },
        screenSampling().gaussian);
    if (r.result == CurveSaveResult::Failed)
        dialogs().showMessage(this, windowTitle(),
                              "The PiCTeX file could not be written:\n" + QString::fromStdString(r.path));
}

void TCurves::saveFigure()
{
    const int selected = std::max(option(), 0);
    // SVG, PNG and PDF follow the picture as shown; the bitmap, PiCTeX and
    // TikZ keep the designed picture.
    const CurvePictureSize size = pictureSize();
    FigureDrawings d;
    d.width = size.width;
    d.height = size.height;
    d.bitmapWidth = pictureWidth;
    d.bitmapHeight = pictureHeight;
    if (showsSection()) {
        if (!section_.ok()) {
            dialogs().showMessage(this, windowTitle(), "No section: " + QString::fromStdString(section_.error));
            return;
        }
        const SectionResult section = section_;
        const SectionQuantity q = selectedQuantity();
        const std::string name = programTitle().toStdString();
        d.picture = [section, q, name, size](PlotSurface& s) { drawSectionPicture(s, section, q, name, size); };
        d.bitmap = [section, q, name](PlotSurface& s) { drawSectionPicture(s, section, q, name); };
        d.tex = [section, q, name](PictureWriter& w, const std::string& label) {
            return writeSectionPicTex(w, section.values, q, name, label);
        };
        saveFigureFile(this, "Save figure", session_.definition().start.cliName + "-section.svg", d);
        return;
    }
    // The pictures of the curve as sampled for the window.
    d.picture = [this, size](PlotSurface& s) { drawShownPicture(s, size); };
    d.bitmap = [this](PlotSurface& s) { drawShownPicture(s, CurvePictureSize{}); };
    d.tex = [this, selected](PictureWriter& w, const std::string& label) {
        return writeCurveTeX(w, session_.solver(), curves_, selected, label, screenSampling().gaussian);
    };
    const std::string proposed = session_.definition().start.cliName + "-curve" + std::to_string(selected) + ".svg";
    saveFigureFile(this, "Save figure", proposed, d);
}

void TCurves::SpeedButtonBMPClick()
{
    bitmapRequested_ = true;
    FormPaint();
}

} // namespace halfplane
