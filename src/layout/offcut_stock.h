#pragma once
// The stock of a program folder: per board material the whole boards on hand (a count, or none
// for as many as needed) and the offcuts kept from earlier jobs, each with the id its label
// carries, its size, which way its grain runs, the job it came from, the day and where it stands.
// Also which jobs were cut, with what each cut took and added, so that a cut is taken back exactly.
//
// One file for all, "Zalihe.json" in the program folder: JSON, because a cut's record holds lists
// (the offcuts it took and added) that CSV would flatten into columns nobody could read, and a
// person can still read and fix it in any text editor; UTF-8 texts, sizes in millimetres.
// Every change takes the file's hold (".Zalihe.json.hold", a lock record that reaches every
// computer of a shared folder), reads the file as it is then, makes the change and writes the
// file crash-safe, so that two computers changing the stock at once lose nothing.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/lock_record.h"

namespace korvadel::layout {

inline constexpr std::string_view kStockFileName = "Zalihe.json";

// Which way an offcut's grain runs: along its length (its longer side), across it, or it has none.
enum class OffcutGrain { None, Along, Across };

// "none", "along", "across".
[[nodiscard]] std::string_view offcutGrainName(OffcutGrain grain);
[[nodiscard]] std::optional<OffcutGrain> parseOffcutGrain(std::string_view name);

// The longest side an offcut may be given, in millimetres, by the window or the tool.
inline constexpr std::int32_t kMaxOffcutSide = 100000;

struct Offcut {
    std::string id;       // letters and digits, printed on its label
    std::string material; // the board material's code, UTF-8
    std::int32_t length = 0; // its longer side, millimetres
    std::int32_t width = 0;
    OffcutGrain grain = OffcutGrain::None;
    std::string job;   // the job it was cut from (its code, else its file's name); empty when added by hand
    std::string date;  // "YYYY-MM-DD"
    std::string where; // free text: the rack, the shelf
    friend bool operator==(const Offcut&, const Offcut&) = default;
};

struct BoardCount {
    std::string material;
    std::int64_t count = 0;
    friend bool operator==(const BoardCount&, const BoardCount&) = default;
};

// What cutting one job did to the stock, so that an undo puts it back.
struct StockCut {
    std::string job;  // as Offcut::job
    std::string file; // the job file's name when it was cut, for a person reading the file
    std::string date;
    std::vector<BoardCount> boardsTaken; // whole boards counted down (materials with a count only)
    std::vector<Offcut> offcutsTaken;    // as they stood in stock
    std::vector<std::string> offcutsAdded;
    friend bool operator==(const StockCut&, const StockCut&) = default;
};

struct Stock {
    std::vector<BoardCount> boards; // materials with a count; any other material is unlimited
    std::vector<Offcut> offcuts;
    std::vector<StockCut> cuts;
    std::uint64_t nextId = 1; // ids are never given twice, also after a removal

    // The count of whole boards of `material`, nullopt when unlimited.
    [[nodiscard]] std::optional<std::int64_t> boardsOf(std::string_view material) const;
    void setBoards(std::string_view material, std::optional<std::int64_t> count);
    // The offcut with `id` (letter case ignored), or null.
    [[nodiscard]] const Offcut* find(std::string_view id) const;
    [[nodiscard]] Offcut* find(std::string_view id);
    bool remove(std::string_view id);
    // A new id no offcut has (the counter goes on past hand-written ids), and counts it as given.
    [[nodiscard]] std::string takeId();
    // Adds the offcut with a new id; returns the id.
    std::string add(Offcut offcut);
    // The last cut of `job`, or null.
    [[nodiscard]] const StockCut* lastCutOf(std::string_view job) const;

    friend bool operator==(const Stock&, const Stock&) = default;
};

// "S" and the number in digits and capitals without I and O (which read like 1 and 0): "S0A7".
[[nodiscard]] std::string offcutIdFor(std::uint64_t number);
// Whether `text` has the form of an offcut id.
[[nodiscard]] bool looksLikeOffcutId(std::string_view text);

// The stock file's text, and back. Parsing fails (nullopt, with why) on anything that is not the
// file's form; unknown keys are ignored.
[[nodiscard]] std::string stockToJson(const Stock& stock);
[[nodiscard]] std::optional<Stock> stockFromJson(std::string_view text, std::string* why = nullptr);

[[nodiscard]] std::string stockPath(const std::string& programDir);

struct StockRead {
    Stock stock;
    std::string error; // empty when read (a missing file is an empty stock)
};
[[nodiscard]] StockRead readStock(const std::string& programDir);

// How long a change waits for another program that is changing the stock.
inline constexpr std::chrono::seconds kStockHoldPatience{15};

struct StockChange {
    bool done = false;
    std::string error;                    // why nothing was written (English)
    std::optional<LockHolder> heldBy;     // who kept the stock held past the patience
    Stock stock;                          // as written (or as read, when the change wrote nothing)
};

// Holds the stock, reads it as it is now, lets `change` change it and writes it when `change`
// returns true. A change that returns false writes nothing; it may put its reason in `error`.
[[nodiscard]] StockChange changeStock(const std::string& programDir,
                                      const std::function<bool(Stock&, std::string& error)>& change);

// Today as "YYYY-MM-DD", local time.
[[nodiscard]] std::string todayIso();

} // namespace korvadel::layout
