// UserInt.dat of any length as start-up reads it, the window placements and column widths taken
// from it, and the write at shutdown.

#include <vector>

#include "fuzz_support.h"
#include "model/files/startup_files.h"

namespace {

using korvadel::fuzz::fileBytes;

using namespace korvadel;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto& folder = fuzz::scratch();
    folder.write(kUserInterfaceFileName, data, size);
    int waits = 0;
    const auto wait = [&](int) { ++waits; };

    UserInterfaceBlock block;
    FUZZ_CHECK(readUserInterfaceFile(folder.path(), block, wait) == rc::Ok);
    FUZZ_CHECK(waits == 0);
    // What the file holds, from the start; the rest of the block stays zero.
    FUZZ_CHECK(block == UserInterfaceBlock::fromBytes({data, size}));

    for (PlacementSlot slot : {PlacementSlot::MainWindow, PlacementSlot::JobWindow, PlacementSlot::EntryDialog,
                               PlacementSlot::EdgeBandPicker}) {
        const WindowPlacement p = block.placement(slot);
        FUZZ_CHECK(std::equal(p.bytes().begin(), p.bytes().end(), block.bytes().begin() + static_cast<std::size_t>(slot)));
    }
    for (ColumnWidthSlot slot : {ColumnWidthSlot::EdgeBandPicker, ColumnWidthSlot::ElementGrid,
                                 ColumnWidthSlot::StatisticsGrid, ColumnWidthSlot::BillingGrid,
                                 ColumnWidthSlot::MaterialGrid}) {
        const auto widths = block.columnWidths(slot);
        FUZZ_CHECK(block.columnWidth(slot, UserInterfaceBlock::kMaxColumns) == 0 && block.columnWidth(slot, -1) == 0);
        FUZZ_CHECK(widths[0] == block.columnWidth(slot, 0));
    }

    FUZZ_CHECK(writeUserInterfaceFile(folder.path(), block, wait) == rc::Ok);
    FUZZ_CHECK(fileBytes(folder.file(kUserInterfaceFileName)) ==
               std::vector<std::uint8_t>(block.bytes().begin(), block.bytes().end()));
    return 0;
}
