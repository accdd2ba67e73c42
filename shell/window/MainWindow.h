#pragma once
// The main window: the input grid, the check boxes, the output grid, the
// sketch of the problem and the title panel with the navigation buttons.
// All rules live in ProgramSession; this class only shows and forwards.

#include "shell/logic/ProgramSession.h"
#include "widgets/WarningLine.h"

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace halfplane {

class StringGrid;

class TFTun : public QWidget {
    Q_OBJECT
public:
    struct Navigation {
        std::function<void()> figures, tables, curves;
        // The window was closed (its title-bar button, Alt+F4): the program ends.
        std::function<void()> closed;
        // A commit changed the inputs (a row, a check box, an opened file):
        // the open views show the new state at once.
        std::function<void()> inputsChanged;
    };
    TFTun(ProgramSession& session, Navigation navigation, QWidget* parent = nullptr);
    ~TFTun() override;

    StringGrid* dataGrid() const { return dataGrid_; }
    StringGrid* outputGrid() const { return outputGrid_; }
    QCheckBox* checkBox(std::size_t i) const { return checkBoxes_.at(i); }
    // The choice of engineering units in the title panel.
    QCheckBox* unitsBox() const { return unitsBox_; }
    WarningLine* warningLine() const { return warnings_; }
    QToolButton* button(const QString& hint) const;

    // The recalculation: coefficients, then the grids rewritten at once.
    void CalcButtonClick();
    // What activation does: flags cleared, row 1 current, recalculation.
    void FormActivate();

    // Ctrl+S: the inputs (a value typed into the open cell committed first)
    // to a JSON file chosen in a save dialog. Ctrl+O: a value typed into the
    // open cell committed, then a file chosen in an open dialog read whole,
    // every input reset and the file's values opened (shell/logic/SavedInputs);
    // a broken file or another program's file is reported in a message box
    // and changes nothing.
    void saveInputs();
    void openInputs();
    // A point chosen in a view (a click in the contour plot) becomes the
    // output point as if its coordinates had been typed into their rows, in
    // the unit the rows show: the rules apply, the grids are repainted and
    // the open views follow.
    void setOutputPoint(const std::string& x, const std::string& y);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void DataGridSelectCell(int row, int previousRow);
    void repaintGrids();
    void selectFirstRow();
    // The grid's rows and the window's height for the unit system shown.
    void applyUnitLayout();
    void SpeedButtonHelpClick();
    // Commits the current cell's text into its row when it differs from the
    // value shown (text typed but not yet committed by leaving the row), as
    // Enter would, without moving to the next row.
    void commitTypedText();
    // Tells the views when the inputs differ from `before` (savedInputsText
    // of the session before a commit): a commit that stores what was there
    // redraws nothing.
    void inputsCommitted(const std::string& before);

    ProgramSession& session_;
    Navigation navigation_;
    StringGrid* dataGrid_ = nullptr;
    StringGrid* outputGrid_ = nullptr;
    std::vector<QCheckBox*> checkBoxes_;
    QCheckBox* unitsBox_ = nullptr;
    std::vector<QToolButton*> buttons_;
    WarningLine* warnings_ = nullptr;
    bool selecting_ = false; // a selection made by the window itself commits nothing
    // The input row of a value cell pressed while the window was inactive:
    // the click that activates the window chooses the row, not the activation.
    int rowChosenWhileInactive_ = 0;
    QMetaObject::Connection cellConnection_;
    // The marks of a file opened while the window was inactive (behind the
    // open dialog), set again by the activation that follows.
    std::vector<std::pair<const SavedFlag*, bool>> openedFlags_;
};

} // namespace halfplane
