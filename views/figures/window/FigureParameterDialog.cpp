#include "views/figures/window/FigureParameterDialog.h"

#include "model/NumberText.h"
#include "widgets/Dialogs.h"
#include "widgets/ViewHelp.h"
#include "widgets/StringGrid.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

#include <algorithm>

namespace halfplane {

namespace {
constexpr int gridLeft = 16;
constexpr int gridTop = 52;
constexpr int boxLeft = 320;
constexpr int boxTop = 60;
constexpr int boxPitch = 30;
} // namespace

FigureParameterDialog::FigureParameterDialog(ProgramSession& session, const FigureStyle& style,
                                             FigureDialogLayout layout, FigureDialogLinks links, QWidget* parent)
    : ViewWindow(
          session, layout.role, layout.clientSize, [this] { cancelClick(); }, parent),
      style_(style), links_(std::move(links)), layout_(std::move(layout))
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    addTitleButton(TitleGlyph::Exit, layout_.exitHint, [this] { cancelClick(); });
    addTitleButton(TitleGlyph::Help, "Help",
                   [this] {
                       const HelpedView view = std::string_view(layout_.role) == "Contours" ? HelpedView::ContourDialog
                                                                                             : HelpedView::MeshDialog;
                       dialogs().showMessage(this, windowTitle(), viewHelpText(layout_.helpText, view));
                   });

    const int rows = 1 + static_cast<int>(layout_.rows.size());
    grid_ = new StringGrid(rows, 2, palette().color(QPalette::Button), this);
    grid_->makeEditable();
    grid_->alignValuesRight();
    grid_->setToolTip("Edit Parameters");
    grid_->setCellText(0, 0, QString(layout_.gridHeading));
    grid_->setCellText(0, 1, QString("Values"));
    // Labels read from the left; a label wider than its 120 pixels widens
    // its column rather than losing its beginning.
    int labelWidth = 120;
    for (int r = 1; r < rows; ++r) {
        grid_->setCellText(r, 0, QString(layout_.rows[r - 1].label));
        grid_->item(r, 0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        labelWidth = std::max(labelWidth, grid_->fontMetrics().horizontalAdvance(layout_.rows[r - 1].label) + 10);
    }
    grid_->setColumnWidth(0, labelWidth);
    grid_->setGeometry(gridLeft, gridTop, labelWidth + 120 + 4, rows * 18 + 4);
    for (int r = 1; r < rows; ++r) grid_->setCellText(r, 1, valueText(layout_.rows[r - 1], false));
    grid_->setCurrentCell(1, 1);
    connect(grid_, &StringGrid::enterPressed, this, [this](int row) {
        const int next = row + 1 < grid_->rowCount() ? row + 1 : 1;
        grid_->setCurrentCell(next, 1); // opens the editor there
    });
    cellConnection_ = connect(grid_, &QTableWidget::currentCellChanged, this,
                              [this](int row, int, int previousRow, int) { GridSelectCell(row, previousRow); });
    grid_->viewport()->installEventFilter(this);
    // Tab out of the grid leaves the row, as Tab between cells does.
    connect(grid_, &StringGrid::focusPassedOn, this, [this](int row) { commitRow(row); });

    const int buttonTop = layout_.clientSize.height() - 60;
    ok_ = new QPushButton("OK", this);
    ok_->setToolTip(QString(layout_.okHint) + " (Ctrl+Return)");
    ok_->setGeometry(layout_.clientSize.width() / 2 - 140, buttonTop, 110, 32);
    connect(ok_, &QPushButton::clicked, this, [this] { okClick(); });
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setToolTip(QString(layout_.cancelHint) + " (Esc)");
    cancel_->setGeometry(layout_.clientSize.width() / 2 + 30, buttonTop, 110, 32);
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelClick(); });
    // Ctrl+Return is OK from anywhere in the dialog (Return alone moves to
    // the grid's next row); Esc is the Exit button's key, which cancels.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        connect(shortcut, &QShortcut::activated, ok_, &QPushButton::click);
    }
}

void FigureParameterDialog::setDialogKeyboardPath(const std::vector<QWidget*>& options)
{
    std::vector<QWidget*> path{grid_};
    path.insert(path.end(), options.begin(), options.end());
    path.insert(path.end(), boxes_.begin(), boxes_.end());
    path.push_back(ok_);
    path.push_back(cancel_);
    setKeyboardPath(path);
}

// The editor commits while the widgets are destroyed: no commit reaches a
// half-destroyed dialog.
FigureParameterDialog::~FigureParameterDialog() { disconnect(cellConnection_); }

bool FigureParameterDialog::eventFilter(QObject* watched, QEvent* event)
{
    // An editor is polished when it is shown, after its delegate began to
    // watch it: a filter installed now sees its keys before the delegate.
    if (event->type() == QEvent::ChildPolished && watched == grid_->viewport()) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
    } else if (event->type() == QEvent::ShortcutOverride && watched != grid_->viewport() &&
               static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
        return true; // left unaccepted: the window's Esc key acts
    }
    return ViewWindow::eventFilter(watched, event);
}

QCheckBox* FigureParameterDialog::addCheckBox(const QString& caption, const QString& hint,
                                              std::function<void(bool)> clicked)
{
    auto* box = new QCheckBox(caption, this);
    box->setToolTip(hint);
    // Reached with Tab, toggled with Space (the focus stays on the box); a
    // click leaves the focus where it is and gives it to the grid.
    box->setFocusPolicy(Qt::TabFocus);
    box->setGeometry(boxLeft, boxTop + boxPitch * static_cast<int>(boxes_.size()), 140, 22);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    connect(box, &QCheckBox::clicked, this, [this, box, clicked](bool on) {
        if (clicked) clicked(on);
        if (!box->hasFocus()) grid_->focusEditor();
    });
    boxes_.push_back(box);
    return box;
}

QCheckBox* FigureParameterDialog::checkBox(const QString& caption) const
{
    for (QCheckBox* b : boxes_)
        if (b->text().trimmed() == caption) return b;
    return nullptr;
}

bool FigureParameterDialog::checked(const QString& caption) const
{
    const QCheckBox* b = checkBox(caption);
    return b && b->isChecked();
}

QString FigureParameterDialog::valueText(const FigureDialogRow& row, bool committed) const
{
    const ViewSettings& v = session_.state().view;
    if (row.count) return QString::fromStdString(formatCount(v.*row.count, 6));
    return QString::fromStdString(formatFixed(v.*row.real, 12, committed ? 6 : 3));
}

void FigureParameterDialog::FormPaint()
{
    for (int r = 1; r < grid_->rowCount(); ++r) grid_->setCellText(r, 1, valueText(layout_.rows[r - 1], false));
    // The open editor shows the stored value too: what was typed without
    // leaving the row is given up, as the cell is.
    if (auto* editor = qobject_cast<QLineEdit*>(grid_->indexWidget(grid_->currentIndex()))) {
        editor->setText(grid_->cellText(grid_->currentRow(), 1));
        editor->selectAll();
    }
    if (printRequested()) {
        if (QCheckBox* print = checkBox("PRINT")) print->setChecked(true);
    }
    paintSettingBoxes();
    grid_->focusEditor();
}

void FigureParameterDialog::GridSelectCell(int row, int previousRow)
{
    if (row < 1 || row == previousRow) return;
    ProgramState& s = session_.state();
    // The row that is left is the one committed. The input row shared with
    // the main window's grid may still name a row of that grid, and would
    // then store this row's typed value into another parameter.
    const int committed = previousRow >= 1 ? previousRow : s.currentInputRow;
    s.currentInputRow = row;
    commitRow(committed);
}

void FigureParameterDialog::commitRow(int committed)
{
    if (committed < 1 || committed >= grid_->rowCount()) return;
    ProgramState& s = session_.state();
    const QString text = grid_->cellText(committed, 1);
    if (layout_.commitRow(s.view, committed, text.toStdString()))
        grid_->setCellText(committed, 1, valueText(layout_.rows[committed - 1], true));
}

void FigureParameterDialog::hideDialog(bool& shown)
{
    shown = false;
    hide();
}

} // namespace halfplane
