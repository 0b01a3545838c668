#pragma once
// Offcuts from stock in a material's layout: the parts that fit an offcut are laid out on it,
// one offcut at a time as a board of its own, before the rest goes on whole boards. The result is
// kept only when it takes no more whole boards than the layout without offcuts; the packer
// itself is not changed (each offcut is one more packing, on a board of the offcut's size).

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "layout/guillotine.h"

namespace korvadel::layout {

// An offcut as the packer sees it: its trimmed size, turned so that its grain (when it has one)
// runs along x as a whole board's does.
struct OffcutSheet {
    std::size_t stockIndex = 0; // which offcut of the caller's list
    Sheet sheet;
    // Parts that follow the grain may lie on it: it has a known grain, or the material has none.
    bool takesGrainParts = true;
};

struct OffcutPacking {
    std::size_t offcut = 0; // index into the offcut sheets handed in
    SheetLayout layout;     // Placement::piece indexes the pieces handed in
};

struct PackWithOffcutsResult {
    PackResult whole;                   // the whole boards; piece indexes as handed in
    std::vector<OffcutPacking> offcuts; // in the order they are cut, each used once
};

// `pieces` on `board`, using `offcuts` first where that takes no more whole boards.
[[nodiscard]] PackWithOffcutsResult packWithOffcuts(std::span<const Piece> pieces, const Sheet& board,
                                                    std::span<const OffcutSheet> offcuts, const PackOptions& options);

} // namespace korvadel::layout
