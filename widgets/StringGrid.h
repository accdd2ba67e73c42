#pragma once
// A grid of texts with one fixed header row and one fixed label column, as the
// main window, its dialogs and the tables window use them. Row 0 and column 0
// are ordinary items that cannot be selected, so grid indexes are the logical
// row and column numbers. Ctrl+C copies the whole grid as tab-separated text.

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <string>
#include <vector>

namespace halfplane {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(int rows, int columns, QColor fixedColour, QWidget* parent = nullptr);

    void setCellText(int row, int column, const QString& text);
    void setCellText(int row, int column, const std::string& text)
    {
        setCellText(row, column, QString::fromStdString(text));
    }
    QString cellText(int row, int column) const;
    void setRowCountKeepingFixed(int rows);
    // All cells as lines of tab-separated texts (trailing blanks of each cell trimmed).
    QString asTabSeparatedText() const;

    // An editing grid: the editor is always open on the current cell, Enter
    // moves to the next row (wrapping from the last to row 1).
    void makeEditable();
    // Value cells right-aligned and never elided: a text wider than its
    // column loses its leading blanks at the left edge, not its digits.
    void alignValuesRight();
    // Gives each fixed text (header row, label column) that is wider than
    // its column a narrower face, then a smaller one, until it shows whole;
    // the others keep the grid's font. Call after texts or widths change.
    void fitFixedTexts();
    // Opens the editor on the current cell unless it is open.
    void ensureEditorOpen();
    // The same, and the keyboard focus to the editor, so that the first key
    // typed goes into the current cell.
    void focusEditor();
    // The editor open on the current cell, or null.
    QWidget* openEditor() const;
    // Puts the current cell's text back into its open editor, selected as on
    // opening, so that a text typed but not committed gives way to it.
    void reloadEditor();

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // Whether the key takes the focus out of the grid: Tab on the last cell,
    // Shift+Tab on the first, Ctrl+Tab (Ctrl+Shift+Tab) on any. Tab between
    // cells stays the grid's.
    bool leavesGrid(const QKeyEvent* key) const;
    static bool isBackward(const QKeyEvent* key);
    // focusPassedOn, then the focus to the window's next (previous) control.
    void passFocusOn(bool forward);

signals:
    // Enter was pressed in the editor on this row.
    void enterPressed(int row);
    // The keyboard takes the focus out of the grid from this row (its
    // editor's text committed to the cell): the row is left as by Tab
    // between cells.
    void focusPassedOn(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QColor fixedColour_;
    bool editable_ = false;
    bool alignRight_ = false;
};

// A delegate whose editor reports Enter to the grid after committing its text,
// passes the focus on from the grid (StringGrid::passFocusOn) and ignores
// Space: the editor opens with its text selected, and a blank would replace
// a value with nothing that reads as a number.
class EnterCommitDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit EnterCommitDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

signals:
    void enterPressed(int row);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    StringGrid* grid_;
};

} // namespace halfplane
