#pragma once
// The cutting layout printout ("Krojna lista"), a sheet to cut from (the caller sets the pages
// landscape): a first page with, per material, the boards, yield, cut length, offcuts and every
// part not placed with its reason; then each board cut alike printed once with "x N", under the
// user's header and a job line. On a board every part carries its number, size and label where
// they fit (turned along a thin part, else in a callout under the board), its banded sides
// marked and the grain shown beside the texts; the cuts carry their numbers in the order the saw
// makes them, offcuts their sizes, waste is hatched and the trims grey. The window's view, its
// printing and `korvadel-tab layout --pdf` all draw through this. Its parts: the first page
// (print/cutting_layout_summary.h), a board (print/cutting_layout_board.h), and the grouping of
// boards cut alike with what the pages share (print/cutting_layout_common.h).

#include <string>
#include <string_view>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "print/print_frame.h"
#include "print/printouts.h"

namespace korvadel::print {

inline constexpr std::string_view kCuttingLayoutJobTitle = "Korvadel pro - krojna lista";

// The first page, then every group of boards on a page of its own; a layout without boards
// prints the first page only, saying so.
// Every page carries the job line (jobLine) in its title bar, and a board's page the key of
// the bands on it.
PrintOutcome printCuttingLayout(Canvas& canvas, const Job& job, const layout::JobLayout& layout,
                                const SettingsBlock& settings, const JobDetails& details = {});

// The name a PDF of the sheet is proposed: "<job name> - krojna lista".
[[nodiscard]] std::string cuttingLayoutDocumentName(const std::string& jobName);

} // namespace korvadel::print
