#include "layout/strip_search.h"

#include "layout/bit_mix.h"
#include "layout/block_search.h"
#include "layout/tiling_search.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <tuple>
#include <unordered_set>

namespace korvadel::layout {

namespace {

using i64 = std::int64_t;

// How a piece joins the layout: on a new board, as a new strip, as a new stack in the last
// strip, or above the last piece of the last stack.
enum class Kind : std::uint8_t { Board, Strip, Stack, Above };

// One placement, linked to the one before it: a node's layout is the chain back to the start.
struct Step {
    std::int32_t parent = -1;
    std::uint32_t piece = 0; // position in `which`
    std::int32_t x = 0;      // board sizes are 32-bit
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    Kind kind = Kind::Board;
    bool rotated = false;
};

struct Node {
    std::int32_t step = -1;
    std::uint32_t boards = 0;
    i64 stripY = 0;
    i64 stripH = 0;
    i64 stackX = 0;
    i64 stackW = 0;
    i64 stackTop = 0;
    i64 area = 0;
    std::uint64_t placed = 0; // the pieces placed, as a sum of their drawn numbers
    double value = 0;         // their areas, each times its type's weight
};

struct Child {
    std::uint32_t parent = 0;
    std::uint32_t type = 0;
    Kind kind = Kind::Board;
    bool rotated = false;
    double guide = 0;
};

// Whether pieces grown by the kerf fill `boards` boards grown by it all but exactly (within a
// fiftieth of a board): parts cut from whole boards do; only then do the depth-first searches run.
bool fillsAllButExactly(const StripSearch& s, std::size_t boards)
{
    const i64 k = s.kerf;
    const i64 board = (s.length + k) * (s.width + k);
    i64 area = 0;
    for (const std::uint32_t i : s.which)
        area += (i64{s.pieces[i].length} + k) * (i64{s.pieces[i].width} + k);
    const i64 slack = static_cast<i64>(boards) * board - area;
    return slack >= 0 && slack <= board / 50;
}

// Pieces of the same size and turning are one type: the search places the first one left.
struct Type {
    i64 length = 0;
    i64 width = 0;
    bool mayTurn = true;
    std::vector<std::uint32_t> members; // positions in `which`
};

class Search {
  public:
    explicit Search(const StripSearch& s) : s_(s), boardArea_(s.length * s.width)
    {
        std::map<std::tuple<i64, i64, bool>, std::uint32_t> byShape;
        for (std::uint32_t k = 0; k < s.which.size(); ++k) {
            const Piece& p = s.pieces[s.which[k]];
            const auto shape = std::make_tuple(i64{p.length}, i64{p.width}, p.mayTurn);
            auto [at, added] = byShape.try_emplace(shape, static_cast<std::uint32_t>(types_.size()));
            if (added)
                types_.push_back({p.length, p.width, p.mayTurn, {}});
            types_[at->second].members.push_back(k);
            typeOf_.push_back(at->second);
            total_ += i64{p.length} * p.width;
            drawn_.push_back(mix(0x5EED0000ULL + k));
        }
        weights_.assign(types_.size(), 1.0);
        for (const Type& type : types_)
            shapes_.push_back({type.length, type.width, static_cast<std::uint32_t>(type.members.size()),
                               type.mayTurn && type.length != type.width});
    }

    std::vector<StripBoard> run() { return boards(s_.correctedWidth > 0 ? corrected() : widening()); }

    // The placements of the best layout found, in order; none when none was found.
    std::vector<Step> widening()
    {
        std::size_t target = s_.maxBoards;
        std::vector<Step> best; // the placements of the best layout found, in order
        std::size_t beam = 1;
        // Each width is tried under five guides, as which one leads to a tight layout differs from
        // job to job: the waste's share plus an offset over the root of the mean piece placed, or
        // over the mean itself. The larger pieces go first that way; a larger offset weighs the
        // pieces' size more against the waste.
        struct Guide {
            double offset;
            bool squareRoot;
        };
        constexpr std::array<Guide, 5> guides{{{0.1, true}, {0.05, true}, {0.1, false}, {0.3, false}, {0.3, true}}};
        // First depth first on the fewest boards there can be: where the pieces fill them all but
        // exactly, it finds the one layout that does in a fraction of what the beam would take.
        if (s_.lowerBound >= 1 && s_.lowerBound <= target && fillsAllButExactly(s_, s_.lowerBound)) {
            std::vector<Step> exactLayout = exactSearch(s_.lowerBound, s_.steps / kExactShare);
            if (!exactLayout.empty())
                return exactLayout;
        }
        for (std::size_t pass = 0; target >= std::max<std::size_t>(s_.lowerBound, 1) && !cancelled(); ++pass) {
            if (pass > 0 && pass % guides.size() == 0) {
                if (beam >= kMaxWidth)
                    break;
                beam *= 2;
            }
            offset_ = guides[pass % guides.size()].offset;
            squareRoot_ = guides[pass % guides.size()].squareRoot;
            const std::int32_t found = iterate(beam, target);
            if (found == kOutOfSteps)
                break;
            if (found >= 0) {
                best = chain(found);
                target = boardsIn(best) - 1;
            }
        }
        return best;
    }

    // Passes of one width, each weighing the pieces by what the passes before it left over: a
    // pass that dies with pieces left (the beam runs out of nodes on the boards allowed) makes
    // their types weigh more, so that the next pass places them sooner, while they still have
    // room. On tight jobs the beam mostly dies with one large piece left; no widening nor guide
    // of the plain beam places such a piece in time, a few passes of this do.
    std::vector<Step> corrected()
    {
        std::size_t target = s_.maxBoards;
        std::vector<Step> best;
        offset_ = 0.1;
        squareRoot_ = true;
        weighted_ = true;
        while (target >= std::max<std::size_t>(s_.lowerBound, 1) && !cancelled()) {
            const std::int32_t found = iterate(s_.correctedWidth, target);
            if (found == kOutOfSteps)
                break;
            if (found >= 0) {
                best = chain(found);
                target = boardsIn(best) - 1;
                continue;
            }
            for (const std::uint32_t k : lastLeft_)
                weights_[typeOf_[k]] *= 1 + kCorrection;
        }
        return best;
    }

    // The depth-first search on boards and pieces grown by the kerf on their far sides, with no
    // kerf between them: the same layouts, but a kerf is no longer waste, so that on boards cut
    // whole the room check leaves no slack for a wrong way. The placements found, on the real
    // board; none when the search found no layout on `target` boards within `limit` steps.
    std::vector<Step> exactSearch(std::size_t target, std::uint64_t limit)
    {
        if (s_.kerf == 0) {
            const std::int32_t found = exact(target, limit);
            return found >= 0 ? chain(found) : std::vector<Step>{};
        }
        const i64 k = s_.kerf;
        std::vector<Piece> grown(s_.pieces.begin(), s_.pieces.end());
        for (const std::uint32_t i : s_.which) {
            grown[i].length += static_cast<std::int32_t>(k);
            grown[i].width += static_cast<std::int32_t>(k);
        }
        StripSearch wide = s_;
        wide.pieces = grown;
        wide.length = s_.length + k;
        wide.width = s_.width + k;
        wide.kerf = 0;
        Search search(wide);
        const std::int32_t found = search.exact(target, limit);
        used_ += search.stepsUsed();
        if (found < 0)
            return {};
        std::vector<Step> out = search.chain(found);
        for (Step& step : out) {
            step.dx -= static_cast<std::int32_t>(k);
            step.dy -= static_cast<std::int32_t>(k);
        }
        return out;
    }

    [[nodiscard]] std::uint64_t stepsUsed() const { return used_; }

  private:
    static constexpr std::int32_t kOutOfSteps = -2;
    // Wider beams cost more per node (they no longer stay in the cache) and have not paid off.
    static constexpr std::size_t kMaxWidth = 2048;
    // The dead ends the depth-first search remembers at most (about 40 bytes each).
    static constexpr std::size_t kMaxDead = 1 << 20;
    // The share of the steps the depth-first search may take (one in so many).
    static constexpr std::uint64_t kExactShare = 4;
    // How much more a type left over weighs in the next corrected pass: larger steps swing the
    // layout too far at once, smaller ones take more passes.
    static constexpr double kCorrection = 0.3;

    [[nodiscard]] bool cancelled() const { return s_.cancel && s_.cancel->load(std::memory_order_relaxed); }

    // The boards a layout's placements open.
    [[nodiscard]] static std::size_t boardsIn(const std::vector<Step>& placements)
    {
        return static_cast<std::size_t>(
            std::count_if(placements.begin(), placements.end(), [](const Step& p) { return p.kind == Kind::Board; }));
    }

    // The placements that lead to a step, first to last.
    [[nodiscard]] std::vector<Step> chain(std::int32_t last) const
    {
        std::vector<Step> out;
        for (std::int32_t at = last; at >= 0; at = steps_[static_cast<std::size_t>(at)].parent)
            out.push_back(steps_[static_cast<std::size_t>(at)]);
        std::reverse(out.begin(), out.end());
        return out;
    }

    // Where a piece of `dx` by `dy` goes from `n` in the way `kind`, and the node it makes;
    // false when it does not fit there.
    [[nodiscard]] bool place(const Node& n, Kind kind, i64 dx, i64 dy, Node& out, i64& x, i64& y) const
    {
        out = n;
        switch (kind) {
        case Kind::Board:
            x = 0;
            y = 0;
            out.boards = n.boards + 1;
            out.stripY = 0;
            out.stripH = dy;
            out.stackX = 0;
            out.stackW = dx;
            out.stackTop = dy;
            break;
        case Kind::Strip:
            x = 0;
            y = n.stripY + n.stripH + s_.kerf;
            out.stripY = y;
            out.stripH = dy;
            out.stackX = 0;
            out.stackW = dx;
            out.stackTop = y + dy;
            break;
        case Kind::Stack:
            x = n.stackX + n.stackW + s_.kerf;
            y = n.stripY;
            out.stripH = std::max(n.stripH, dy);
            out.stackX = x;
            out.stackW = dx;
            out.stackTop = y + dy;
            break;
        case Kind::Above:
            x = n.stackX;
            y = n.stackTop + s_.kerf;
            out.stackW = std::max(n.stackW, dx);
            out.stackTop = y + dy;
            out.stripH = std::max(n.stripH, out.stackTop - n.stripY);
            break;
        }
        if (x + dx > s_.length || y + dy > s_.width)
            return false;
        out.area = n.area + dx * dy;
        return true;
    }

    // The area of the open board closed off: everything below the last strip, the stacks of the
    // last strip before its last one, and the last stack up to its top.
    [[nodiscard]] i64 closed(const Node& n) const
    {
        return n.stripY * s_.length + n.stackX * n.stripH + n.stackW * (n.stackTop - n.stripY);
    }

    // The same pieces placed to the same open strip and stack make the same node.
    [[nodiscard]] static std::uint64_t keyOf(const Node& n)
    {
        return mix(n.placed) ^ mix((static_cast<std::uint64_t>(n.boards) << 48) ^
                                   static_cast<std::uint64_t>(n.stripY * 7919 + n.stripH * 104729 + n.stackX * 1299709 +
                                                              n.stackW * 15485863 + n.stackTop * 179424673));
    }

    // The waste's share plus an offset, over the mean piece placed or over its root (then
    // squared: the same order without the root). Lower is better.
    // With weights, the pieces' size is their weighted area (`value`).
    [[nodiscard]] double guideOf(std::uint32_t boards, i64 shut, i64 area, double placedCount, double value = 0) const
    {
        const double waste = static_cast<double>(static_cast<i64>(boards - 1) * boardArea_ + shut - area);
        const double placedArea = static_cast<double>(area);
        const double share = offset_ + waste / (waste + placedArea);
        return (squareRoot_ ? share * share : share) * placedCount / (weighted_ ? value : placedArea);
    }

    // Every way a piece left joins the layout of `n` (`c` counts the pieces of each type placed):
    // above the last piece of the last stack, as a new stack beside it, as a new strip above the
    // last strip; on a new board only when none of these takes any piece. Ways that leave too
    // little room on `target` boards for what is left are not offered.
    template <class Offer>
    void expand(const Node& n, const std::uint16_t* c, std::size_t target, Offer&& offer)
    {
        const std::size_t typeCount = shapes_.size();
        const i64 aboveY = n.stackTop + s_.kerf;
        const i64 stackX = n.stackX + n.stackW + s_.kerf;
        const i64 stripY = n.stripY + n.stripH + s_.kerf;
        bool inBoard = false;
        const auto fitting = [&](std::uint32_t t, bool turned, Kind kind, std::uint32_t boards, i64 shut, i64 area) {
            if (total_ - area > static_cast<i64>(target - boards) * boardArea_ + (boardArea_ - shut))
                return;
            offer(t, turned, kind, boards, shut, area);
        };
        const i64 length = s_.length;
        const i64 width = s_.width;
        const bool stacks = s_.stacks;
        for (std::uint32_t t = 0; t < typeCount && n.boards > 0; ++t) {
            const Shape& type = shapes_[t];
            if (c[t] == type.count)
                continue;
            for (int turn = 0; turn < 2; ++turn) {
                if (turn == 1 && !type.turns)
                    break;
                const i64 dx = turn ? type.width : type.length;
                const i64 dy = turn ? type.length : type.width;
                const i64 area = n.area + dx * dy;
                ++used_;
                if (stacks && n.stackX + dx <= length && aboveY + dy <= width) {
                    const i64 top = aboveY + dy;
                    const i64 stripH = std::max(n.stripH, top - n.stripY);
                    const i64 shut = n.stripY * length + n.stackX * stripH + std::max(n.stackW, dx) * (top - n.stripY);
                    inBoard = true;
                    fitting(t, turn == 1, Kind::Above, n.boards, shut, area);
                }
                if (stackX + dx <= length && n.stripY + dy <= width) {
                    const i64 stripH = std::max(n.stripH, dy);
                    inBoard = true;
                    fitting(t, turn == 1, Kind::Stack, n.boards, n.stripY * length + stackX * stripH + dx * dy, area);
                }
                if (dx <= length && stripY + dy <= width) {
                    inBoard = true;
                    fitting(t, turn == 1, Kind::Strip, n.boards, stripY * length + dx * dy, area);
                }
            }
        }
        if (!inBoard && n.boards + 1 <= target)
            for (std::uint32_t t = 0; t < typeCount; ++t) {
                const Shape& type = shapes_[t];
                if (c[t] == type.count)
                    continue;
                for (int turn = 0; turn < 2; ++turn) {
                    if (turn == 1 && !type.turns)
                        break;
                    const i64 dx = turn ? type.width : type.length;
                    const i64 dy = turn ? type.length : type.width;
                    ++used_;
                    if (dx <= length && dy <= width)
                        fitting(t, turn == 1, Kind::Board, n.boards + 1, dx * dy, n.area + dx * dy);
                }
            }
    }

    // Depth first, for a layout on `target` boards: the ways from a node in the guide's order, a
    // node found to lead nowhere remembered (the same pieces reach it in many orders). Where the
    // pieces fill their boards all but exactly, the room check prunes nearly every wrong way at
    // once, and this finds the layout a beam of any width may drop. The last step of the layout
    // found; -1 when there is none; kOutOfSteps when `limit` steps ran out first.
    std::int32_t exact(std::size_t target, std::uint64_t limit)
    {
        steps_.clear();
        dead_.clear();
        counts_.assign(shapes_.size(), 0);
        limit_ = used_ + limit;
        found_ = -1;
        const bool done = descend(Node{}, 0, target);
        if (done)
            return found_;
        return used_ > limit_ || cancelled() ? kOutOfSteps : -1;
    }

    bool descend(const Node& n, std::size_t depth, std::size_t target)
    {
        if (depth == s_.which.size()) {
            found_ = n.step;
            return true;
        }
        if (used_ > limit_ || ((depth & 7) == 0 && cancelled()))
            return false;
        const std::uint64_t key = keyOf(n);
        if (dead_.contains(key))
            return false;
        std::vector<Child> ways;
        const double placedCount = static_cast<double>(depth + 1);
        expand(n, counts_.data(), target, [&](std::uint32_t t, bool turned, Kind kind, std::uint32_t boards, i64 shut,
                                              i64 area) {
            ways.push_back({0, t, kind, turned, guideOf(boards, shut, area, placedCount)});
        });
        std::sort(ways.begin(), ways.end(), [](const Child& a, const Child& b) {
            if (a.guide != b.guide)
                return a.guide < b.guide;
            return std::tie(a.type, a.kind, a.rotated) < std::tie(b.type, b.kind, b.rotated);
        });
        used_ += ways.size();
        for (const Child& way : ways) {
            const Type& type = types_[way.type];
            const i64 dx = way.rotated ? type.width : type.length;
            const i64 dy = way.rotated ? type.length : type.width;
            Node out;
            i64 x = 0;
            i64 y = 0;
            (void)place(n, way.kind, dx, dy, out, x, y);
            const std::uint32_t piece = type.members[counts_[way.type]];
            out.placed = n.placed + drawn_[piece];
            out.step = static_cast<std::int32_t>(steps_.size());
            steps_.push_back({n.step, piece, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                              static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), way.kind, way.rotated});
            ++counts_[way.type];
            if (descend(out, depth + 1, target))
                return true;
            --counts_[way.type];
            steps_.pop_back();
            if (used_ > limit_ || cancelled())
                return false;
        }
        if (dead_.size() < kMaxDead)
            dead_.insert(key);
        return false;
    }

    // One pass of the beam; the last step of the best complete layout on at most `target` boards,
    // -1 when it found none, kOutOfSteps when the steps ran out.
    std::int32_t iterate(std::size_t beam, std::size_t target)
    {
        steps_.clear();
        const std::size_t typeCount = types_.size();
        std::vector<Node> layer(1);
        std::vector<std::uint16_t> counts(typeCount, 0);
        std::vector<Child> children;
        const auto rank = [](const Child& a, const Child& b) {
            if (a.guide != b.guide)
                return a.guide < b.guide;
            return std::tie(a.parent, a.type, a.kind, a.rotated) < std::tie(b.parent, b.type, b.kind, b.rotated);
        };
        // The nodes kept at a depth, by key: open addressing, a key of 0 stands for an empty slot.
        std::vector<std::uint64_t> seen;
        std::vector<Node> next;
        std::vector<std::uint16_t> nextCounts;
        const std::size_t pool = 2 * beam;
        const std::size_t pieceCount = s_.which.size();
        for (std::size_t depth = 0; depth < pieceCount; ++depth) {
            children.clear();
            double threshold = std::numeric_limits<double>::infinity();
            for (std::uint32_t ni = 0; ni < layer.size(); ++ni) {
                const double placedCount = static_cast<double>(depth + 1);
                expand(layer[ni], &counts[ni * typeCount], target,
                       [&](std::uint32_t t, bool turned, Kind kind, std::uint32_t boards, i64 shut, i64 area) {
                           const double guide =
                               guideOf(boards, shut, area, placedCount,
                                       layer[ni].value +
                                           weights_[t] * static_cast<double>(shapes_[t].length * shapes_[t].width));
                           if (children.size() >= pool && !(guide < threshold))
                               return;
                           children.push_back({ni, t, kind, turned, guide});
                           if (children.size() == 2 * pool) {
                               used_ += children.size();
                               std::nth_element(children.begin(), children.begin() + static_cast<long>(pool - 1),
                                                children.end(), rank);
                               children.resize(pool);
                               threshold = children.back().guide;
                           }
                       });
            }
            if (used_ > s_.steps)
                return kOutOfSteps;
            if ((depth & 7) == 0 && cancelled())
                return kOutOfSteps;
            if (children.empty()) {
                // The pieces the best node of the last layer has not placed.
                lastLeft_.clear();
                std::vector<bool> on(pieceCount, false);
                for (std::int32_t at = layer.front().step; at >= 0; at = steps_[static_cast<std::size_t>(at)].parent)
                    on[steps_[static_cast<std::size_t>(at)].piece] = true;
                for (std::uint32_t k = 0; k < pieceCount; ++k)
                    if (!on[k])
                        lastLeft_.push_back(k);
                return -1;
            }
            if (children.size() > pool) {
                std::nth_element(children.begin(), children.begin() + static_cast<long>(pool - 1), children.end(),
                                 rank);
                children.resize(pool);
            }
            std::sort(children.begin(), children.end(), rank);
            const std::size_t keep = children.size();
            used_ += keep;
            std::size_t slots = 16;
            while (slots < 2 * keep)
                slots *= 2;
            seen.assign(slots, 0);
            next.clear();
            nextCounts.clear();
            const auto firstSeen = [&](std::uint64_t key) {
                key |= 1;
                for (std::size_t at = key & (slots - 1);; at = (at + 1) & (slots - 1)) {
                    if (seen[at] == key)
                        return false;
                    if (seen[at] == 0) {
                        seen[at] = key;
                        return true;
                    }
                }
            };
            for (std::size_t i = 0; i < keep && next.size() < beam; ++i) {
                const Child& ch = children[i];
                const Node& n = layer[ch.parent];
                const Type& type = types_[ch.type];
                const i64 dx = ch.rotated ? type.width : type.length;
                const i64 dy = ch.rotated ? type.length : type.width;
                Node out;
                i64 x = 0;
                i64 y = 0;
                (void)place(n, ch.kind, dx, dy, out, x, y);
                const std::uint32_t piece = type.members[counts[ch.parent * typeCount + ch.type]];
                out.placed = n.placed + drawn_[piece];
                out.value = n.value + weights_[ch.type] * static_cast<double>(dx * dy);
                // The same pieces placed to the same open strip and stack: one of them is enough.
                if (!firstSeen(keyOf(out)))
                    continue;
                out.step = static_cast<std::int32_t>(steps_.size());
                steps_.push_back({n.step, piece, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                                  static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), ch.kind, ch.rotated});
                next.push_back(out);
                nextCounts.insert(nextCounts.end(), counts.begin() + static_cast<long>(ch.parent * typeCount),
                                  counts.begin() + static_cast<long>((ch.parent + 1) * typeCount));
                ++nextCounts[(next.size() - 1) * typeCount + ch.type];
            }
            layer.swap(next);
            counts.swap(nextCounts);
        }
        // Every node now holds every piece: the one on the fewest boards, the least waste first.
        std::int32_t best = -1;
        std::uint32_t fewest = std::numeric_limits<std::uint32_t>::max();
        for (const Node& n : layer)
            if (n.boards < fewest) {
                fewest = n.boards;
                best = n.step;
            }
        return best;
    }

    // The layout a chain of steps makes, and the cuts a saw needs for it: a first-stage cut above
    // each strip that does not reach the board's edge, a cut beside each stack that does not
    // reach the strip's end, a cut above each piece below the top of its strip and a trim beside
    // a piece narrower than its stack.
    std::vector<StripBoard> boards(const std::vector<Step>& placements) const
    {
        struct Stack {
            i64 x = 0;
            i64 w = 0;
            std::vector<const Step*> parts;
        };
        struct Strip {
            i64 y = 0;
            i64 h = 0;
            std::vector<Stack> stacks;
        };
        std::vector<std::vector<Strip>> layout;
        for (const Step& placement : placements) {
            const Step* step = &placement;
            if (step->kind == Kind::Board)
                layout.emplace_back();
            std::vector<Strip>& strips = layout.back();
            if (step->kind == Kind::Board || step->kind == Kind::Strip)
                strips.push_back({step->y, 0, {}});
            Strip& strip = strips.back();
            if (step->kind != Kind::Above)
                strip.stacks.push_back({step->x, 0, {}});
            Stack& stack = strip.stacks.back();
            stack.parts.push_back(step);
            stack.w = std::max<i64>(stack.w, step->dx);
            strip.h = std::max<i64>(strip.h, i64{step->y} + step->dy - strip.y);
        }
        std::vector<StripBoard> out;
        for (const auto& strips : layout) {
            StripBoard board;
            for (const Strip& strip : strips) {
                if (strip.y + strip.h < s_.width)
                    board.cut += s_.length;
                for (const Stack& stack : strip.stacks) {
                    if (stack.x + stack.w < s_.length)
                        board.cut += strip.h;
                    for (const Step* p : stack.parts) {
                        if (i64{p->y} + p->dy < strip.y + strip.h)
                            board.cut += stack.w;
                        if (p->dx < stack.w)
                            board.cut += p->dy;
                        board.parts.push_back({s_.which[p->piece], p->x, p->y, p->dx, p->dy, p->rotated});
                        board.used += i64{p->dx} * p->dy;
                    }
                }
            }
            out.push_back(std::move(board));
        }
        return out;
    }

    const StripSearch& s_;
    i64 boardArea_;
    i64 total_ = 0;
    std::vector<Type> types_;
    // The same, compact, for the inner loop.
    struct Shape {
        i64 length;
        i64 width;
        std::uint32_t count;
        bool turns; // may turn, and turned it is another shape
    };
    std::vector<Shape> shapes_;
    std::vector<std::uint64_t> drawn_;
    std::vector<Step> steps_;
    std::uint64_t used_ = 0;
    // The depth-first search's state: the pieces of each type placed, the nodes that lead
    // nowhere, its step limit and the layout found.
    std::vector<std::uint16_t> counts_;
    std::unordered_set<std::uint64_t> dead_;
    std::uint64_t limit_ = 0;
    std::int32_t found_ = -1;
    double offset_ = 0.1;
    bool squareRoot_ = true;
    // The corrected passes: each type's weight, the type of each piece, and the pieces the last
    // pass left over when it died.
    bool weighted_ = false;
    std::vector<double> weights_;
    std::vector<std::uint32_t> typeOf_;
    std::vector<std::uint32_t> lastLeft_;
};

// With no stage limit: the same depth-first search over cutting trees of any depth. The open
// blocks form a path from the board down to the last piece; level 0 cuts the board into strips,
// each level cuts its parent block across, and a block grows (as a strip grows with a taller
// stack) while the board has room. A piece opens a new block beside the open one of some level,
// closing those below it, or a level below the last piece, which then shares its block with it.
// On boards and pieces grown by the kerf, as the strip search's depth-first search.
class DeepSearch {
  public:
    static constexpr int kLevels = 10;

    DeepSearch(const StripSearch& s, std::uint64_t limit) : s_(s), limit_(limit)
    {
        const i64 k = s.kerf;
        length_ = s.length + k;
        width_ = s.width + k;
        boardArea_ = length_ * width_;
        std::map<std::tuple<i64, i64, bool>, std::uint32_t> byShape;
        for (std::uint32_t i = 0; i < s.which.size(); ++i) {
            const Piece& p = s.pieces[s.which[i]];
            const auto shape = std::make_tuple(i64{p.length} + k, i64{p.width} + k, p.mayTurn && p.length != p.width);
            auto [at, added] = byShape.try_emplace(shape, static_cast<std::uint32_t>(types_.size()));
            if (added)
                types_.push_back({std::get<0>(shape), std::get<1>(shape), std::get<2>(shape), {}});
            types_[at->second].members.push_back(i);
            total_ += std::get<0>(shape) * std::get<1>(shape);
            drawn_.push_back(mix(0xDEE90000ULL + i));
        }
        counts_.assign(types_.size(), 0);
    }

    std::vector<StripBoard> run(std::size_t target)
    {
        target_ = target;
        if (!descend(DeepNode{}, 0))
            return {};
        std::vector<StripBoard> out;
        const i64 k = s_.kerf;
        for (const Found& f : placed_) {
            if (f.board >= out.size())
                out.resize(f.board + 1);
            StripBoard& board = out[f.board];
            const i64 dx = f.dx - k;
            const i64 dy = f.dy - k;
            board.parts.push_back({s_.which[f.piece], static_cast<std::int32_t>(f.x), static_cast<std::int32_t>(f.y),
                                   static_cast<std::int32_t>(dx), static_cast<std::int32_t>(dy), f.rotated});
            board.used += dx * dy;
            // A cut along each side that does not lie on the board's edge.
            board.cut += (f.x + dx < s_.length ? dy : 0) + (f.y + dy < s_.width ? dx : 0);
        }
        return out;
    }

    [[nodiscard]] std::uint64_t stepsUsed() const { return used_; }

  private:
    struct DeepNode {
        std::uint32_t boards = 0;
        int last = -1; // the level of the last piece's block
        std::array<i64, kLevels> at{};
        std::array<i64, kLevels> len{};
        i64 pieceX = 0; // the last piece's size
        i64 pieceY = 0;
        i64 area = 0;
        std::uint64_t placed = 0;
    };
    struct Found {
        std::uint32_t board;
        std::uint32_t piece;
        i64 x, y, dx, dy;
        bool rotated;
    };
    struct Way {
        std::uint32_t type;
        bool rotated;
        int level; // -1: a new board
        double guide;
    };

    // Level 0 cuts the board into strips along x, so its blocks are laid along y.
    static bool alongY(int level) { return level % 2 == 0; }
    [[nodiscard]] i64 edge(int level) const { return alongY(level) ? width_ : length_; }
    static i64 regionStart(const DeepNode& n, int level) { return level >= 2 ? n.at[static_cast<std::size_t>(level - 2)] : 0; }
    [[nodiscard]] i64 across(const DeepNode& n, int level) const
    {
        return level == 0 ? length_ : n.len[static_cast<std::size_t>(level - 1)];
    }

    // Block `level` and those of the same direction above it reach at least `end`.
    static void grow(DeepNode& n, int level, i64 end)
    {
        for (int j = level; j >= 0; j -= 2) {
            auto& len = n.len[static_cast<std::size_t>(j)];
            len = std::max(len, end - n.at[static_cast<std::size_t>(j)]);
        }
    }

    // The node with a piece of `qx` by `qy` in a new block at `level`, and where it lies; false
    // when it does not fit.
    bool place(const DeepNode& n, int level, i64 qx, i64 qy, DeepNode& out, i64& x, i64& y) const
    {
        out = n;
        // Levels below the last piece's: its block is cut across, and it is the first part of
        // each level down to the new piece's.
        for (int open = n.last + 1; open <= level; ++open) {
            const auto l = static_cast<std::size_t>(open);
            out.at[l] = regionStart(out, open);
            out.len[l] = alongY(open) ? n.pieceY : n.pieceX;
        }
        const auto l = static_cast<std::size_t>(level);
        const i64 along = alongY(level) ? qy : qx;
        const i64 other = alongY(level) ? qx : qy;
        const i64 start = out.at[l] + out.len[l];
        if (start + along > edge(level))
            return false;
        const i64 side = level == 0 ? 0 : out.at[l - 1];
        if (side + other > edge(level + 1))
            return false;
        out.at[l] = start;
        out.len[l] = along;
        if (level >= 2)
            grow(out, level - 2, start + along);
        if (level >= 1)
            grow(out, level - 1, side + other);
        out.last = level;
        out.pieceX = qx;
        out.pieceY = qy;
        x = alongY(level) ? side : start;
        y = alongY(level) ? start : side;
        if (level == 0)
            x = 0;
        out.area = n.area + qx * qy;
        return true;
    }

    [[nodiscard]] i64 closed(const DeepNode& n) const
    {
        i64 shut = 0;
        for (int l = 0; l <= n.last; ++l)
            shut += (n.at[static_cast<std::size_t>(l)] - regionStart(n, l)) * across(n, l);
        // The last block is open beyond its piece: a piece may still go beside it.
        return shut + n.len[static_cast<std::size_t>(n.last)] * (alongY(n.last) ? n.pieceX : n.pieceY);
    }

    static std::uint64_t keyOf(const DeepNode& n)
    {
        std::uint64_t h = mix(n.placed) ^ mix((std::uint64_t{n.boards} << 40) ^ static_cast<std::uint64_t>(n.last + 1));
        for (int l = 0; l <= n.last; ++l)
            h = mix(h ^ static_cast<std::uint64_t>(n.at[static_cast<std::size_t>(l)] * 1000003 +
                                                   n.len[static_cast<std::size_t>(l)]));
        return mix(h ^ static_cast<std::uint64_t>(n.pieceX * 1000003 + n.pieceY));
    }

    bool descend(const DeepNode& n, std::size_t depth)
    {
        if (depth == s_.which.size())
            return true;
        if (used_ > limit_ || ((depth & 7) == 0 && s_.cancel && s_.cancel->load(std::memory_order_relaxed)))
            return false;
        const std::uint64_t key = keyOf(n);
        if (dead_.contains(key))
            return false;
        std::vector<Way> ways;
        const double placedCount = static_cast<double>(depth + 1);
        const auto offer = [&](std::uint32_t t, bool turned, int level, std::uint32_t boards, i64 shut, i64 area) {
            if (total_ - area > static_cast<i64>(target_ - boards) * boardArea_ + (boardArea_ - shut))
                return;
            const double waste = static_cast<double>(static_cast<i64>(boards - 1) * boardArea_ + shut - area);
            const double share = 0.1 + waste / (waste + static_cast<double>(area));
            ways.push_back({t, turned, level, share * share * placedCount / static_cast<double>(area)});
        };
        bool inBoard = false;
        for (std::uint32_t t = 0; t < types_.size(); ++t) {
            const Type& type = types_[t];
            if (counts_[t] == type.members.size())
                continue;
            for (int turn = 0; turn < 2; ++turn) {
                if (turn == 1 && !type.mayTurn)
                    break;
                const i64 qx = turn ? type.width : type.length;
                const i64 qy = turn ? type.length : type.width;
                for (int level = 0; n.boards > 0 && level <= std::min(n.last + 2, kLevels - 1); ++level) {
                    ++used_;
                    DeepNode out;
                    i64 x = 0;
                    i64 y = 0;
                    if (!place(n, level, qx, qy, out, x, y))
                        continue;
                    inBoard = true;
                    offer(t, turn == 1, level, n.boards, closed(out), out.area);
                }
            }
        }
        if (!inBoard && n.boards + 1 <= target_)
            for (std::uint32_t t = 0; t < types_.size(); ++t) {
                const Type& type = types_[t];
                if (counts_[t] == type.members.size())
                    continue;
                for (int turn = 0; turn < 2; ++turn) {
                    if (turn == 1 && !type.mayTurn)
                        break;
                    const i64 qx = turn ? type.width : type.length;
                    const i64 qy = turn ? type.length : type.width;
                    ++used_;
                    if (qx <= length_ && qy <= width_)
                        offer(t, turn == 1, -1, n.boards + 1, qx * qy, n.area + qx * qy);
                }
            }
        std::sort(ways.begin(), ways.end(), [](const Way& a, const Way& b) {
            if (a.guide != b.guide)
                return a.guide < b.guide;
            return std::tie(a.type, a.rotated, a.level) < std::tie(b.type, b.rotated, b.level);
        });
        used_ += ways.size();
        for (const Way& way : ways) {
            const Type& type = types_[way.type];
            const i64 qx = way.rotated ? type.width : type.length;
            const i64 qy = way.rotated ? type.length : type.width;
            DeepNode out;
            i64 x = 0;
            i64 y = 0;
            if (way.level < 0) {
                out = DeepNode{};
                out.boards = n.boards + 1;
                out.last = 0;
                out.len[0] = qy;
                out.pieceX = qx;
                out.pieceY = qy;
                out.area = n.area + qx * qy;
            } else {
                (void)place(n, way.level, qx, qy, out, x, y);
            }
            const std::uint32_t piece = type.members[counts_[way.type]];
            out.placed = n.placed + drawn_[piece];
            placed_.push_back({out.boards - 1, piece, x, y, qx, qy, way.rotated});
            ++counts_[way.type];
            if (descend(out, depth + 1))
                return true;
            --counts_[way.type];
            placed_.pop_back();
            if (used_ > limit_)
                return false;
        }
        if (dead_.size() < kMaxDead)
            dead_.insert(key);
        return false;
    }

    struct Type {
        i64 length;
        i64 width;
        bool mayTurn;
        std::vector<std::uint32_t> members;
    };
    static constexpr std::size_t kMaxDead = 1 << 20;

    const StripSearch& s_;
    std::uint64_t limit_;
    i64 length_ = 0;
    i64 width_ = 0;
    i64 boardArea_ = 0;
    i64 total_ = 0;
    std::size_t target_ = 0;
    std::vector<Type> types_;
    std::vector<std::uint64_t> drawn_;
    std::vector<std::size_t> counts_;
    std::vector<Found> placed_;
    std::unordered_set<std::uint64_t> dead_;
    std::uint64_t used_ = 0;
};

} // namespace

std::vector<StripBoard> stripSearch(const StripSearch& search, std::uint64_t* stepsUsed)
{
    if (stepsUsed)
        *stepsUsed = 0;
    // Areas are summed over the boards and pieces in 64 bits: a board beyond 2^40 mm² (a square
    // kilometre) is left to the other searches.
    if (search.which.empty() || search.which.size() > kStripSearchMaxPieces || search.length <= 0 ||
        search.width <= 0 || search.maxBoards == 0 || search.maxBoards > kStripSearchMaxPieces ||
        search.length * search.width > (std::int64_t{1} << 40))
        return {};
    Search run(search);
    std::vector<StripBoard> boards = run.run();
    if (stepsUsed)
        *stepsUsed = run.stepsUsed();
    return boards;
}

} // namespace korvadel::layout

namespace korvadel::layout {

std::vector<StripBoard> wholeBoardSearch(const StripSearch& search, std::uint64_t* stepsUsed)
{
    if (stepsUsed)
        *stepsUsed = 0;
    if (search.which.empty() || search.which.size() > kStripSearchMaxPieces || search.length <= 0 ||
        search.width <= 0 || search.lowerBound == 0 ||
        (search.length + search.kerf) * (search.width + search.kerf) > (std::int64_t{1} << 40) ||
        !fillsAllButExactly(search, search.lowerBound))
        return {};
    // The tiling from the lowest edge first, with two thirds of the steps: it needs no cutting
    // tree, only the check that each full board can be cut, and finds nearly every layout of up
    // to about forty parts. Then the blocks joined from the leaves of the cutting tree, which
    // find more of the layouts of many parts and of boards nearly but not quite full; then the
    // cutting trees built from the board down with what is left.
    const auto cancelled = [&] { return search.cancel && search.cancel->load(std::memory_order_relaxed); };
    // With a stage limit only the block search, which keeps it.
    if (search.maxStages > 0)
        return blockSearch(search, stepsUsed);
    StripSearch part = search;
    part.steps = search.steps * 2 / 3;
    std::uint64_t used = 0;
    std::vector<StripBoard> boards = tilingSearch(part, &used);
    if (boards.empty() && !cancelled()) {
        part.steps = search.steps - std::min(search.steps, used);
        std::uint64_t blockSteps = 0;
        boards = blockSearch(part, &blockSteps);
        used += blockSteps;
    }
    if (boards.empty() && !cancelled() && used < search.steps) {
        DeepSearch run(search, search.steps - used);
        boards = run.run(search.lowerBound);
        used += run.stepsUsed();
    }
    if (stepsUsed)
        *stepsUsed = used;
    return boards;
}

} // namespace korvadel::layout
