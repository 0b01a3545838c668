#pragma once
// Cutting a job takes from the stock and adds to it: the whole boards and the offcuts its layout
// uses leave the stock, and the offcuts its boards leave (at least the offcut minimum) enter it
// with new ids. The stock records the cut, with the offcuts as they stood, so that an undo puts
// everything back. The job window's "Iskrojeno" and `korvadel-tab cut` share this.

#include <optional>
#include <string>
#include <vector>

#include "layout/cut_plan.h"
#include "layout/job_layout.h"
#include "layout/offcut_stock.h"

namespace korvadel::layout {

struct CutRequest {
    std::string job;  // the job's code, else its file's name
    std::string file; // the job file's name
    std::string date; // "YYYY-MM-DD"
};

// The offcuts the layout leaves on its boards, as they enter the stock (ids not yet given).
[[nodiscard]] std::vector<Offcut> newOffcutsOf(const JobLayout& layout, const LayoutSettings& settings,
                                               const CutRequest& request);

// Applies the cut to `stock`: nullopt, with the ids in `missing`, when an offcut the layout uses
// is no longer in stock (another computer's cut took it); the stock is then unchanged.
[[nodiscard]] std::optional<StockCut> applyCut(Stock& stock, const JobLayout& layout, const LayoutSettings& settings,
                                               const CutRequest& request, std::vector<std::string>* missing = nullptr);

// Takes back the last cut of `job`: false when it has none. The offcuts it added that a later
// cut used are listed in `notBack` (they were cut up since); all else is put back.
bool undoCut(Stock& stock, const std::string& job, std::vector<std::string>* notBack = nullptr);

struct CutOutcome {
    bool done = false;
    bool alreadyCut = false;             // refused: the job was cut before (and `again` was not given)
    std::vector<std::string> missing;    // refused: these offcuts of the layout are gone
    std::string error;                   // the stock could not be read, held or written
    std::optional<StockCut> cut;         // what the cut did (or, for an undo, what was taken back)
    std::vector<Offcut> added;           // the new offcuts, with their ids (for their labels)
    std::vector<std::string> notBack;    // an undo: added offcuts already cut up since
};

// Cuts the job in the program folder's stock, under its hold. A job cut before is refused unless
// `again`. The layout must have been made from the stock as it was; when an offcut it uses is
// gone meanwhile, nothing changes and the caller lays the job out again.
[[nodiscard]] CutOutcome cutInStock(const std::string& programDir, const JobLayout& layout,
                                    const LayoutSettings& settings, const CutRequest& request, bool again);
[[nodiscard]] CutOutcome undoCutInStock(const std::string& programDir, const std::string& job);

} // namespace korvadel::layout
