#pragma once
// Builds a grid of the job window: a QTableView with the header as its fixed row, rows 18
// pixels high, the shared drawing scheme and the given initial column widths.

#include <QTableView>

#include <memory>

#include "widgets/grid_delegate.h"

namespace korvadel {

struct GridSetup {
    QString name;               // the component name, e.g. "SG1"
    QVector<int> initialWidths; // columns beyond these keep the default of 50
    // A typical widest text per column: a column starts at least as wide as it and its header
    // need in the grid's font, so that nothing is clipped on a desktop with larger fonts.
    QStringList sampleTexts;
    QSet<int> leftAlignedColumns;
    bool rangeSelection = true;
    bool wholeRowSelection = true;
};

[[nodiscard]] QTableView* createGrid(const GridSetup& setup, QAbstractItemModel* model,
                                     std::shared_ptr<const GridColours> colours, QWidget* parent);

// Whole-row or cell selection, keeping range selection as it was set up.
void setWholeRowSelection(QTableView* grid, bool on);

} // namespace korvadel
