#pragma once
// Changes to a job's edge-band list made from the entry dialog (add a catalogue band by code,
// delete one or all, change an id together with every element side that uses it), and the two
// commands that copy information fields to many elements. Each reverts exactly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/records/job.h"
#include "model/commands/job_command.h"
#include "util/ui_text.h"

namespace korvadel {

// "03. K22 (BELA 22/2)": the id with at least two digits, the code and the name.
[[nodiscard]] std::string bandListLine(const JobEdgeBand& band);
// The same with "(?)" after a code the catalogue does not know (a band imported as it came).
[[nodiscard]] std::string bandListLine(const JobEdgeBand& band, const EdgeBandCatalogue& catalogue);

inline constexpr const char* kBandListFullMessage = KORVADEL_TEXT_NOOP("Messages", "Nije moguce dodavanje! Spisak je popunjen.");

class AddBandByCodeCommand final : public JobCommand {
  public:
    // `selected` is the 1-based position of the band selected in the list, 0 for none.
    AddBandByCodeCommand(const EdgeBandCatalogue& catalogue, std::string code, long selected);

    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "dodavanje kant trake"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartEdgeBands; }

    enum class Outcome {
        NotInCatalogue, // nothing happens
        AlreadyPresent, // beep
        Repaired,       // the selected band, unknown to the catalogue, took the catalogue's band; beep
        Added,
        ListFull, // kBandListFullMessage
    };
    // Known after apply.
    [[nodiscard]] Outcome outcome() const { return outcome_; }
    [[nodiscard]] bool changesJob() const { return outcome_ == Outcome::Repaired || outcome_ == Outcome::Added; }

  private:
    std::optional<EdgeBandType> entry_;
    const EdgeBandCatalogue* catalogue_;
    std::optional<bool> selectedUnknown_;
    long selected_;
    Outcome outcome_ = Outcome::NotInCatalogue;
    std::optional<JobEdgeBand> repairedBefore_;
};

// How many element sides use the band with `id` (a side holds one byte: an id above 255 is on
// none), and how many use any band of `bands`.
[[nodiscard]] std::size_t bandSidesUsing(const ElementList& elements, std::uint16_t id);
[[nodiscard]] std::size_t bandSidesUsing(const ElementList& elements, const JobEdgeBandList& bands);

// The question before a band that element sides use is deleted: the band (its line), or the
// whole list when `band` is null, and how many sides lose their banding.
[[nodiscard]] std::string deleteUsedBandQuestion(const JobEdgeBand* band, std::size_t sides);

// Deletes the band at a 1-based position and sorts the list by id. Element sides that used it
// lose their banding in the same step (0), so that no side names a band the job has not.
class DeleteBandCommand final : public JobCommand {
  public:
    explicit DeleteBandCommand(long position) : position_(position) {}
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "brisanje kant trake"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartEdgeBands | JobPartElements; }
    // False when the position was outside the list (nothing changed).
    [[nodiscard]] bool deleted() const { return before_.has_value(); }

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + heldBytes(oldEdges_);
    }

  private:
    long position_;
    std::optional<JobEdgeBandList> before_;
    std::vector<std::pair<std::size_t, std::array<std::uint8_t, 4>>> oldEdges_;
};

// Empties the band list; every element side that used one of its bands loses its banding.
class DeleteAllBandsCommand final : public JobCommand {
  public:
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "brisanje spiska kant traka"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartEdgeBands | JobPartElements; }

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + heldBytes(oldEdges_);
    }

  private:
    JobEdgeBandList before_;
    std::vector<std::pair<std::size_t, std::array<std::uint8_t, 4>>> oldEdges_;
};

enum class BandIdChange {
    NoBand,     // position outside the list: nothing happens
    SameId,     // message, nothing changes
    OutOfRange, // not 1..254: message, nothing changes
    Free,       // the band takes the id
    Taken,      // ask; Yes lets the band with that id take over the selected band
};
[[nodiscard]] BandIdChange classifyBandIdChange(const JobEdgeBandList& bands, long position, std::int64_t newId);

inline constexpr const char* kSameBandIdMessage =
    KORVADEL_TEXT_NOOP("Messages", "Uneli ste identican ID prethodnom ID-u trake. Operacija obustavljena bez promena.");
inline constexpr const char* kBandIdRangeMessage =
    KORVADEL_TEXT_NOOP("Messages", "Uneli ste pogresnu vrednost. Dozvoljene vrednosti su u opsegu [1..254]. Operacija obustavljena bez promena.");
inline constexpr const char* kUnexpectedErrorMessage =
    KORVADEL_TEXT_NOOP("Messages", "Dogovorila se nepredvidjena greska. Operacija obustavljena bez promena.");
[[nodiscard]] std::string bandIdTakenQuestion(std::uint16_t newId);

// Gives the band at `position` the id `newId` (Free) or lets the band that has `newId` take over
// its contents and removes it (Taken); every element side with the old id gets the new one and
// the list is sorted by id.
class ChangeBandIdCommand final : public JobCommand {
  public:
    ChangeBandIdCommand(long position, std::uint16_t newId) : position_(position), newId_(newId) {}
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "promena ID kant trake"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartEdgeBands | JobPartElements; }
    // False when nothing changed (no band at the position, or no band with the id to take over).
    [[nodiscard]] bool changed() const { return before_.has_value(); }

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(before_) + heldBytes(oldEdges_);
    }

  private:
    long position_;
    std::uint16_t newId_;
    std::optional<JobEdgeBandList> before_;
    std::vector<std::pair<std::size_t, std::array<std::uint8_t, 4>>> oldEdges_;
};

inline constexpr const char* kCopyInfoFieldMessage =
    KORVADEL_TEXT_NOOP("Messages", "U selektovano addinfo polje od svakog elementa (u okviru aktivne baze i materijala) je upisana vrednost iz "
    "ovog polja! (aktivira se sa CTRL-*)");
inline constexpr const char* kFillAllInfoMessage =
    KORVADEL_TEXT_NOOP("Messages", "Sve addinfo informacije od svakog elementa (u okviru aktivne baze) su update-ovane na ovu vrednost!");

// Field `field` (1..20) of the information record of every element with `materialIndex` that has
// one becomes `text` (at most 50 characters).
class CopyInfoFieldCommand final : public JobCommand {
  public:
    CopyInfoFieldCommand(std::uint16_t materialIndex, int field, std::string text)
        : materialIndex_(materialIndex), field_(field), text_(std::move(text))
    {
    }
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "kopiranje dodatne informacije"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartAddInfo; }

    [[nodiscard]] std::size_t memoryUse() const override { return sizeof(*this) + text_.capacity() + heldBytes(old_); }

  private:
    std::uint16_t materialIndex_;
    int field_;
    std::string text_;
    std::vector<std::pair<std::size_t, AddInfoRecord>> old_;
};

// Every element k (1-based, in list order) gets information id k and a record with id k and the
// given texts; the list holds exactly those records afterwards.
class FillAllInfoCommand final : public JobCommand {
  public:
    explicit FillAllInfoCommand(const AddInfoRecord& contents) : contents_(contents) {}
    void apply(Job& job) override;
    void revert(Job& job) override;
    [[nodiscard]] std::string name() const override { return "dodatne informacije svim elementima"; }
    [[nodiscard]] std::uint32_t touchedParts() const override { return JobPartAddInfo | JobPartElements; }

    [[nodiscard]] std::size_t memoryUse() const override
    {
        return sizeof(*this) + heldBytes(oldInfo_) + heldBytes(oldIds_);
    }

  private:
    AddInfoRecord contents_;
    AddInfoList oldInfo_;
    std::vector<std::uint16_t> oldIds_;
};

} // namespace korvadel
