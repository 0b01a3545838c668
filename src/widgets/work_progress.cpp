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
    : dialog_(std::make_unique<QProgressDialog>(caption, tr("Prekini"), 0, kScale, parent)), total_(total)
{
    dialog_->setObjectName(QStringLiteral("WorkProgress"));
    dialog_->setWindowTitle(caption);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(500);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // The stop is kept here, not read from the dialog: Escape only rejects the dialog (it hides
    // without counting as cancelled), and a cancelled dialog resets itself and would come up
    // again at the next value.
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, [this] { stopped_ = true; });
    QObject::connect(dialog_.get(), &QDialog::rejected, [this] { stopped_ = true; });
    dialog_->setValue(0);
    sinceUpdate_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::step()
{
    if (stopped_)
        return true;
    ++done_;
    // Showing the value runs the event loop (the Cancel button, repaints): some twenty times a
    // second is enough, and costs nothing against the work.
    if (sinceUpdate_.elapsed() >= 50 || done_ == total_) {
        sinceUpdate_.restart();
        const std::size_t part = total_ == 0 ? kScale : std::min<std::size_t>(kScale, done_ * kScale / total_);
        dialog_->setLabelText(tr("%1 (%2 od %3)")
                                  .arg(dialog_->windowTitle())
                                  .arg(done_)
                                  .arg(total_));
        dialog_->setValue(static_cast<int>(part));
        // Until the window is up, nothing the operator does may reach the job meanwhile.
        if (!stopped_)
            QCoreApplication::processEvents(dialog_->isVisible() ? QEventLoop::AllEvents
                                                                 : QEventLoop::ExcludeUserInputEvents);
        // cancel() called as a slot, not through the button, sets only the dialog's own flag.
        stopped_ = stopped_ || dialog_->wasCanceled();
    }
    return stopped_;
}

} // namespace korvadel
