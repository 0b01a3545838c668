#pragma once
// How a panel saw cuts one board of a layout: the cut tree recovered from where the parts lie.
// The first-stage cuts run through the whole trimmed board and give strips; the cuts inside a
// strip run through the whole strip, and so on. Cuts are numbered as the saw makes them: first
// cut 1 takes strip 1 off the board, then the cuts inside that strip (1.1, 1.2, and inside the
// piece that 1.1 takes off 1.1.1 ...), then cut 2. Pieces of board that hold no part are the
// leftovers: offcuts when large enough, else waste.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "layout/guillotine.h"
#include "layout/job_layout.h"

namespace korvadel::layout {

struct CutArea {
    std::int32_t x = 0; // along the board's length, trims included
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const CutArea&, const CutArea&) = default;
};

struct Cut {
    std::string number;      // "1", "1.2", "1.2.1"
    int stage = 1;           // 1 for the cuts through the whole board
    bool alongLength = true; // the saw runs along the board's length (x), the cut lies at a y
    std::int32_t at = 0;     // where the kerf begins, across the cut (y along the length, else x)
    std::int32_t from = 0;   // where the cut starts and ends, along it
    std::int32_t to = 0;
    friend bool operator==(const Cut&, const Cut&) = default;
};

struct Leftover {
    CutArea area;
    // Kept as an offcut: its longer side at least `minLength`, its shorter at least `minWidth`.
    [[nodiscard]] bool isOffcut(std::int32_t minLength, std::int32_t minWidth) const;
    [[nodiscard]] std::int32_t length() const { return area.dx >= area.dy ? area.dx : area.dy; }
    [[nodiscard]] std::int32_t width() const { return area.dx >= area.dy ? area.dy : area.dx; }
};

struct CutPlan {
    // False when the parts cannot be cut edge to edge; the plan then holds no cuts or leftovers.
    bool guillotine = true;
    std::vector<Cut> cuts; // in the order the saw makes them
    std::vector<Leftover> leftovers;
    int stages = 0; // the deepest stage cut
};

// The parts of one board on `sheet` (its trims and kerf). Where the first cuts could run either
// way, they run along the board's length when `firstCutsAlongLength`, else across it.
[[nodiscard]] CutPlan planCuts(std::span<const CutArea> parts, const Sheet& sheet, bool firstCutsAlongLength);
[[nodiscard]] CutPlan planCuts(const LayoutBoard& board, const Sheet& sheet, bool firstCutsAlongLength);

} // namespace korvadel::layout
