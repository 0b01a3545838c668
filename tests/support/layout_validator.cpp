/*
 * Checks cutting layouts on their own terms. guillotineCuttable and cuttingStages both rest on
 * splitAlong, which separates rectangles at the first kerf-wide gap along one axis. cutPlanFaults
 * replays saw cuts on the trimmed board, tracking the pieces produced so far, and compares the
 * outcome with the stated stages, parts and offcuts. layoutFaults checks a pack result piece by
 * piece and board by board. Both fault functions return readable texts, empty when nothing is
 * found.
 */
#include "support/layout_validator.h"

#include <algorithm>
#include <array>

namespace korvadel::test {

namespace {

// Splits at the first place along one axis where every rectangle before ends a kerf before all
// that follow begin; false when there is none.
bool splitAlong(std::vector<Rect>& rects, bool alongX, long long kerf, std::vector<Rect>& rest)
{
    // The list must not be empty. After sorting by start, reach is the furthest end among the
    // rectangles already passed. A gap of at least the kerf before the next start separates
    // everything before it. Example along x with kerf 3: spans 0 to 100 and 103 to 200 split,
    // while a second span starting at 102 does not. The list stays sorted even when no split is
    // found.
    const auto start = [&](const Rect& r) { return alongX ? r.x : r.y; };
    const auto end = [&](const Rect& r) { return alongX ? r.x + r.dx : r.y + r.dy; };
    std::sort(rects.begin(), rects.end(), [&](const Rect& a, const Rect& b) { return start(a) < start(b); });
    long long reach = end(rects[0]);
    for (std::size_t i = 1; i < rects.size(); ++i) {
        if (reach + kerf <= start(rects[i])) {
            rest.assign(rects.begin() + static_cast<long>(i), rects.end());
            rects.resize(i);
            return true;
        }
        reach = std::max(reach, end(rects[i]));
    }
    return false;
}

} // namespace

bool guillotineCuttable(std::vector<Rect> rects, long long kerf)
{
    // None or one rectangle needs no cut. Otherwise a gap along x is tried first, then one along
    // y, and both halves must then be cuttable in turn.
    if (rects.size() <= 1)
        return true;
    std::vector<Rect> rest;
    if (!splitAlong(rects, true, kerf, rest) && !splitAlong(rects, false, kerf, rest))
        return false;
    return guillotineCuttable(std::move(rects), kerf) && guillotineCuttable(std::move(rest), kerf);
}

namespace {

// `acrossX`: the cuts of this stage lie at one y each and run along x.
int stagesFrom(std::vector<Rect> rects, long long kerf, bool acrossX, bool wholeBoard)
{
    // Strips are cut in this stage's direction until no gap remains. Each strip then goes to the
    // next stage with the other direction, and -1 from any strip makes the whole set uncuttable.
    // Example with firstAlongX and two rows of two parts: the rows separate at one y, and each row
    // splits into two singles, giving 1 + (1 + 0) = 2 stages.
    if (rects.size() <= 1)
        return 0;
    std::vector<std::vector<Rect>> pieces;
    std::vector<Rect> rest;
    while (splitAlong(rects, !acrossX, kerf, rest)) {
        pieces.push_back(std::move(rects));
        rects = std::move(rest);
        rest.clear();
    }
    pieces.push_back(std::move(rects));
    // Only the whole board may go through a stage uncut; a piece that the stage before could not
    // cut further and this one cannot cut either is not cuttable.
    if (pieces.size() == 1 && !wholeBoard)
        return -1;
    int deepest = 0;
    for (std::vector<Rect>& piece : pieces) {
        const int stages = stagesFrom(std::move(piece), kerf, !acrossX, false);
        if (stages < 0)
            return -1;
        deepest = std::max(deepest, stages);
    }
    return 1 + deepest;
}

} // namespace

int cuttingStages(std::vector<Rect> rects, long long kerf, bool firstAlongX)
{
    return stagesFrom(std::move(rects), kerf, firstAlongX, true);
}

std::vector<std::string> cutPlanFaults(const std::vector<Rect>& parts, const layout::Sheet& sheet,
                                       const std::vector<SawCut>& cuts, int stages, const std::vector<Rect>& offcuts,
                                       int maxStages, long long offcutLength, long long offcutWidth)
{
    struct Board {
        Rect r;
        int stage = 0;            // of the cut that gave it; 0 for the trimmed board
        bool kerfAcrossX = false; // that cut's direction
    };
    std::vector<std::string> faults;
    // The pieces list is the board as cut so far. It starts as the trimmed board at stage 0, and
    // each accepted cut replaces the piece it divides with the non-empty sides of its band.
    std::vector<Board> pieces{{Rect{sheet.trimLength1, sheet.trimWidth1, sheet.usableLength(), sheet.usableWidth()}}};
    const auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.dx && b.x < a.x + a.dx && a.y < b.y + b.dy && b.y < a.y + a.dy;
    };
    const auto holds = [](const Rect& outer, const Rect& inner) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.dx <= outer.x + outer.dx &&
               inner.y + inner.dy <= outer.y + outer.dy;
    };
    const auto partsIn = [&](const Rect& r) {
        return std::count_if(parts.begin(), parts.end(), [&](const Rect& p) { return overlaps(r, p); });
    };
    int highest = 0;
    for (const SawCut& c : cuts) {
        const std::string name = "cut " + c.number + ": ";
        if (c.kerf != sheet.kerf)
            faults.push_back(name + "kerf " + std::to_string(c.kerf) + ", not the board's");
        // The blade's band, as long as the cut.
        const Rect band = c.kerfAcrossX ? Rect{c.at, c.from, c.kerf, c.to - c.from}
                                        : Rect{c.from, c.at, c.to - c.from, c.kerf};
        // With kerfAcrossX the band is kerf wide in x at c.at and spans c.from to c.to in y;
        // otherwise the axes swap. Any part the band overlaps would be sawn into.
        for (std::size_t p = 0; p < parts.size(); ++p)
            if (overlaps(band, parts[p]))
                faults.push_back(name + "runs through part " + std::to_string(p));
        // The piece it divides: the cut runs through all of it, from one side to the other.
        std::vector<std::size_t> hit;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const Rect& r = pieces[k].r;
            // A piece counts as divided only when the cut's from and to match its edges exactly
            // and the band overlaps its inside. A cut that ends short of an edge or of an earlier
            // cut matches nothing.
            const bool across = c.kerfAcrossX ? r.y == c.from && r.y + r.dy == c.to && c.at < r.x + r.dx &&
                                                    c.at + c.kerf > r.x
                                              : r.x == c.from && r.x + r.dx == c.to && c.at < r.y + r.dy &&
                                                    c.at + c.kerf > r.y;
            if (across)
                hit.push_back(k);
        }
        if (hit.size() != 1) {
            faults.push_back(name + (hit.empty() ? "divides no whole piece of board (it does not end on the edge "
                                                   "or on earlier cuts)"
                                                 : "runs through more than one piece"));
            // A rejected cut leaves the pieces unchanged, so later cuts are judged against the
            // board as it was.
            continue;
        }
        const Board piece = pieces[hit[0]];
        pieces.erase(pieces.begin() + static_cast<long>(hit[0]));
        // A cut on the trimmed board is stage 1. Cutting in the same direction as the cut that
        // made the piece keeps that stage, and turning adds one. Example: a parallel cut on a
        // stage-1 piece stays stage 1, while a crossing cut makes stage 2.
        const int stage = piece.stage == 0                         ? 1
                          : piece.kerfAcrossX == c.kerfAcrossX ? piece.stage
                                                               : piece.stage + 1;
        // With a stage limit, one cut past the limit is a trim when its piece overlaps exactly one
        // part. It must be marked as a trim and state the limit as its stage, and it does not
        // raise the sawn stage count.
        const bool trim = maxStages > 0 && stage == maxStages + 1 && partsIn(piece.r) == 1;
        if (c.trim != trim)
            faults.push_back(name + (trim ? "trims a lone part but is not stated as a trim" : "is no trim"));
        if (c.stage != (trim ? maxStages : stage))
            faults.push_back(name + "stated stage " + std::to_string(c.stage) + ", sawn " + std::to_string(stage));
        if (maxStages > 0 && stage > maxStages && !trim)
            faults.push_back(name + "stage " + std::to_string(stage) + " above the setting");
        if (!trim)
            highest = std::max(highest, stage);
        // What lies either side of the band.
        const Rect& r = piece.r;
        const std::array<Rect, 2> sides =
            c.kerfAcrossX ? std::array<Rect, 2>{Rect{r.x, r.y, c.at - r.x, r.dy},
                                                Rect{c.at + c.kerf, r.y, r.x + r.dx - c.at - c.kerf, r.dy}}
                          : std::array<Rect, 2>{Rect{r.x, r.y, r.dx, c.at - r.y},
                                                Rect{r.x, c.at + c.kerf, r.dx, r.y + r.dy - c.at - c.kerf}};
        // Sides with zero or negative size, from a band at or past an edge of the piece, are
        // dropped.
        for (const Rect& side : sides)
            if (side.dx > 0 && side.dy > 0)
                pieces.push_back({side, stage, c.kerfAcrossX});
    }
    if (stages != highest)
        faults.push_back("stated " + std::to_string(stages) + " stages, sawn " + std::to_string(highest));
    std::vector<Rect> left;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // A part passes only when the piece that contains it has exactly its size, meaning it has
        // been cut free on every side.
        const auto own = std::find_if(pieces.begin(), pieces.end(), [&](const Board& b) { return holds(b.r, parts[p]); });
        if (own == pieces.end() || own->r.dx != parts[p].dx || own->r.dy != parts[p].dy)
            faults.push_back("part " + std::to_string(p) + " is not cut free to its size");
    }
    // Unused pieces count as offcuts when they reach the minimum in either orientation. Example:
    // with 300 and 200, a 400 x 250 piece counts, while a 1000 x 150 piece does not.
    for (const Board& b : pieces)
        if (partsIn(b.r) == 0 && std::max(b.r.dx, b.r.dy) >= std::max(offcutLength, offcutWidth) &&
            std::min(b.r.dx, b.r.dy) >= std::min(offcutLength, offcutWidth))
            left.push_back(b.r);
    const auto key = [](const Rect& r) { return std::array<long long, 4>{r.x, r.y, r.dx, r.dy}; };
    std::vector<std::array<long long, 4>> found;
    std::vector<std::array<long long, 4>> stated;
    for (const Rect& r : left)
        found.push_back(key(r));
    for (const Rect& r : offcuts)
        stated.push_back(key(r));
    // Both lists are sorted by position and size. Offcuts may therefore be stated in any order,
    // but each must appear exactly as often as it was sawn.
    std::sort(found.begin(), found.end());
    std::sort(stated.begin(), stated.end());
    if (found != stated)
        faults.push_back("stated " + std::to_string(stated.size()) + " offcuts, sawn " + std::to_string(found.size()));
    return faults;
}

std::vector<std::string> layoutFaults(std::span<const layout::Piece> pieces, const layout::Sheet& sheet,
                                      const layout::PackResult& result)
{
    std::vector<std::string> faults;
    // x0 to x1 and y0 to y1 bound the board inside its trims. seen counts how often each piece is
    // listed, in tooLarge or on a board, and each piece must appear exactly once.
    const long long x0 = sheet.trimLength1;
    const long long x1 = static_cast<long long>(sheet.length) - sheet.trimLength2;
    const long long y0 = sheet.trimWidth1;
    const long long y1 = static_cast<long long>(sheet.width) - sheet.trimWidth2;
    std::vector<int> seen(pieces.size(), 0);
    const auto name = [](std::size_t piece) { return "piece " + std::to_string(piece); };

    for (const std::size_t p : result.tooLarge) {
        if (p >= pieces.size()) {
            faults.push_back("too large: no such " + name(p));
            continue;
        }
        ++seen[p];
        const layout::Piece& piece = pieces[p];
        const bool straight = piece.length <= x1 - x0 && piece.width <= y1 - y0;
        const bool turned = piece.mayTurn && piece.width <= x1 - x0 && piece.length <= y1 - y0;
        // Listing a piece as too large is a fault only when both of its sides are positive and it
        // fits straight, or turned if it may turn. A piece with a zero side can be listed without
        // a fault.
        if (piece.length > 0 && piece.width > 0 && (straight || turned))
            faults.push_back(name(p) + " fits the board but is listed as too large");
    }
    for (std::size_t s = 0; s < result.sheets.size(); ++s) {
        const std::string board = "board " + std::to_string(s + 1) + ": ";
        const auto& parts = result.sheets[s].parts;
        if (parts.empty())
            faults.push_back(board + "empty");
        std::vector<Rect> rects;
        for (const layout::Placement& part : parts) {
            if (part.piece >= pieces.size()) {
                faults.push_back(board + "no such " + name(part.piece));
                continue;
            }
            ++seen[part.piece];
            const layout::Piece& piece = pieces[part.piece];
            const long long wantX = part.rotated ? piece.width : piece.length;
            const long long wantY = part.rotated ? piece.length : piece.width;
            if (part.dx != wantX || part.dy != wantY)
                faults.push_back(board + name(part.piece) + " has the wrong size");
            if (part.rotated && !piece.mayTurn)
                faults.push_back(board + name(part.piece) + " is turned against the grain");
            if (part.x < x0 || part.y < y0 || part.x + part.dx > x1 || part.y + part.dy > y1)
                faults.push_back(board + name(part.piece) + " lies outside the trimmed board");
            rects.push_back({part.x, part.y, part.dx, part.dy});
        }
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const Rect& a = rects[i];
                const Rect& b = rects[j];
                // Two parts are far enough apart when a kerf-wide gap separates them along x or
                // along y. Example with kerf 4: a part ending at x 500 and one starting at 504
                // pass, but at 503 they fail unless y separates them.
                const bool apartX = a.x + a.dx + sheet.kerf <= b.x || b.x + b.dx + sheet.kerf <= a.x;
                const bool apartY = a.y + a.dy + sheet.kerf <= b.y || b.y + b.dy + sheet.kerf <= a.y;
                if (!apartX && !apartY)
                    faults.push_back(board + "parts " + std::to_string(i) + " and " + std::to_string(j) +
                                     " are closer than the kerf");
            }
        if (!guillotineCuttable(rects, sheet.kerf))
            faults.push_back(board + "not cuttable edge to edge");
    }
    for (std::size_t p = 0; p < pieces.size(); ++p)
        if (seen[p] != 1)
            faults.push_back(name(p) + " appears " + std::to_string(seen[p]) + " times");
    return faults;
}

} // namespace korvadel::test
