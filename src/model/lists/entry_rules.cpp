/*
 * Implements the entry dialog's rules on job data: prepareEntry reads the typed fields into a
 * PreparedEntry, stopping at the first refused quantity or size but only recording a bad band. A
 * correction then passes that entry through keepUntouchedValues, which repeats the band check over
 * the sides that will actually be stored. followElement locates the corrected element again after
 * an undo or redo. applyAutomaticOversize, partExceedsBoard and entryFits check an element against
 * the band catalogue, its material's board and the list's capacity.
 */
#include "model/lists/entry_rules.h"

#include <algorithm>

#include "model/lists/catalogue.h"
#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "util/typed_number.h"
#include "util/codec.h"
#include "util/numeric.h"

namespace korvadel {

std::string labelFromText(std::string_view utf8)
{
    std::string text = toWindows1250(utf8);
    // Only bytes below 0x20 and 0x7F are replaced; bytes from 0x80 up stay, since they are
    // Windows-1250 letters after the conversion.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F')
            c = ' ';
    return text;
}

bool isUsableBandNumber(std::int64_t number, const JobEdgeBandList& bands)
{
    // A side stores one byte, so any number above 255 is refused even when the list holds that id.
    return number == 0 || (number >= 1 && number <= 255 && idExists(bands, static_cast<std::uint16_t>(number)));
}

PreparedEntry prepareEntry(const EntryFields& fields, int lengthUnit, const JobEdgeBandList& bands,
                           std::uint16_t materialIndex)
{
    PreparedEntry out;
    // A blank quantity is none; a negative one is read, then found not positive.
    const std::optional<std::int64_t> quantity =
        isBlankTyped(fields.quantity) ? 0 : typedWholeNumber(fields.quantity, -kMaxTypedQuantity, kMaxTypedQuantity);
    // An element holds at most 65535 pieces; a larger count, or no whole number, is refused
    // rather than cut or guessed at.
    if (!quantity) {
        out.check = EntryCheck::QuantityTooLarge;
        return out;
    }
    // Stored before the sign test, so a typed -3 can be written back into the quantity field as
    // -3.
    out.quantityRead = static_cast<std::int32_t>(*quantity);
    if (*quantity <= 0) {
        out.check = EntryCheck::QuantityNotPositive;
        return out;
    }
    std::array<std::int64_t, 2> sizes{};
    for (int i = 0; i < 2; ++i) {
        const std::string& typed = i == 0 ? fields.length : fields.width;
        const std::optional<std::int64_t> size = typedElementSize(typed, lengthUnit);
        if (!size) {
            out.check = EntryCheck::SizeRefused;
            out.badSize = i;
            return out;
        }
        sizes[static_cast<std::size_t>(i)] = *size;
    }
    if (sizes[0] <= 0 || sizes[1] <= 0) {
        out.check = EntryCheck::ZeroDimension;
        // When both sizes are zero or less, the length is the one reported.
        out.badSize = sizes[0] <= 0 ? 0 : 1;
        return out;
    }
    Element& e = out.element;
    e.setLength(static_cast<std::int32_t>(sizes[0]));
    e.setWidth(static_cast<std::int32_t>(sizes[1]));
    e.setQuantity(static_cast<std::uint16_t>(*quantity));
    e.setTexture(fields.texture ? 1 : 0);
    std::array<std::uint8_t, 4> edges{};
    for (int side = 0; side < 4; ++side) {
        const std::int32_t number = ParseInteger(fields.bands[static_cast<std::size_t>(side)]);
        edges[static_cast<std::size_t>(side)] = static_cast<std::uint8_t>(number);
        // Only the first unusable side is reported, and only when nothing has failed before; the
        // remaining sides are still read and stored.
        if (out.check == EntryCheck::Ok && !isUsableBandNumber(number, bands)) {
            out.check = EntryCheck::BadBand;
            out.badBand = side;
        }
    }
    e.setEdges(edges);
    e.setLabel(fields.label);
    e.setMaterialIndex(materialIndex);
    // Read even with a bad band: a correction may yet keep the element's own side.
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f) {
        const std::string& text = fields.info[static_cast<std::size_t>(f - 1)];
        out.info.setField(f, text);
        out.anyInfo = out.anyInfo || !text.empty();
    }
    // Runs once, after all twenty fields have been set.
    out.info.refreshLengths();
    return out;
}

void keepUntouchedValues(PreparedEntry& entry, const Element& current, const UntouchedFields& untouched,
                         const JobEdgeBandList& bands)
{
    // Before the element is read (quantity, sizes) there is nothing to keep.
    if (entry.check != EntryCheck::Ok && entry.check != EntryCheck::BadBand)
        return;
    Element& e = entry.element;
    if (untouched.length)
        e.setLength(current.length());
    if (untouched.width)
        e.setWidth(current.width());
    if (untouched.quantity) {
        e.setQuantity(current.quantity());
        entry.quantityRead = current.quantity();
    }
    if (untouched.label)
        e.setLabel(current.label());
    if (untouched.texture)
        e.setTexture(current.texture());
    // Starts from the typed sides and puts back the element's current band only on the sides the
    // operator left alone.
    std::array<std::uint8_t, 4> edges = e.edges();
    const std::array<std::uint8_t, 4> kept = current.edges();
    for (std::size_t side = 0; side < 4; ++side)
        if (untouched.bands[side])
            edges[side] = kept[side];
    e.setEdges(edges);
    // The earlier verdict is dropped and the check redone: a bad typed band on an untouched side
    // no longer counts, and a kept band that has since become unusable does.
    entry.check = EntryCheck::Ok;
    entry.badBand = -1;
    for (std::size_t side = 0; side < 4; ++side)
        if (!isUsableBandNumber(edges[side], bands)) {
            entry.check = EntryCheck::BadBand;
            entry.badBand = static_cast<int>(side);
            break;
        }
}

std::optional<std::size_t> followElement(const ElementList& before, std::size_t index, const ElementList& after)
{
    if (index >= before.size())
        return std::nullopt;
    const std::size_t n = before.size();
    const std::size_t m = after.size();
    std::size_t head = 0;
    // head is the length of the common prefix; elements before it are still at their old index.
    while (head < n && head < m && before[head] == after[head])
        ++head;
    if (index < head)
        return index;
    std::size_t tail = 0;
    // Bounded by n - head and m - head so the common suffix never overlaps the prefix.
    while (tail < n - head && tail < m - head && before[n - 1 - tail] == after[m - 1 - tail])
        ++tail;
    if (index >= n - tail)
        return index - n + m;
    // Within the changed stretch: the same occurrence of equal contents.
    const Element& element = before[index];
    // Counts equal elements between head and index, so the k-th equal element in before maps to
    // the k-th equal one in after.
    const auto occurrence = std::count(before.begin() + static_cast<std::ptrdiff_t>(head),
                                       before.begin() + static_cast<std::ptrdiff_t>(index), element);
    std::ptrdiff_t seen = 0;
    for (std::size_t at = head; at < m - tail; ++at)
        if (after[at] == element && seen++ == occurrence)
            return at;
    // Example: before A,B,C,D and after A,X,C,D give head 1 and tail 2; B is not found in the
    // stretch, the lengths match, so index 1 is kept. With after A,C instead, the stretch is empty
    // and the lengths differ, so B is gone.
    if (n == m)
        return index;
    return std::nullopt;
}

bool applyAutomaticOversize(Element& element, const JobEdgeBandList& bands, const EdgeBandCatalogue& catalogue)
{
    std::array<std::int64_t, 4> allowance{};
    const std::array<std::uint8_t, 4> edges = element.edges();
    for (std::size_t side = 0; side < 4; ++side) {
        // Side value 0 means no band and adds nothing.
        if (edges[side] == 0)
            continue;
        const JobEdgeBand* band = findBandById(bands, edges[side]);
        if (band == nullptr)
            return false;
        if (const EdgeBandType* entry = findEdgeBandByCode(catalogue, band->code()))
            allowance[side] = entry->oversize();
    }
    // The top and bottom allowances widen the part; the left and right ones lengthen it. For
    // example, width 600 with 2 mm on top and 2 mm on bottom becomes 604. The 64-bit sums cannot
    // overflow.
    const std::int64_t width = element.width() + allowance[0] + allowance[1];
    const std::int64_t length = element.length() + allowance[2] + allowance[3];
    // A size the grid could not show is no size at all.
    if (width < 1 || width > kMaxTypedSize || length < 1 || length > kMaxTypedSize)
        return false;
    // Both sizes are set only after both pass the range check, so a false return leaves the
    // element untouched.
    element.setWidth(static_cast<std::int32_t>(width));
    element.setLength(static_cast<std::int32_t>(length));
    return true;
}

std::optional<BoardExcess> partExceedsBoard(const Element& element, const JobMaterialList& materials,
                                            const TrimSet& trims)
{
    const JobMaterial* material = nthRecord(materials, element.materialIndex());
    if (material == nullptr)
        return std::nullopt;
    BoardExcess board;
    // Subtracted in 64 bits, so trims larger than the board give a negative length rather than a
    // wrapped one.
    board.boardLength = std::int64_t{material->length()} - trims.lengthTotal();
    board.boardWidth = std::int64_t{material->width()} - trims.widthTotal();
    board.followsGrain = element.texture() != 0 && material->grain() != 0;
    if (board.boardLength <= 0 || board.boardWidth <= 0)
        return std::nullopt;
    const std::int64_t length = element.length();
    const std::int64_t width = element.width();
    // A board of 2800 x 2070 and a part of 2100 x 500: the part fails as it is (2100 > 2070), but
    // fits turned unless it follows the grain.
    const bool fits = (length <= board.boardLength && width <= board.boardWidth) ||
                      (!board.followsGrain && length <= board.boardWidth && width <= board.boardLength);
    if (fits)
        return std::nullopt;
    return board;
}

std::string partExceedsBoardQuestion(const Element& element, const BoardExcess& excess, int lengthUnit)
{
    const std::string unit = lengthUnitName(lengthUnit);
    const auto size = [&](std::int64_t length, std::int64_t width) {
        return FormatLength(length, lengthUnit) + " x " + FormatLength(width, lengthUnit) + " " + unit;
    };
    std::string text = "Element " + size(element.length(), element.width()) +
                       " je veci od table svog materijala (" + size(excess.boardLength, excess.boardWidth) +
                       " posle obreza";
    if (excess.followsGrain)
        text += ", po smeru godova";
    text += ").\rProverite jedinicu mere (" + unit + "). Da li ipak zelite da ga unesete?";
    return text;
}

bool entryFits(const ElementList& list, const Element& element, bool anyInfo, bool mergeEqual)
{
    // Below the limit every element fits, whether or not it could merge.
    if (list.size() < kMaxJobElements)
        return true;
    // An element with information texts never merges, and with merging off every element needs a
    // new place.
    if (!mergeEqual || anyInfo)
        return false;
    // A full list still accepts the element when some equal element can take its whole quantity.
    return std::any_of(list.begin(), list.end(), [&](const Element& e) {
        return sameElement(e, element) && canAddQuantity(e.quantity(), element.quantity());
    });
}

std::array<std::string, AddInfoRecord::kFieldCount> infoTextsOf(const Element& element, const AddInfoList& info,
                                                                bool& missing)
{
    std::array<std::string, AddInfoRecord::kFieldCount> texts;
    missing = false;
    // An id of 0 or an empty list gives twenty empty texts with missing left false.
    if (element.addInfoId() == 0 || info.empty())
        return texts;
    const AddInfoRecord* record = findInfo(info, element.addInfoId());
    if (record == nullptr) {
        missing = true;
        return texts;
    }
    // Field numbers run from 1, array slots from 0.
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        texts[static_cast<std::size_t>(f - 1)] = record->field(f);
    return texts;
}

} // namespace korvadel
