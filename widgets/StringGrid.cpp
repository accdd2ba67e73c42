/*
 * A QTableWidget whose row 0 and column 0 are unselectable header cells in a fixed colour, with
 * optional editing, right alignment and fitted header fonts. setRowCountKeepingFixed creates the
 * cells according to the editable_ and alignRight_ flags, so rows added after makeEditable or
 * alignValuesRight behave like the existing ones. Keys go through keyPressEvent, or through
 * EnterCommitDelegate's filter while an editor is open; both use leavesGrid and passFocusOn to
 * hand the focus to the window's next control. In an editable grid, showEvent, focusInEvent and
 * focusEditor keep an editor open on the current cell.
 */
#include "widgets/StringGrid.h"

#include "widgets/KeyboardPath.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace halfplane {

StringGrid::StringGrid(int rows, int columns, QColor fixedColour, QWidget* parent)
    : QTableWidget(rows, columns, parent), fixedColour_(fixedColour)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum section size of 1 lets callers shrink a row or column down to a single pixel.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setDefaultSectionSize(120);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read-only until makeEditable replaces the edit triggers.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // The grids are narrower than their columns (the last column is cut by
    // the frame, as designed); never scroll sideways to show a cell whole.
    setAutoScroll(false);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    // Gives every cell of the starting size an item, so item(r, c) is non-null for all of them.
    setRowCountKeepingFixed(rows);
}

void StringGrid::setRowCountKeepingFixed(int rows)
{
    setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // Existing items keep their text and flags; only empty cells get a new item, so
            // growing the grid leaves filled rows alone.
            if (item(r, c)) continue;
            auto* it = new QTableWidgetItem;
            if (r == 0 || c == 0) {
                // No flags at all (neither enabled nor selectable), so a fixed cell never becomes
                // current.
                it->setFlags(Qt::NoItemFlags);
                it->setBackground(fixedColour_);
                it->setForeground(Qt::black);
            } else if (!editable_) {
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            // Row 0 stays left-aligned; the rows below, label column included, match
            // alignValuesRight.
            if (alignRight_ && r > 0) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, it);
        }
    }
}

void StringGrid::setCellText(int row, int column, const QString& text)
{
    if (QTableWidgetItem* it = item(row, column)) {
        // Setting only a changed text spares the view a change notification and a repaint.
        if (it->text() != text) it->setText(text);
    }
}

QString StringGrid::cellText(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

QString StringGrid::asTabSeparatedText() const
{
    QString out;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c) cells << cellText(r, c).trimmed();
        while (!cells.isEmpty() && cells.back().isEmpty()) cells.removeLast();
        out += cells.join('\t') + '\n';
    }
    return out;
}

void StringGrid::makeEditable()
{
    editable_ = true;
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                    QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Only value cells become editable. This relies on every cell holding an item, which
    // setRowCountKeepingFixed ensures.
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c)
            item(r, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    // The delegate is parented to the grid, which owns and deletes it.
    auto* delegate = new EnterCommitDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &EnterCommitDelegate::enterPressed, this, &StringGrid::enterPressed);
}

void StringGrid::alignValuesRight()
{
    alignRight_ = true;
    // Without elision, a text wider than its cell is cut at the edge instead of ending in an
    // ellipsis.
    setTextElideMode(Qt::ElideNone);
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void StringGrid::fitFixedTexts()
{
    // The delegate draws a text inside the cell less its grid line and a
    // margin on either side.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int gridLine = showGrid() ? 1 : 0;
    const QFont base = font();
    // A font sized in points has pixelSize -1, so its pixel size is read through QFontInfo
    // instead.
    const int basePixels = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = (r == 0 || c == 0) ? item(r, c) : nullptr;
            if (!it) continue;
            // For example, a 120-pixel column with a grid line and a 2-pixel margin leaves 120 - 1
            // - 4 = 115 pixels for the text.
            const int room = columnWidth(c) - gridLine - 2 * margin;
            QVariant fitted; // none: the grid's font
            if (QFontMetrics(base).horizontalAdvance(it->text()) > room) {
                QFont f = base;
                bool fits = false;
                // At each size, tries stretches of 95, 90, 85, 80 and 75 percent, then one pixel
                // smaller, down to 8 pixels; an 11-pixel font takes at most 4 sizes times 5
                // stretches, or 20 trials.
                for (int pixels = basePixels; pixels >= 8 && !fits; --pixels) {
                    for (int stretch = 95; stretch >= 75 && !fits; stretch -= 5) {
                        f.setPixelSize(pixels);
                        f.setStretch(stretch);
                        fits = QFontMetrics(f).horizontalAdvance(it->text()) <= room;
                    }
                }
                fitted = f; // the smallest tried when none fits
            }
            // An invalid QVariant clears the font role, so a text that fits again returns to the
            // grid's font; comparing first avoids a change notification.
            if (it->data(Qt::FontRole) != fitted) it->setData(Qt::FontRole, fitted);
        }
    }
}

void StringGrid::ensureEditorOpen()
{
    // Skipped while an editor is already open, so the text being typed is not reopened.
    if (editable_ && currentIndex().isValid() && state() != QAbstractItemView::EditingState) edit(currentIndex());
}

void StringGrid::reloadEditor()
{
    if (!editable_ || state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // The delegate copies the item's current text into the editor, replacing what was typed.
    itemDelegateForIndex(currentIndex())->setEditorData(editor, currentIndex());
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
}

bool StringGrid::leavesGrid(const QKeyEvent* key) const
{
    const bool backward =
        key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
    if (key->key() != Qt::Key_Tab && !backward) return false;
    // Ctrl+Tab leaves the grid from any cell.
    if (key->modifiers() & Qt::ControlModifier) return true;
    // The first (last) cell that can become current, reading row by row.
    const auto selectable = [this](int r, int c) {
        const QTableWidgetItem* it = item(r, c);
        return it && !isRowHidden(r) && !isColumnHidden(c) && (it->flags() & Qt::ItemIsEnabled) &&
               (it->flags() & Qt::ItemIsSelectable);
    };
    const int cells = rowCount() * columnCount();
    // Tab scans from the last cell and Shift+Tab from the first, stopping at the first selectable
    // cell; the key leaves only when that cell is current or no cell is. In a 3 x 3 grid, Tab
    // looks at cell 8 (row 2, column 2) first.
    for (int i = 0; i < cells; ++i) {
        const int cell = backward ? i : cells - 1 - i;
        const int r = cell / columnCount(), c = cell % columnCount();
        if (selectable(r, c)) return !currentIndex().isValid() || currentIndex() == model()->index(r, c);
    }
    // A grid with no selectable cell lets every Tab leave.
    return true;
}

void StringGrid::passFocusOn(bool forward)
{
    // The signal is emitted before the focus moves, while currentRow still names the row being
    // left.
    emit focusPassedOn(currentRow());
    // The result is ignored: when no other control takes Tab focus, the focus stays where it was.
    moveFocusPast(this, forward);
}

bool StringGrid::isBackward(const QKeyEvent* key)
{
    // Called only after leavesGrid has accepted a Tab or Backtab, so any Shift means backward.
    return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    if (leavesGrid(event)) {
        passFocusOn(!isBackward(event));
        return;
    }
    // Copy exports the whole grid, not just the selected cell.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(asTabSeparatedText());
        return;
    }
    if (!editable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter moves through the rows, wrapping to the first non-fixed row.
        const int next = currentRow() + 1 < rowCount() ? currentRow() + 1 : 1;
        setCurrentCell(next, std::max(currentColumn(), 1));
        return;
    }
    if (editable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // An editable grid leaves the move to whoever handles enterPressed.
        emit enterPressed(currentRow());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Rows may scroll into view (the tables), columns stay put.
    const int x = horizontalScrollBar()->value();
    QTableWidget::scrollTo(index, hint);
    horizontalScrollBar()->setValue(x);
}

void StringGrid::showEvent(QShowEvent* event)
{
    QTableWidget::showEvent(event);
    // Opens the editor when the grid appears, as ensureEditorOpen does.
    if (editable_ && currentIndex().isValid() && state() != QAbstractItemView::EditingState) edit(currentIndex());
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QTableWidget::focusInEvent(event);
    if (!editable_) return;
    // The keyboard belongs to the open editor: a key given to the grid while
    // its editor is open would be lost.
    if (QWidget* editor = openEditor()) editor->setFocus();
    else QTimer::singleShot(0, this, [this] { focusEditor(); });
}

QWidget* StringGrid::openEditor() const
{
    return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

void StringGrid::focusEditor()
{
    if (!editable_) return;
    ensureEditorOpen();
    if (QWidget* editor = openEditor()) editor->setFocus();
    else setFocus();
}

bool EnterCommitDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The text is committed before enterPressed, so the handler reads the new value.
            if (auto* editor = qobject_cast<QWidget*>(object)) emit commitData(editor);
            emit enterPressed(grid_->currentRow());
            // Consumed, so the base delegate's own Enter handling does not also run.
            return true;
        }
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Commit first: the row left by the focus reads the typed text.
            auto* editor = qobject_cast<QWidget*>(object);
            // A Tab between cells falls through to the base delegate.
            if (grid_->leavesGrid(key)) {
                if (editor) emit commitData(editor);
                grid_->passFocusOn(!StringGrid::isBackward(key));
                return true;
            }
        }
        // Space is swallowed, so the selected text is never replaced by a blank.
        if (key->key() == Qt::Key_Space) return true;
        if (key->matches(QKeySequence::Copy)) {
            // Copy in the editor copies the selected text as usual.
            return QStyledItemDelegate::eventFilter(object, event);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace halfplane
