/*
 * Drives the whole cutting layout printout. It opens the document and writes the summary on the
 * first page. Each group of boards cut alike then gets a page of its own, with the shared page
 * top, an offcut and cut-count line, the band key at the foot and the board drawn in the space
 * between. A failure to begin a page, or an exception, ends the document through abortDocument and
 * returns Failed. A cancel seen between pages ends it normally and returns Cancelled.
 */
#include "print/cutting_layout_printout.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "print/cutting_layout_board.h"
#include "print/cutting_layout_common.h"
#include "print/cutting_layout_summary.h"
#include "print/print_frame.h"
#include "util/ui_text.h"

namespace korvadel::print {

using namespace cutting;


std::string cuttingLayoutDocumentName(const std::string& jobName)
{
    // An empty job name falls back to the document title itself.
    return jobName.empty() ? std::string(kCuttingLayoutJobTitle) : jobName + " - krojna lista";
}

PrintOutcome printCuttingLayout(Canvas& canvas, const Job& job, const layout::JobLayout& layout,
                                const SettingsBlock& settings, const JobDetails& details)
{
    try {
        // writeSummary draws on the page that is current after beginDocument; only the board pages
        // call newPage first.
        if (!canvas.beginDocument(kCuttingLayoutJobTitle)) {
            canvas.abortDocument();
            return PrintOutcome::Failed;
        }
        const layout::LayoutSettings cutting = layout::layoutSettings(settings);
        const std::vector<BoardGroup> groups = boardGroups(layout);
        // Cancel is checked after the groups are computed and again after each new page, and a
        // cancelled print still ends the document instead of aborting it.
        if (canvas.aborted()) {
            (void)canvas.endDocument();
            return PrintOutcome::Cancelled;
        }
        const std::string heading = jobLine(job, details);
        writeSummary(canvas, job, layout, settings, cutting, groups, details);
        for (const BoardGroup& g : groups) {
            if (!canvas.newPage()) {
                canvas.abortDocument();
                return PrintOutcome::Failed;
            }
            if (canvas.aborted()) {
                (void)canvas.endDocument();
                return PrintOutcome::Cancelled;
            }
            int bottom = 0;
            int y = pageTop(canvas, settings, heading, cuttingLayoutCaption(layout, g), bottom);
            // The offcuts of the board under the job line.
            const BoardPlan plan = boardPlan(layout, g.board, cutting);
            std::vector<std::pair<std::int32_t, std::int32_t>> offcuts;
            for (const layout::Leftover* l : plan.offcuts)
                offcuts.emplace_back(l->length(), l->width());
            // Example: with a minimum of 300 x 200 and two 800 x 350 offcuts, this gives "Ostaci
            // od 300 x 200 mm: 800 x 350 x 2".
            std::string line = uiText("Printouts", "Ostaci od ") + size(cutting.offcutMinLength, cutting.offcutMinWidth) +
                               uiText("Printouts", " mm: ") + (offcuts.empty() ? std::string(uiText("Printouts", "nema")) : join(sizeList(offcuts), ", "));
            // Cut and stage counts are shown only for a guillotine plan; otherwise the line says
            // the layout cannot be cut edge to edge.
            line += plan.plan.guillotine ? uiText("Printouts", "  |  rezova: ") + std::to_string(plan.plan.cuts.size()) +
                                               uiText("Printouts", ", faza: ") + std::to_string(plan.plan.stages) +
                                               (plan.plan.trims ? uiText("Printouts", " + obrezivanje") : "")
                                         : std::string(uiText("Printouts", "  |  raspored se ne moze seci od ivice do ivice"));
            if (g.count > 1)
                line += "  |  x " + std::to_string(g.count) + uiText("Printouts", " table ovako");
            canvas.font = Font{};
            const int lineHeight = cmToPixels(canvas, Axis::Vertical, 0.5);
            canvas.font.size = fitFontSize(canvas, line, canvas.pageWidth(), lineHeight, 10);
            canvas.brush = Brush{kWhite, true};
            canvas.textOut(0, y, line);
            y += lineHeight + cmToPixels(canvas, Axis::Vertical, 0.2);
            const int margin = cmToPixels(canvas, Axis::Horizontal, 1.0);
            // The key of the bands at the page's foot, the board above it.
            const std::vector<std::uint8_t> bands = bandsOnBoard(job, layout.boards[g.board]);
            if (!bands.empty()) {
                // The key is measured first with draw false so that it ends exactly at bottom,
                // then drawn from that top; the board's area then stops 0.2 cm above the key.
                const int keyTop = bottom - drawBandKey(canvas, job, bands, margin, 0, canvas.pageWidth() - margin, false);
                (void)drawBandKey(canvas, job, bands, margin, keyTop, canvas.pageWidth() - margin);
                bottom = keyTop - cmToPixels(canvas, Axis::Vertical, 0.2);
            }
            drawLayoutBoard(canvas, job, layout, g.board, cutting, {margin, y, canvas.pageWidth() - margin, bottom});
        }
        return finishDocument(canvas);
    } catch (const std::exception&) {
        canvas.abortDocument();
        return PrintOutcome::Failed;
    }
}

} // namespace korvadel::print
