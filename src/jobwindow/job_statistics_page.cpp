/*
 * Shows the job's statistics rows in a three-column string grid and copies its cells to the
 * clipboard as text. refresh takes the rows computed from the job and its settings, drops the
 * first two, converts each cell and translates the name column. It then hands the rows to the
 * window's CuttingLayout child before setting them on the model. An event filter on the grid
 * replaces the view's own copy keys with copy, run on key release.
 */
#include "jobwindow/job_statistics_page.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "jobwindow/cutting_layout.h"
#include "jobwindow/job_window.h"
#include "model/screens/job_materials.h"
#include "model/screens/job_settings.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/text_tools.h"
#include "widgets/grid_view.h"
#include "widgets/job_window_host.h"
#include "widgets/string_grid_model.h"

namespace korvadel {

JobStatisticsPage::JobStatisticsPage(JobWindow& window, JobWindowHost& host, QWidget* parent)
    : QWidget(parent), window_(window), host_(host)
{
    setObjectName(QStringLiteral("TabSheet5"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    model_ = new StringGridModel({tr("RB."), tr("NAZIV"), tr("VREDNOST")});
    grid_ =
        createGrid({QStringLiteral("SG2"), {40, 330, 220}, {}, {1}, true, false}, model_, host_.gridColours(), this);
    layout->addWidget(grid_, 1);
    // The page filters the grid's key events, so its own copy takes the place of the view's.
    grid_->installEventFilter(this);
}

void JobStatisticsPage::refresh()
{
    const std::vector<StatisticsRow> rows = refreshStatisticsPage(window_.job(), window_.jobSettings());
    QVector<StringGridModel::Row> shown;
    shown.reserve(static_cast<int>(rows.size()));
    // The header is the view's own and the empty row the model's first.
    for (std::size_t r = 2; r < rows.size(); ++r) {
        StringGridModel::Row row;
        for (int c = 0; c < 3; ++c) {
            const std::string& cell = rows[r][static_cast<std::size_t>(c)];
            // The names and section titles are the program's texts; a material's line matches none.
            const QString text = isStoredTextCell(r, c) ? fromStored(cell) : fromFigureText(cell);
            // Only the name column is translated, in the "Grids" context. A text with no
            // translation comes back unchanged.
            row.cells.push_back(c == 1 ? QCoreApplication::translate("Grids", text.toUtf8().constData()) : text);
        }
        shown.push_back(std::move(row));
    }
    // Only a CuttingLayout that is a direct child of the window gets the rows, and it gets them
    // before the model is updated.
    if (auto* layout = window_.findChild<CuttingLayout*>(QString(), Qt::FindDirectChildrenOnly))
        layout->statisticsRefreshed(shown);
    model_->setRows(std::move(shown));
}

void JobStatisticsPage::copy(bool wholeGrid)
{
    const QAbstractItemModel* model = grid_->model();
    int top = 0;
    int bottom = model->rowCount() - 1;
    int left = 0;
    int right = model->columnCount() - 1;
    bool withHeader = true;
    const QItemSelection selection = grid_->selectionModel()->selection();
    // Only the first selection range is copied. With nothing selected, or when the whole grid is
    // asked for, every row and column is copied under a header line.
    if (!wholeGrid && !selection.isEmpty()) {
        const QItemSelectionRange& range = selection.first();
        top = range.top();
        bottom = range.bottom();
        left = range.left();
        right = range.right();
        // For example, a selection of rows 3 to 5 in columns 1 to 2 gives three lines of two cells
        // each, with no header.
        withHeader = false;
    }
    std::vector<std::vector<std::string>> cells;
    if (withHeader) {
        std::vector<std::string>& header = cells.emplace_back();
        for (int c = left; c <= right; ++c)
            header.push_back(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    }
    for (int r = top; r <= bottom; ++r) {
        std::vector<std::string>& row = cells.emplace_back();
        for (int c = left; c <= right; ++c)
            row.push_back(model->index(r, c).data(Qt::DisplayRole).toString().toStdString());
    }
    host_.ui().setClipboardText(QString::fromStdString(gridToText(cells)));
}

bool JobStatisticsPage::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const bool release = event->type() == QEvent::KeyRelease;
    if (watched != grid_ || (!press && !release))
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Keys pressed without Control are passed on to the view.
    if ((key->modifiers() & Qt::ControlModifier) == 0)
        return false;
    const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
    // Ctrl+C counts as the copy key, and so do 3 or PageDown when the keypad modifier is set.
    const bool copyKey =
        key->key() == Qt::Key_C || (keypad && (key->key() == Qt::Key_3 || key->key() == Qt::Key_PageDown));
    if (!copyKey)
        return false;
    // The copy runs on release, and Shift then asks for the whole grid. Both the press and the
    // release are consumed.
    if (release)
        copy((key->modifiers() & Qt::ShiftModifier) != 0);
    // The view would copy its current cell on the press by itself.
    return true;
}

} // namespace korvadel
