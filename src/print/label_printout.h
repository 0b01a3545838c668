#pragma once
// Part labels drawn on the canvas: one label per element (or one per n pieces of each element),
// each with the job, the element's number, size with its banding, pieces, label text, material,
// grain mark, information texts (print/label_texts.h) and the barcode (print/label_barcode.h).
// Labels sit on an A4 sheet in columns and rows, or one per page of a roll printer
// (print/label_layout.h); a thermal printer that speaks ZPL gets the same label as ZPL
// (print/label_zpl.h).

#include <string_view>
#include <vector>

#include "print/canvas.h"
#include "print/label_layout.h"
#include "print/label_texts.h"
#include "print/printouts.h"

namespace korvadel::print {

inline constexpr std::string_view kLabelJobTitle = "Korvadel pro - stampanje etiketa";

// Label k of a page (0-based, row by row), in device pixels.
[[nodiscard]] Rect labelRect(const Canvas& canvas, const LabelLayout& layout, int k);

PrintOutcome printLabels(Canvas& canvas, const std::vector<LabelContent>& labels, const LabelLayout& layout);
// The same, drawing each label as the source gives it.
PrintOutcome printLabels(Canvas& canvas, const LabelSource& labels, const LabelLayout& layout);

} // namespace korvadel::print
