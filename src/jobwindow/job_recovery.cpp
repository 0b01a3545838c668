#include "jobwindow/job_recovery.h"

#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>
#include <utility>

#include "jobwindow/job_window.h"
#include "platform/stored_text.h"

namespace korvadel {

// What the worker thread shares with the window's side: the slot, behind a mutex, so that
// removing the files waits for a write in progress and a write after the removal does nothing.
struct JobRecovery::Shared {
    std::mutex mutex;
    RecoverySlot slot;
    bool closed = false;
};

class JobRecovery::Watcher final : public QFutureWatcher<ResultCode> {
  public:
    using QFutureWatcher<ResultCode>::QFutureWatcher;
};

JobRecovery::JobRecovery(JobWindow& window, std::string folder)
    : QObject(&window), window_(&window), folder_(std::move(folder)), shared_(std::make_shared<Shared>()),
      timer_(new QTimer(this)), watcher_(new Watcher(this))
{
    timer_->setSingleShot(true);
    timer_->setInterval(kDelayMs);
    connect(timer_, &QTimer::timeout, this, &JobRecovery::writeNow);
    connect(watcher_, &QFutureWatcher<ResultCode>::finished, this, &JobRecovery::writeFinished);
    connect(&window, &JobWindow::jobChanged, this, &JobRecovery::jobChanged);
}

JobRecovery::~JobRecovery()
{
    // The window goes: saved, or dropped after the close question. A write still running ends
    // first (the mutex), and none writes after this.
    const std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    shared_->slot.close();
}

void JobRecovery::takeSlot(RecoverySlot slot)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->slot.close();
    shared_->slot = std::move(slot);
}

void JobRecovery::jobChanged()
{
    if (window_ == nullptr)
        return;
    if (!window_->isModified()) {
        // As its file again: nothing to recover.
        timer_->stop();
        if (writing_) {
            // The worker holds the slot while it writes; the files go when it is done
            // (writeFinished asks again), so that the undo never waits for the write.
            changedWhileWriting_ = true;
            return;
        }
        changedWhileWriting_ = false;
        const std::lock_guard lock(shared_->mutex);
        shared_->slot.removeFiles();
        return;
    }
    if (writing_) {
        changedWhileWriting_ = true;
        return;
    }
    // Not restarted by every change: a change is on disc at most the delay after it, however
    // long the typing goes on.
    if (!timer_->isActive())
        timer_->start();
}

void JobRecovery::writeNow()
{
    timer_->stop();
    if (window_ == nullptr || !window_->isModified())
        return;
    if (writing_) {
        changedWhileWriting_ = true;
        return;
    }
    {
        const std::lock_guard lock(shared_->mutex);
        if (!shared_->slot.isLocked())
            shared_->slot = RecoverySlot::create(folder_);
    }
    if (slotId().empty()) {
        // No recovery folder can be made or locked: the program works on and tries again.
        setFailing(true, rc::FileCreateError);
        timer_->start();
        return;
    }
    RecoveryInfo info{toStored(window_->caption()), window_->filePath().toStdString()};
    writing_ = true;
    changedWhileWriting_ = false;
    // The copy is the only work on this thread; encoding and writing run on the worker.
    watcher_->setFuture(QtConcurrent::run([shared = shared_, job = window_->job(), info = std::move(info)] {
        const std::lock_guard lock(shared->mutex);
        if (shared->closed || !shared->slot.isLocked())
            return rc::Ok;
        return writeRecoveryFiles(shared->slot.folder(), shared->slot.id(), job, info);
    }));
}

void JobRecovery::setFailing(bool failing, int code)
{
    if (failing == failing_)
        return;
    failing_ = failing;
    emit copyStateChanged(failing, code);
}

void JobRecovery::writeFinished()
{
    writing_ = false;
    const ResultCode code = watcher_->future().resultCount() > 0 ? watcher_->result() : rc::Ok;
    setFailing(code != rc::Ok, code);
    // Tried again: the folder may be writable again (space freed, permission given).
    if (code != rc::Ok && window_ != nullptr && window_->isModified() && !timer_->isActive())
        timer_->start();
    if (changedWhileWriting_)
        jobChanged();
    changedWhileWriting_ = false;
    emit written();
}

void JobRecovery::waitForWrite()
{
    watcher_->waitForFinished();
}

bool JobRecovery::writePending() const
{
    return writing_ || timer_->isActive();
}

std::string JobRecovery::slotId() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->slot.isLocked() ? shared_->slot.id() : std::string();
}

} // namespace korvadel
