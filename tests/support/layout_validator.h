#pragma once
// Checks a packing from the outside, knowing nothing of how it was made: every piece once (or
// listed as too large, when it truly fits in no allowed turn), each part its piece's size and
// turned only when allowed, inside the trimmed board, parts a kerf apart, and every board
// cuttable by straight cuts from edge to edge, each cut a kerf wide.

#include <span>
#include <string>
#include <vector>

#include "layout/guillotine.h"

namespace korvadel::test {

// The faults found, empty for a valid packing.
[[nodiscard]] std::vector<std::string> layoutFaults(std::span<const layout::Piece> pieces, const layout::Sheet& sheet,
                                                    const layout::PackResult& result);

// Whether the rectangles can be separated by edge-to-edge cuts of width `kerf`, recursively.
struct Rect {
    long long x, y, dx, dy;
};
[[nodiscard]] bool guillotineCuttable(std::vector<Rect> rects, long long kerf);

// The cutting stages a board's parts need when the first cuts run along x (each at one y, through
// the whole board), or along y: every stage cuts each piece of board at all the places in its
// direction that miss every part, the directions take turns, and a part alone in its piece needs
// no further stage (the cut that trims it off counts as none). -1 when no edge-to-edge cuts
// separate the parts.
[[nodiscard]] int cuttingStages(std::vector<Rect> rects, long long kerf, bool firstAlongX);

// One cut of a saw's plan as the tool writes it: along "x" the kerf is the band at <= x < at +
// kerf, running from y = from to y = to; along "y" the same turned.
struct SawCut {
    std::string number;
    int stage = 0;
    bool kerfAcrossX = true; // axis "x"
    long long at = 0;
    long long kerf = 0;
    long long from = 0;
    long long to = 0;
    bool trim = false;
};

// Checks a board's plan by sawing it: starting from the trimmed board, each cut in turn must run
// through the whole of one piece of board (so it ends on the trimmed board's edge or on an earlier
// cut) with its kerf on no part, and at the end every part must be a piece of its own, cut to
// size. A cut parallel to the one that gave its piece is of that cut's stage, one across it of the
// next; the first cut is of stage 1. With `maxStages` (0: no limit) no stage may be above it, but
// for a trim: a cut one stage above of a piece that holds a single part, stated as a trim of the
// last stage. Every stated stage, the board's stated `stages` (the highest not a trim) and the
// offcuts (exactly the pieces left without a part whose longer side is at least `offcutLength`
// and shorter side at least `offcutWidth`) must be what the sawing finds.
[[nodiscard]] std::vector<std::string> cutPlanFaults(const std::vector<Rect>& parts, const layout::Sheet& sheet,
                                                     const std::vector<SawCut>& cuts, int stages,
                                                     const std::vector<Rect>& offcuts, int maxStages,
                                                     long long offcutLength, long long offcutWidth);

} // namespace korvadel::test
