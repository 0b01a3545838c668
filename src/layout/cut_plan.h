#pragma once
// How a panel saw cuts one board of a layout: the cut tree recovered from where the parts lie.
// The first-stage cuts run through the whole trimmed board and give strips; the cuts inside a
// strip run through the whole strip, and so on. Cuts are numbered as the saw makes them: first
// cut 1 takes strip 1 off the board, then the cuts inside that strip (1.1, 1.2, and inside the
// piece that 1.1 takes off 1.1.1 ...), then cut 2. Pieces of board that hold no part are the
// leftovers: offcuts when large enough, else waste.
//
// A stage is one turn of the board on the saw: cuts parallel to the cut that gave a piece belong
// to that cut's stage, cuts across it to the next. With the stages limited, a part alone in its
// piece after the last stage is still cut to size there: that cut is a trim ("obrezivanje"), part
// of the last stage, and counts as no stage of its own. The sheet, the tool's JSON and the packer
// (which builds strips, stacks and parts in stacks, each part trimmed off its stack) count alike.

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
    bool trim = false; // cuts a lone part to size after the last stage; `stage` is then the last one
    friend bool operator==(const Cut&, const Cut&) = default;
};

struct Leftover {
    CutArea area;
    // Kept as an offcut: its longer side at least `minLength`, its shorter at least `minWidth`.
    [[nodiscard]] bool isOffcut(std::int32_t minLength, std::int32_t minWidth) const;
    [[nodiscard]] std::int32_t length() const { return area.dx >= area.dy ? area.dx : area.dy; }
    [[nodiscard]] std::int32_t width() const { return area.dx >= area.dy ? area.dy : area.dx; }
    bool offcut = false; // judged so by `boardCutPlan`
};

struct CutPlan {
    // False when the parts cannot be cut edge to edge; the plan then holds no cuts or leftovers.
    bool guillotine = true;
    std::vector<Cut> cuts; // in the order the saw makes them
    std::vector<Leftover> leftovers;
    int stages = 0;     // the highest stage cut, trims not counted
    bool trims = false; // some part is trimmed after the last stage
};

// The parts of one board on `sheet` (its trims and kerf). Where the first cuts could run either
// way, they run along the board's length when `firstCutsAlongLength`, else across it. Every cut
// runs where its whole kerf misses every part, through the whole piece it divides. `maxStages`
// (2, 3, or 0 for no limit) decides which cuts are trims.
[[nodiscard]] CutPlan planCuts(std::span<const CutArea> parts, const Sheet& sheet, bool firstCutsAlongLength,
                               int maxStages = 0);
[[nodiscard]] CutPlan planCuts(const LayoutBoard& board, const Sheet& sheet, bool firstCutsAlongLength,
                               int maxStages = 0);

// The plan of a layout's board as the settings have it cut, its leftovers judged against the
// offcut minimum: what the sheet prints and `korvadel-tab layout --json` writes.
[[nodiscard]] CutPlan boardCutPlan(const JobLayout& layout, std::size_t board, const LayoutSettings& settings);

} // namespace korvadel::layout
