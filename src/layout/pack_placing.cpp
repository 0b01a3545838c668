#include "layout/pack_placing.h"

#include <algorithm>

namespace korvadel::layout::packing {

namespace {

// The stages the packer keeps to for a limit: none, 2 or 3.
int stagesFor(int maxStages)
{
    if (maxStages <= 0)
        return 0;
    return maxStages <= 2 ? 2 : 3;
}

} // namespace

Packer::Packer(std::span<const Piece> pieces, i64 usableL, i64 usableW, i64 kerf, const PackOptions& options)
    : pieces_(pieces), usableL_(usableL), usableW_(usableW), kerf_(kerf), options_(options),
      stages_(stagesFor(options.maxStages))
{
    for (const Piece& p : pieces) {
        if (p.length <= 0 || p.width <= 0)
            continue;
        minSide_ = std::min<i64>(minSide_, std::min(p.length, p.width));
        minArea_ = std::min<i64>(minArea_, i64{p.length} * p.width);
    }
}

// Places the pieces in `order` one by one; stops early (aborted) when the step budget ends.
// With `maxBoards` above 0 no further board is opened: a piece without room is left out.
Solution Packer::decode(const std::vector<std::uint32_t>& order, const Rules& rules, std::uint64_t stepLimit,
                        std::size_t maxBoards)
{
    Solution s;
    s.bins.reserve(order.size() / 4 + 1);
    index_.clear();
    steps_ += kDecodeSteps + order.size();
    for (const std::uint32_t index : order) {
        const Piece& p = pieces_[index];
        Choice best;
        // Every board stays open; the index passes over those that have no room for the piece.
        // Best-board placement weighs the first boards with room only, on a job of thousands.
        std::size_t looked = 0;
        for (std::size_t b = index_.next(0, p.length, p.width, p.mayTurn, steps_); b != BoardIndex::npos;
             b = index_.next(b + 1, p.length, p.width, p.mayTurn, steps_)) {
            Choice c = bestInBin(s.bins[b], p, rules.fit);
            if (c.rect < 0)
                continue;
            c.bin = b;
            if (!rules.bestBoard) {
                best = c;
                break;
            }
            if (best.rect < 0 || c.score < best.score)
                best = c;
            if (++looked == kBestBoards)
                break;
        }
        if (best.rect < 0 && maxBoards > 0 && s.bins.size() >= maxBoards) {
            s.left.push_back(index);
            s.leftArea += i64{p.length} * p.width;
            continue;
        }
        if (best.rect < 0) {
            Bin bin;
            bin.free.push_back({0, 0, usableL_, usableW_, stages_ == 0 ? Level::Free : Level::Board});
            bin.room = {usableL_, usableW_, std::min(usableL_, usableW_), usableL_ * usableW_};
            s.bins.push_back(std::move(bin));
            index_.push(bin.room);
            best = bestInBin(s.bins.back(), p, rules.fit);
            best.bin = s.bins.size() - 1;
        }
        Bin& bin = s.bins[best.bin];
        place(bin, best, index, rules.split);
        index_.update(best.bin, bin.room);
        // A job of tens of thousands of pieces takes a while per pass: look for a cancel now and then.
        if (steps_ > stepLimit || ((++placed_ & 1023) == 0 && cancelled())) {
            s.aborted = true;
            return s;
        }
    }
    for (const Bin& bin : s.bins)
        s.spread += fillSquared(bin);
    return s;
}

std::array<i64, 2> Packer::score(const FreeRect& r, i64 dx, i64 dy, FitRule fit) const
{
    const i64 lw = r.w - dx;
    const i64 lh = r.h - dy;
    const i64 shortSide = std::min(lw, lh);
    const i64 longSide = std::max(lw, lh);
    switch (fit) {
    case FitRule::BestShortSide:
        return {shortSide, longSide};
    case FitRule::BestLongSide:
        return {longSide, shortSide};
    case FitRule::BestArea:
    default:
        return {r.w * r.h - dx * dy, shortSide};
    }
}

Packer::Choice Packer::bestInBin(const Bin& bin, const Piece& p, FitRule fit)
{
    Choice best;
    ++steps_;
    if (!bin.room.admits(p.length, p.width, p.mayTurn))
        return best;
    steps_ += bin.free.size();
    for (std::size_t i = 0; i < bin.free.size(); ++i) {
        const FreeRect& r = bin.free[i];
        for (int turn = 0; turn < 2; ++turn) {
            if (turn == 1 && (!p.mayTurn || p.length == p.width))
                break;
            const i64 dx = turn ? p.width : p.length;
            const i64 dy = turn ? p.length : p.width;
            if (dx > r.w || dy > r.h)
                continue;
            const auto s = score(r, dx, dy, fit);
            if (best.rect < 0 || s < best.score) {
                best.rect = static_cast<long>(i);
                best.rotated = turn == 1;
                best.score = s;
            }
        }
    }
    return best;
}

// The piece goes into the rectangle's corner; two guillotine cuts free it, the first across
// the whole rectangle. What lies beyond a cut, less the kerf, stays free.
void Packer::place(Bin& bin, const Choice& c, std::uint32_t index, SplitRule split)
{
    const Piece& p = pieces_[index];
    const FreeRect r = bin.free[static_cast<std::size_t>(c.rect)];
    const i64 dx = c.rotated ? p.width : p.length;
    const i64 dy = c.rotated ? p.length : p.width;
    bin.parts.push_back({index, r.x, r.y, dx, dy, c.rotated});
    bin.used += dx * dy;

    bin.free[static_cast<std::size_t>(c.rect)] = bin.free.back();
    bin.free.pop_back();
    if (r.level == Level::Free)
        splitFree(bin, r, dx, dy, split);
    else
        splitStaged(bin, r, dx, dy);
    bin.room = {};
    for (const FreeRect& f : bin.free)
        bin.room.add({f.w, f.h, std::min(f.w, f.h), f.w * f.h});
}

// Two guillotine cuts free the piece, the first across the whole rectangle; on an empty board
// that first cut runs along the length, so each board starts with a strip.
void Packer::splitFree(Bin& bin, const FreeRect& r, i64 dx, i64 dy, SplitRule split)
{
    const i64 lw = r.w - dx;
    const i64 lh = r.h - dy;
    bool acrossWidth = false; // first cut along x at y + dy, the full rectangle wide
    switch (split) {
    case SplitRule::ShorterLeftover:
        acrossWidth = lw <= lh;
        break;
    case SplitRule::LongerLeftover:
        acrossWidth = lw > lh;
        break;
    case SplitRule::MaxArea:
        acrossWidth = r.w * lh >= r.h * lw;
        break;
    case SplitRule::MinArea:
        acrossWidth = r.w * lh < r.h * lw;
        break;
    }
    if (bin.parts.size() == 1)
        acrossWidth = true;
    FreeRect top{};
    FreeRect right{};
    if (acrossWidth) {
        top = {r.x, r.y + dy + kerf_, r.w, lh - kerf_};
        right = {r.x + dx + kerf_, r.y, lw - kerf_, dy};
        bin.cut += (lh > 0 ? r.w : 0) + (lw > 0 ? dy : 0);
    } else {
        right = {r.x + dx + kerf_, r.y, lw - kerf_, r.h};
        top = {r.x, r.y + dy + kerf_, dx, lh - kerf_};
        bin.cut += (lw > 0 ? r.h : 0) + (lh > 0 ? dx : 0);
    }
    for (const FreeRect& f : {top, right})
        if (useful(f))
            bin.free.push_back(f);
}

// With the stages limited, the rectangle's kind decides the cuts. On the rest of the board the
// piece opens a strip of its height (a first-stage cut), the rest of the strip beside it; in
// a strip it opens a stack of its width (a second-stage cut), the rest of the stack above it
// when there is a third stage (else a trim cut takes it off); in a stack a third-stage cut
// frees it from the rest of the stack, and a trim cut takes off what the stack has beside it.
// A rectangle that no piece of the job fits is waste from the start: the boards keep fewer.
bool Packer::useful(const FreeRect& f) const
{
    return f.w > 0 && f.h > 0 && std::min(f.w, f.h) >= minSide_ && f.w * f.h >= minArea_;
}

void Packer::splitStaged(Bin& bin, const FreeRect& r, i64 dx, i64 dy)
{
    const i64 lw = r.w - dx;
    const i64 lh = r.h - dy;
    FreeRect more{};
    FreeRect beside{};
    switch (r.level) {
    case Level::Board:
        more = {r.x, r.y + dy + kerf_, r.w, lh - kerf_, Level::Board};
        beside = {r.x + dx + kerf_, r.y, lw - kerf_, dy, Level::Strip};
        bin.cut += (lh > 0 ? r.w : 0) + (lw > 0 ? dy : 0);
        break;
    case Level::Strip:
        more = {r.x + dx + kerf_, r.y, lw - kerf_, r.h, Level::Strip};
        if (stages_ >= 3)
            beside = {r.x, r.y + dy + kerf_, dx, lh - kerf_, Level::Stack};
        bin.cut += (lw > 0 ? r.h : 0) + (lh > 0 ? dx : 0);
        break;
    case Level::Stack:
    case Level::Free:
        more = {r.x, r.y + dy + kerf_, r.w, lh - kerf_, Level::Stack};
        bin.cut += (lh > 0 ? r.w : 0) + (lw > 0 ? dy : 0);
        break;
    }
    for (const FreeRect& f : {more, beside})
        if (useful(f))
            bin.free.push_back(f);
}

} // namespace korvadel::layout::packing
