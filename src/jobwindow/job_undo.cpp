#include "jobwindow/job_undo.h"

#include <utility>
#include <vector>

#include "model/commands/job_command.h"
#include "platform/stored_text.h"

namespace korvadel {

class JobUndoHistory::Step final : public QUndoCommand {
  public:
    Step(JobUndoHistory& history, std::vector<std::unique_ptr<JobCommand>> commands, int mergeKey,
         std::vector<Replay> replays)
        : history_(history), commands_(std::move(commands)), replays_(std::move(replays)), mergeKey_(mergeKey)
    {
        for (const auto& c : commands_) {
            bytes_ += c->memoryUse();
            parts_ |= c->touchedParts();
        }
        bytes_ += sizeof(*this);
        history_.memory_ += bytes_;
        if (!commands_.empty())
            setText(fromStored(commands_.front()->name()));
    }
    ~Step() override { history_.memory_ -= bytes_; }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

    void redo() override
    {
        if (skipRedo_ || history_.replaying_) {
            skipRedo_ = false;
            return;
        }
        bool announced = true;
        for (std::size_t i = 0; i < commands_.size(); ++i) {
            JobCommand& c = *commands_[i];
            if (replays_[i])
                replays_[i](false, [&] { c.apply(history_.job_); });
            else {
                c.apply(history_.job_);
                announced = false;
            }
        }
        history_.restored_(parts_, announced);
    }
    void undo() override
    {
        if (history_.replaying_)
            return;
        bool announced = true;
        for (std::size_t i = commands_.size(); i-- > 0;) {
            JobCommand& c = *commands_[i];
            if (replays_[i])
                replays_[i](true, [&] { c.revert(history_.job_); });
            else {
                c.revert(history_.job_);
                announced = false;
            }
        }
        history_.restored_(parts_, announced);
    }
    [[nodiscard]] int id() const override { return mergeKey_ != 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        auto* later = const_cast<Step*>(static_cast<const Step*>(other));
        if (history_.replaying_ || later->mergeKey_ != mergeKey_)
            return false;
        for (auto& c : later->commands_)
            commands_.push_back(std::move(c));
        for (auto& r : later->replays_)
            replays_.push_back(std::move(r));
        later->commands_.clear();
        later->replays_.clear();
        // The later step's bytes now belong to this one; its destructor gives back only its own.
        const std::size_t moved = later->bytes_ - sizeof(*later);
        later->bytes_ = sizeof(*later);
        bytes_ += moved;
        parts_ |= later->parts_;
        return true;
    }

    [[nodiscard]] std::size_t bytes() const { return bytes_; }
    // Hands the commands over for a rebuild of the stack.
    std::pair<std::vector<std::unique_ptr<JobCommand>>, std::vector<Replay>> release()
    {
        history_.memory_ -= bytes_;
        bytes_ = 0;
        return {std::move(commands_), std::move(replays_)};
    }
    [[nodiscard]] int mergeKey() const { return mergeKey_; }

  private:
    JobUndoHistory& history_;
    std::vector<std::unique_ptr<JobCommand>> commands_;
    std::vector<Replay> replays_; // one per command, empty where the window refreshes by parts
    int mergeKey_;
    std::uint32_t parts_ = 0;
    std::size_t bytes_ = 0;
    bool skipRedo_ = true;
};

JobUndoHistory::JobUndoHistory(Job& job, std::function<void(std::uint32_t, bool)> restored, QObject* parent)
    : QObject(parent), job_(job), restored_(std::move(restored)), stack_(new QUndoStack(this))
{
}

JobUndoHistory::~JobUndoHistory()
{
    // The steps refer to this object: they go first.
    replaying_ = true;
    delete stack_;
    stack_ = nullptr;
}

void JobUndoHistory::pushApplied(std::unique_ptr<JobCommand> command, int mergeKey, Replay replay)
{
    std::vector<std::unique_ptr<JobCommand>> commands;
    commands.push_back(std::move(command));
    std::vector<Replay> replays;
    replays.push_back(std::move(replay));
    stack_->push(new Step(*this, std::move(commands), mergeKey, std::move(replays)));
    if (memory_ > limit_)
        trim();
}

void JobUndoHistory::setMemoryLimit(std::size_t bytes)
{
    limit_ = bytes;
    if (memory_ > limit_)
        trim();
}

void JobUndoHistory::trim()
{
    // QUndoStack cannot drop its bottom steps (its count limit is fixed once steps exist), so the
    // stack is rebuilt from the steps that stay, none of them applied or reverted on the way.
    const int count = stack_->count();
    const int index = stack_->index();
    const int clean = stack_->cleanIndex();
    const std::size_t target = limit_ / 4 * 3;
    std::size_t rest = memory_;
    int drop = 0;
    // Only steps below the current state can go; the newest applied step always stays.
    while (drop < index - 1 && rest > target) {
        rest -= static_cast<const Step*>(stack_->command(drop))->bytes();
        ++drop;
    }
    if (drop == 0)
        return;
    struct Kept {
        std::pair<std::vector<std::unique_ptr<JobCommand>>, std::vector<Replay>> contents;
        int mergeKey;
    };
    std::vector<Kept> kept;
    for (int i = drop; i < count; ++i) {
        auto* step = const_cast<Step*>(static_cast<const Step*>(stack_->command(i)));
        kept.push_back({step->release(), step->mergeKey()});
    }
    replaying_ = true;
    stack_->clear();
    for (Kept& k : kept)
        stack_->push(new Step(*this, std::move(k.contents.first), k.mergeKey, std::move(k.contents.second)));
    if (clean >= drop) {
        stack_->setIndex(clean - drop);
        stack_->setClean();
    } else {
        // The saved state is gone from the history: no undo can reach it any more.
        stack_->resetClean();
    }
    stack_->setIndex(index - drop);
    replaying_ = false;
}

} // namespace korvadel
