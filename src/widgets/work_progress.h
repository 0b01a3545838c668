#pragma once
// A progress window for a long run the operator may stop (labels by the thousand): it comes up
// only when the run takes more than half a second, counts steps, and its button "Prekini",
// Escape or closing the window stop the run. The window is application-modal, so nothing else
// can change the job meanwhile.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <memory>

class QProgressDialog;
class QWidget;

namespace korvadel {

class WorkProgress {
    Q_DECLARE_TR_FUNCTIONS(WorkProgress)

  public:
    WorkProgress(QWidget* parent, const QString& caption, std::size_t total);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // One more step done; true once the operator stopped the run. After that the window is left
    // alone: no more events are run from here, so the caller unwinds before anything else happens.
    bool step();
    [[nodiscard]] bool cancelled() const { return stopped_; }

  private:
    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer sinceUpdate_;
    std::size_t total_ = 0;
    std::size_t done_ = 0;
    bool stopped_ = false;
};

} // namespace korvadel
