#include "views/tables/window/TablesWindow.h"

#include "widgets/Dialogs.h"
#include "widgets/Printing.h"
#include "widgets/StringGrid.h"
#include "views/tables/logic/BoundaryTable.h"
#include "views/tables/logic/TableOutput.h"
#include "views/tables/logic/TablesDefinition.h"

#include <QDir>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace halfplane {

namespace {
QString qs(const std::string& s) { return QString::fromStdString(s); }
} // namespace

TTables::TTables(ProgramSession& session, const TablesDefinition& def, std::function<void()> exitWindow,
                 QWidget* parent)
    : ViewWindow(session, "Tables", QSize(684, 500), std::move(exitWindow), parent), def_(def)
{
    addTitleButton(TitleGlyph::Exit, "Return to Main Menu", [this] { exit_(); });
    addTitleButton(TitleGlyph::Help, "Help", [this] { dialogs().showMessage(this, windowTitle(), qs(def_.helpText)); });
    addTitleButton(TitleGlyph::Print, "Print Table", [this] { SpeedButtonPrintClick(); });
    addTitleButton(TitleGlyph::TextFile, "Textfile", [this] { SpeedButtonTXTClick(); });

    auto* group = new QGroupBox(" Options ", this);
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(2);
    layout->setContentsMargins(6, 4, 4, 4);
    options_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < def.options.size(); ++i) {
        auto* b = new QRadioButton(qs(def.options[i].item), group);
        b->setFocusPolicy(Qt::NoFocus);
        options_->addButton(b, static_cast<int>(i));
        layout->addWidget(b);
    }
    options_->button(0)->setChecked(true);
    int y = 44;
    group->setGeometry(8, y, 246, 28 + 21 * static_cast<int>(def.options.size()));
    y = group->geometry().bottom() + 8;
    connect(options_, &QButtonGroup::idClicked, this, [this](int) { FormPaint(); });

    if (def.offersApproximation) {
        auto* sol = new QGroupBox(this);
        auto* sl = new QVBoxLayout(sol);
        sl->setContentsMargins(6, 4, 4, 4);
        solution_ = new QButtonGroup(this);
        const char* items[] = {"Exact solution", "Approximate solution"};
        for (int i = 0; i < 2; ++i) {
            auto* b = new QRadioButton(items[i], sol);
            b->setFocusPolicy(Qt::NoFocus);
            solution_->addButton(b, i);
            sl->addWidget(b);
        }
        solution_->button(0)->setChecked(true);
        sol->setGeometry(8, y, 246, 58);
        y = sol->geometry().bottom() + 8;
        connect(solution_, &QButtonGroup::idClicked, this, [this](int) { FormPaint(); });
    }

    auto* pars = new QGroupBox(this);
    const int labels = static_cast<int>(def.windowLabels.size());
    pars->setGeometry(8, y, 246, 12 + 17 * labels);
    for (int i = 0; i < labels; ++i) {
        auto* l = new QLabel(pars);
        l->setGeometry(8, 6 + 17 * i, 214, 17);
        parameterLabels_.push_back(l);
    }
    y = pars->geometry().bottom() + 8;
    comparisonPanel_ = new QGroupBox(this);
    comparisonPanel_->setGeometry(8, y, 246, 48);
    comparisonLabel_ = new QLabel(comparisonPanel_);
    comparisonLabel_->setGeometry(8, 4, 214, 40);
    comparisonPanel_->hide();

    grid_ = new StringGrid(2, 6, QColor(224, 224, 224), this);
    grid_->setGeometry(262, 48, 414, 401);
    grid_->alignValuesRight();
    grid_->horizontalHeader()->setDefaultSectionSize(65);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    FormPaint();
}

void TTables::setOption(int option)
{
    if (QAbstractButton* b = options_->button(option)) {
        b->setChecked(true);
        FormPaint();
    }
}

void TTables::setApproximate(bool approximate)
{
    if (!solution_) return;
    solution_->button(approximate ? 1 : 0)->setChecked(true);
    FormPaint();
}

void TTables::activated()
{
    const std::vector<std::string> labels = windowParameterLabels(def_, session_.state());
    for (std::size_t i = 0; i < parameterLabels_.size(); ++i)
        parameterLabels_[i]->setText(i < labels.size() ? qs(labels[i]) : QString());
    FormPaint();
}

void TTables::FormPaint()
{
    ProgramState& state = session_.state();
    state.view.tablesSolution = solution_ ? solution_->checkedId() : 0;
    const int selected = std::max(option(), 0);
    const TableOption* opt = tableOption(def_, selected);
    if (!opt) return;

    const BoundarySamples table = buildBoundaryTable(def_, session_.solver(), selected, storedTablesSolution(state));
    const auto cells = tableGridCells(table);
    const int rows = static_cast<int>(cells.size());
    const int columns = cells.empty() ? 1 : static_cast<int>(cells.front().size());
    grid_->clearContents();
    grid_->setColumnCount(columns);
    grid_->setRowCount(0);
    grid_->setRowCountKeepingFixed(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) grid_->setCellText(r, c, cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
    const GridExtent extent = tableGridExtent(def_, *opt, rows - 1);
    grid_->resize(extent.width, extent.height);
    if (grid_->currentRow() < 1 && rows > 1) grid_->setCurrentCell(1, 1);

    if (showsComparisonParameter(*opt)) {
        const ComparisonPanel p = comparisonPanel(def_, state);
        comparisonLabel_->setText(qs(p.caption) + "\n" + qs(p.label) + qs(p.value));
        comparisonPanel_->show();
    } else {
        comparisonPanel_->hide();
    }
}

void TTables::SpeedButtonPrintClick()
{
    const int selected = std::max(option(), 0);
    const SolutionKind kind = storedTablesSolution(session_.state());
    printPage(this, programTitle(), [this, selected, kind](PrintedPage& page) {
        return drawTablePrintout(page.surface(), page.pageWidth(), page.pageHeight(), def_, session_.solver(), selected,
                                 kind, [&page] { return page.newPage(); });
    });
}

void TTables::SpeedButtonTXTClick()
{
    std::string attempted;
    const SaveOutcome r = saveTableTextFileAs(def_, session_.solver(), std::max(option(), 0), [&](const std::string& proposed) {
        const QString path = dialogs().getSaveFileName(this, "Textfile", QDir::currentPath(), qs(proposed),
                                                       "Text file (*.txt)");
        attempted = path.toStdString();
        return attempted;
    });
    if (r == SaveOutcome::Failed)
        dialogs().showMessage(this, windowTitle(), "The text file could not be written:\n" + qs(attempted));
}

} // namespace halfplane
