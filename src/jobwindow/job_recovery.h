#pragma once
// Keeps a recovery copy of one job window's job while it differs from its file: at most
// kDelayMs after a change the job is copied and written on a worker thread, so typing never
// waits for the disc. Saving (or undoing back to the saved state) removes the copy; so does
// closing the window, which the user only does after the close question.

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>

#include "model/files/recovery_files.h"

class QTimer;

namespace korvadel {

class JobWindow;

class JobRecovery final : public QObject {
    Q_OBJECT
  public:
    static constexpr int kDelayMs = 2000;

    // A slot is made in `folder` at the first write.
    JobRecovery(JobWindow& window, std::string folder);
    ~JobRecovery() override;
    JobRecovery(const JobRecovery&) = delete;
    JobRecovery& operator=(const JobRecovery&) = delete;

    // Takes over a slot a previous run left, with its reopened job.
    void takeSlot(RecoverySlot slot);
    // Starts a write now (when the job is modified) instead of after the delay.
    void writeNow();
    // Waits until no write is running.
    void waitForWrite();
    [[nodiscard]] bool writePending() const;
    // The slot's id, empty before the first write.
    [[nodiscard]] std::string slotId() const;

    // Whether the last attempt to keep a copy failed (the folder cannot be written, is full, ...).
    [[nodiscard]] bool failing() const { return failing_; }

  signals:
    // A write finished (for the tests).
    void written();
    // A copy could not be kept (`failing`, with the result code), or can be kept again. A
    // failing copy is tried again after the delay while the job stays modified.
    void copyStateChanged(bool failing, int code);

  private:
    struct Shared;
    void jobChanged();
    void writeFinished();

    QPointer<JobWindow> window_;
    std::string folder_;
    std::shared_ptr<Shared> shared_;
    QTimer* timer_;
    bool writing_ = false;
    bool changedWhileWriting_ = false;
    bool failing_ = false;
    void setFailing(bool failing, int code);
    class Watcher;
    Watcher* watcher_ = nullptr;
};

} // namespace korvadel
