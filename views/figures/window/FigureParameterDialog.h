#pragma once
// What the contour and the mesh dialog share: a blue window with the title
// panel (Exit acts as Cancel, Help), a two-column grid of three parameters
// that are committed when their row is left, the output check boxes, and OK
// and Cancel. The two dialogs differ in their rows, boxes and flags only.

#include "model/ProgramState.h"
#include "views/figures/logic/FigureStyle.h"
#include "widgets/ViewWindow.h"

#include <QCheckBox>
#include <QMetaObject>
#include <QPushButton>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halfplane {

class StringGrid;

// What a dialog does to the other windows of the program.
struct FigureDialogLinks {
    std::function<void()> hideTables;      // clear tablesShown and hide the tables window
    std::function<void()> hideOtherDialog; // clear the other dialog's flag and hide it
    std::function<void()> drawFigure;      // show the figures window and queue one drawing
};

// One parameter row: an integer shown "%6d" or a real shown "%12.3f" when the
// dialog paints and "%12.6f" after a commit.
struct FigureDialogRow {
    const char* label;
    int ViewSettings::*count = nullptr;
    double ViewSettings::*real = nullptr;
};

struct FigureDialogLayout {
    const char* role; // "Contours" or "Mesh"
    QSize clientSize;
    const char* gridHeading; // cell (0, 0)
    std::vector<FigureDialogRow> rows;
    bool (*commitRow)(ViewSettings&, int row, std::string_view text);
    std::string helpText;
    const char* exitHint;
    const char* okHint;
    const char* cancelHint;
};

class FigureParameterDialog : public ViewWindow {
    Q_OBJECT
public:
    ~FigureParameterDialog() override;

    StringGrid* grid() const { return grid_; }
    QCheckBox* checkBox(const QString& caption) const; // by its caption without the blanks
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Writes the grid from the stored values, checks PRINT when its flag is
    // set, shows the settings' boxes and gives the grid the focus (done
    // whenever the dialog shows or becomes active).
    void FormPaint();
    // The value of the row being left is committed and rewritten, and the
    // newly selected row becomes the input row.
    void GridSelectCell(int row, int previousRow);

protected:
    FigureParameterDialog(ProgramSession& session, const FigureStyle& style, FigureDialogLayout layout,
                          FigureDialogLinks links, QWidget* parent);

    // The Tab path: the grid, the options given, the check boxes, OK, Cancel
    // and the title buttons. Called once the dialog's controls are made.
    void setDialogKeyboardPath(const std::vector<QWidget*>& options = {});
    // A check box with the caption, hint and click action; placed in a column.
    QCheckBox* addCheckBox(const QString& caption, const QString& hint, std::function<void(bool)> clicked);
    // The dialog's own print request (the PRINT box shows it when set).
    virtual bool printRequested() const = 0;
    // Shows the stored settings in the dialog's own boxes (done on painting).
    virtual void paintSettingBoxes() {}
    virtual void okClick() = 0;
    virtual void cancelClick() = 0;
    // Clears the dialog's flag and hides it. OK and Cancel always hide the
    // dialog: the flag may have been cleared while it stayed on the screen
    // (the main window's activation clears every window flag).
    void hideDialog(bool& shown);
    bool checked(const QString& caption) const;

    const FigureStyle& style_;
    FigureDialogLinks links_;

private:
    QString valueText(const FigureDialogRow& row, bool committed) const;
    // Reads the row's typed text into its parameter and rewrites it.
    void commitRow(int row);
    void activated() override { FormPaint(); }
    // Esc in the grid's open editor is the dialog's Exit key, not the
    // editor's own (which would only give up the typed text).
    bool eventFilter(QObject* watched, QEvent* event) override;

    FigureDialogLayout layout_;
    StringGrid* grid_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::vector<QCheckBox*> boxes_;
    QMetaObject::Connection cellConnection_;
};

} // namespace halfplane
