#pragma once
// The elements a command on "the selected elements" acts on: positions in the element list, each
// once and in list order, whether their rows are next to each other or not (a sort moves selected
// elements apart; the selection stays on them).

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace korvadel {

// The rows of an element grid selection, counted as the grid model counts them: row 0 is the
// empty row under the header and element i (1-based) is on row i, so the rows name the element
// positions. Any order; empty means the selection holds no row.
using GridRows = std::vector<long>;

class ElementSet {
  public:
    ElementSet() = default;
    // Positions first..last (1-based); empty when last < first.
    [[nodiscard]] static ElementSet range(long first, long last);
    // The given positions (1-based) in list order, each once; positions below 1 are left out.
    [[nodiscard]] static ElementSet of(std::vector<long> positions);

    [[nodiscard]] bool empty() const { return indexes_.empty(); }
    [[nodiscard]] std::size_t size() const { return indexes_.size(); }
    // The elements' 0-based indexes, ascending.
    [[nodiscard]] const std::vector<std::uint32_t>& indexes() const { return indexes_; }
    [[nodiscard]] auto begin() const { return indexes_.begin(); }
    [[nodiscard]] auto end() const { return indexes_.end(); }
    [[nodiscard]] std::uint32_t operator[](std::size_t k) const { return indexes_[k]; }
    // 1-based positions of the first and the last element; first() > last() when empty.
    [[nodiscard]] long first() const { return empty() ? 1 : static_cast<long>(indexes_.front()) + 1; }
    [[nodiscard]] long last() const { return empty() ? 0 : static_cast<long>(indexes_.back()) + 1; }
    // The runs of neighbouring positions (1-based first, last), top first.
    [[nodiscard]] std::vector<std::pair<long, long>> runs() const;
    // Without the positions past `count` elements.
    [[nodiscard]] ElementSet clippedTo(std::size_t count) const;

    [[nodiscard]] std::size_t heldBytes() const { return indexes_.capacity() * sizeof(std::uint32_t); }
    friend bool operator==(const ElementSet&, const ElementSet&) = default;

  private:
    std::vector<std::uint32_t> indexes_;
};

} // namespace korvadel
