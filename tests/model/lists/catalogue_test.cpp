/*
 * Tests the catalogue list operations shared by the three record types (positions, copies, marks,
 * lookup by code and file loading) through one typed suite. It then tests the board-only lookup
 * and deletion, the filters of each type and the sort orders. The Kind traits supply what differs
 * per type: the builder, the finder, the offset of a byte no code interprets and whether loading
 * sets the mark. The sorts are checked against a plain insertion sort on seeded random catalogues,
 * so each mode's expected order is written once, as a key tuple.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "model/lists/catalogue.h"
#include "support/catalogue_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;

namespace {

// What differs between the three record types for the shared tests.
template <typename R>
struct Kind;

// Each specialisation names the type's own finder, so the typed tests run it alongside the generic
// findByCode.
template <>
struct Kind<BoardMaterial> {
    static BoardMaterial make(std::string_view code, std::string_view label) { return makeBoard(code, label); }
    static const BoardMaterial* find(const BoardCatalogue& c, std::string_view code)
    {
        return findBoardByCode(c, code);
    }
    static constexpr std::size_t kSpareByte = 8; // not interpreted, must survive
    static constexpr bool kMarkedOnLoad = false; // the board loader marks them itself
};

template <>
struct Kind<EdgeBandType> {
    static EdgeBandType make(std::string_view code, std::string_view label) { return makeEdgeBand(code, label); }
    static const EdgeBandType* find(const EdgeBandCatalogue& c, std::string_view code)
    {
        return findEdgeBandByCode(c, code);
    }
    // The spare byte offsets differ with each record layout. putIdentity also writes the byte
    // after it, so both must lie inside the record's bytes.
    static constexpr std::size_t kSpareByte = 200;
    static constexpr bool kMarkedOnLoad = true;
};

template <>
struct Kind<OtherMaterial> {
    static OtherMaterial make(std::string_view code, std::string_view label) { return makeOther(code, label); }
    static const OtherMaterial* find(const OtherMaterialCatalogue& c, std::string_view code)
    {
        return findOtherByCode(c, code);
    }
    static constexpr std::size_t kSpareByte = 160;
    static constexpr bool kMarkedOnLoad = true;
};

// Fixture for the typed suite; only the record type varies between instantiations.
template <typename R>
class CatalogueListTest : public ::testing::Test {
protected:
    // Three records with a junk link slot and a spare byte that tells them apart.
    std::vector<R> threeRecords()
    {
        std::vector<R> list;
        int i = 0;
        for (const char* code : {"A1", "B2", "C3"}) {
            R r = Kind<R>::make(code, std::string("label ") + code);
            r.setLink(0xDEADBEEF);
            // The spare bytes get 0x40, 0x41 and 0x42, so the three records also differ outside
            // code and label, and any copy or load that loses bytes shows up.
            r.bytes()[Kind<R>::kSpareByte] = static_cast<std::uint8_t>(0x40 + i++);
            list.push_back(r);
        }
        return list;
    }
};

using CatalogueTypes = ::testing::Types<BoardMaterial, EdgeBandType, OtherMaterial>;
TYPED_TEST_SUITE(CatalogueListTest, CatalogueTypes);

TYPED_TEST(CatalogueListTest, PositionsCopiesAndMarks)
{
    using R = TypeParam;
    std::vector<R> list;
    // An empty list gives count 0 and a null last and nth.
    EXPECT_EQ(count(list), 0u);
    EXPECT_EQ(last(list), nullptr);
    EXPECT_EQ(nth(list, 1), nullptr);

    const std::vector<R> source = this->threeRecords();
    for (const R& r : source) {
        // appendCopy returns the stored copy, whose link is reset to 0 while every other byte,
        // such as the spare one, is kept.
        const R& added = appendCopy(list, r);
        EXPECT_EQ(added.link(), 0u);
        EXPECT_EQ(added.bytes()[Kind<R>::kSpareByte], r.bytes()[Kind<R>::kSpareByte]);
    }
    EXPECT_EQ(count(list), 3u);
    EXPECT_EQ(last(list)->code(), "C3");

    // Positions are one-based: 0, negatives and anything past the count give null.
    const std::vector<std::pair<long, const char*>> positions = {
        {-1, nullptr}, {0, nullptr}, {1, "A1"}, {2, "B2"}, {3, "C3"}, {4, nullptr}};
    for (const auto& [position, code] : positions) {
        // as_const selects the const overload of nth.
        const R* r = nth(std::as_const(list), position);
        if (code == nullptr)
            EXPECT_EQ(r, nullptr) << position;
        else
            EXPECT_EQ(r ? r->code() : "(none)", code) << position;
    }

    // A copy is deep and byte-exact apart from the cleared link.
    std::vector<R> copy = copyList(list);
    ASSERT_EQ(count(copy), 3u);
    // The records in list already have link 0 from appendCopy, so the copy, which clears links,
    // must equal them exactly.
    EXPECT_EQ(copy, list);
    // Changing the copy's code leaves the original untouched, which shows the copy does not share
    // storage.
    copy[0].setCode("changed");
    EXPECT_EQ(list[0].code(), "A1");

    // setMark writes the same mark into every record.
    setMark(list, 7);
    for (const R& r : list)
        EXPECT_EQ(r.mark(), 7);

    freeAll(list);
    EXPECT_EQ(count(list), 0u);
}

TYPED_TEST(CatalogueListTest, FindByCodeIgnoresLetterCaseAndTakesTheFirst)
{
    using R = TypeParam;
    std::vector<R> list = this->threeRecords();
    // The two codes differ only in letter case, so both match "abc" and the first one in the list
    // must win.
    list[1].setCode("ABC");
    list[2].setCode("abc");
    EXPECT_EQ(Kind<R>::find(list, "abc"), &list[1]);
    EXPECT_EQ(Kind<R>::find(list, "a1"), &list[0]);
    EXPECT_EQ(findByCode(list, "AbC"), &list[1]);
    EXPECT_EQ(Kind<R>::find(list, "AB"), nullptr); // whole code, not a part of it
    // An empty catalogue gives null.
    EXPECT_EQ(Kind<R>::find({}, "A1"), nullptr);
}

TYPED_TEST(CatalogueListTest, LoadsCompleteRecordsAndReportsFaults)
{
    using R = TypeParam;
    scratch::ScratchFolder folder;
    const std::vector<R> records = this->threeRecords();
    // The image holds the three records' raw bytes, including their nonzero link, so the loader's
    // clearing of links is tested too.
    std::vector<std::uint8_t> image;
    for (const R& r : records)
        image.insert(image.end(), r.bytes().begin(), r.bytes().end());

    struct Case {
        const char* what;
        std::size_t bytes; // how much of the three-record image the file holds; npos: no file
        ResultCode code;
        std::size_t records;
    };
    // A file cut inside a record gives FileCorrupted but keeps the complete records before the
    // cut. For example, 2 * kSize + 17 bytes yields 2 records, and kSize - 1 bytes yields none.
    const std::vector<Case> cases = {
        {"whole file", image.size(), rc::Ok, 3},
        {"empty file", 0, rc::Ok, 0},
        {"ends inside the third record", 2 * R::kSize + 17, rc::FileCorrupted, 2},
        {"shorter than one record", R::kSize - 1, rc::FileCorrupted, 0},
        {"missing", std::string::npos, rc::FileNotFound, 0},
    };
    for (const Case& c : cases) {
        const std::string path = folder.file("catalogue.t01");
        // Removing the previous case's file makes the missing case really have no file.
        std::filesystem::remove(path);
        if (c.bytes != std::string::npos)
            writeFileBytes(path, {image.data(), c.bytes});

        // The list starts with two records, so every case, including the failing ones, checks that
        // the load replaces the contents rather than appending; a missing file leaves it empty.
        std::vector<R> list = this->threeRecords(); // whatever was there is replaced
        list.pop_back();
        const CatalogueReadResult result = loadCatalogueFile(path, list);
        EXPECT_EQ(result.code, c.code) << c.what;
        EXPECT_EQ(result.recordsRead, c.records) << c.what;
        ASSERT_EQ(list.size(), c.records) << c.what;
        for (std::size_t i = 0; i < list.size(); ++i) {
            R expected = records[i];
            expected.setLink(0);
            // Only types that mark on load, and only on a clean load, expect mark 1. After a
            // corrupted read the surviving records keep their stored mark.
            if (Kind<R>::kMarkedOnLoad && c.code == rc::Ok)
                expected.setMark(1);
            EXPECT_EQ(list[i], expected) << c.what << " record " << i;
        }
    }
}

// Reading never changes a file's mode: a catalogue the workshop made read-only stays so.
TYPED_TEST(CatalogueListTest, LoadingLeavesAReadOnlyFileAsItIsAndRefusesAFolder)
{
    using R = TypeParam;
    scratch::ScratchFolder folder;
    const std::string path = folder.file("readonly.t01");
    writeRecords(path, this->threeRecords());
    // Read-only permissions must still allow the load.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    std::vector<R> list;
    EXPECT_EQ(loadCatalogueFile(path, list).code, rc::Ok);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masking with 07777 keeps only the permission and special bits, so the file-type bits in
    // st_mode do not spoil the comparison.
    EXPECT_EQ(st.st_mode & 07777, 0444u);

    const std::string sub = folder.file("sub");
    std::filesystem::create_directory(sub);
    // A folder path fails with FileAccessError, not FileNotFound.
    EXPECT_EQ(loadCatalogueFile(sub, list).code, rc::FileAccessError);
}

// Boards -----------------------------------------------------------------------------------------

BoardCatalogue boardsABC()
{
    return {makeBoard("A1", "Iverica bela"), makeBoard("B2", "Iverica hrast"), makeBoard("C3", "MDF sivi")};
}

// Selectors 0 and 1 match the whole code and selector 2 the whole label, each ignoring letter
// case. A code under selector 2, a label under selector 0, a partial label or empty text find
// nothing.
TEST(BoardCatalogue, FindWithPositionBySelector)
{
    const BoardCatalogue boards = boardsABC();
    struct Case {
        std::string text;
        int selector;
        long position;
    };
    const std::vector<Case> cases = {
        {"b2", 0, 2},            {"C3", 1, 3},          {"iverica HRAST", 2, 2}, {"B2", 2, -1},
        {"Iverica hrast", 0, -1}, {"MDF", 2, -1},        {"", 0, -1},
    };
    for (const Case& c : cases) {
        const FoundBoard found = findBoardWithPosition(boards, c.text, c.selector);
        EXPECT_EQ(found.position, c.position) << c.text << " / " << c.selector;
        // A miss gives position -1, and nth(-1) is null, so record and position must agree in both
        // cases.
        EXPECT_EQ(found.record, nth(boards, c.position)) << c.text << " / " << c.selector;
    }
    EXPECT_EQ(findBoardWithPosition({}, "A1", 0).position, -1);
    // The label lookup also ignores case and compares the whole label, so a code finds nothing.
    EXPECT_EQ(findBoardByLabel(boards, "mdf SIVI"), &boards[2]);
    EXPECT_EQ(findBoardByLabel(boards, "A1"), nullptr);
}

// deleteNth removes the record at a one-based position and reports true; positions 0, 4 and -5
// leave the list as it was and report false.
TEST(BoardCatalogue, DeleteAtPosition)
{
    const std::vector<std::pair<long, std::vector<std::string>>> cases = {
        {1, {"B2", "C3"}}, {2, {"A1", "C3"}},       {3, {"A1", "B2"}},
        {0, {"A1", "B2", "C3"}}, {4, {"A1", "B2", "C3"}}, {-5, {"A1", "B2", "C3"}},
    };
    for (const auto& [position, remaining] : cases) {
        BoardCatalogue boards = boardsABC();
        EXPECT_EQ(deleteNth(boards, position), remaining.size() == 2) << position;
        EXPECT_EQ(codesOf(boards), remaining) << position;
    }
}

TEST(CatalogueFilters, UpperCasedContainsTestsOnEachType)
{
    BoardCatalogue boards = boardsABC();
    // B2 is unmarked before filtering, yet every record in the result has mark 1, so the filter
    // marks the copies it returns.
    boards[1].setMark(0);
    struct Case {
        std::string code, label;
        std::vector<std::string> codes;
    };
    // Each text is a substring test on the upper-cased field. Empty text switches that test off,
    // both tests must pass, and "hrast bela" as one substring fits no label.
    const std::vector<Case> boardCases = {
        {"", "", {"A1", "B2", "C3"}},
        {"b", "", {"B2"}},
        {"", "iverica", {"A1", "B2"}},
        {"a", "IVERICA", {"A1"}},
        {"", "hrast bela", {}},
    };
    for (const Case& c : boardCases) {
        const BoardCatalogue copy = filterBoards(boards, c.code, c.label);
        EXPECT_EQ(codesOf(copy), c.codes) << c.code << " / " << c.label;
        for (const BoardMaterial& b : copy)
            EXPECT_EQ(b.mark(), 1);
    }

    const OtherMaterialCatalogue others = {makeOther("SR-4x30", "Srafovi"), makeOther("SARKA", "Sarka 35mm"),
                                           makeOther("LEP", "Lepak \xC8vrsti")};
    // "4X" finds "SR-4x30" because both sides are upper-cased before the substring test, and the
    // label with an 8-bit letter is found whichever case of that letter is typed.
    const std::vector<Case> otherCases = {
        {"s", "", {"SR-4x30", "SARKA"}},
        {"4X", "", {"SR-4x30"}},
        {"", "35MM", {"SARKA"}},
        {"", "\xE8vrsti", {"LEP"}}, // č folds to Č
        {"", "\xC8vrsti", {"LEP"}},
    };
    for (const Case& c : otherCases)
        EXPECT_EQ(codesOf(filterOtherMaterials(others, c.code, c.label)), c.codes) << c.code << " / " << c.label;
}

TEST(CatalogueFilters, EdgeBandWidthAndExactThickness)
{
    const EdgeBandCatalogue bands = {
        makeEdgeBand("K1", "ABS bela", 2.0, 22), makeEdgeBand("K2", "ABS bela", 0.45, 22),
        makeEdgeBand("K3", "PVC hrast", 2.0, 42), makeEdgeBand("K4", "PVC hrast", 2.0000001, 22)};
    struct Case {
        std::string code, label;
        std::int32_t width;
        double thickness;
        std::vector<std::string> codes;
    };
    // Width 0 and thickness 0.0 switch those tests off. The thickness must equal the stored value
    // exactly, so K4 at 2.0000001 fails the 2.0 filter. 22 + 65536 = 65558 and -65514 both reduce
    // to 22 modulo 65536, so they show that out-of-range widths are not wrapped.
    const std::vector<Case> cases = {
        {"", "", 0, 0.0, {"K1", "K2", "K3", "K4"}},
        {"", "", 22, 0.0, {"K1", "K2", "K4"}},
        // A typed width the field cannot hold matches nothing, not the width it would wrap to.
        {"", "", 22 + 65536, 0.0, {}},
        {"", "", -65514, 0.0, {}},
        {"", "", 0, 2.0, {"K1", "K3"}},
        {"", "pvc", 22, 0.0, {"K4"}},
        {"k", "", 42, 2.0, {"K3"}},
        {"", "", 18, 0.0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codesOf(filterEdgeBands(bands, c.code, c.label, c.width, c.thickness)), c.codes)
            << c.code << " / " << c.label << " / " << c.width << " / " << c.thickness;
}

// Sorts ------------------------------------------------------------------------------------------

TEST(CatalogueSorts, TextKeysCompareStoredBytes)
{
    // Upper case before lower case, a prefix before its extensions, 8-bit letters last.
    BoardCatalogue boards;
    for (const char* code : {"b", "\xC8", "BA", "a", "B", "A", ""})
        boards.push_back(makeBoard(code, "x"));
    // Order 0 keys on the code, comparing the stored bytes as unsigned values, so the empty code
    // comes first and the byte above 127 comes last.
    sortBoards(boards, 0);
    EXPECT_EQ(codesOf(boards), (std::vector<std::string>{"", "A", "B", "BA", "a", "b", "\xC8"}));
}

TEST(CatalogueSorts, UnknownOrdersKeepCatalogueOrder)
{
    BoardCatalogue boards = {makeBoard("C", "z"), makeBoard("A", "y"), makeBoard("B", "x")};
    EdgeBandCatalogue bands = {makeEdgeBand("C", "z"), makeEdgeBand("A", "y")};
    OtherMaterialCatalogue others = {makeOther("C", "z"), makeOther("A", "y")};
    // Boards have orders 0 to 6, so -1, 7 and 9 are all unknown. The list is sorted repeatedly and
    // must never move.
    for (int order : {-1, 7, 9}) {
        sortBoards(boards, order);
        EXPECT_EQ(codesOf(boards), (std::vector<std::string>{"C", "A", "B"})) << order;
    }
    // Edge bands have orders 0 and 1 only and other materials orders 0 to 3, so 2 and 4 are the
    // first unknown values.
    sortEdgeBands(bands, 2);
    EXPECT_EQ(codesOf(bands), (std::vector<std::string>{"C", "A"}));
    sortOtherMaterials(others, 4);
    EXPECT_EQ(codesOf(others), (std::vector<std::string>{"C", "A"}));
}

// The plain insertion sort the catalogue orders are defined by: each record goes before the
// first one already placed whose key is strictly greater.
template <typename R, typename KeyOf>
std::vector<R> insertionSorted(const std::vector<R>& list, KeyOf keyOf)
{
    std::vector<R> sorted;
    for (const R& r : list) {
        auto at = sorted.begin();
        // Equal keys are stepped over, so a record goes after every equal one already placed and
        // ties keep their input order. Tuples compare field by field, and std::string compares
        // char as unsigned bytes, matching the byte order the text-sort test expects.
        while (at != sorted.end() && !(keyOf(r) < keyOf(*at)))
            ++at;
        sorted.insert(at, r);
    }
    return sorted;
}

// Small key domains give many ties, so both the key sequence and the stability are exercised.
class RandomCatalogues {
public:
    // A fixed seed makes each generated catalogue the same on every run.
    explicit RandomCatalogues(unsigned seed) : rng_(seed) {}

    std::string text()
    {
        // The eight texts give empty, case-only, prefix and 8-bit variants, so text ties and near
        // ties are common.
        static const std::vector<std::string> texts = {"", "A", "a", "AB", "B", "Ab", "\xC8", "A\xC8"};
        return texts[pick(texts.size())];
    }
    double number()
    {
        // 2.25 is listed twice to make ties more likely; -1.5 checks that negatives sort below
        // zero.
        static const std::vector<double> numbers = {0.0, -1.5, 2.25, 2.25, 100.0};
        return numbers[pick(numbers.size())];
    }

    BoardCatalogue boards(std::size_t n)
    {
        BoardCatalogue list;
        for (std::size_t i = 0; i < n; ++i) {
            BoardMaterial b = makeBoard(text(), text(), 0, 0, 0, number());
            // The cast truncates toward zero: -1.5 becomes -1 and 2.25 becomes 2.
            b.setNumber(static_cast<std::int32_t>(number()));
            // The values 0, 30000 and 60000 fit in 16 bits. 60000 lies above the signed 16-bit
            // range, and the expected key reads it as unsigned.
            b.setAuxNumber(static_cast<std::uint16_t>(pick(3) * 30000));
            b.setAuxText(text());
            // Each record gets its index in the two spare bytes, low byte first, so records with
            // identical keys still differ and a reordering among ties shows in the comparison.
            putIdentity(b, i);
            list.push_back(b);
        }
        return list;
    }
    EdgeBandCatalogue bands(std::size_t n)
    {
        EdgeBandCatalogue list;
        for (std::size_t i = 0; i < n; ++i) {
            EdgeBandType e = makeEdgeBand(text(), text());
            putIdentity(e, i);
            list.push_back(e);
        }
        return list;
    }
    OtherMaterialCatalogue others(std::size_t n)
    {
        OtherMaterialCatalogue list;
        for (std::size_t i = 0; i < n; ++i) {
            OtherMaterial o = makeOther(text(), text(), "m", number());
            o.setStock(number());
            putIdentity(o, i);
            list.push_back(o);
        }
        return list;
    }

private:
    // Uniform over 0 to n - 1; each caller passes a non-empty size.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    template <typename R>
    static void putIdentity(R& r, std::size_t i)
    {
        r.bytes()[Kind<R>::kSpareByte] = static_cast<std::uint8_t>(i);
        r.bytes()[Kind<R>::kSpareByte + 1] = static_cast<std::uint8_t>(i >> 8);
    }
    std::mt19937 rng_;
};

TEST(CatalogueSorts, EveryOrderEqualsTheInsertionSort)
{
    // Every board order as one key shape: text, number, text, number, text (unused slots fixed).
    using BoardKey = std::function<std::tuple<std::string, double, std::string, double, std::string>(
        const BoardMaterial&)>;
    // The index in this list is the board sort order. The "" and 0.0 entries fill slots an order
    // does not use, so all seven keys share one tuple type. For example, order 3 sorts by price,
    // then code, then label.
    const std::vector<BoardKey> boardKeys = {
        [](const BoardMaterial& b) { return std::tuple(b.code(), 0.0, b.label(), b.pricePerSquareMetre(), ""); },
        [](const BoardMaterial& b) { return std::tuple(b.label(), 0.0, b.code(), b.pricePerSquareMetre(), ""); },
        [](const BoardMaterial& b) { return std::tuple("", double(b.number()), b.code(), 0.0, b.label()); },
        [](const BoardMaterial& b) { return std::tuple("", b.pricePerSquareMetre(), b.code(), 0.0, b.label()); },
        [](const BoardMaterial& b) { return std::tuple("", b.pricePerSquareMetre(), b.label(), 0.0, b.code()); },
        [](const BoardMaterial& b) { return std::tuple("", double(b.auxNumber()), b.code(), 0.0, b.label()); },
        [](const BoardMaterial& b) { return std::tuple(b.auxText(), 0.0, b.code(), 0.0, ""); },
    };
    using OtherKey = std::function<std::tuple<double, std::string, std::string>(const OtherMaterial&)>;
    // Other-material orders: 0 by label then code, 1 by code then label, 2 and 3 by stock or unit
    // price first, then label and code.
    const std::vector<OtherKey> otherKeys = {
        [](const OtherMaterial& o) { return std::tuple(0.0, o.label(), o.code()); },
        [](const OtherMaterial& o) { return std::tuple(0.0, o.code(), o.label()); },
        [](const OtherMaterial& o) { return std::tuple(o.stock(), o.label(), o.code()); },
        [](const OtherMaterial& o) { return std::tuple(o.pricePerUnit(), o.label(), o.code()); },
    };

    // Five seeds with 60 records each, drawn from the small value sets, give many ties in every
    // order.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        RandomCatalogues random(seed);
        const BoardCatalogue boards = random.boards(60);
        for (int order = 0; order < static_cast<int>(boardKeys.size()); ++order) {
            BoardCatalogue sorted = boards;
            sortBoards(sorted, order);
            EXPECT_EQ(sorted, insertionSorted(boards, boardKeys[order])) << "board order " << order << " seed " << seed;
        }

        const EdgeBandCatalogue bands = random.bands(60);
        for (int order : {0, 1}) {
            // Edge band order 0 sorts by label then code, and order 1 by code then label.
            const auto key = [&](const EdgeBandType& e) {
                return order == 0 ? std::tuple(e.label(), e.code()) : std::tuple(e.code(), e.label());
            };
            EdgeBandCatalogue sorted = bands;
            sortEdgeBands(sorted, order);
            EXPECT_EQ(sorted, insertionSorted(bands, key)) << "edge band order " << order << " seed " << seed;
        }

        const OtherMaterialCatalogue others = random.others(60);
        for (int order = 0; order < static_cast<int>(otherKeys.size()); ++order) {
            OtherMaterialCatalogue sorted = others;
            sortOtherMaterials(sorted, order);
            EXPECT_EQ(sorted, insertionSorted(others, otherKeys[order]))
                << "other material order " << order << " seed " << seed;
        }
    }
}

} // namespace
