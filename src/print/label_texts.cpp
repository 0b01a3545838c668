/*
 * Builds what each part label shows and fits label lines into a width. forEachLabel walks the
 * chosen elements, or all of them when none are chosen, and builds one LabelContent per element,
 * handing it to a sink once per batch of `every` pieces. labelContents collects what the sink
 * receives, labelSource defers the walk to later, and labelCount counts the same labels without
 * building them. labelHeadLines turns a content into ordered lines with shorter alternatives.
 * fitLabelLine, fitWholeLine and fitAtWord then cut or shrink a line using a width measure the
 * caller supplies, so the fitting does not depend on a canvas.
 */
#include "print/label_texts.h"

#include <algorithm>

#include "model/files/job_code.h"
#include "model/lists/side_lists.h"
#include "model/settings/settings_block.h"
#include "print/label_barcode.h"
#include "print/printouts.h"
#include "util/codec.h"
#include "util/ui_text.h"

namespace korvadel::print {

namespace {

// A label line shows a text on one line: breaks and tabs become blanks.
std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

} // namespace

void forEachLabel(const Job& job, const LabelRequest& request, const SettingsBlock& settings, const LabelSink& each)
{
    // Positions are 0-based element indexes; an empty list means every element, in order.
    std::vector<std::size_t> positions = request.elements;
    if (positions.empty())
        for (std::size_t i = 0; i < job.elements.size(); ++i)
            positions.push_back(i);
    // The heading is "customer - job", or the job name alone when there is no customer name.
    std::string heading = fromWindows1250(request.customerName);
    heading += heading.empty() ? request.jobName : " - " + request.jobName;
    // A job without a code yet (only a caller that has none) goes by its name.
    const std::string_view barcodeJob = request.jobCode.empty() ? std::string_view(request.jobName) : request.jobCode;

    for (const std::size_t i : positions) {
        // Positions out of range are skipped without a label; labelCount counts them as 0.
        if (i >= job.elements.size())
            continue;
        const Element& e = job.elements[i];
        // The 1-based element number is used both in the "RB" line and in the barcode text.
        const long rb = static_cast<long>(i + 1);
        // The size the part is cut at, as the cutting sheet gives it; the check stays the typed part's.
        const auto cells =
            elementListCells(cutSizeElement(e, job.edgeBands, settings.finishedSizes()), rb, settings, job.edgeBands);
        LabelContent base;
        base.heading = heading;
        base.jobName = request.jobName;
        base.number = uiText("Printouts", "RB ") + std::to_string(rb);
        // The size line is built from the second and third cells of the element's list row.
        base.size = cells[1] + " x " + cells[2];
        base.text = oneLine(fromWindows1250(e.labelView()));
        // The material index is 1-based; 0 or an index past the job's materials leaves the
        // material empty.
        if (e.materialIndex() >= 1 && e.materialIndex() <= job.materials.size()) {
            const JobMaterial& m = job.materials[e.materialIndex() - 1u];
            base.material = fromWindows1250(m.code()) + " " + fromWindows1250(m.label());
        }
        base.grain = e.texture() != 0;
        // Only non-empty fields are taken, in field order from 1 to kFieldCount.
        if (e.addInfoId() != 0)
            if (const AddInfoRecord* info = findInfo(job.addInfo, e.addInfoId()))
                for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
                    if (!info->fieldView(f).empty())
                        base.info.push_back(oneLine(fromWindows1250(info->fieldView(f))));
        // Built once per element, so every batch label of one element carries the same barcode.
        base.barcode = labelBarcodeText(barcodeJob, rb, partCheck(job, e));

        const long quantity = e.quantity();
        // When `every` is 0 or less, or the quantity is 0, the element gets one label with its
        // whole quantity.
        if (request.every <= 0 || quantity == 0) {
            base.pieces = uiText("Printouts", "KOM ") + std::to_string(quantity);
            if (!each(base))
                return;
            continue;
        }
        // Ceiling division: quantity 10 with every 4 gives count 3, and the pieces per label are
        // 4, 4 and 2, marked 1/3 to 3/3.
        const long count = (quantity + request.every - 1) / request.every;
        for (long k = 0; k < count; ++k) {
            const long pieces = std::min<long>(request.every, quantity - k * request.every);
            base.pieces = uiText("Printouts", "KOM ") + std::to_string(pieces) + " (" + std::to_string(k + 1) + "/" + std::to_string(count) +
                          uiText("Printouts", ", ukupno ") + std::to_string(quantity) + ")";
            // A false from the sink ends the whole walk, not just this element.
            if (!each(base))
                return;
        }
    }
}

std::vector<LabelContent> labelContents(const Job& job, const LabelRequest& request, const SettingsBlock& settings)
{
    std::vector<LabelContent> labels;
    forEachLabel(job, request, settings, [&labels](const LabelContent& label) {
        labels.push_back(label);
        return true;
    });
    return labels;
}

LabelSource labelSource(const Job& job, const LabelRequest& request, const SettingsBlock& settings)
{
    // The job and the settings are captured by reference and the request by copy, so the source
    // must not run after the job or the settings are gone.
    return [&job, request, &settings](const LabelSink& each) { forEachLabel(job, request, settings, each); };
}

std::size_t labelCount(const Job& job, const LabelRequest& request)
{
    // Follows forEachLabel's rule for each element: one label, or ceil(quantity / every). The two
    // must change together.
    const auto count = [&](std::size_t i) -> std::size_t {
        if (i >= job.elements.size())
            return 0;
        const std::size_t quantity = job.elements[i].quantity();
        if (request.every <= 0 || quantity == 0)
            return 1;
        return (quantity + static_cast<std::size_t>(request.every) - 1) / static_cast<std::size_t>(request.every);
    };
    std::size_t total = 0;
    if (request.elements.empty()) {
        for (std::size_t i = 0; i < job.elements.size(); ++i)
            total += count(i);
    } else {
        for (const std::size_t i : request.elements)
            total += count(i);
    }
    return total;
}

std::vector<LabelLine> labelHeadLines(const LabelContent& label, bool numbersFirst)
{
    LabelLine heading{.text = label.heading, .bold = true};
    // A long customer name gives way to the job's name.
    if (const std::string tail = " - " + label.jobName;
        !label.jobName.empty() && label.heading.size() > tail.size() && label.heading.ends_with(tail)) {
        heading.text = label.heading.substr(0, label.heading.size() - tail.size());
        heading.keep = tail;
    }
    // Only the first occurrence is replaced.
    const auto replaced = [](std::string text, std::string_view from, std::string_view to) {
        if (const auto at = text.find(from); at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    const std::string numberLine = label.number + "   " + label.size;
    const std::string piecesShort = replaced(label.pieces, uiText("Printouts", ", ukupno "), uiText("Printouts", ", uk. "));
    // Shorter forms run from longest to shortest: "RB 12   600 x 400", then "RB 12 600 x 400",
    // then "12 600 x 400". The pieces line shortens its total first and then drops "KOM ".
    std::vector<LabelLine> lines = {
        heading,
        {.text = numberLine,
         .bold = true,
         .whole = true,
         .shorter = {label.number + " " + label.size, replaced(label.number, uiText("Printouts", "RB "), "") + " " + label.size}},
        {.text = label.pieces,
         .grain = label.grain,
         .whole = true,
         .shorter = {piecesShort, replaced(piecesShort, uiText("Printouts", "KOM "), "")}}};
    // Rotating by one moves the heading after the number and pieces lines.
    if (numbersFirst)
        std::rotate(lines.begin(), lines.begin() + 1, lines.end());
    if (!label.text.empty())
        lines.push_back({.text = label.text, .bold = true});
    if (!label.material.empty())
        lines.push_back({.text = label.material});
    return lines;
}

std::string fitAtWord(std::string_view text, int width, const TextWidth& measure)
{
    if (measure(text) <= width)
        return std::string(text);
    // A cut does not end on a separator: trailing characters from " |,;:-/" are dropped.
    const auto trimmed = [](std::string_view t) {
        while (!t.empty() && std::string_view(" |,;:-/").find(t.back()) != std::string_view::npos)
            t.remove_suffix(1);
        return t;
    };
    // Whole words: the longest start that ends before a blank.
    std::string_view best;
    // Tries each blank as a cut point from left to right and stops at the first start that is too
    // wide. The result is empty when even the first word does not fit.
    for (std::size_t i = text.find(' '); i != std::string_view::npos; i = text.find(' ', i + 1)) {
        const std::string_view candidate = trimmed(text.substr(0, i));
        if (candidate.empty())
            continue;
        if (measure(candidate) > width)
            break;
        best = candidate;
    }
    // A word longer than the line is left out rather than cut: half a name reads as another one.
    return std::string(best);
}

std::string fitLabelLine(const LabelLine& line, int width, const TextWidth& measure)
{
    const std::string all = line.text + line.keep;
    // Whole lines come back unchanged; their shrinking is done by fitWholeLine.
    if (line.whole || measure(all) <= width)
        return all;
    if (line.keep.empty())
        return fitAtWord(line.text, width, measure);
    // The kept tail stays whole when it fits, and the head is cut at a word into the width left
    // over. If no word of the head fits, only the tail is shown, without its leading " -", cut at
    // a word.
    const int kept = measure(line.keep);
    if (kept < width) {
        const std::string head = fitAtWord(line.text, width - kept, measure);
        if (!head.empty())
            return head + line.keep;
    }
    std::string_view keep = line.keep;
    while (!keep.empty() && (keep.front() == ' ' || keep.front() == '-'))
        keep.remove_prefix(1);
    return fitAtWord(keep, width, measure);
}

std::string fitWholeLine(const LabelLine& line, int width, const std::function<int(std::string_view, int)>& measure,
                         int& size, int smallest)
{
    // Tries the full text, then each shorter form at the current size, then shrinks the shortest
    // form down to `smallest`, and finally cuts it at a word. `size` is in and out: the caller
    // draws at the size it ends at.
    if (measure(line.text, size) <= width)
        return line.text;
    for (const std::string& form : line.shorter)
        if (measure(form, size) <= width)
            return form;
    const std::string& shortest = line.shorter.empty() ? line.text : line.shorter.back();
    while (size > smallest && measure(shortest, size) > width)
        --size;
    if (measure(shortest, size) <= width)
        return shortest;
    return fitAtWord(shortest, width, [&](std::string_view t) { return measure(t, size); });
}

} // namespace korvadel::print
