/*
 * The tables window: an option list (the program's own options, then the surface trough, then a
 * horizontal and a vertical section), an optional exact/approximate choice, parameter labels, a
 * panel shared by the comparison figure and the trough's datum, a section panel, and the grid on
 * the right. FormPaint is the one rebuild: it stores the solution choice in the program state,
 * then fills the grid from a freshly sampled section, the trough's figures or the boundary table,
 * and showCells and fitGrid size it. Print, text and CSV branch the same three ways. Option ids
 * run 0..n-1 for the program's n options, n for the trough, n+1 and n+2 for the sections.
 */
#include "views/tables/window/TablesWindow.h"

#include "model/EngineeringUnits.h"
#include "model/NumberText.h"
#include "output/FileOutput.h"
#include "output/NumberedFileName.h"
#include "views/tables/logic/BoundaryTable.h"
#include "views/tables/logic/TableCsv.h"
#include "views/tables/logic/TableOutput.h"
#include "views/tables/logic/TablesDefinition.h"
#include "views/tables/logic/TroughTable.h"
#include "widgets/Dialogs.h"
#include "widgets/KeyboardPath.h"
#include "widgets/Printing.h"
#include "widgets/StringGrid.h"
#include "widgets/ViewHelp.h"

#include <QDir>

#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>

#include <cmath>

namespace halfplane {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

constexpr int designedColumnWidth = 65; // the designed width; a column widens to its widest cell
// Every data row is taken as this high when the grid's heights are computed, and the header is one
// pixel more.
constexpr int gridRowHeight = 18;

// The tables grid: its header row (grid row 0, kept as the titles the text
// and the copy read) is shown in the grid's own header, which stays in view
// when the rows scroll; the current cell is scrolled into view, sideways too.
class TableGrid final : public StringGrid {
public:
    // The header starts out shown, because row 0's titles are moved into it; it does not respond
    // to clicks and cannot be resized, and its styling matches the grid's grey.
    explicit TableGrid(QWidget* parent) : StringGrid(2, 6, QColor(224, 224, 224), parent)
    {
        setAutoScroll(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QHeaderView* header = horizontalHeader();
        header->setFont(font());
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
        header->setFixedHeight(gridRowHeight + 1);
        header->setStyleSheet("QHeaderView::section { background-color: rgb(224, 224, 224); color: black;"
                              " border: none; border-right: 1px solid rgb(160, 160, 160);"
                              " border-bottom: 1px solid rgb(160, 160, 160); padding: 0px 3px; }");
        header->show();
    }

    // Row 0 goes into the header; every column as wide as its widest text.
    void showHeaderRowAndFitColumns()
    {
        // Row 0 is hidden but keeps its text, so cellText(0, c) still gives the titles. The margin
        // is twice the focus frame's margin plus one, plus 4: with a frame margin of 1 that is
        // 2*(1+1)+4 = 8 pixels. A title 40 pixels wide needs 48, which is less than 65, so the
        // column keeps the designed 65.
        setRowHidden(0, true);
        const QFontMetrics metrics(font());
        const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
        for (int c = 0; c < columnCount(); ++c) {
            const QString title = cellText(0, c);
            // A new header item is made on every fill; the table takes ownership of it and deletes
            // the one it replaces.
            setHorizontalHeaderItem(c, new QTableWidgetItem(title));
            int width = std::max(designedColumnWidth, metrics.horizontalAdvance(title.trimmed()) + margin);
            for (int r = 1; r < rowCount(); ++r)
                width = std::max(width, metrics.horizontalAdvance(cellText(r, c).trimmed()) + margin);
            setColumnWidth(c, width);
        }
    }

    // The width that shows every column whole, with the vertical scroll bar
    // when the rows do not fit into `height`.
    int fittingWidth(int height) const
    {
        // The two frame widths plus every column's width. The rows' height counts rowCount()-1
        // rows, because row 0 is hidden and shown as the header; the vertical scroll bar's width
        // is added only when those rows overflow `height`.
        int width = 2 * frameWidth();
        for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
        const int rowsHeight = horizontalHeader()->height() + gridRowHeight * (rowCount() - 1) + 2 * frameWidth();
        if (rowsHeight > height) width += verticalScrollBar()->sizeHint().width();
        return width;
    }

    // The height that shows every row without a scroll bar.
    int allRowsHeight() const
    {
        // Room for a horizontal scroll bar is included, so every row stays visible even when one
        // appears.
        return horizontalHeader()->height() + gridRowHeight * (rowCount() - 1) + 2 * frameWidth() +
               horizontalScrollBar()->sizeHint().height();
    }

    // QTableWidget's version is called by name, so any scrollTo that StringGrid defines is not
    // used here.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override
    {
        QTableWidget::scrollTo(index, hint);
    }
};

} // namespace

// The panels are stacked downward by y, 8 pixels apart, and all are as wide as panelWidth.
// FormPaint is called only at the end because it touches every panel and edit field and the grid.
TTables::TTables(ProgramSession& session, const TablesDefinition& def, std::function<void()> exitWindow,
                 QWidget* parent)
    : ViewWindow(session, "Tables", QSize(684, 500), std::move(exitWindow), parent, Sizing::Resizable), def_(def)
{
    addTitleButton(TitleGlyph::Exit, "Return to Main Menu", [this] { exit_(); });
    addTitleButton(TitleGlyph::Help, "Help", [this] {
        dialogs().showMessage(this, windowTitle(), viewHelpText(def_.helpText, HelpedView::Tables));
    });
    addTitleButton(TitleGlyph::Print, "Print Table", [this] { SpeedButtonPrintClick(); });
    addTitleButton(TitleGlyph::TextFile, "Textfile", [this] { SpeedButtonTXTClick(); });
    addTitleButton(TitleGlyph::Csv, "Save CSV", [this] { SpeedButtonCSVClick(); });

    // The left column is as wide as its widest option in the window's small
    // font (8 points in the original design); the grid takes the rest.
    QFont small = font();
    small.setPixelSize(11);
    auto* group = new QGroupBox(" Options ", this);
    group->setFont(small);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(2);
    layout->setContentsMargins(6, 4, 4, 4);
    options_ = new QButtonGroup(this);
    // The left column is at least 190 pixels wide; each radio button can widen it to its own width
    // plus 14.
    int panelWidth = 190;
    for (std::size_t i = 0; i < def.options.size(); ++i) {
        auto* b = new QRadioButton(qs(def.options[i].item), group);
        options_->addButton(b, static_cast<int>(i));
        layout->addWidget(b);
        panelWidth = std::max(panelWidth, b->sizeHint().width() + 14);
    }
    {
        // The surface trough's figures follow the program's own options.
        auto* b = new QRadioButton(troughOptionItem(), group);
        b->setFocusPolicy(Qt::NoFocus);
        // The trough's id is the number of program options, so it comes right after ids 0..n-1.
        options_->addButton(b, troughOption());
        layout->addWidget(b);
        panelWidth = std::max(panelWidth, b->sizeHint().width() + 14);
    }
    // Then the sections.
    for (const char* item : {"Horizontal line at depth z", "Vertical line at x = c"}) {
        auto* b = new QRadioButton(item, group);
        b->setFocusPolicy(Qt::NoFocus);
        // The id is the number of buttons so far: with 4 program options the trough is 4, the
        // horizontal section 5 and the vertical 6. This matches horizontalSectionOption and
        // verticalSectionOption.
        options_->addButton(b, static_cast<int>(options_->buttons().size()));
        layout->addWidget(b);
        panelWidth = std::max(panelWidth, b->sizeHint().width() + 14);
    }
    // With no program options, id 0 is the trough.
    options_->button(0)->setChecked(true);
    int y = 44;
    // 28 pixels plus 21 for each of the n+3 buttons: with 4 options, 28 + 21*7 = 175.
    group->setGeometry(8, y, panelWidth, 28 + 21 * (static_cast<int>(def.options.size()) + 3));
    y = group->geometry().bottom() + 8;
    // Every click on an option rebuilds the table.
    connect(options_, &QButtonGroup::idClicked, this, [this](int) { FormPaint(); });

    // Without this choice solution_ stays null, and FormPaint then stores 0, the exact solution,
    // in the state.
    if (def.offersApproximation) {
        auto* sol = new QGroupBox(this);
        sol->setFont(small);
        auto* sl = new QVBoxLayout(sol);
        sl->setContentsMargins(6, 4, 4, 4);
        solution_ = new QButtonGroup(this);
        const char* items[] = {"Exact solution", "Approximate solution"};
        for (int i = 0; i < 2; ++i) {
            auto* b = new QRadioButton(items[i], sol);
            solution_->addButton(b, i);
            sl->addWidget(b);
        }
        solution_->button(0)->setChecked(true);
        sol->setGeometry(8, y, panelWidth, 58);
        y = sol->geometry().bottom() + 8;
        connect(solution_, &QButtonGroup::idClicked, this, [this](int) { FormPaint(); });
    }

    auto* pars = new QGroupBox(this);
    pars->setFont(small);
    const int labels = static_cast<int>(def.windowLabels.size());
    // 12 pixels plus 17 for each label. The labels get their texts in activated, not here.
    pars->setGeometry(8, y, panelWidth, 12 + 17 * labels);
    for (int i = 0; i < labels; ++i) {
        auto* l = new QLabel(pars);
        l->setGeometry(8, 6 + 17 * i, panelWidth - 12, 17);
        parameterLabels_.push_back(l);
    }
    y = pars->geometry().bottom() + 8;
    comparisonPanel_ = new QGroupBox(this);
    comparisonPanel_->setFont(small);
    // This panel sits at the same y as the section panel; FormPaint never shows both at once.
    comparisonPanel_->setGeometry(8, y, panelWidth, 48);
    comparisonLabel_ = new QLabel(comparisonPanel_);
    comparisonLabel_->setGeometry(8, 4, panelWidth - 12, 40);
    comparisonPanel_->hide();

    // The section panel, in the comparison panel's place (the two are never
    // shown together): the line's place, its range and the samples, in the
    // units the window shows.
    sectionFields_ = SectionFieldTexts(showsEngineeringUnits(session_.state()), session_.state().params.units.H);
    sectionPanel_ = new QGroupBox("Section", this);
    sectionPanel_->setFont(small);
    sectionPanel_->setGeometry(8, y, panelWidth, 96);
    // The first two captions depend on the kind of section and are set in FormPaint.
    const char* sectionLabels[] = {"", "", "to", "samples"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(sectionLabels[i], sectionPanel_);
        l->setGeometry(6, 16 + 19 * i, 62, 18);
        if (i == 0) atLabel_ = l;
        if (i == 1) fromLabel_ = l;
        auto* e = new QLineEdit(sectionPanel_);
        e->setGeometry(70, 16 + 19 * i, panelWidth - 78, 18);
        connect(e, &QLineEdit::editingFinished, this, [this] { FormPaint(); });
        // The fields are stored in the order at, from, to, samples; sectionAt and the other
        // accessors and currentSection depend on this order.
        sectionEdits_[static_cast<std::size_t>(i)] = e;
    }
    // The horizontal kind's texts (kind 0) fill the fields first, matching the initial selection.
    for (std::size_t i = 0; i < 3; ++i) sectionEdits_[i]->setText(qs(sectionFields_.texts(0)[i]));
    sectionEdits_[3]->setText(QString::number(SectionLine::defaultSamples));
    sectionPanel_->hide();
    // Under the panel: the points of the line left out, said once.
    sectionNote_ = new QLabel(this);
    sectionNote_->setFont(small);
    sectionNote_->setWordWrap(true);
    // At y+98, just below the 96-pixel section panel.
    sectionNote_->setGeometry(8, y + 98, panelWidth, 30);
    sectionNote_->hide();
    // The designed height grows when the note would reach past the window's bottom edge.
    if (const int needed = sectionNote_->geometry().bottom() + 6; needed > height())
        setDesignedSize(QSize(width(), needed));

    auto* grid = new TableGrid(this);
    grid_ = grid;
    gridLeft_ = 8 + panelWidth + 8;
    // The grid starts 401 pixels high; fitGrid resizes it after every fill.
    grid_->setGeometry(gridLeft_, 48, width() - gridLeft_ - 8, 401);
    grid_->alignValuesRight();
    grid_->horizontalHeader()->setDefaultSectionSize(designedColumnWidth);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    FormPaint();

    // The Tab path: the options and the solution (each one stop, changed
    // with the arrow keys), the grid, the title buttons.
    std::vector<QWidget*> path;
    // solution_ is null when the program offers no choice, and is then skipped.
    for (QButtonGroup* g : {options_, solution_}) {
        if (!g) continue;
        makeOptionListKeyboardStop(g);
        for (QAbstractButton* b : g->buttons()) path.push_back(b);
    }
    // The section's fields, while a section is shown.
    for (QLineEdit* e : sectionEdits_) path.push_back(e);
    path.push_back(grid_);
    setKeyboardPath(path);
}

int TTables::troughOption() const { return static_cast<int>(def_.options.size()); }

// An id with no button does nothing, not even a repaint.
void TTables::setOption(int option)
{
    if (QAbstractButton* b = options_->button(option)) {
        b->setChecked(true);
        FormPaint();
    }
}

// Does nothing when the program offers no choice; id 1 is the approximate solution.
void TTables::setApproximate(bool approximate)
{
    if (!solution_) return;
    solution_->button(approximate ? 1 : 0)->setChecked(true);
    FormPaint();
}

void TTables::activated()
{
    // Labels with no text are cleared, and texts with no label are dropped.
    const std::vector<std::string> labels = windowParameterLabels(def_, session_.state());
    for (std::size_t i = 0; i < parameterLabels_.size(); ++i)
        parameterLabels_[i]->setText(i < labels.size() ? qs(labels[i]) : QString());
    FormPaint();
}

void TTables::showCurrentInputs()
{
    // Only a visible window is refreshed.
    if (isVisible()) activated();
}

// Fills the grid with the cells (the first row its header) and sizes it
// (fitGrid) for the view's designed height.
void TTables::showCells(const std::vector<std::vector<std::string>>& cells, int designedHeight)
{
    const int rows = static_cast<int>(cells.size());
    // The column count comes from the first row, so every row must have at least that many cells.
    // With no cells there is one column and no rows.
    const int columns = cells.empty() ? 1 : static_cast<int>(cells.front().size());
    grid_->clearContents();
    grid_->setColumnCount(columns);
    grid_->setRowCount(0);
    grid_->setRowCountKeepingFixed(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            grid_->setCellText(r, c, cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    // Columns can be fitted only after every text is set, because their widths are measured from
    // the cells.
    static_cast<TableGrid*>(grid_)->showHeaderRowAndFitColumns();
    // Kept so that resized can refit the grid without rebuilding the cells.
    gridDesignedHeight_ = designedHeight;
    fitGrid();
}

// The grid's size: the designed height, as wide as the columns need within
// the window. A window taller than designed gives a grid that scrolls the
// extra height as more rows (no more than it has).
void TTables::fitGrid()
{
    auto* grid = static_cast<TableGrid*>(grid_);
    const int designedHeight = gridDesignedHeight_;
    // The grid is never shorter than designed. It grows by as much as the window is taller than
    // designed, but no further than all its rows need or the window's height less 56. Example:
    // designed 401, window 50 taller at 550, rows needing 600 gives max(401, min(451, min(600,
    // 494))) = 451; rows needing 300 give 401.
    const int taller = std::max(this->height() - designedSize().height(), 0);
    const int height = std::max(
        designedHeight, std::min(designedHeight + taller, std::min(grid->allRowsHeight(), this->height() - 56)));
    // As wide as the columns need, but no wider than the room right of the panel.
    grid_->resize(std::min(grid->fittingWidth(height), width() - gridLeft_ - 8), height);
}

// A new size changes only the grid's: the cells stay as they are.
void TTables::resized()
{
    // gridDesignedHeight_ is 0 until the first fill, so a resize during construction does nothing.
    if (grid_ && gridDesignedHeight_ > 0) fitGrid();
}

void TTables::FormPaint()
{
    ProgramState& state = session_.state();
    // Stored first: storedTablesSolution, used by the table and print paths, reads it back from
    // the state.
    state.view.tablesSolution = solution_ ? solution_->checkedId() : 0;
    // checkedId is -1 when no button is checked; this is treated as option 0.
    const int selected = std::max(option(), 0);
    const bool trough = selected == troughOption();
    // The trough and the sections use option 0's record only as this gate; if it does not exist,
    // nothing is repainted.
    const TableOption* opt = tableOption(def_, trough || showsSection() ? 0 : selected);
    if (!opt) return;
    {
        // Each kind of section keeps its own texts, converted when the unit
        // system changes; the panel shows the selected one's. Only changed
        // texts are set: setting a field's own text again would move its cursor.
        const int kind = selected == verticalSectionOption() ? 1 : 0;
        const SectionFieldTexts::Texts texts =
            sectionFields_.show({sectionEdits_[0]->text().toStdString(), sectionEdits_[1]->text().toStdString(),
                                 sectionEdits_[2]->text().toStdString()},
                                kind, showsEngineeringUnits(state), state.params.units.H);
        for (std::size_t i = 0; i < 3; ++i)
            if (const QString t = qs(texts[i]); sectionEdits_[i]->text() != t) sectionEdits_[i]->setText(t);
        atLabel_->setText(kind == 0 ? "depth z" : "x = c");
        fromLabel_->setText(kind == 0 ? "x from" : "depth from");
        sectionPanel_->setVisible(showsSection());
        sectionNote_->setVisible(showsSection());
    }
    // A section that cannot be sampled shows its error as a one-column table under a "Section"
    // header.
    if (showsSection()) {
        const SectionResult section = currentSection();
        sectionNote_->setText(section.ok() ? qs(sectionLeftOutNote(section.values)) : QString());
        sectionNote_->show();
        const auto cells = section.ok() ? sectionTableCells(section.values, state.view.tablesSolution == 1)
                                        : std::vector<std::vector<std::string>>{{"Section"}, {section.error}};
        showCells(cells, 401);
        // Row 0 is the hidden header, so the first selectable row is 1.
        if (grid_->currentRow() < 1 && cells.size() > 1) grid_->setCurrentCell(1, 1);
        comparisonPanel_->hide();
        return;
    }

    // The trough is computed only when it is shown; the empty SurfaceTrough is never read.
    const SurfaceTrough figures = trough ? troughOfProgram(def_, session_.solver()) : SurfaceTrough{};
    const auto cells =
        trough ? troughWindowCells(def_, figures, state)
               : tableGridCells(buildBoundaryTable(def_, session_.solver(), selected, storedTablesSolution(state)));
    // The designed height.
    const int rows = static_cast<int>(cells.size());
    // The trough's designed height is fixed at 401; a table's height comes from its definition and
    // its rows-1 data rows.
    const GridExtent extent = trough ? GridExtent{0, 401} : tableGridExtent(def_, *opt, rows - 1);
    showCells(cells, extent.height);
    if (grid_->currentRow() < 1 && rows > 1) grid_->setCurrentCell(1, 1);

    const std::vector<std::string> datumLines =
        trough ? troughDatumPanelLines(figures, state) : std::vector<std::string>{};
    if (!datumLines.empty()) {
        // What the trough's settlements are measured from, in the panel of
        // the comparison option.
        QString text;
        for (const std::string& line : datumLines) text += (text.isEmpty() ? "" : "\n") + qs(line);
        // 16 pixels per line and 8 more for the panel: 3 lines give a 48-pixel label in a 56-pixel
        // panel.
        const int height = 16 * static_cast<int>(datumLines.size());
        comparisonLabel_->setText(text);
        comparisonLabel_->resize(comparisonLabel_->width(), height);
        comparisonPanel_->resize(comparisonPanel_->width(), height + 8);
        comparisonPanel_->show();
    } else if (!trough && showsComparisonParameter(*opt)) {
        // The sizes are set back to 40 and 48, because a datum display may have changed them.
        comparisonLabel_->resize(comparisonLabel_->width(), 40);
        comparisonPanel_->resize(comparisonPanel_->width(), 48);
        const ComparisonPanel p = comparisonPanel(def_, state);
        comparisonLabel_->setText(qs(p.caption) + "\n" + qs(p.label) + qs(p.value));
        comparisonPanel_->show();
    } else {
        comparisonPanel_->hide();
    }
}

SectionResult TTables::currentSection() const
{
    // Called only while a section is selected; every option other than the vertical section counts
    // as horizontal here.
    const bool horizontal = option() != verticalSectionOption();
    auto value = [this](std::size_t i) { return readCellNumber(sectionEdits_[i]->text().toStdString()); };
    // y upwards: a depth z is y = -z.
    SectionLine line = defaultSectionLine(horizontal ? SectionDirection::Horizontal : SectionDirection::Vertical,
                                          horizontal ? 0.0 - value(0) : value(0));
    // 0.0 - v rather than -v, so that a typed 0 gives +0.0 and not -0.0.
    line.from = horizontal ? value(1) : 0.0 - value(1); // a depth of 0 is y = +0
    line.to = horizontal ? value(2) : 0.0 - value(2);
    const double samples = value(3);
    // A non-finite count, or one of 1e9 or more in size, becomes 0 so the cast to int stays in
    // range; any other count is truncated toward zero, so 12.7 becomes 12.
    line.samples = std::isfinite(samples) && std::fabs(samples) < 1e9 ? static_cast<int>(samples) : 0;
    // The section is sampled again on every call from the solver's current solution.
    return sampleSection(session_.solver(), line, session_.definition().output.rowLabels);
}

void TTables::SpeedButtonPrintClick()
{
    const int selected = std::max(option(), 0);
    const ProgramState& state = session_.state();
    // The trough and a section print their cells under the tables' heading.
    auto printCells = [this, &state](std::vector<std::string> heading, const std::vector<std::vector<std::string>>& cells) {
        heading.insert(heading.begin(), {def_.printTitle, printedParameterLine(def_, state)});
        // The page callback starts a new page whenever the cells run past the bottom.
        printPage(this, programTitle(), [&](PrintedPage& page) {
            return drawCellsPrintout(page.surface(), page.pageWidth(), page.pageHeight(), heading, cells,
                                     [&page] { return page.newPage(); });
        });
    };
    if (selected == troughOption()) {
        const SurfaceTrough trough = troughOfProgram(def_, session_.solver());
        printCells(troughTitleLines(def_, trough, state), troughWindowCells(def_, trough, state));
        return;
    }
    if (showsSection()) {
        // With no section, sectionToSave has already said why, and nothing is printed.
        if (const std::optional<SectionValues> v = sectionToSave()) {
            const bool approximate = state.view.tablesSolution == 1;
            printCells(sectionHeadingLines(programTitle().toStdString(), *v, approximate),
                       sectionTableCells(*v, approximate));
        }
        return;
    }
    // The solution kind is read back from the state, where FormPaint stored it.
    const SolutionKind kind = storedTablesSolution(session_.state());
    printPage(this, programTitle(), [this, selected, kind](PrintedPage& page) {
        return drawTablePrintout(page.surface(), page.pageWidth(), page.pageHeight(), def_, session_.solver(), selected,
                                 kind, [&page] { return page.newPage(); });
    });
}

void TTables::SpeedButtonTXTClick()
{
    // The path chosen in the dialog is kept for the failure message.
    std::string attempted;
    if (std::max(option(), 0) == troughOption()) {
        saveViewTextAs("Textfile", "Text file (*.txt)", ".txt",
                       troughText(def_, troughOfProgram(def_, session_.solver()), session_.state()));
        return;
    }
    if (showsSection()) {
        if (const std::optional<SectionValues> v = sectionToSave())
            saveViewTextAs("Textfile", "Text file (*.txt)", ".txt",
                           sectionText(def_.programName, *v, session_.state().view.tablesSolution == 1), "-section");
        return;
    }
    // The saver asks for a path through this callback, proposing a name; the path chosen is
    // returned to it as it stands.
    const SaveOutcome r =
        saveTableTextFileAs(def_, session_.solver(), std::max(option(), 0), [&](const std::string& proposed) {
            const QString path =
                dialogs().getSaveFileName(this, "Textfile", QDir::currentPath(), qs(proposed), "Text file (*.txt)");
            attempted = path.toStdString();
            return attempted;
        });
    // Only a write failure is reported; a cancelled dialog is not.
    if (r == SaveOutcome::Failed)
        dialogs().showMessage(this, windowTitle(), "The text file could not be written:\n" + qs(attempted));
}

void TTables::SpeedButtonCSVClick()
{
    std::string attempted;
    if (std::max(option(), 0) == troughOption()) {
        saveViewTextAs("Save CSV", "CSV file (*.csv)", ".csv",
                       troughCsv(troughOfProgram(def_, session_.solver()), session_.state()));
        return;
    }
    if (showsSection()) {
        if (const std::optional<SectionValues> v = sectionToSave())
            saveViewTextAs("Save CSV", "CSV file (*.csv)", ".csv", sectionCsv(*v), "-section");
        return;
    }
    const SaveOutcome r =
        saveTableCsvFileAs(def_, session_.solver(), std::max(option(), 0), [&](const std::string& proposed) {
            const QString path =
                dialogs().getSaveFileName(this, "Save CSV", QDir::currentPath(), qs(proposed), "CSV file (*.csv)");
            // The message names the path with .csv added, while the saver is given the path as
            // chosen.
            attempted = withDefaultExtension(path.toStdString(), ".csv");
            return path.toStdString();
        });
    if (r == SaveOutcome::Failed)
        dialogs().showMessage(this, windowTitle(), "The CSV file could not be written:\n" + qs(attempted));
}

// Shows the sampling error and returns nothing; otherwise the values are moved out of the result.
std::optional<SectionValues> TTables::sectionToSave()
{
    SectionResult section = currentSection();
    if (section.ok()) return std::move(section.values);
    dialogs().showMessage(this, windowTitle(), "No section: " + qs(section.error));
    return std::nullopt;
}

void TTables::saveViewTextAs(const char* caption, const char* filter, const char* extension, const std::string& text,
                             const char* suffix)
{
    // The proposal is the stem of the program's text file name: "model.txt" becomes "model", then
    // "model-trough.csv". A name whose only dot is at the start, such as ".txt", is kept whole.
    std::string proposed = def_.initialTextFileName;
    if (const std::size_t dot = proposed.rfind('.'); dot != std::string::npos && dot > 0) proposed.resize(dot);
    const QString path =
        dialogs().getSaveFileName(this, caption, QDir::currentPath(), qs(proposed + suffix + extension), filter);
    // An empty path means the dialog was cancelled; nothing is written.
    if (path.isEmpty()) return;
    // The file is written to, and failures are reported for, the path with the default extension
    // added.
    const std::string chosen = withDefaultExtension(path.toStdString(), extension);
    if (!writeTextFile(chosen, text))
        dialogs().showMessage(this, windowTitle(), "The file could not be written:\n" + qs(chosen));
}

} // namespace halfplane
