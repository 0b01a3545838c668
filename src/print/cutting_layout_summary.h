#pragma once
// The first page of the cutting layout printout: per material the boards, yield, cut length,
// offcuts and every part not placed with its reason; and the parts not placed as the job window's
// status lines name them.

#include <cstddef>
#include <string>
#include <vector>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "print/canvas.h"
#include "print/cutting_layout_common.h"
#include "print/print_frame.h"

namespace korvadel {
class SettingsBlock;
}

namespace korvadel::print {

// The pieces not placed, one entry per element and reason in grid order: "RB 7: <reason>", or
// "RB 7 (2 kom): <reason>" for two pieces of it (the reason from layout::notPlacedReason).
[[nodiscard]] std::vector<std::string> notPlacedEntries(const layout::JobLayout& layout);

// The same for a status line: at most `shown` entries joined by "; ", then how many more.
[[nodiscard]] std::string notPlacedLine(const layout::JobLayout& layout, std::size_t shown = 4);

// The first page (onto more pages when it is long) with `groups` as boardGroups gives them;
// throws std::runtime_error when the canvas cannot begin a further page.
void writeSummary(Canvas& canvas, const Job& job, const layout::JobLayout& layout, const SettingsBlock& settings,
                  const layout::LayoutSettings& cutting, const std::vector<BoardGroup>& groups,
                  const JobDetails& details = {});

} // namespace korvadel::print
