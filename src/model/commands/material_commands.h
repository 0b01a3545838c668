#pragma once
// The changes of a job's materials list, as commands that revert themselves exactly. Elements
// refer to materials by 1-based position, so removing a material renumbers the elements after
// it; each command keeps the positions of the elements it moved off their material, nothing more.
// Each also keeps the job's current material as it was before, because the window looks the
// current material up again after every change of the list (and may clear it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records/job.h"
#include "model/commands/job_command.h"
#include "util/ui_text.h"

namespace korvadel {

inline constexpr std::string_view kMaterialInUseMessage =
    KORVADEL_TEXT_NOOP("Messages", "Nije moguce brisanje materijala sa spiska, jer ima elemenata na tom materijalu!");
inline constexpr std::string_view kSameMaterialsPrefix = KORVADEL_TEXT_NOOP("Messages", "Selektovani materijali su jednaki!\r");
inline constexpr std::string_view kNoReplacementChosenMessage =
    KORVADEL_TEXT_NOOP("Messages", "Niste ispravno izabrali materijal kojim zelite da zamenite selektovani materijal!");
inline constexpr std::string_view kNoMaterialToReplaceMessage =
    KORVADEL_TEXT_NOOP("Messages", "Niste ispravno selektovali materijal koji zelite da zamenite!");

// The current material's code, name and position, as a command found them.
struct CurrentMaterialState {
    std::string code;
    std::string label;
    int position = 0;

    [[nodiscard]] static CurrentMaterialState of(const Job& job);
    void restore(Job& job) const;
};

// The current material became another one, as a material added is made current. The window
// chooses it (the settings follow); the command keeps the choice for undo and redo.
class CurrentMaterialCommand final : public JobCommand {
  public:
    CurrentMaterialCommand(CurrentMaterialState before, CurrentMaterialState after)
        : before_(std::move(before)), after_(std::move(after))
    {
    }
    void apply(Job& job) override { after_.restore(job); }
    void revert(Job& job) override { before_.restore(job); }
    [[nodiscard]] std::string name() const override { return "izbor materijala"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartCurrentMaterial; }

  private:
    CurrentMaterialState before_;
    CurrentMaterialState after_;
};

// Appends a copy of a catalogue entry. When the list was empty and every element (at least one)
// had material 0, they all get material 1.
class AddMaterialCommand final : public JobCommand {
  public:
    explicit AddMaterialCommand(const BoardMaterial& entry);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "dodavanje materijala"; }
    [[nodiscard]] std::uint32_t touchedParts() const override;

  private:
    BoardMaterial entry_;
    bool gaveFirstMaterial_ = false;
    CurrentMaterialState before_;
};

// nullptr when the job already has a material with the entry's code (ignoring letter case).
[[nodiscard]] std::unique_ptr<JobCommand> makeAddMaterial(const Job& job, const BoardMaterial& entry);

// Removes material `position`; with `force` its elements get material 0 first. Elements after
// it move down by one.
class DeleteMaterialCommand final : public JobCommand {
  public:
    DeleteMaterialCommand(int position, bool force);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "brisanje materijala"; }
    [[nodiscard]] std::uint32_t touchedParts() const override;

    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + heldBytes(released_); }

  private:
    int position_;
    bool force_;
    JobMaterial removed_;
    std::vector<std::uint32_t> released_; // 0-based positions of the elements that had it
    CurrentMaterialState before_;
};

enum class DeleteMaterialCheck { Ok, NoSuchMaterial, InUse };

// Whether material `position` may go: InUse when an element has it and `force` is not set.
[[nodiscard]] DeleteMaterialCheck checkDeleteMaterial(const Job& job, int position, bool force);

// Removes every material; elements keep their indices.
class DeleteAllMaterialsCommand final : public JobCommand {
  public:
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "brisanje spiska materijala"; }
    [[nodiscard]] std::uint32_t touchedParts() const override;

    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + heldBytes(removed_); }

  private:
    JobMaterialList removed_;
    CurrentMaterialState before_;
};

// Replaces material `position` by a catalogue entry. When another material already has the
// entry's code, the elements of `position` move to it and `position` is removed; otherwise the
// material is overwritten in place and becomes the current material's code.
class ReplaceMaterialCommand final : public JobCommand {
  public:
    ReplaceMaterialCommand(int position, const BoardMaterial& entry);
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "zamena materijala"; }
    [[nodiscard]] std::uint32_t touchedParts() const override;

    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + heldBytes(moved_); }

  private:
    int position_;
    BoardMaterial entry_;
    JobMaterial old_;
    bool merged_ = false;
    std::vector<std::uint32_t> moved_; // 0-based positions of the elements moved to the other one
    CurrentMaterialState before_;
};

enum class ReplaceMaterialFault { None, NoReplacement, NoMaterial, SameMaterial };

struct ReplaceMaterialCheck {
    ReplaceMaterialFault fault = ReplaceMaterialFault::None;
    // The message to show; empty when the replacement may go ahead. "\r" breaks lines.
    std::string message;
};

// `entry` is the chosen catalogue entry (nullptr when none is chosen), `position` the selected
// job material.
[[nodiscard]] ReplaceMaterialCheck checkReplaceMaterial(const Job& job, const BoardMaterial* entry, int position);

} // namespace korvadel
