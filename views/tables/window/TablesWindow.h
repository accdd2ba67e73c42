#pragma once
// The tables window: boundary values of the current solution in a grid,
// rebuilt from the sampler on every paint; its print-out and text file. The
// window can be made larger than designed: the grid shows more rows and columns.

#include "views/curves/logic/Section.h"
#include "views/curves/logic/SectionFields.h"
#include "widgets/ViewWindow.h"

#include <array>

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <optional>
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
    // The sections after the trough: a horizontal line at depth z and a
    // vertical line at x = c, with their range and samples typed in the
    // section panel (units of h, or m in engineering units).
    int horizontalSectionOption() const { return troughOption() + 1; }
    int verticalSectionOption() const { return troughOption() + 2; }
    bool showsSection() const { return option() >= horizontalSectionOption(); }
    QLineEdit* sectionAt() const { return sectionEdits_[0]; }
    QLineEdit* sectionFrom() const { return sectionEdits_[1]; }
    QLineEdit* sectionTo() const { return sectionEdits_[2]; }
    QLineEdit* sectionSamples() const { return sectionEdits_[3]; }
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
    void resized() override;

private:
    // Stores the solution choice, rebuilds the table of the selected option
    // and fills the grid.
    void FormPaint();
    void showCells(const std::vector<std::vector<std::string>>& cells, int designedHeight);
    void fitGrid();
    // Asks for a path (proposing "<stem><suffix><extension>": the trough's or
    // a section's file) and writes `text` there; a file that cannot be
    // written is reported.
    void saveViewTextAs(const char* caption, const char* filter, const char* extension, const std::string& text,
                        const char* suffix = "-trough");
    // The section the panel describes, sampled afresh.
    SectionResult currentSection() const;
    // The panel's section for a file or the printer, or none after saying why
    // there is none.
    std::optional<SectionValues> sectionToSave();

    const TablesDefinition& def_;
    QButtonGroup* options_ = nullptr;
    QButtonGroup* solution_ = nullptr; // null where the program offers no choice
    std::vector<QLabel*> parameterLabels_;
    QGroupBox* comparisonPanel_ = nullptr;
    QLabel* comparisonLabel_ = nullptr;
    StringGrid* grid_ = nullptr;
    int gridLeft_ = 0;
    int gridDesignedHeight_ = 0; // of the cells shown (0 before the first)
    QGroupBox* sectionPanel_ = nullptr;
    QLabel* atLabel_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    std::array<QLineEdit*, 4> sectionEdits_{};
    QLabel* sectionNote_ = nullptr; // the points left out
public:
    QLabel* sectionNote() const { return sectionNote_; }

private:
    // The texts of at, from and to of each kind (0 horizontal, 1 vertical).
    SectionFieldTexts sectionFields_{false, 1.0};
};

} // namespace halfplane
