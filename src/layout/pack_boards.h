#pragma once
// The packer's boards (layout/guillotine.h): each with its free rectangles, the parts placed on it
// and the room its rectangles leave; and the tree over the boards' rooms that finds the first
// board a piece may fit on.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvadel::layout::packing {

using i64 = std::int64_t;

// What a free rectangle is, when the cutting stages are limited: the rest of the board beyond the
// last strip (a piece there opens a strip), the rest of a strip beyond its last stack (a piece
// there opens a stack), or the rest of a stack above its last piece. Free: any cut.
enum class Level : std::uint8_t { Free, Board, Strip, Stack };

struct FreeRect {
    i64 x, y, w, h;
    Level level = Level::Free;
};

struct Placed {
    std::uint32_t piece;
    i64 x, y, dx, dy;
    bool rotated;
};

// What a board's free rectangles can hold at most: the longest and the widest, the largest
// short side and the largest area. Each is a bound a rectangle must meet for a piece to fit.
struct Room {
    i64 w = 0;
    i64 h = 0;
    i64 shortSide = 0;
    i64 area = 0;

    void add(const Room& r)
    {
        w = std::max(w, r.w);
        h = std::max(h, r.h);
        shortSide = std::max(shortSide, r.shortSide);
        area = std::max(area, r.area);
    }
    [[nodiscard]] bool admits(i64 dx, i64 dy, bool turn) const
    {
        return ((w >= dx && h >= dy) || (turn && w >= dy && h >= dx)) && shortSide >= std::min(dx, dy) &&
               area >= dx * dy;
    }
};

struct Bin {
    std::vector<FreeRect> free;
    std::vector<Placed> parts;
    i64 used = 0;
    i64 cut = 0;
    Room room; // bounds over the free rectangles, to pass over full boards quickly
};

// The boards' rooms in a tree, so that a piece finds the first board it may fit on without
// passing over the full ones, however many boards a job has.
class BoardIndex {
  public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    void clear()
    {
        size_ = 0;
        std::fill(tree_.begin(), tree_.end(), Room{});
    }

    void push(const Room& room)
    {
        if (size_ == capacity_) {
            std::vector<Room> old(tree_.begin() + static_cast<long>(capacity_),
                                  tree_.begin() + static_cast<long>(capacity_ + size_));
            capacity_ = std::max<std::size_t>(16, 2 * capacity_);
            tree_.assign(2 * capacity_, Room{});
            std::copy(old.begin(), old.end(), tree_.begin() + static_cast<long>(capacity_));
            for (std::size_t n = capacity_ - 1; n >= 1; --n) {
                tree_[n] = tree_[2 * n];
                tree_[n].add(tree_[2 * n + 1]);
            }
        }
        ++size_;
        update(size_ - 1, room);
    }

    void update(std::size_t board, const Room& room)
    {
        std::size_t n = capacity_ + board;
        tree_[n] = room;
        for (n /= 2; n >= 1; n /= 2) {
            tree_[n] = tree_[2 * n];
            tree_[n].add(tree_[2 * n + 1]);
        }
    }

    // The first board at or after `from` whose room admits dx x dy, or dy x dx when `turn`.
    std::size_t next(std::size_t from, i64 dx, i64 dy, bool turn, std::uint64_t& steps) const
    {
        if (from >= size_)
            return npos;
        return find(1, 0, capacity_, from, dx, dy, turn, steps);
    }

  private:
    std::size_t find(std::size_t node, std::size_t lo, std::size_t hi, std::size_t from, i64 dx, i64 dy, bool turn,
                     std::uint64_t& steps) const
    {
        ++steps;
        if (hi <= from || !tree_[node].admits(dx, dy, turn))
            return npos;
        if (hi - lo == 1)
            return lo;
        const std::size_t mid = (lo + hi) / 2;
        const std::size_t left = find(2 * node, lo, mid, from, dx, dy, turn, steps);
        return left != npos ? left : find(2 * node + 1, mid, hi, from, dx, dy, turn, steps);
    }

    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Room> tree_; // the root at 1, board b's leaf at capacity_ + b
};

} // namespace korvadel::layout::packing
