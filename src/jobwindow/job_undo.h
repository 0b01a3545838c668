#pragma once
// One job window's undo history: a QUndoStack whose steps each hold the model commands of one
// user action (JobCommand). A step is pushed after its command was applied, so the stack's first
// redo does nothing; later redos apply and undos revert, then the window refreshes the parts the
// step touched. The stack keeps an estimate of the memory its steps hold and drops the oldest
// steps above a bound.

#include <QUndoStack>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace korvadel {

class JobCommand;
struct Job;

class JobUndoHistory final : public QObject {
    Q_OBJECT
  public:
    static constexpr std::size_t kDefaultMemoryLimit = std::size_t{256} << 20;

    // Runs a step's revert (undo) or apply (redo), given as `change`, with the element grid's
    // row announcements around it, as the original action made them.
    using Replay = std::function<void(bool undo, const std::function<void()>& change)>;

    // `restored` refreshes the window after an undo or redo of a step touching `parts`;
    // `gridAnnounced` is set when the step's replays told the element grid its rows.
    JobUndoHistory(Job& job, std::function<void(std::uint32_t parts, bool gridAnnounced)> restored,
                   QObject* parent = nullptr);
    ~JobUndoHistory() override;

    [[nodiscard]] QUndoStack& stack() { return *stack_; }
    [[nodiscard]] const QUndoStack& stack() const { return *stack_; }

    // Pushes a command that was just applied. Consecutive commands with the same non-zero
    // `mergeKey` become one step (the keystrokes typed into one cell).
    void pushApplied(std::unique_ptr<JobCommand> command, int mergeKey = 0, Replay replay = {});

    // The bytes the steps hold, by the commands' own estimates.
    [[nodiscard]] std::size_t memoryUse() const { return memory_; }
    // Above `bytes`, the oldest steps go until the rest holds three quarters of it.
    void setMemoryLimit(std::size_t bytes);
    [[nodiscard]] std::size_t memoryLimit() const { return limit_; }

  private:
    class Step;
    void trim();

    Job& job_;
    std::function<void(std::uint32_t, bool)> restored_;
    QUndoStack* stack_;
    std::size_t memory_ = 0;
    std::size_t limit_ = kDefaultMemoryLimit;
    // While the stack is rebuilt, steps neither apply nor revert nor merge.
    bool replaying_ = false;
};

} // namespace korvadel
