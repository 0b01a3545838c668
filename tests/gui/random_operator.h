#pragma once
// The randomized operator's actions and the session that runs them: two real job windows and the
// entry form driven by keys and clicks, checked after every action against what must always hold
// and, for what was typed, against what the operator meant (operator_intent.h).

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvadel::testing::random_operator {

// What the operator does. Row positions are fractions of the rows the grid has at that moment,
// so that any shortened list of actions still means something.
enum class Kind {
    QuickEntry,
    Click,
    ShiftClick,
    CtrlClick,
    SelectAll,
    Sort,
    Delete,
    Multiply,
    Priority,
    Texture,
    CounterTexture,
    Oversize,
    ChangeMaterial,
    Remember,
    Cut,
    Recall,
    CellEdit,
    Undo,
    Redo,
    UndoRedoAll,
    Save,
    FormEntry,
    FormCorrection,
    BandRenumber,
    SwitchWindow,
    SwitchUnit,
    BillingEntry,
    BillingMultiply,
};

struct Action {
    Kind kind = Kind::Click;
    int window = 0;
    double at = 0; // a row, as a fraction of the grid's rows
    int n = 0;     // a mode, a column, a count or a choice
    // What is typed. In a band field "#k" stands for the id of the job's k-th band (counted
    // round), whatever the bands are numbered at that moment.
    std::vector<QString> texts;
};

// The action as a line of a failure report.
[[nodiscard]] std::string describe(const Action& a);

// `count` weighted random actions, the same for the same seed.
[[nodiscard]] std::vector<Action> randomActions(std::uint32_t seed, int count);

struct Failure {
    std::size_t action; // index of the action after which a rule broke
    std::string what;
};

// Runs the actions in a session of their own (a fresh program folder and main window); the first
// broken rule, if any.
[[nodiscard]] std::optional<Failure> runActions(const std::vector<Action>& actions);

} // namespace korvadel::testing::random_operator
