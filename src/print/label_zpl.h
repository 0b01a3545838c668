#pragma once
// Part labels as ZPL II for thermal label printers: one ^XA ... ^XZ format per label, the label's
// size in printer dots, its texts in the scalable font 0 in UTF-8 (^CI28), the information texts
// wrapped in a field block, and the same Code 128 symbol as the drawn label (^BC).

#include <string>
#include <string_view>
#include <vector>

#include "print/label_printout.h"

namespace korvadel::print {

// Millimetres to printer dots at `dpi`.
[[nodiscard]] int zplDots(double mm, int dpi);

// Every label of `labels` on the roll label of `layout` (its size, dpi and darkness).
[[nodiscard]] std::string labelsZpl(const std::vector<LabelContent>& labels, const LabelLayout& layout);

// Field data as ZPL takes it behind ^FH: the command prefixes and the hex indicator as "_xx"
// escapes, control characters as blanks; other bytes (UTF-8) unchanged.
[[nodiscard]] std::string zplFieldText(std::string_view text);

// Barcode data for ^BC: ">", "^" and "~" as the symbol's own invocation pairs.
[[nodiscard]] std::string zplBarcodeData(std::string_view text);

} // namespace korvadel::print
