/*
 * Builds the label texts for one rack offcut, with its id as both number and barcode, and maps a
 * list of offcuts to labels in the same order.
 */
#include "print/offcut_labels.h"

namespace korvadel::print {

LabelContent offcutLabel(const layout::Offcut& offcut)
{
    LabelContent label;
    label.heading = "OSTATAK " + offcut.id;
    label.number = offcut.id;
    label.size = std::to_string(offcut.length) + " x " + std::to_string(offcut.width);
    // Without a job only the date is printed; otherwise the job comes first, then two blanks, then
    // the date.
    label.pieces = offcut.job.empty() ? offcut.date : offcut.job + "  " + offcut.date;
    label.text = offcut.where;
    label.material = offcut.material;
    // Any grain but None sets the grain mark; only Across also adds an information text.
    label.grain = offcut.grain != layout::OffcutGrain::None;
    if (offcut.grain == layout::OffcutGrain::Across)
        label.info.push_back("godovi po sirini");
    label.barcode = offcut.id;
    return label;
}

std::vector<LabelContent> offcutLabels(const std::vector<layout::Offcut>& offcuts)
{
    std::vector<LabelContent> labels;
    labels.reserve(offcuts.size());
    for (const layout::Offcut& o : offcuts)
        labels.push_back(offcutLabel(o));
    return labels;
}

} // namespace korvadel::print
