#pragma once
// The cutting layout of a job for quoting: per board material, the pieces of its elements
// placed on boards of the material's size less the trims, a kerf apart, cut edge to edge. A
// part follows the grain (is never turned) when it has texture and its board has grain.
// Elements without a material take the current one. A part is laid out at its cut size
// (cutSizeElement): with finished sizes, less its bands' thickness. The tool and the job window
// share this.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "layout/guillotine.h"
#include "model/records/job.h"
#include "model/settings/settings_block.h"

namespace korvadel::layout {

struct LayoutSettings {
    std::int32_t kerf = 4; // millimetres
    TrimSet trims;
    int maxStages = 0;                  // 2, 3, or 0 for no limit
    bool firstCutsAlongLength = true;   // the first-stage cuts give strips as long as the board
    std::int32_t offcutMinLength = 300; // a leftover this long and
    std::int32_t offcutMinWidth = 300;  // this wide (its shorter side) is kept as an offcut
    bool finishedSizes = false;         // the typed sizes are finished: the bands' thickness comes off
    bool useOffcuts = true;             // offcuts from stock are laid out before whole boards
    std::int32_t offcutTrim = 10;       // taken off every side of an offcut from stock

    friend bool operator==(const LayoutSettings&, const LayoutSettings&) = default;
};

// The saw kerf, the trims in force, the cutting stages and direction, the offcut minimum and
// whether sizes are finished sizes, as the settings hold them.
[[nodiscard]] LayoutSettings layoutSettings(const SettingsBlock& settings);
// The settings a layout reads that lie outside their range (a damaged Setup.Dat), one line each
// ("sawKerf = 254 (0 to 50)"); a layout with them would be wrong. Empty when all are sound.
[[nodiscard]] std::vector<std::string> layoutSettingProblems(const SettingsBlock& settings);

struct LayoutPart {
    std::size_t rb = 0; // the element's 1-based row in the grid
    std::int32_t x = 0; // along the board's length from its corner, trims included
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    bool rotated = false;      // the element's length lies along the board's width
    bool followsGrain = false; // texture on a board with grain
};

// A board of the layout that is an offcut from stock: its id, where it stands, and its size as
// laid out (turned so that its grain runs along x; its own trims).
struct OffcutBoard {
    std::string id;
    std::string where; // UTF-8
    Sheet sheet;
};

struct LayoutBoard {
    std::size_t material = 0; // index into JobLayout::materials
    std::optional<OffcutBoard> offcut; // none: a whole board
    std::vector<LayoutPart> parts;
    std::int64_t cutLength = 0; // millimetres
};

enum class NotPlacedReason { NoMaterial, NoBoardSize, TrimmedAway, NoSize, TooLarge };

struct NotPlacedPiece {
    std::size_t rb = 0;
    NotPlacedReason reason = NotPlacedReason::TooLarge;
    std::size_t material = kNoMaterial; // index into JobLayout::materials, when it has one
    bool followsGrain = false;          // texture on a board with grain: it may not turn

    static constexpr std::size_t kNoMaterial = static_cast<std::size_t>(-1);
};

// English, for the tool: e.g. "larger than the trimmed board 2780 x 2050 mm".
[[nodiscard]] std::string notPlacedText(const NotPlacedPiece& piece, const struct JobLayout& layout);
// The same for the operator, on the cutting sheet, in the job window's status lines and in the
// quote's warnings: e.g. "veci od table posle obreza 2780 x 2050 mm". ASCII only, so the text is
// the same in UTF-8 and in stored bytes.
[[nodiscard]] std::string notPlacedReason(const NotPlacedPiece& piece, const JobLayout& layout);

struct MaterialLayout {
    int position = 0;  // 1-based in the job's materials
    std::string code;  // stored bytes
    std::string label; // stored bytes
    Sheet sheet;       // board size, trims and kerf
    bool grain = false;
    std::size_t pieces = 0; // pieces of this material, placed or not
    std::size_t boards = 0;
    std::size_t notPlaced = 0;
    std::size_t lowerBound = 0; // no layout needs fewer boards
    double usableArea = 0;      // m², boards x trimmed board
    double partsArea = 0;       // m², the placed parts
    double cutLength = 0;       // m
    // Offcuts from stock laid out, beside the whole boards that `boards` counts; their area
    // (untrimmed) and the parts' area on them, m². `usableArea` and `partsArea` include them.
    std::size_t offcutsUsed = 0;
    double offcutArea = 0;
    double offcutPartsArea = 0;
    // The whole boards the stock holds, when it counts them.
    std::optional<std::int64_t> boardsInStock;

    [[nodiscard]] bool tooFewBoardsInStock() const
    {
        return boardsInStock && static_cast<std::int64_t>(boards) > *boardsInStock;
    }
    [[nodiscard]] double yieldPercent() const { return usableArea > 0 ? 100.0 * partsArea / usableArea : 0; }
    [[nodiscard]] double waste() const { return usableArea - partsArea; }
};

struct JobLayout {
    std::vector<MaterialLayout> materials; // the job's materials that have pieces, in list order
    std::vector<LayoutBoard> boards;       // grouped by material, in that order
    std::vector<NotPlacedPiece> notPlaced; // in grid order
    bool cancelled = false;
    // More pieces than `kMaxPieces`: nothing is laid out (no materials, boards or parts not
    // placed), so that time and memory stay bounded; `pieces` says how many there are.
    bool tooLarge = false;
    std::uint64_t pieces = 0; // the job's pieces, all elements' quantities

    // A job of up to 65,535 elements of up to 65,535 pieces each could ask for billions.
    static constexpr std::uint64_t kMaxPieces = 1'000'000;

    // Boards of the material at 1-based job position `position`; 0 when it has none.
    [[nodiscard]] std::size_t boardsOf(int position) const;
    // The board as it is cut: its material's, or the offcut's.
    [[nodiscard]] const Sheet& boardSheet(std::size_t board) const;
};

struct Stock;

struct JobLayoutOptions {
    std::uint64_t effort = PackOptions::kDefaultEffort; // shared by the materials by their piece counts
    const std::atomic<bool>* cancel = nullptr;
    // The program folder's stock: its offcuts are used (unless the settings say not) and its
    // board counts told. Matched to the job's materials by code.
    const Stock* stock = nullptr;
};

[[nodiscard]] JobLayout layoutJob(const Job& job, const LayoutSettings& settings, const JobLayoutOptions& options = {});

// "na zalihi je 2 table materijala IV18 (Iverica), krojna lista trazi 3" (stored bytes): the sheet's
// first page and the quote's warnings say so when the stock's count is too small.
[[nodiscard]] std::string boardsInStockShortText(const MaterialLayout& m);

// "posao je prevelik za krojnu listu: 1200000 komada, najvise 1000000" (the sheet, the window)
// and "too large to lay out: 1200000 pieces, at most 1000000" (the tool).
[[nodiscard]] std::string tooLargeReason(const JobLayout& layout);
[[nodiscard]] std::string tooLargeText(const JobLayout& layout);

} // namespace korvadel::layout
