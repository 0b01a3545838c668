// The board catalogue (Table.T01) as the main window loads it, then sorted, filtered and searched
// as the job windows do.

#include "catalogue_checks.h"

using namespace korvadel;
using namespace korvadel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CatalogueInput in;
    // Inputs shorter than the order and filter-length bytes are skipped without any check.
    if (!splitCatalogueInput(data, size, in))
        return 0;
    // The catalogue file goes into the scratch folder that the shared store loads from.
    scratch().write(CatalogueStore::kBoardFileName, in.file, in.fileSize);
    CatalogueStore& store = catalogueStore();
    const CatalogueLoadReport report = store.loadBoardCatalogue(false);

    // A fault keeps the records read before it, unmarked, and is reported with a message.
    const bool complete = in.fileSize % BoardMaterial::kSize == 0;
    // Complete means the size is a whole number of records: a file of 2 × kSize + 5 bytes gives
    // FileCorrupted, a message, and the two complete records, unmarked.
    FUZZ_CHECK(report.ok == complete && report.code == (complete ? rc::Ok : rc::FileCorrupted));
    FUZZ_CHECK(report.message.empty() == complete);
    // Expected records have their link cleared and are marked only when the whole file was read.
    FUZZ_CHECK(store.boards() == recordsOf<BoardMaterial>(in, complete));
    const BoardCatalogue& boards = store.boards();

    // For orders 7 to 9 every pair compares equivalent, so the reference sort keeps the input
    // order, and the program's sort must leave the list unchanged.
    checkSort(
        boards, [&](BoardCatalogue& l) { sortBoards(l, in.order); },
        [&](const BoardMaterial& a, const BoardMaterial& b) {
            auto code = [&] { return text(a.code(), b.code()); };
            auto label = [&] { return text(a.label(), b.label()); };
            auto price = [&] { return number(a.pricePerSquareMetre(), b.pricePerSquareMetre()); };
            auto num = [&] { return number(a.number(), b.number()); };
            auto aux = [&] { return number(a.auxNumber(), b.auxNumber()); };
            auto auxText = [&] { return text(a.auxText(), b.auxText()); };
            switch (in.order) {
            case 0:
                return compareKeys(code, label, price);
            case 1:
                return compareKeys(label, code, price);
            case 2:
                return compareKeys(num, code, label);
            case 3:
                return compareKeys(price, code, label);
            case 4:
                return compareKeys(price, label, code);
            case 5:
                return compareKeys(aux, code, label);
            case 6:
                return compareKeys(auxText, code);
            default:
                return std::partial_ordering::equivalent;
            }
        });

    // The filter text is tried once as a code filter and once as a label filter; checkFilterResult
    // also requires every board it returns to be marked.
    checkFilterResult(boards, filterBoards(boards, in.filter, {}), in.filter, {});
    checkFilterResult(boards, filterBoards(boards, {}, in.filter), {}, in.filter);
    checkLookup(boards, in.filter);
    const FoundBoard byLabel = findBoardWithPosition(boards, in.filter, 2);
    // A found board must be the one at the returned position and have a label equal to the filter
    // ignoring case; otherwise the position is -1.
    if (byLabel.record)
        FUZZ_CHECK(nth(boards, byLabel.position) == byLabel.record && equalsIgnoringCase(byLabel.record->label(), in.filter));
    else
        FUZZ_CHECK(byLabel.position == -1);
    return 0;
}
