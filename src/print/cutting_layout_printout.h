#pragma once
// The cutting layout printout ("Krojna lista"): one board a page (the caller sets the page
// landscape), under the user's header and a job line, each part with its number and size, parts
// that follow the grain marked, waste hatched and the trims grey. The window's view, its printing
// and `korvadel-tab layout --pdf` all draw through this.

#include <string>
#include <string_view>

#include "layout/job_layout.h"
#include "model/job.h"
#include "print/printouts.h"

namespace korvadel::print {

inline constexpr std::string_view kCuttingLayoutJobTitle = "Korvadel pro - krojna lista";

// The job line of board `board` (0-based), UTF-8: customer, material, board n of m, its parts
// and yield, kerf and trims.
[[nodiscard]] std::string cuttingLayoutCaption(const Job& job, const layout::JobLayout& layout, std::size_t board);

// Board `board` scaled to fit `area`, its length across.
void drawLayoutBoard(Canvas& canvas, const layout::JobLayout& layout, std::size_t board, const Rect& area);

// Every board on a page of its own; a layout without boards prints one page that says so.
PrintOutcome printCuttingLayout(Canvas& canvas, const Job& job, const layout::JobLayout& layout,
                                const SettingsBlock& settings);

} // namespace korvadel::print
