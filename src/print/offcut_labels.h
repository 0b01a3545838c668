#pragma once
// Labels of offcuts for the rack: the id (also the barcode, so a scan finds the offcut in stock),
// its size and grain, the material, the job it came from, the day and where it stands. Printed
// by the part labels' outputs (PDF, printer, ZPL).

#include <vector>

#include "layout/offcut_stock.h"
#include "print/label_texts.h"

namespace korvadel::print {

[[nodiscard]] LabelContent offcutLabel(const layout::Offcut& offcut);
[[nodiscard]] std::vector<LabelContent> offcutLabels(const std::vector<layout::Offcut>& offcuts);

} // namespace korvadel::print
