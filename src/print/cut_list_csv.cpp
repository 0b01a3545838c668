/*
 * Turns a layout into CSV rows for the saw: a header, then for each group of boards cut alike,
 * that group's cut plan with one row per cut, carrying the group's first board number and its
 * count. Each group's rows go to the sink as one chunk, and a false from the sink ends the run.
 */
#include "print/cut_list_csv.h"

#include "layout/cut_plan.h"
#include "print/cutting_layout_common.h"
#include "util/codec.h"
#include "util/text_tools.h"

namespace korvadel::print {

std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    return csvQuoted(text);
}

bool writeCutListCsv(const layout::JobLayout& layout, const layout::LayoutSettings& settings,
                     const std::function<bool(std::string_view)>& sink)
{
    if (!sink("material,board,count,number,stage,direction,position,from,to,length\r\n"))
        return false;
    for (const BoardGroup& g : boardGroups(layout)) {
        // The material code is converted from Windows-1250 to UTF-8 before it is quoted.
        const std::string material =
            csvField(fromWindows1250(layout.materials.at(layout.boards.at(g.board).material).code));
        const layout::CutPlan plan = layout::boardCutPlan(layout, g.board, settings);
        std::string rows;
        // The length column is to minus from: a cut from 10 to 610 gives 600.
        for (const layout::Cut& c : plan.cuts)
            rows += material + "," + std::to_string(g.first) + "," + std::to_string(g.count) + "," + c.number + "," +
                    std::to_string(c.stage) + "," + (c.alongLength ? "x" : "y") + "," + std::to_string(c.at) + "," +
                    std::to_string(c.from) + "," + std::to_string(c.to) + "," + std::to_string(c.to - c.from) + "\r\n";
        // A board with no cuts sends nothing, so the sink never gets an empty chunk.
        if (!rows.empty() && !sink(rows))
            return false;
    }
    return true;
}

} // namespace korvadel::print
