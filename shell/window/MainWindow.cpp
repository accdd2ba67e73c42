#include "shell/window/MainWindow.h"

#include "output/NumberedFileName.h"
#include "output/qt/QtSurface.h"
#include "shell/logic/SavedInputs.h"
#include "widgets/Dialogs.h"
#include "widgets/KeyboardPath.h"
#include "widgets/StringGrid.h"
#include "widgets/TitleButtons.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace halfplane {

namespace {

const QColor lime(0, 255, 0);
const QColor fixedYellow(255, 255, 0);
const QColor fixedRed(255, 0, 0);

QString qs(const std::string& s) { return QString::fromStdString(s); }

} // namespace

TFTun::TFTun(ProgramSession& session, Navigation navigation, QWidget* parent)
    : QWidget(parent), session_(session), navigation_(std::move(navigation))
{
    const ProgramDefinition& def = session_.definition();
    const QString name = qs(def.start.name);
    const MainWindowLayout& layout = def.window;
    const int clientWidth = layout.clientWidth;
    const int clientHeight = layout.clientHeight;
    setWindowTitle(name);
    setFixedSize(clientWidth, clientHeight);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, lime);
    setPalette(pal);

    auto* panel = new QWidget(this);
    panel->setGeometry(0, 0, clientWidth, 35);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, fixedRed);
    panel->setPalette(pp);
    auto* title = new QLabel(name, panel);
    QFont tf = title->font();
    tf.setPixelSize(16);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, clientWidth, 35);

    const TitleButtonHints& hints = layout.hints;
    auto* exit = makeTitleButton(panel, TitleGlyph::Exit, qs(hints.exit));
    auto* help = makeTitleButton(panel, TitleGlyph::Help, qs(hints.help));
    auto* fig = makeTitleButton(panel, TitleGlyph::Figures, qs(hints.figures));
    auto* tables = makeTitleButton(panel, TitleGlyph::Tables, qs(hints.tables));
    auto* curves = makeTitleButton(panel, TitleGlyph::Curves, qs(hints.curves));
    buttons_ = {exit, help, fig, tables, curves};
    placeTitleButtons(buttons_, clientWidth);
    setTitleButtonShortcut(exit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    setTitleButtonShortcut(help, QKeySequence(Qt::Key_F1));
    setTitleButtonShortcut(fig, QKeySequence(Qt::CTRL | Qt::Key_F));
    setTitleButtonShortcut(tables, QKeySequence(Qt::CTRL | Qt::Key_T));
    setTitleButtonShortcut(curves, QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(exit, &QToolButton::clicked, this, [] { dialogs().exitProcess(0); });
    // Every action first commits a value typed into the open cell, as Enter
    // would: the view or box that follows shows it, and nothing typed is lost.
    connect(help, &QToolButton::clicked, this, [this] {
        commitTypedText();
        SpeedButtonHelpClick();
    });
    connect(fig, &QToolButton::clicked, this, [this] {
        commitTypedText();
        navigation_.figures();
    });
    connect(tables, &QToolButton::clicked, this, [this] {
        commitTypedText();
        navigation_.tables();
    });
    connect(curves, &QToolButton::clicked, this, [this] {
        commitTypedText();
        navigation_.curves();
    });
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(save, &QShortcut::activated, this, [this] { saveInputs(); });
    auto* open = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    connect(open, &QShortcut::activated, this, [this] { openInputs(); });

    // The unit system: the ratios, or the physical case in m, MPa, %, mm and
    // results in mm and kPa; saved with the inputs.
    unitsBox_ = new QCheckBox("Engineering units", panel);
    unitsBox_->setGeometry(8, 9, unitsBox_->sizeHint().width(), 17);
    unitsBox_->setFocusPolicy(Qt::TabFocus);
    unitsBox_->setToolTip("Inputs in m, MPa, kN/m^3, % volume loss and mm; results in mm and kPa");
    connect(unitsBox_, &QCheckBox::clicked, this, [this](bool checked) {
        commitTypedText();
        session_.setEngineeringUnits(checked);
        applyUnitLayout();
        selectFirstRow();
        repaintGrids();
        if (dataGrid_->isVisible()) dataGrid_->ensureEditorOpen();
        // The open views show the new units at once.
        if (navigation_.inputsChanged) navigation_.inputsChanged();
    });

    const int rows = static_cast<int>(def.inputRows.size()) + 1;
    dataGrid_ = new StringGrid(rows, 2, fixedYellow, this);
    dataGrid_->setGeometry(layout.dataGrid.x, layout.dataGrid.y, layout.dataGrid.width, layout.dataGrid.height);
    dataGrid_->makeEditable();
    dataGrid_->setToolTip("Enter Input Data (Ctrl+S saves them to a file, Ctrl+O opens a saved file)");
    outputGrid_ = new StringGrid(9, def.output.hasApproxColumn ? 3 : 2, fixedRed, this);
    outputGrid_->setGeometry(layout.outputGrid.x, layout.outputGrid.y, layout.outputGrid.width,
                             layout.outputGrid.height);
    // Not editable and not selectable; it takes focus only for Ctrl+C.
    outputGrid_->setSelectionMode(QAbstractItemView::NoSelection);
    outputGrid_->setFocusPolicy(Qt::ClickFocus);
    outputGrid_->setToolTip("Output Data");
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < outputGrid_->columnCount(); ++c) outputGrid_->item(r, c)->setFlags(Qt::ItemIsEnabled);

    for (std::size_t i = 0; i < def.checkBoxes.size(); ++i) {
        const CheckBox& spec = def.checkBoxes[i];
        auto* box = new QCheckBox(qs(spec.caption), this);
        box->setGeometry(spec.x, spec.y, std::max(spec.width, box->sizeHint().width()), std::max(spec.height, 17));
        box->setChecked(spec.get(session_.state()));
        // Reached with Tab, toggled with Space; a click leaves the focus in the grid.
        box->setFocusPolicy(Qt::TabFocus);
        connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
            commitTypedText();
            const std::string before = savedInputsText(session_);
            session_.setCheckBox(i, checked);
            repaintGrids();
            inputsCommitted(before);
        });
        checkBoxes_.push_back(box);
    }

    // The warning line fills the band below the output grid, as wide as the
    // window less the grid's margin on either side.
    warnings_ = new WarningLine(this);
    const int gridBottom = layout.outputGrid.y + layout.outputGrid.height;
    warnings_->placeInBand(
        QRect(layout.outputGrid.x, gridBottom, clientWidth - 2 * layout.outputGrid.x, clientHeight - gridBottom));

    connect(dataGrid_, &StringGrid::enterPressed, this, [this](int row) {
        const int next = row + 1 < dataGrid_->rowCount() ? row + 1 : 1;
        dataGrid_->setCurrentCell(next, 1); // opens the editor there
    });
    // Tab out of the grid leaves the row, as Tab between cells does.
    connect(dataGrid_, &StringGrid::focusPassedOn, this, [this](int) { commitTypedText(); });
    dataGrid_->viewport()->installEventFilter(this);
    // The Tab path: the grid, the check boxes, the units, the title buttons
    // from left to right.
    std::vector<QWidget*> path{dataGrid_};
    path.insert(path.end(), checkBoxes_.begin(), checkBoxes_.end());
    path.push_back(unitsBox_);
    path.insert(path.end(), buttons_.rbegin(), buttons_.rend());
    chainTabOrder(path);
    cellConnection_ = connect(dataGrid_, &QTableWidget::currentCellChanged, this,
                              [this](int row, int, int previousRow, int) { DataGridSelectCell(row, previousRow); });

    // FormCreate: defaults and the first computation.
    session_.start();
    applyUnitLayout();
    selectFirstRow();
    CalcButtonClick();
}

TFTun::~TFTun() { disconnect(cellConnection_); }

QToolButton* TFTun::button(const QString& hint) const
{
    for (QToolButton* b : buttons_)
        if (plainHint(b) == hint) return b;
    return nullptr;
}

void TFTun::applyUnitLayout()
{
    // The engineering rows outnumber the ratios (H, G, gamma): the grid grows
    // by their height, and everything below it moves down with the window's
    // lower edge.
    const ProgramDefinition& def = session_.definition();
    const MainWindowLayout& layout = def.window;
    const bool engineering = session_.engineeringUnits();
    unitsBox_->setChecked(engineering);
    const int rows = static_cast<int>(session_.inputRows().size()) + 1;
    const int extra = (rows - 1 - static_cast<int>(def.inputRows.size())) * 18; // the grid's row height
    if (dataGrid_->rowCount() != rows) {
        selecting_ = true;
        dataGrid_->setCurrentIndex(QModelIndex());
        dataGrid_->setRowCountKeepingFixed(rows);
        selecting_ = false;
    }
    dataGrid_->setGeometry(layout.dataGrid.x, layout.dataGrid.y, layout.dataGrid.width, layout.dataGrid.height + extra);
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i)
        checkBoxes_[i]->move(def.checkBoxes[i].x, def.checkBoxes[i].y + extra);
    outputGrid_->move(layout.outputGrid.x, layout.outputGrid.y + extra);
    const int gridBottom = layout.outputGrid.y + layout.outputGrid.height + extra;
    setFixedSize(layout.clientWidth, layout.clientHeight + extra);
    warnings_->placeInBand(QRect(layout.outputGrid.x, gridBottom, layout.clientWidth - 2 * layout.outputGrid.x,
                                 layout.clientHeight + extra - gridBottom));
}

void TFTun::selectFirstRow()
{
    // Closing the editor first makes a text typed but not committed give way
    // to the stored value at the repaint; nothing is committed meanwhile.
    selecting_ = true;
    dataGrid_->setCurrentIndex(QModelIndex());
    dataGrid_->setCurrentCell(1, 1);
    selecting_ = false;
    session_.state().currentInputRow = 1;
}

void TFTun::DataGridSelectCell(int row, int previousRow)
{
    if (selecting_ || row < 0) return;
    if (row == previousRow) return;
    ProgramState& s = session_.state();
    const int committed = s.currentInputRow;
    const QString text = dataGrid_->cellText(committed, 1);
    s.currentInputRow = row;
    const std::string before = savedInputsText(session_);
    session_.commitInputRow(committed, text.toStdString());
    repaintGrids();
    inputsCommitted(before);
}

void TFTun::inputsCommitted(const std::string& before)
{
    if (navigation_.inputsChanged && savedInputsText(session_) != before) navigation_.inputsChanged();
}

void TFTun::CalcButtonClick()
{
    session_.recalculate();
    repaintGrids();
}

void TFTun::FormActivate()
{
    session_.state().clearWindowFlags();
    if (session_.definition().window.onActivate) session_.definition().window.onActivate(session_.state());
    for (const auto& [flag, on] : std::exchange(openedFlags_, {})) flag->set(session_.state(), on);
    // A click on a value cell that activated the window has already made its
    // row current (and committed the row it left); that row stays.
    const int chosen = std::exchange(rowChosenWhileInactive_, 0);
    if (chosen > 0 && dataGrid_->currentRow() == chosen) session_.state().currentInputRow = chosen;
    else selectFirstRow();
    const ProgramDefinition& def = session_.definition();
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i)
        def.checkBoxes[i].set(session_.state(), checkBoxes_[i]->isChecked());
    CalcButtonClick();
    if (dataGrid_->isVisible()) dataGrid_->ensureEditorOpen();
}

void TFTun::repaintGrids()
{
    const ProgramDefinition& def = session_.definition();
    const auto input = session_.inputGridCells();
    const std::vector<int>& inputWidths = def.window.inputColumnWidths;
    for (int c = 0; c < dataGrid_->columnCount() && c < static_cast<int>(inputWidths.size()); ++c)
        dataGrid_->setColumnWidth(c, inputWidths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < static_cast<int>(input.size()); ++r)
        for (int c = 0; c < 2; ++c)
            dataGrid_->setCellText(r, c, input[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    dataGrid_->reloadEditor(); // what is shown is what was computed

    // Every column is filled; the width shows or hides the third.
    const OutputPointValues values = session_.outputValues();
    // The values shown are those computed before the program's paint step.
    if (def.window.onPaint) def.window.onPaint(session_.state());
    const auto output = session_.outputGridCells(values, true);
    const std::vector<int>& outputWidths = def.window.outputColumnWidths;
    for (int c = 0; c < outputGrid_->columnCount() && c < static_cast<int>(outputWidths.size()); ++c)
        outputGrid_->setColumnWidth(c, outputWidths[static_cast<std::size_t>(c)]);
    for (int r = 0; r < static_cast<int>(output.size()); ++r) {
        const auto& row = output[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()) && c < outputGrid_->columnCount(); ++c)
            outputGrid_->setCellText(r, c, row[static_cast<std::size_t>(c)]);
    }
    outputGrid_->fitFixedTexts();
    const MainWindowLayout& layout = def.window;
    outputGrid_->resize(layout.outputGridWidth ? layout.outputGridWidth(session_.state()) : layout.outputGrid.width,
                        layout.outputGrid.height);

    QStringList lines;
    for (const Warning& w : session_.outputWarnings(values)) lines << qs(w.text);
    warnings_->setWarnings(lines);
    update();
}

void TFTun::commitTypedText()
{
    // The text of the current cell: the open editor's, or the cell's when the
    // editor has handed it over already (focus that left the grid). It is
    // typed when it differs from the stored value as the grid shows it.
    const QModelIndex current = dataGrid_->currentIndex();
    if (!current.isValid() || current.row() < 1) return;
    const auto* editor = qobject_cast<const QLineEdit*>(dataGrid_->indexWidget(current));
    const QString text = editor ? editor->text() : dataGrid_->cellText(current.row(), 1);
    const auto shown = session_.inputGridCells();
    const auto row = static_cast<std::size_t>(current.row());
    if (row >= shown.size() || text == qs(shown[row][1])) return;
    session_.state().currentInputRow = current.row();
    const std::string before = savedInputsText(session_);
    session_.commitInputRow(current.row(), text.toStdString());
    repaintGrids();
    inputsCommitted(before);
}

void TFTun::setOutputPoint(const std::string& x, const std::string& y)
{
    // What is typed in the open cell counts first, as when the user leaves it.
    commitTypedText();
    const std::string before = savedInputsText(session_);
    if (!session_.commitOutputPoint(x, y)) return;
    repaintGrids();
    inputsCommitted(before);
}

void TFTun::saveInputs()
{
    commitTypedText();
    const std::string& name = session_.definition().start.name;
    const QString chosen = dialogs().getSaveFileName(this, "Save Inputs", QDir::currentPath(), qs(name + ".json"),
                                                     qs(name + " inputs (*.json)"));
    if (chosen.isEmpty()) return;
    const std::string path = withDefaultExtension(chosen.toStdString(), ".json");
    if (!saveInputsFile(session_, path))
        dialogs().showMessage(this, windowTitle(), "The inputs could not be written:\n" + qs(path));
}

void TFTun::openInputs()
{
    commitTypedText();
    const ProgramDefinition& def = session_.definition();
    const QString chosen = dialogs().getOpenFileName(this, "Open Inputs", QDir::currentPath(),
                                                     qs(def.start.name + " inputs (*.json);;All files (*)"));
    if (chosen.isEmpty()) return;
    const SavedInputsResult read = readSavedInputsFile(chosen.toStdString(), def);
    if (!read.error.empty()) {
        dialogs().showMessage(this, windowTitle(),
                              "The inputs were not opened; nothing has changed.\n" + chosen + ": " + qs(read.error));
        return;
    }
    const std::vector<std::string> reports = applySavedInputs(session_, read.inputs);
    for (std::size_t i = 0; i < checkBoxes_.size(); ++i)
        checkBoxes_[i]->setChecked(def.checkBoxes[i].get(session_.state()));
    applyUnitLayout();
    // Row 1 current, and the grids show the values opened (a text typed into
    // the open cell gives way to them).
    selectFirstRow();
    repaintGrids();
    if (dataGrid_->isVisible()) dataGrid_->ensureEditorOpen();
    // Every opened file redraws the views, whether it changed a value or not.
    if (navigation_.inputsChanged) navigation_.inputsChanged();
    if (!reports.empty()) {
        QString text = "Values outside their rows' ranges were corrected:\n" + chosen;
        for (const std::string& r : reports) text += "\n" + qs(r);
        dialogs().showMessage(this, windowTitle(), text);
    }
    // The marks opened hold for the activation that follows the dialogs,
    // which would otherwise end Ostrel's hidden mode at once.
    openedFlags_.clear();
    if (!isActiveWindow())
        for (const SavedFlag& f : def.savedFlags) openedFlags_.emplace_back(&f, f.get(session_.state()));
}

void TFTun::SpeedButtonHelpClick() { dialogs().showMessage(this, windowTitle(), qs(session_.definition().helpText)); }

bool TFTun::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}

bool TFTun::eventFilter(QObject* watched, QEvent* e)
{
    // The window system delivers the click on an inactive window before the
    // activation it causes.
    if (watched == dataGrid_->viewport() && e->type() == QEvent::MouseButtonPress && !isActiveWindow()) {
        const QModelIndex index = dataGrid_->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        rowChosenWhileInactive_ = index.isValid() && index.row() > 0 && index.column() > 0 ? index.row() : 0;
    }
    return QWidget::eventFilter(watched, e);
}

void TFTun::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted() && navigation_.closed) navigation_.closed();
}

void TFTun::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    if (session_.definition().drawSketch) {
        PainterSurface surface(p);
        // The sketch keeps its place when the engineering rows lengthen the window.
        session_.definition().drawSketch(surface, width(), session_.definition().window.clientHeight, session_.state());
        if (session_.definition().markOutputPoint)
            session_.definition().markOutputPoint(surface, width(), session_.definition().window.clientHeight,
                                                  session_.state());
    }
}

} // namespace halfplane
