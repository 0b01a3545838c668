/*
 * Creates table views in one shared style and keeps their column widths across model resets.
 * createGrid makes the grid the model's parent and installs a GridDelegate for painting. It also
 * gives the grid fixed 18-pixel rows without a row header, and sizes each column from the setup's
 * width, the column's header text and a sample cell text.
 */
#include "jobwindow/grid_view.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace korvadel {

QTableView* createGrid(const GridSetup& setup, QAbstractItemModel* model, std::shared_ptr<const GridColours> colours,
                       QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(setup.name);
    grid->setModel(model);
    // The grid becomes the model's parent and deletes the model along with itself.
    model->setParent(grid);
    grid->setItemDelegate(new GridDelegate(std::move(colours), setup.leftAlignedColumns, grid));
    // The delegate outlines every cell itself.
    grid->setShowGrid(false);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    // Editing starts switched off; a caller that edits sets its own triggers.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With rangeSelection only one contiguous block can be selected; a caller that wants scattered
    // rows sets another mode afterwards.
    grid->setSelectionMode(setup.rangeSelection ? QAbstractItemView::ContiguousSelection
                                                : QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(setup.wholeRowSelection ? QAbstractItemView::SelectRows
                                                       : QAbstractItemView::SelectItems);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(10);
    grid->verticalHeader()->setDefaultSectionSize(18);

    QHeaderView* header = grid->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(5);
    header->setDefaultSectionSize(50);
    header->setStretchLastSection(false);
    const QFontMetrics cellMetrics(grid->font());
    const QFontMetrics headerMetrics(bold);
    for (int c = 0; c < model->columnCount(); ++c) {
        // A column's width is the largest of three values: the setup width (50 when none is
        // given), the bold header text plus 10 and the sample text plus 8. A setup width of 60
        // with a header text 72 pixels wide gives 82.
        int width = c < setup.initialWidths.size() ? setup.initialWidths.at(c) : 50;
        width = std::max(
            width,
            headerMetrics.horizontalAdvance(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 10);
        if (c < setup.sampleTexts.size())
            width = std::max(width, cellMetrics.horizontalAdvance(setup.sampleTexts.at(c)) + 8);
        header->resizeSection(c, width);
    }

    // A refresh is a model reset, which would put every column back to the default width.
    auto widths = std::make_shared<QVector<int>>();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, grid, [header, widths] {
        widths->clear();
        for (int c = 0; c < header->count(); ++c)
            widths->push_back(header->sectionSize(c));
    });
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [header, widths] {
        for (int c = 0; c < widths->size() && c < header->count(); ++c)
            header->resizeSection(c, widths->at(c));
    });
    return grid;
}

void setWholeRowSelection(QTableView* grid, bool on)
{
    // Switches an existing grid between selecting whole rows and selecting single cells.
    grid->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

} // namespace korvadel
