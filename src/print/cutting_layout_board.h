#pragma once
// A board of the cutting layout printout: every part with its number, size and label where they
// fit (turned along a thin part; else its number alone and its size listed under the board, or,
// too small even for its number, a callout under it with a line), its banded sides marked and the
// grain shown beside the texts; the cuts with their numbers in the order the saw makes them, each
// where it covers no text (smaller, or beside its line, where it must), offcuts with their sizes,
// waste hatched and the trims grey.

#include <cstddef>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "print/canvas.h"

namespace korvadel::print {

// Board `board` scaled to fit `area`, its length across, with its cuts as `settings` (first-cut
// direction, offcut minimum) has them; callouts go under the board.
void drawLayoutBoard(Canvas& canvas, const Job& job, const layout::JobLayout& layout, std::size_t board,
                     const layout::LayoutSettings& settings, const Rect& area);

} // namespace korvadel::print
