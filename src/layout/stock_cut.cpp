/*
 * Applies a job's cut to the offcut stock and takes it back. applyCut first checks that every
 * offcut the layout uses is still there, then removes them, lowers the counted whole boards per
 * material, adds the offcuts that newOffcutsOf derives from each board's cut plan, and records all
 * of it as a StockCut. undoCut finds the job's latest record and reverses those steps. cutInStock
 * and undoCutInStock run them inside changeStock's callback, whose return decides, with the
 * outcome's done, whether the change counts.
 */
#include "layout/stock_cut.h"

#include <algorithm>

#include "util/codec.h"

namespace korvadel::layout {

std::vector<Offcut> newOffcutsOf(const JobLayout& layout, const LayoutSettings& settings, const CutRequest& request)
{
    std::vector<Offcut> offcuts;
    for (std::size_t board = 0; board < layout.boards.size(); ++board) {
        // at() throws when a board's material index lies outside the layout's materials.
        const MaterialLayout& m = layout.materials.at(layout.boards[board].material);
        const CutPlan plan = boardCutPlan(layout, board, settings);
        for (const Leftover& l : plan.leftovers) {
            // Only leftovers that the cut plan marks as offcuts enter the stock.
            if (!l.offcut)
                continue;
            Offcut o;
            o.material = fromWindows1250(m.code);
            o.length = l.length();
            o.width = l.width();
            // Every board is laid out with its grain along x.
            o.grain = !m.grain ? OffcutGrain::None : l.area.dx >= l.area.dy ? OffcutGrain::Along : OffcutGrain::Across;
            o.job = request.job;
            o.date = request.date;
            offcuts.push_back(std::move(o));
        }
    }
    return offcuts;
}

std::optional<StockCut> applyCut(Stock& stock, const JobLayout& layout, const LayoutSettings& settings,
                                 const CutRequest& request, std::vector<std::string>* missing)
{
    StockCut cut{request.job, request.file, request.date, {}, {}, {}};
    std::vector<std::string> gone;
    for (const LayoutBoard& b : layout.boards) {
        if (!b.offcut)
            continue;
        // This pass only reads, so a missing offcut returns before anything changes; the copies
        // keep the offcuts as they stood, for the undo.
        if (const Offcut* o = stock.find(b.offcut->id))
            cut.offcutsTaken.push_back(*o);
        else
            gone.push_back(b.offcut->id);
    }
    if (!gone.empty()) {
        if (missing != nullptr)
            *missing = std::move(gone);
        return std::nullopt;
    }
    for (const Offcut& o : cut.offcutsTaken)
        stock.remove(o.id);
    for (const MaterialLayout& m : layout.materials) {
        const std::string code = fromWindows1250(m.code);
        const std::optional<std::int64_t> count = stock.boardsOf(code);
        // Materials without a counted stock (nullopt) or without boards in the layout are left
        // alone.
        if (!count || m.boards == 0)
            continue;
        // A count too small goes to 0: the boards bought besides were never counted in.
        const std::int64_t taken = std::min<std::int64_t>(*count, static_cast<std::int64_t>(m.boards));
        // With 3 boards counted and 5 in the layout, 3 are taken, the count becomes 0, and the
        // record holds 3, which is what an undo gives back.
        stock.setBoards(code, *count - taken);
        cut.boardsTaken.push_back({code, taken});
    }
    for (Offcut& o : newOffcutsOf(layout, settings, request))
        cut.offcutsAdded.push_back(stock.add(std::move(o)));
    stock.cuts.push_back(cut);
    return cut;
}

bool undoCut(Stock& stock, const std::string& job, std::vector<std::string>* notBack)
{
    // Searching from the end finds the job's latest cut when it was cut more than once.
    const auto it = std::find_if(stock.cuts.rbegin(), stock.cuts.rend(), [&](const StockCut& c) { return c.job == job; });
    if (it == stock.cuts.rend())
        return false;
    const StockCut cut = *it;
    // std::next(it).base() is the forward iterator to the same record that `it` points at.
    stock.cuts.erase(std::next(it).base());
    for (const std::string& id : cut.offcutsAdded)
        if (!stock.remove(id) && notBack != nullptr)
            notBack->push_back(id);
    for (const Offcut& o : cut.offcutsTaken)
        if (stock.find(o.id) == nullptr)
            stock.offcuts.push_back(o);
    for (const BoardCount& taken : cut.boardsTaken)
        if (const std::optional<std::int64_t> count = stock.boardsOf(taken.material))
            stock.setBoards(taken.material, *count + taken.count);
    return true;
}

CutOutcome cutInStock(const std::string& programDir, const JobLayout& layout, const LayoutSettings& settings,
                      const CutRequest& request, bool again)
{
    CutOutcome outcome;
    const StockChange change = changeStock(programDir, [&](Stock& stock, std::string&) {
        // A job with a recorded cut is refused unless `again`, and the stock stays unwritten.
        if (!again && stock.lastCutOf(request.job) != nullptr) {
            outcome.alreadyCut = true;
            return false;
        }
        outcome.cut = applyCut(stock, layout, settings, request, &outcome.missing);
        if (!outcome.cut)
            return false;
        for (const std::string& id : outcome.cut->offcutsAdded)
            outcome.added.push_back(*stock.find(id));
        return true;
    });
    outcome.error = change.error;
    outcome.done = change.done && outcome.cut.has_value();
    // When the change was not done, the new offcuts are not in the stored stock, so none are
    // reported.
    if (!change.done)
        outcome.added.clear();
    return outcome;
}

CutOutcome undoCutInStock(const std::string& programDir, const std::string& job)
{
    CutOutcome outcome;
    const StockChange change = changeStock(programDir, [&](Stock& stock, std::string& error) {
        // The record is copied before undoCut erases it, so the outcome shows what was taken back.
        if (const StockCut* last = stock.lastCutOf(job))
            outcome.cut = *last;
        if (!undoCut(stock, job, &outcome.notBack)) {
            error = "the job " + job + " was not cut";
            return false;
        }
        return true;
    });
    outcome.error = change.error;
    outcome.done = change.done;
    return outcome;
}

} // namespace korvadel::layout
