#pragma once
// Guillotine packing of rectangular pieces on boards of one size: every board is cut edge to
// edge (a panel saw), with the saw's kerf between parts, in as many cutting stages as allowed. A
// fast constructive packer is run over several piece orders and rules; a job of a few hundred
// pieces then gets a beam search that builds tight boards strip by strip (strip_search.h); then
// a local search over the piece order, from the best few starts in turn, and repacks of the
// least filled board try to empty it. A larger job gets the beam search last, on windows of its
// least filled boards. The work is counted in steps, not in time, so the same
// input always gives the same layout.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace korvadel::layout {

struct Piece {
    std::int32_t length = 0; // along the board's length when not turned
    std::int32_t width = 0;
    bool mayTurn = true;
};

// A board and what the saw takes: trims at the start and end of its length (x) and width (y).
struct Sheet {
    std::int32_t length = 0;
    std::int32_t width = 0;
    std::int32_t trimLength1 = 0;
    std::int32_t trimLength2 = 0;
    std::int32_t trimWidth1 = 0;
    std::int32_t trimWidth2 = 0;
    std::int32_t kerf = 0;

    [[nodiscard]] std::int64_t usableLength() const { return std::int64_t{length} - trimLength1 - trimLength2; }
    [[nodiscard]] std::int64_t usableWidth() const { return std::int64_t{width} - trimWidth1 - trimWidth2; }
};

// A piece on a board, in the board's coordinates (the trims included): x along the length.
struct Placement {
    std::size_t piece = 0; // index into the pieces handed in
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    bool rotated = false; // the piece's length lies along the board's width
};

struct SheetLayout {
    std::vector<Placement> parts;
    std::int64_t cutLength = 0; // millimetres of saw cuts, trim cuts included
};

struct PackOptions {
    // Steps of the improvement phase (one step is one board, tree node or free rectangle looked
    // at; for the beam search, one node's piece tried); 0 skips it. The default takes about a
    // second and a half on a job of a hundred pieces that never reaches its lower bound. The starts
    // stop early past twice this, on jobs of many thousands of pieces.
    std::uint64_t effort = kDefaultEffort;
    // Polled now and then; when it becomes true the packer returns early, marked cancelled, with
    // the best complete layout it had (none, when it had not finished one).
    const std::atomic<bool>* cancel = nullptr;
    // Cutting stages allowed: 2, 3, or 0 for no limit. A stage is one set of parallel cuts, each
    // running through the whole piece of board it divides.
    int maxStages = 0;
    // The first-stage cuts run along the board's length (strips as long as the board), or along
    // its width.
    bool firstCutsAlongLength = true;

    static constexpr std::uint64_t kDefaultEffort = 100'000'000;
};

struct PackResult {
    std::vector<SheetLayout> sheets;
    std::vector<std::size_t> tooLarge; // pieces that fit the trimmed board in no allowed turn
    bool cancelled = false;
};

// Pieces with a side of 0 or less are listed as too large as well; the caller tells them apart.
[[nodiscard]] PackResult packPieces(std::span<const Piece> pieces, const Sheet& sheet, const PackOptions& options = {});

// No layout needs fewer boards: the area bound, or the pieces that cannot share a board (more
// than half the usable length and width in every allowed turn), whichever is larger, or those
// pieces' boards plus what the others with both sides at least some q need beyond the room left
// beside those pieces that leave a gap of q. Counts only pieces that fit.
[[nodiscard]] std::size_t sheetLowerBound(std::span<const Piece> pieces, const Sheet& sheet);

} // namespace korvadel::layout
