#pragma once
// Part labels as ZPL II for thermal label printers: one ^XA ... ^XZ format per label, the label's
// size in printer dots, its texts in the scalable font 0 in UTF-8 (^CI28), measured with that
// font's widths and cut at words, and the same barcode as the drawn label, as boxes of whole
// dots (^GB) placed as print/label_barcode.h plans it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "print/label_layout.h"
#include "print/label_texts.h"

namespace korvadel::print {

// Millimetres to printer dots at `dpi`.
[[nodiscard]] int zplDots(double mm, int dpi);

// Every label of `labels` on the roll label of `layout` (its size, dpi and darkness).
[[nodiscard]] std::string labelsZpl(const std::vector<LabelContent>& labels, const LabelLayout& layout);
// The same, one label's format at a time to `sink` (which stops them by returning false).
void writeLabelsZpl(const LabelSource& labels, const LabelLayout& layout,
                    const std::function<bool(std::string_view)>& sink);

// Field data as ZPL takes it behind ^FH: the command prefixes and the hex indicator as "_xx"
// escapes, control characters as blanks; other bytes (UTF-8) unchanged.
[[nodiscard]] std::string zplFieldText(std::string_view text);

// The width in dots of a UTF-8 text in font 0 at `height` dots (^A0N,height,height), never less
// than the printer sets it.
[[nodiscard]] int zplTextWidth(std::string_view text, int height);

} // namespace korvadel::print
