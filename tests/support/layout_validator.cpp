#include "support/layout_validator.h"

#include <algorithm>

namespace korvadel::test {

namespace {

// Splits at the first place along one axis where every rectangle before ends a kerf before all
// that follow begin; false when there is none.
bool splitAlong(std::vector<Rect>& rects, bool alongX, long long kerf, std::vector<Rect>& rest)
{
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

std::vector<std::string> layoutFaults(std::span<const layout::Piece> pieces, const layout::Sheet& sheet,
                                      const layout::PackResult& result)
{
    std::vector<std::string> faults;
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
