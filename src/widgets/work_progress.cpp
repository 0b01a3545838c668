#include "widgets/work_progress.h"

#include <QCoreApplication>
#include <QProgressDialog>

#include <algorithm>

namespace korvadel {

namespace {

// The dialog counts in int; a run of more steps is shown in thousandths.
constexpr int kScale = 1000;

} // namespace

WorkProgress::WorkProgress(QWidget* parent, const QString& caption, std::size_t total)
    : dialog_(std::make_unique<QProgressDialog>(caption, QStringLiteral("Prekini"), 0, kScale, parent)), total_(total)
{
    dialog_->setObjectName(QStringLiteral("WorkProgress"));
    dialog_->setWindowTitle(caption);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
    sinceUpdate_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::step()
{
    ++done_;
    // Showing the value runs the event loop (the Cancel button, repaints): some twenty times a
    // second is enough, and costs nothing against the work.
    if (sinceUpdate_.elapsed() >= 50 || done_ == total_) {
        sinceUpdate_.restart();
        const std::size_t part = total_ == 0 ? kScale : std::min<std::size_t>(kScale, done_ * kScale / total_);
        dialog_->setLabelText(QStringLiteral("%1 (%2 od %3)")
                                  .arg(dialog_->windowTitle())
                                  .arg(done_)
                                  .arg(total_));
        dialog_->setValue(static_cast<int>(part));
        // Until the window is up, nothing the operator does may reach the job meanwhile.
        QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
    }
    return dialog_->wasCanceled();
}

bool WorkProgress::cancelled() const
{
    return dialog_->wasCanceled();
}

} // namespace korvadel
