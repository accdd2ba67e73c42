#pragma once
// The tables window: boundary values of the current solution in a grid,
// rebuilt from the sampler on every paint; its print-out and text file.

#include "widgets/ViewWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>

#include <functional>
#include <string>
#include <vector>

namespace halfplane {

class StringGrid;
struct TablesDefinition;

class TTables : public ViewWindow {
    Q_OBJECT
public:
    // `def` is the tables record of the session's program; it must outlive
    // the window.
    TTables(ProgramSession& session, const TablesDefinition& def, std::function<void()> exitWindow,
            QWidget* parent = nullptr);

    StringGrid* grid() const { return grid_; }
    int option() const { return options_->checkedId(); }
    // The id of the option "Surface trough", after the program's options.
    int troughOption() const;
    QAbstractButton* optionButton(int option) const { return options_->button(option); }
    void setOption(int option);
    void setApproximate(bool approximate);

    void SpeedButtonPrintClick();
    void SpeedButtonTXTClick();
    // The table as CSV at full precision, for a spreadsheet.
    void SpeedButtonCSVClick();

    void showCurrentInputs() override;

protected:
    void activated() override;

private:
    // Stores the solution choice, rebuilds the table of the selected option
    // and fills the grid.
    void FormPaint();
    // Asks for a path (proposing "<stem>-trough<extension>") and writes `text`
    // there; a file that cannot be written is reported.
    void saveTroughAs(const char* caption, const char* filter, const char* extension, const std::string& text);

    const TablesDefinition& def_;
    QButtonGroup* options_ = nullptr;
    QButtonGroup* solution_ = nullptr; // null where the program offers no choice
    std::vector<QLabel*> parameterLabels_;
    QGroupBox* comparisonPanel_ = nullptr;
    QLabel* comparisonLabel_ = nullptr;
    StringGrid* grid_ = nullptr;
    int gridLeft_ = 0;
};

} // namespace halfplane
