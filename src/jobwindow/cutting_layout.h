#pragma once
// The cutting layout of one job window's job, computed on a worker thread whenever someone looks
// at it (the statistics page or the "Krojna lista" window) and the job changed: a change cancels
// the running computation, and the grid never waits for one. The result holds its own copy of
// the job, so the window and the printout read a consistent picture.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <atomic>
#include <memory>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "model/settings/settings_block.h"
#include "widgets/string_grid_model.h"

class QLabel;
class QMenu;
class QTimer;
template <typename T> class QFutureWatcher;

namespace korvadel {

class CuttingLayoutWindow;
class JobWindow;
class JobWindowHost;

class CuttingLayout final : public QObject {
    Q_OBJECT
  public:
    // Typing in a cell changes the job at every key: wait this long for a pause.
    static constexpr int kDelayMs = 300;

    struct Result {
        Job job;
        SettingsBlock settings; // the job's settings (JobSettings): the printout's header texts
        layout::LayoutSettings layoutSettings;
        layout::JobLayout layout;
        // The program folder's stock when the layout began: its offcuts are laid out first.
        std::shared_ptr<const layout::Stock> stock;
    };

    // Adds "Krojna lista" to the end of the element grid's popup menu.
    CuttingLayout(JobWindow& window, JobWindowHost& host, QMenu* popupMenu);
    ~CuttingLayout() override;
    CuttingLayout(const CuttingLayout&) = delete;
    CuttingLayout& operator=(const CuttingLayout&) = delete;

    // The layout of the job as it is now, with the kerf and trims in force; null while it is
    // computed. With `ask`, a missing one is computed.
    [[nodiscard]] std::shared_ptr<const Result> current(bool ask);
    [[nodiscard]] bool computing() const { return running_; }

    // The statistics page was refreshed (its rows, grid row 2 first): the line under its grid
    // shows the boards of the layout beside the minimum from the area, per material too.
    void statisticsRefreshed(const QVector<StringGridModel::Row>& rows);
    [[nodiscard]] QLabel* statisticsLine() const { return statisticsLine_; }

    // While held, a change of the job computes the layout anew even when neither the statistics
    // page nor the view shows it (a quote waits for it). A holder that goes releases its hold.
    void hold(QObject* holder);
    void release(QObject* holder);

    // The settings changed: when the kerf, the trims, the stages, the first cuts or the offcut
    // minimum differ from those of the layout shown or computed, it is computed anew.
    void settingsChanged();

    // Opens (or raises) the "Krojna lista" window.
    void showWindow();
    // "Iskrojeno": the job was cut as the shown layout has it. The boards and offcuts it uses
    // leave the stock and its new offcuts enter it (their labels saved as a PDF when wanted); a
    // job cut before is asked about.
    void markCut();
    // "Ponisti iskrojeno": the job's last cut is taken back (asked first): its boards and offcuts
    // return to the stock and the offcuts it left leave it, as `korvadel-tab cut --undo` does.
    void undoCut();
    [[nodiscard]] CuttingLayoutWindow* window() const;

  signals:
    // A new layout is current.
    void ready();

  private:
    void jobChanged();
    void start();
    void finished();
    [[nodiscard]] bool wanted() const;
    [[nodiscard]] bool statisticsShown() const;
    void showStatisticsLine();

    JobWindow& window_;
    JobWindowHost& host_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    QFutureWatcher<std::shared_ptr<Result>>* watcher_ = nullptr;
    QTimer* timer_ = nullptr;
    std::shared_ptr<const Result> current_;
    bool running_ = false;
    bool stale_ = true; // the job changed since the running (or last) computation began
    layout::LayoutSettings begunSettings_; // those of the last computation begun
    QPointer<CuttingLayoutWindow> view_;
    QList<QPointer<QObject>> holders_;
    QLabel* statisticsLine_ = nullptr;
    QString areaMinimum_; // the statistics grid's "Minimalan broj tabli:"
};

} // namespace korvadel
