#pragma once
// The page "Statistika baze" of a job window: the job's figures (elements, pieces, areas, band
// lengths, boards per material) in a grid that Ctrl+C copies, recomputed whenever the page is
// shown or the materials change. The cutting layout and the quote put their line and button
// under the grid.

#include <QWidget>

class QTableView;

namespace korvadel {

class JobWindow;
class JobWindowHost;
class StringGridModel;

class JobStatisticsPage final : public QWidget {
    Q_OBJECT
  public:
    JobStatisticsPage(JobWindow& window, JobWindowHost& host, QWidget* parent = nullptr);

    [[nodiscard]] QTableView* grid() const { return grid_; }

    // Recomputes the figures from the job and its own settings (JobSettings: the program's with
    // the job's current material).
    void refresh();
    // Ctrl+C and Ctrl+Numpad 3: the selected cells as text, or the whole grid with its header
    // (with Shift, or when nothing is selected).
    void copy(bool wholeGrid);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    JobWindow& window_;
    JobWindowHost& host_;
    QTableView* grid_ = nullptr;
    StringGridModel* model_ = nullptr;
};

} // namespace korvadel
