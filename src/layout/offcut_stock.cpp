/*
 * Keeps a program folder's stock of whole-board counts, offcuts and cut records, and turns it into
 * JSON text and back. Offcut ids are made from a counter in base 34. They are compared without
 * regard to ASCII letter case, so "s0a7" finds "S0A7". The parser checks every field and fails on
 * the first bad one with a reason, never giving a partly read stock. readStock reads the file, and
 * an absent file is an empty stock. changeStock wraps a caller's change in take hold, read,
 * change, confirm and atomic write, so each change starts from the file as it stands at that
 * moment.
 */
#include "layout/offcut_stock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

#include "util/atomic_file.h"
#include "util/paths.h"
#include "util/readable_file.h"

namespace korvadel::layout {

namespace {

using Json = nlohmann::ordered_json;

// Digits and capitals without I and O.
constexpr std::string_view kIdAlphabet = "0123456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr char kIdPrefix = 'S';
// A stock file is a few thousand offcuts at most; a larger one is not ours.
constexpr std::uint64_t kMaxStockFileSize = 64ULL * 1024 * 1024;

// Only ASCII a to z are raised, so bytes of UTF-8 characters pass unchanged and compare as they
// are.
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Sizes are compared first because std::equal with three iterators would read past the end of a
// shorter b.
bool sameId(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

// Json is an ordered_json, so the keys appear in the file in the order they are set here, which
// keeps the file easy to read by hand.
Json offcutJson(const Offcut& o)
{
    Json j;
    j["id"] = o.id;
    j["material"] = o.material;
    j["length"] = o.length;
    j["width"] = o.width;
    j["grain"] = std::string(offcutGrainName(o.grain));
    j["job"] = o.job;
    j["date"] = o.date;
    j["where"] = o.where;
    return j;
}

Json offcutsJson(const std::vector<Offcut>& offcuts)
{
    Json j = Json::array();
    for (const Offcut& o : offcuts)
        j.push_back(offcutJson(o));
    return j;
}

Json countsJson(const std::vector<BoardCount>& counts)
{
    Json j = Json::array();
    for (const BoardCount& c : counts)
        j.push_back({{"material", c.material}, {"count", c.count}});
    return j;
}

// Throws std::runtime_error (caught by the parser) with what is wrong.
std::string text(const Json& j, const char* key, bool required = false)
{
    // A null value counts as an absent key. An optional field that is missing or null reads as an
    // empty string.
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) {
        if (required)
            throw std::runtime_error(std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!it->is_string())
        throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

// is_number_integer rejects 12.5 as well as "12". An integer out of range is reported with its
// bounds, e.g. a length of 0 gives "\"length\" is 0, not 1 to 100000".
std::int64_t number(const Json& j, const char* key, std::int64_t minimum, std::int64_t maximum)
{
    const auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer())
        throw std::runtime_error(std::string("\"") + key + "\" is not a whole number");
    const auto v = it->get<std::int64_t>();
    if (v < minimum || v > maximum)
        throw std::runtime_error(std::string("\"") + key + "\" is " + std::to_string(v) + ", not " +
                                 std::to_string(minimum) + " to " + std::to_string(maximum));
    return v;
}

// A size given the other way round is stored with the sides swapped: length 600 and width 2000
// become length 2000 and width 600.
Offcut offcutFrom(const Json& j)
{
    if (!j.is_object())
        throw std::runtime_error("an offcut is not an object");
    Offcut o;
    o.id = text(j, "id", true);
    if (!looksLikeOffcutId(o.id))
        throw std::runtime_error("\"" + o.id + "\" is not an offcut id");
    o.material = text(j, "material", true);
    o.length = static_cast<std::int32_t>(number(j, "length", 1, 100000));
    o.width = static_cast<std::int32_t>(number(j, "width", 1, 100000));
    // A size typed the other way round is still the same offcut: its length is the longer side.
    if (o.width > o.length)
        std::swap(o.length, o.width);
    const std::string grain = text(j, "grain");
    // A missing or empty grain reads as none. Any other name must match exactly in lower case.
    const std::optional<OffcutGrain> g = parseOffcutGrain(grain.empty() ? "none" : grain);
    if (!g)
        throw std::runtime_error("the grain \"" + grain + "\" of " + o.id + " is not none, along or across");
    o.grain = *g;
    o.job = text(j, "job");
    o.date = text(j, "date");
    o.where = text(j, "where");
    return o;
}

// A null or missing list gives no counts. Duplicate materials are not rejected, and boardsOf then
// sees only the first of them.
std::vector<BoardCount> countsFrom(const Json& j)
{
    std::vector<BoardCount> counts;
    if (j.is_null())
        return counts;
    if (!j.is_array())
        throw std::runtime_error("board counts are not a list");
    for (const Json& c : j) {
        if (!c.is_object())
            throw std::runtime_error("a board count is not an object");
        counts.push_back({text(c, "material", true), number(c, "count", 0, 1'000'000'000)});
    }
    return counts;
}

} // namespace

// Any value that is neither Along nor Across falls through to "none".
std::string_view offcutGrainName(OffcutGrain grain)
{
    switch (grain) {
    case OffcutGrain::Along:
        return "along";
    case OffcutGrain::Across:
        return "across";
    case OffcutGrain::None:
        break;
    }
    return "none";
}

std::optional<OffcutGrain> parseOffcutGrain(std::string_view name)
{
    if (name == "none")
        return OffcutGrain::None;
    if (name == "along")
        return OffcutGrain::Along;
    if (name == "across")
        return OffcutGrain::Across;
    return std::nullopt;
}

// Materials are matched byte for byte, with case counting, unlike offcut ids.
std::optional<std::int64_t> Stock::boardsOf(std::string_view material) const
{
    for (const BoardCount& c : boards)
        if (c.material == material)
            return c.count;
    return std::nullopt;
}

// A nullopt count drops the entry, which leaves the material unlimited. Otherwise the first entry
// for the material is updated, or a new one is added at the end.
void Stock::setBoards(std::string_view material, std::optional<std::int64_t> count)
{
    const auto it = std::find_if(boards.begin(), boards.end(), [&](const BoardCount& c) { return c.material == material; });
    if (!count) {
        if (it != boards.end())
            boards.erase(it);
        return;
    }
    if (it != boards.end())
        it->count = *count;
    else
        boards.push_back({std::string(material), *count});
}

// A linear scan that returns the first offcut whose id matches without regard to case.
const Offcut* Stock::find(std::string_view id) const
{
    for (const Offcut& o : offcuts)
        if (sameId(o.id, id))
            return &o;
    return nullptr;
}

// The non-const overload reuses the const search. The const_cast is sound because *this is
// non-const here.
Offcut* Stock::find(std::string_view id)
{
    return const_cast<Offcut*>(std::as_const(*this).find(id));
}

// Only the first match is removed. nextId is left alone, so the removed id is not given out again.
bool Stock::remove(std::string_view id)
{
    const auto it = std::find_if(offcuts.begin(), offcuts.end(), [&](const Offcut& o) { return sameId(o.id, id); });
    if (it == offcuts.end())
        return false;
    offcuts.erase(it);
    return true;
}

// Numbers whose id is already taken are skipped and used up. For example, if a hand-written S001
// exists and nextId is 1, this returns S002 and leaves nextId at 3.
std::string Stock::takeId()
{
    for (;;) {
        std::string id = offcutIdFor(nextId++);
        if (find(id) == nullptr)
            return id;
    }
}

// Any id already in the argument is replaced, and the sides are swapped as in the parser so that
// length is the longer one.
std::string Stock::add(Offcut offcut)
{
    offcut.id = takeId();
    if (offcut.width > offcut.length)
        std::swap(offcut.length, offcut.width);
    offcuts.push_back(std::move(offcut));
    return offcuts.back().id;
}

// The search runs from the end because cuts are appended, so the latest cut of the job is found
// first.
const StockCut* Stock::lastCutOf(std::string_view job) const
{
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it)
        if (it->job == job)
            return &*it;
    return nullptr;
}

// The alphabet has 34 characters, so this is base 34 with the most significant digit first. For
// example, 347 gives 7 (347 mod 34) and then A (347 / 34 = 10), which becomes "A7", is padded to
// "0A7", and ends as "S0A7". Zero gives "S000".
std::string offcutIdFor(std::uint64_t number)
{
    std::string digits;
    do {
        digits.insert(digits.begin(), kIdAlphabet[number % kIdAlphabet.size()]);
        number /= kIdAlphabet.size();
    } while (number > 0);
    // Three places at least, so that the labels' ids look alike: "S001", "S0A7".
    while (digits.size() < 3)
        digits.insert(digits.begin(), '0');
    return kIdPrefix + digits;
}

bool looksLikeOffcutId(std::string_view text)
{
    if (text.size() < 2 || text.size() > 16)
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// Written with two-space indentation and a final newline. The "format" key is always 1.
std::string stockToJson(const Stock& stock)
{
    Json j;
    j["format"] = 1;
    j["nextId"] = stock.nextId;
    j["boards"] = countsJson(stock.boards);
    j["offcuts"] = offcutsJson(stock.offcuts);
    Json cuts = Json::array();
    for (const StockCut& c : stock.cuts) {
        Json cut;
        cut["job"] = c.job;
        cut["file"] = c.file;
        cut["date"] = c.date;
        cut["boardsTaken"] = countsJson(c.boardsTaken);
        cut["offcutsTaken"] = offcutsJson(c.offcutsTaken);
        cut["offcutsAdded"] = c.offcutsAdded;
        cuts.push_back(std::move(cut));
    }
    j["cuts"] = std::move(cuts);
    return j.dump(2) + "\n";
}

// Any exception is turned into nullopt with its message, including nlohmann's own parse errors, so
// the caller never gets a stock that was only partly read.
std::optional<Stock> stockFromJson(std::string_view source, std::string* why)
{
    try {
        const Json j = Json::parse(source.begin(), source.end());
        if (!j.is_object())
            throw std::runtime_error("the file is not a JSON object");
        Stock stock;
        // A file without nextId keeps the default of 1. takeId then skips any ids already present.
        if (j.contains("nextId"))
            stock.nextId = static_cast<std::uint64_t>(number(j, "nextId", 1, std::int64_t{1} << 50));
        stock.boards = countsFrom(j.value("boards", Json()));
        if (const auto it = j.find("offcuts"); it != j.end() && !it->is_null()) {
            if (!it->is_array())
                throw std::runtime_error("\"offcuts\" is not a list");
            for (const Json& o : *it) {
                Offcut offcut = offcutFrom(o);
                // Duplicate ids are found with find, so two ids that differ only in letter case
                // are also rejected.
                if (stock.find(offcut.id) != nullptr)
                    throw std::runtime_error("two offcuts have the id " + offcut.id);
                stock.offcuts.push_back(std::move(offcut));
            }
        }
        if (const auto it = j.find("cuts"); it != j.end() && !it->is_null()) {
            if (!it->is_array())
                throw std::runtime_error("\"cuts\" is not a list");
            for (const Json& c : *it) {
                if (!c.is_object())
                    throw std::runtime_error("a cut is not an object");
                StockCut cut;
                cut.job = text(c, "job", true);
                cut.file = text(c, "file");
                cut.date = text(c, "date");
                cut.boardsTaken = countsFrom(c.value("boardsTaken", Json()));
                // Offcuts recorded in a cut are checked like stock offcuts, but not against the
                // stock's ids, since they were taken out of it.
                for (const Json& o : c.value("offcutsTaken", Json::array()))
                    cut.offcutsTaken.push_back(offcutFrom(o));
                for (const Json& id : c.value("offcutsAdded", Json::array())) {
                    if (!id.is_string())
                        throw std::runtime_error("an added offcut's id is not a text");
                    cut.offcutsAdded.push_back(id.get<std::string>());
                }
                stock.cuts.push_back(std::move(cut));
            }
        }
        return stock;
    } catch (const std::exception& e) {
        if (why != nullptr)
            *why = e.what();
        return std::nullopt;
    }
}

// The file name's letter case is ignored, so a file renamed by hand on a case-sensitive disk is
// still found.
std::string stockPath(const std::string& programDir)
{
    return findFileIgnoringCase(programDir, std::string(kStockFileName));
}

StockRead readStock(const std::string& programDir)
{
    StockRead result;
    const std::string path = stockPath(programDir);
    std::string source;
    const ReadRefusal refusal = readWholeFile(path, kMaxStockFileSize, source);
    // A file that is really absent gives an empty stock with no error. A Missing refusal for a
    // file that does exist is reported like any other refusal.
    if (refusal == ReadRefusal::Missing && !fileExists(path))
        return result;
    if (refusal != ReadRefusal::None) {
        result.error = path + ": " + readRefusalText(refusal, "stock file", kMaxStockFileSize);
        return result;
    }
    std::string why;
    if (std::optional<Stock> stock = stockFromJson(source, &why))
        result.stock = std::move(*stock);
    else
        result.error = path + ": not a stock file: " + why;
    return result;
}

// The steps run in this order: check the folder, check for a symbolic link, take the hold, read,
// change, compare, confirm the hold, and write. Reading only after the hold is taken is what keeps
// a change made by another computer in the meantime from being overwritten.
StockChange changeStock(const std::string& programDir, const std::function<bool(Stock&, std::string&)>& change)
{
    StockChange result;
    if (!directoryExists(programDir)) {
        result.error = "program folder " + programDir + " does not exist";
        return result;
    }
    const std::string path = stockPath(programDir);
    if (linksOutOfFolder(path, programDir)) {
        result.error = path + " is a symbolic link to a file outside the program folder, which is not written";
        return result;
    }
    LockRecord held = LockRecord::take(recordBeside(path, ".hold"), kStockHoldPatience);
    if (!held.isHeld()) {
        result.heldBy = held.refusedBy();
        result.error = held.refusedBy() ? path + " is being changed by another program (user " + held.refusedBy()->user +
                                              ", computer " + held.refusedBy()->host + ", since " +
                                              held.refusedBy()->sinceText() + ")"
                                        : path + " could not be held: " + held.path() + " cannot be created" +
                                              (held.failure().empty() ? "" : ": " + held.failure());
        return result;
    }
    StockRead read = readStock(programDir);
    if (!read.error.empty()) {
        result.error = read.error;
        return result;
    }
    // The stock as read is stored before the change runs, so a caller whose change is refused
    // still gets the current stock.
    result.stock = read.stock;
    Stock changed = std::move(read.stock);
    if (!change(changed, result.error))
        return result;
    // The defaulted == compares the lists in order. A change that leaves everything equal counts
    // as done without touching the file or confirming the hold.
    if (changed == result.stock) {
        result.done = true;
        return result;
    }
    // A hold lost while this program stalled (another took it over as stale) must not write.
    if (!held.confirm()) {
        result.error = path + ": the hold was taken over by another program; nothing was written";
        return result;
    }
    const std::string bytes = stockToJson(changed);
    // The atomic write replaces the file as a whole, so a crash leaves either the old text or the
    // new one.
    if (const ResultCode code = writeFileAtomically(
            path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        code != rc::Ok) {
        result.error = "writing " + path + ": " + std::to_string(code) + " [" + std::string(resultCodeText(code)) + "]" +
                       (lastWriteFailure().empty() ? "" : ": " + lastWriteFailure());
        return result;
    }
    result.stock = std::move(changed);
    result.done = true;
    return result;
}

// localtime_r is the POSIX function. The 16-byte buffer holds the ten characters of the date and
// the terminating NUL.
std::string todayIso()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace korvadel::layout
