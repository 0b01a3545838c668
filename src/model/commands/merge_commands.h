#pragma once
// The commands that merge the lists of another job into a job with mergeJob: a job file
// (MergeJobCommand), remembered elements (RecallElementsCommand) and the rows of a spreadsheet
// (ImportElementsCommand). A merge rewrites whole lists and reads the catalogues, so it is computed
// once; the job then holds one version of its lists and the command the other, and undo and redo
// exchange them without merging anew.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/commands/job_command.h"
#include "model/commands/job_lists.h"
#include "model/commands/material_commands.h"
#include "model/lists/merge.h"
#include "model/records/job.h"

namespace korvadel {

// What the three merges share. The first apply merges (merge()) and takes the result back when
// the job cannot hold it: information texts without a free number, or, where the command checks it,
// more than kMaxJobElements elements. The source and the catalogues are let go after it.
class MergeCommand : public JobCommand {
  public:
    void apply(Job& job) final;
    void revert(Job& job) final;
    // The six lists.
    [[nodiscard]] std::uint32_t touchedParts() const override;
    [[nodiscard]] std::size_t memoryUse() const override;

    // After the first apply: what the merge reported.
    [[nodiscard]] const MergeReport& report() const { return report_; }
    // After apply: the merge was refused and the job is as it was; the caller shows
    // refusalMessage().
    [[nodiscard]] bool refused() const { return refused_; }
    [[nodiscard]] std::string_view refusalMessage() const;

  protected:
    enum class ElementLimit { Refuse, LeftToCaller };
    explicit MergeCommand(ElementLimit limit) : limit_(limit) {}

    // Merges the source into the job; called by the first apply only.
    virtual MergeReport merge(Job& job) = 0;
    // Lets go of what only the merge needs (the source, the catalogues).
    virtual void release() = 0;
    // Exchanges with the job what the merge changed beside the lists; nothing by default.
    virtual void exchangeMore(Job& /*job*/) {}

  private:
    void exchange(Job& job);

    ElementLimit limit_;
    bool merged_ = false;
    bool refused_ = false;
    bool refusedForInfo_ = false;
    MergeReport report_;
    JobLists other_; // the lists the job does not hold: as before the merge, or as after it once undone
};

// Another job merged into this one (mergeLoadedJob: the merge, then the sort by length when
// `sortAfterEntry`). Refused beyond kMaxJobElements.
class MergeJobCommand final : public MergeCommand {
  public:
    MergeJobCommand(Job loaded, const BoardCatalogue& boards, const EdgeBandCatalogue& bands, bool sortAfterEntry);
    [[nodiscard]] std::string name() const override { return "spajanje baza"; }

  private:
    MergeReport merge(Job& job) override;
    void release() override;

    Job loaded_;
    const BoardCatalogue* boards_;
    const EdgeBandCatalogue* bands_;
    bool sortAfterEntry_;
};

// "Pozovi element(e)": merges remembered elements with their side lists into the job (bands and
// materials matched by code, fetched from the catalogues or reported; equal elements take the
// quantity), then sorts by length when `sortAfterEntry`. When materials were added the first job
// material becomes the current one, which undo and redo exchange with the lists. Refused beyond
// kMaxJobElements.
class RecallElementsCommand final : public MergeCommand {
  public:
    RecallElementsCommand(std::shared_ptr<const Job> source, const BoardCatalogue& boards,
                          const EdgeBandCatalogue& bands, bool sortAfterEntry);
    [[nodiscard]] std::string name() const override { return "pozivanje elemenata"; }
    [[nodiscard]] std::uint32_t touchedParts() const override;

  private:
    MergeReport merge(Job& job) override;
    void release() override;
    void exchangeMore(Job& job) override;

    std::shared_ptr<const Job> source_;
    const BoardCatalogue* boards_;
    const EdgeBandCatalogue* bands_;
    bool sortAfterEntry_;
    CurrentMaterialState current_; // the one the job does not hold
};

// The rows of a spreadsheet (a job of their own, buildCsvImport) merged as one step. A band code
// the catalogue does not know still bands the rows' sides (MergeOptions::keepUnknownBands). The
// element limit is left to the caller, which names the count the import would have made.
class ImportElementsCommand final : public MergeCommand {
  public:
    ImportElementsCommand(Job imported, BoardCatalogue boards, EdgeBandCatalogue bands);
    [[nodiscard]] std::string name() const override { return "uvoz iz CSV"; }

  private:
    MergeReport merge(Job& job) override;
    void release() override;

    Job imported_;
    BoardCatalogue boards_;
    EdgeBandCatalogue bands_;
};

} // namespace korvadel
