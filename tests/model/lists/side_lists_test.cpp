/*
 * Tests the side lists a job keeps next to its elements: edge bands, additional-information
 * records and billing items, plus the band file that stores edge band records. The helpers in the
 * anonymous namespace reduce a list to ids, first fields, label/code pairs or concatenated record
 * bytes, so each expectation compares one plain vector. Band file tests work inside a
 * ScratchFolder: they write with writeBandFile, read back with readBandFile, and compare the raw
 * file bytes with bytesOf of the expected list. Lookups that report a position count from 1 and
 * use 0 for "not found", and several cases check that directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "model/lists/element_list.h"
#include "model/lists/side_lists.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/scratch_folder.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;
namespace fs = std::filesystem;

namespace {

// Collects each band's id in list order, so any reordering done by a sort shows up in the
// comparison.
std::vector<std::uint16_t> idsOf(const JobEdgeBandList& bands)
{
    std::vector<std::uint16_t> out;
    for (const JobEdgeBand& b : bands)
        out.push_back(b.id());
    return out;
}

// Same for additional-information records; the AddInfo tests also use it to see the order
// nextFreeInfoId leaves behind.
std::vector<std::uint16_t> idsOf(const AddInfoList& info)
{
    std::vector<std::uint16_t> out;
    for (const AddInfoRecord& r : info)
        out.push_back(r.id());
    return out;
}

// Field 1 serves as a tag that tells apart records with equal ids.
std::vector<std::string> firstFieldsOf(const AddInfoList& info)
{
    std::vector<std::string> out;
    for (const AddInfoRecord& r : info)
        out.push_back(r.field(1));
    return out;
}

// Joins label and code with a slash: label "A" and code "10" give "A/10". A sort on both keys then
// reads as one vector.
std::vector<std::string> labelAndCodeOf(const BillingItemList& items)
{
    std::vector<std::string> out;
    for (const BillingItem& i : items)
        out.push_back(i.label() + "/" + i.code());
    return out;
}

// Builds one band per id, with code "K" plus the id: {1, 2, 4} gives K1, K2 and K4.
JobEdgeBandList bandsWithIds(std::initializer_list<std::uint16_t> ids)
{
    JobEdgeBandList bands;
    for (std::uint16_t id : ids)
        bands.push_back(makeBand(id, "K" + std::to_string(id)));
    return bands;
}


// Reads the whole file as raw bytes. If the stream fails to open, the iterator pair is empty, so
// the result is an empty vector.
std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}


// Concatenates the record bytes in list order, which is the layout the band file tests expect
// writeBandFile to produce.
std::vector<std::uint8_t> bytesOf(const JobEdgeBandList& bands)
{
    std::vector<std::uint8_t> out;
    for (const JobEdgeBand& b : bands)
        out.insert(out.end(), b.bytes().begin(), b.bytes().end());
    return out;
}

} // namespace

// --- edge bands ---------------------------------------------------------------------------------

TEST(JobEdgeBands, LookupsByCodeAndId)
{
    // "kt22" and "KT22" differ only in case, and the label "first" shows that the earlier record
    // wins. "KT2" is only a prefix and must not match.
    const JobEdgeBandList bands{makeBand(4, "kt22", "first"), makeBand(7, "KT22", "second"), makeBand(2, "AB")};
    ASSERT_NE(findBandByCode(bands, "Kt22"), nullptr);
    EXPECT_EQ(findBandByCode(bands, "Kt22")->label(), "first");
    EXPECT_EQ(findBandByCode(bands, "KT2"), nullptr);
    EXPECT_EQ(findBandById(bands, 7), &bands[1]);
    EXPECT_EQ(findBandById(bands, 5), nullptr);
    // positionOfId gives the one-based index of an id, or 0 when it is absent; id 0 has no band
    // here, so it also gives 0. idExists must agree with position != 0 in every case.
    const struct {
        std::uint16_t id;
        long position;
    } cases[] = {{4, 1}, {7, 2}, {2, 3}, {0, 0}, {5, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(positionOfId(bands, c.id), c.position) << c.id;
        EXPECT_EQ(idExists(bands, c.id), c.position != 0) << c.id;
    }
}

TEST(JobEdgeBands, FirstFreeId)
{
    // Ids 255 down to 1 take every id the search can return, and the descending order also shows
    // that firstFreeId does not depend on sorted ids.
    JobEdgeBandList full;
    for (int id = 255; id >= 1; --id)
        full.push_back(makeBand(static_cast<std::uint16_t>(id), "K"));
    // The result is the smallest unused id from 1 upward, or -1 when 1 to 255 are all taken. Ids 0
    // and 300 lie outside that range and are ignored, so {0, 300, 1} gives 2.
    const struct {
        JobEdgeBandList bands;
        int expected;
    } cases[] = {
        {bandsWithIds({1, 2, 4}), 3}, {{}, 1}, {bandsWithIds({2, 3}), 1}, {bandsWithIds({0, 300, 1}), 2}, {full, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstFreeId(c.bands), c.expected) << ::testing::PrintToString(idsOf(c.bands));
}

TEST(JobEdgeBands, UsedLengthCountsEveryBandedSideWithTheAllowance)
{
    // Band 3 is on sides 0 and 2 of the first element and on every side of the second; band 1 is
    // only on side 0 of the third.
    const ElementList elements{
        makeElement({.length = 1000, .width = 500, .quantity = 2, .edges = {3, 0, 3, 0}}),
        makeElement({.length = 700, .width = 300, .quantity = 1, .edges = {3, 3, 3, 3}}),
        makeElement({.length = 800, .width = 400, .quantity = 5, .edges = {1, 0, 0, 0}}),
    };
    // Each banded side adds its edge plus the allowance in millimetres, times quantity, and the
    // total is given in metres. Side 0 of the first element takes its length and side 2 its width:
    // (1000 + 2) + (500 + 2) = 1504, times 2 = 3008 mm = 3.008.
    EXPECT_DOUBLE_EQ(computeUsedLength({elements[0]}, 3, 2), 3.008);
    // The second element adds 2·(700 + 2) + 2·(300 + 2) = 2008 mm, which is 2.008.
    EXPECT_DOUBLE_EQ(computeUsedLength(elements, 3, 2), 3.008 + 2.008);
    // With allowance 0, side 0 of the third element gives 800 mm times 5 = 4.0, which shows that
    // side 0 runs along the length.
    EXPECT_DOUBLE_EQ(computeUsedLength(elements, 1, 0), 4.0);
    EXPECT_EQ(computeUsedLength(elements, 0, 2), 0.0); // unbanded sides are not band 0
    EXPECT_EQ(computeUsedLength(elements, 9, 2), 0.0);

    JobEdgeBandList bands{makeBand(3, "A"), makeBand(1, "B"), makeBand(9, "C")};
    // Band 9 gets a stale value, and no element uses band 9; the refresh must reset it to 0 rather
    // than keep 77.
    bands[2].setUsedLength(77);
    // Recomputes every band from the elements with allowance 2: band 3 gets 3.008 + 2.008 = 5.016,
    // and band 1 gets (800 + 2)·5 = 4010 mm = 4.01.
    refreshUsedLengths(bands, elements, 2);
    EXPECT_NEAR(bands[0].usedLength(), 5.016, 1e-9);
    EXPECT_NEAR(bands[1].usedLength(), 4.01, 1e-9);
    EXPECT_EQ(bands[2].usedLength(), 0.0);

    // The largest possible job still fits the 48-bit real.
    const ElementList huge(
        3, makeElement({.length = 2147483647, .width = 2147483647, .quantity = 65535, .edges = {1, 1, 1, 1}}));
    // Every side adds 2147483647 + 2147483647 = 4294967294 mm. Three elements of 65535 pieces with
    // four sides each come to about 3.4e12 m, far beyond 32 bits, and the tolerance of 1e3 allows
    // for the real's rounding at that size.
    EXPECT_NO_THROW(refreshUsedLengths(bands, huge, 2147483647));
    EXPECT_NEAR(bands[1].usedLength(), 3 * 4 * 4294967294.0 * 65535 / 1000, 1e3);
}

TEST(JobEdgeBands, SortByIdIsStableAndKeepOrderLeavesTheList)
{
    // Two bands share id 5 (codes a and c), so a stable sort must keep a ahead of c.
    JobEdgeBandList bands{makeBand(5, "a"), makeBand(2, "b"), makeBand(5, "c"), makeBand(1, "d")};
    JobEdgeBandList kept = bands;
    // Passing true keeps the order, so the list must come out byte for byte unchanged.
    sortById(kept, true);
    EXPECT_EQ(bytesOf(kept), bytesOf(bands));
    // Sorting by ascending id gives d(1), b(2), a(5), c(5).
    sortById(bands, false);
    std::vector<std::string> codes;
    for (const JobEdgeBand& b : bands)
        codes.push_back(b.code());
    EXPECT_EQ(codes, (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST(JobEdgeBands, AddCatalogueBandCopiesCodeLabelPriceAndThickness)
{
    // Ids 1, 2 and 4 leave 3 as the first free id, and the added band must take it.
    JobEdgeBandList bands = bandsWithIds({1, 2, 4});
    // The 16-character code and the 55-character label are longer than the band's fields; the
    // expected record shows they are cut to 10 and 40 characters.
    const EdgeBandType source = makeEdgeBand("ABS-22x2-WHITE-X", std::string(55, 'L'), 2.0, 22, 1.25);
    const JobEdgeBand* added = addCatalogueBand(bands, source);
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(added, &bands.back());

    // Only id, code, label, price and thickness are set, so no other value of the catalogue entry
    // may reach the band record.
    JobEdgeBand expected; // everything else stays zero
    expected.setId(3);
    expected.setCode("ABS-22x2-W");
    expected.setLabel(std::string(40, 'L'));
    expected.setPrice(1.25);
    expected.setThickness(2.0);
    EXPECT_EQ(bands.back(), expected);

    // With ids 1 to 255 all used, no id is free: the call returns nullptr and the list stays at
    // 255 entries.
    JobEdgeBandList full;
    for (int id = 1; id <= 255; ++id)
        full.push_back(makeBand(static_cast<std::uint16_t>(id), "K"));
    EXPECT_EQ(addCatalogueBand(full, source), nullptr);
    EXPECT_EQ(full.size(), 255u);

    // A damaged catalogue value the band cannot store is not taken: the stand-in's value (zero by
    // default) is kept, the other value still comes from the catalogue.
    EdgeBandType absurd = source;
    absurd.setPrice(1e300);
    const JobEdgeBand* plain = addCatalogueBand(bands, absurd);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->price(), 0.0);
    EXPECT_EQ(plain->thickness(), 2.0);
    // Removing the band just added frees id 5 again for the next call.
    bands.pop_back();
    // The third argument's price 7.5 replaces the unusable one. Its id 9 and thickness 3.0 are not
    // taken: the id is still the first free one, 5, and the thickness still comes from the
    // catalogue.
    const JobEdgeBand* standIn = addCatalogueBand(bands, absurd, makeBand(9, "X", "", 7.5, 3.0));
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->price(), 7.5);
    EXPECT_EQ(standIn->thickness(), 2.0);
    EXPECT_EQ(standIn->id(), 5);
}

TEST(SideLists, PositionsAreOneBasedAndMissingPositionsChangeNothing)
{
    // nthRecord and deleteNth count from 1. Positions below 1 or past the end give nullptr and
    // leave all three bands in place.
    const struct {
        long position;
        std::vector<std::uint16_t> left; // after deleteNth
    } cases[] = {{-1, {1, 2, 3}}, {0, {1, 2, 3}}, {1, {2, 3}}, {2, {1, 3}}, {3, {1, 2}}, {4, {1, 2, 3}}};
    for (const auto& c : cases) {
        JobEdgeBandList bands = bandsWithIds({1, 2, 3});
        const JobEdgeBand* at = nthRecord(bands, c.position);
        const bool exists = c.position >= 1 && c.position <= 3;
        EXPECT_EQ(at, exists ? &bands[static_cast<std::size_t>(c.position - 1)] : nullptr) << c.position;
        deleteNth(bands, c.position);
        EXPECT_EQ(idsOf(bands), c.left) << c.position;
    }
}

// --- band files ---------------------------------------------------------------------------------

TEST(BandFiles, WriteThenReadKeepsEveryRecordWithLinksWrittenAsZero)
{
    ScratchFolder dir;
    const std::string path = dir.file("DefKT.Dat");
    JobEdgeBandList bands{makeBand(1, "K1", "Bela", 1.5, 2), makeBand(9, "K9", "Crna", 0.75, 0.4)};
    bands[0].bytes()[20] = 0xAB; // reserved bytes travel with the record
    // The link is set only in memory. The file must hold 0 in that field, so expected differs from
    // bands there and nowhere else.
    bands[1].setLink(0xDEADBEEF);
    ASSERT_EQ(writeBandFile(bands, path, false), rc::Ok);

    JobEdgeBandList expected = bands;
    expected[1].setLink(0);
    EXPECT_EQ(fileBytes(path), bytesOf(expected));

    // readBandFile appends: the list already holds one band, and the records read follow it.
    JobEdgeBandList read{makeBand(4, "OLD")};
    ASSERT_EQ(readBandFile(read, path), rc::Ok);
    expected.insert(expected.begin(), makeBand(4, "OLD")); // appended after what the list held
    EXPECT_EQ(bytesOf(read), bytesOf(expected));
    // Only the target file exists afterwards, so the write leaves no temporary or backup file in
    // the folder.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"DefKT.Dat"});
}

TEST(BandFiles, AppendAddsToTheFileAndReplaceStartsOver)
{
    ScratchFolder dir;
    const std::string path = dir.file("bands.dat");
    const JobEdgeBandList first{makeBand(1, "A")};
    const JobEdgeBandList second{makeBand(2, "B"), makeBand(3, "C")};

    ASSERT_EQ(writeBandFile(first, path, true), rc::Ok); // appending to a missing file creates it
    ASSERT_EQ(writeBandFile(second, path, true), rc::Ok);
    JobEdgeBandList both = first;
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(fileBytes(path), bytesOf(both));

    // Replace mode truncates, so only the second list remains.
    ASSERT_EQ(writeBandFile(second, path, false), rc::Ok);
    EXPECT_EQ(fileBytes(path), bytesOf(second));

    // Writing an empty list in replace mode leaves no records in the file.
    ASSERT_EQ(writeBandFile({}, path, false), rc::Ok);
    EXPECT_TRUE(fileBytes(path).empty());
}

TEST(BandFiles, ReadFaults)
{
    ScratchFolder dir;
    const JobEdgeBandList two{makeBand(1, "A"), makeBand(2, "B")};
    // A band record is 100 bytes, as the 200-byte file after two single-record writes further down
    // shows. 150 bytes therefore hold one whole record and half of the next.
    std::vector<std::uint8_t> truncated = bytesOf(two);
    truncated.resize(150);
    dir.write("short.dat", truncated);
    dir.write("empty.dat", {});
    fs::create_directory(dir.file("folder"));

    // A missing path, a truncated file, an empty file and a directory each map to their own result
    // code. An empty file is read as a valid file with zero records.
    const struct {
        const char* name;
        ResultCode code;
        std::size_t recordsAppended;
    } cases[] = {
        {"missing.dat", rc::FileNotFound, 0},
        {"short.dat", rc::FileCorrupted, 1}, // the whole records before the fault stay
        {"empty.dat", rc::Ok, 0},
        {"folder", rc::FileAccessError, 0},
    };
    for (const auto& c : cases) {
        // Each case starts with one band, so recordsAppended counts only what the read added.
        JobEdgeBandList bands{makeBand(7, "X")};
        EXPECT_EQ(readBandFile(bands, dir.file(c.name)), c.code) << c.name;
        EXPECT_EQ(bands.size(), 1 + c.recordsAppended) << c.name;
    }
}

// A read never changes the file's mode; a save replaces the file (the new one writable).
TEST(BandFiles, ReadOnlyFilesStaySoUntilASaveReplacesThem)
{
    ScratchFolder dir;
    const std::string path = dir.file("ro.dat");
    ASSERT_EQ(writeBandFile({makeBand(1, "A")}, path, false), rc::Ok);
    // The first pass reads and the second appends; each one starts from mode 0444, where the owner
    // cannot write.
    for (bool viaRead : {true, false}) {
        ::chmod(path.c_str(), 0444);
        if (viaRead) {
            JobEdgeBandList bands;
            EXPECT_EQ(readBandFile(bands, path), rc::Ok);
        } else {
            // Appending succeeds despite mode 0444 because the save replaces the file. The new
            // file holds both records, 200 bytes.
            EXPECT_EQ(writeBandFile({makeBand(2, "B")}, path, true), rc::Ok);
            EXPECT_EQ(fileBytes(path).size(), 200u);
        }
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // After a read the owner-write bit stays clear; after the save the new file has it set.
        EXPECT_EQ((st.st_mode & S_IWUSR) != 0, !viaRead) << (viaRead ? "read" : "write");
    }
}

TEST(BandFiles, WriteFailuresLeaveNoFileBehind)
{
    ScratchFolder dir;
    // A directory that occupies the target path makes a write fail in a different way than a
    // missing parent folder.
    fs::create_directory(dir.file("folder"));
    const JobEdgeBandList bands{makeBand(1, "A")};
    // A path under a folder that does not exist fails in both modes. A path that is a directory
    // gives FileCreateError when replacing and FileAccessError when appending.
    const struct {
        std::string path;
        bool append;
        ResultCode code;
    } cases[] = {
        {dir.file("no-such-folder/bands.dat"), false, rc::FileCreateError},
        {dir.file("no-such-folder/bands.dat"), true, rc::FileCreateError},
        {dir.file("folder"), false, rc::FileCreateError},
        {dir.file("folder"), true, rc::FileAccessError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writeBandFile(bands, c.path, c.append), c.code) << c.path << " append " << c.append;
    // Only the pre-made folder remains, and it stays empty, so no failed write leaves a target or
    // a partial file.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_empty(dir.file("folder")));
}

// --- additional information ---------------------------------------------------------------------

TEST(AddInfo, FindAndDelete)
{
    // Two records share id 3, and the id-0 record has no text fields.
    AddInfoList info{makeInfo(3, {"a"}), makeInfo(0, {}), makeInfo(3, {"b"}), makeInfo(8, {"c"})};
    EXPECT_EQ(findInfo(info, 3), &info[0]);
    EXPECT_EQ(findInfo(info, 5), nullptr);
    // The position is one-based, 4 for the fourth record, and 0 when no record has the id.
    const FoundInfo found = findInfoWithPosition(info, 8);
    EXPECT_EQ(found.record, &info[3]);
    EXPECT_EQ(found.position, 4);
    EXPECT_EQ(findInfoWithPosition(info, 4).position, 0);

    // outsider equals info[0] in id and text but lives outside the list. deleteInfo goes by
    // address, so it must not delete info[0].
    const AddInfoRecord outsider = makeInfo(3, {"a"});
    deleteInfo(info, &outsider); // not in the list: nothing happens
    deleteInfo(info, nullptr);
    EXPECT_EQ(info.size(), 4u);
    // Deletes the second id-3 record, tagged b, while the first one, tagged a, stays.
    deleteInfo(info, &info[2]);
    EXPECT_EQ(firstFieldsOf(info), (std::vector<std::string>{"a", "", "c"}));
}

TEST(AddInfo, NextFreeIdSortsByIdAndFindsTheGap)
{
    // nextFreeInfoId sorts the list by id in place and returns the smallest unused id from 1
    // upward, ignoring 0. So {3, 1, 0} becomes {0, 1, 3} and gives 2, and {1, 2, 2, 3} gives 4.
    const struct {
        std::vector<std::uint16_t> ids;
        std::uint16_t expected;
        std::vector<std::uint16_t> order;
    } cases[] = {
        {{0, 1, 3}, 2, {0, 1, 3}}, {{3, 1, 0}, 2, {0, 1, 3}},       {{}, 1, {}},
        {{2, 3}, 1, {2, 3}},       {{1, 2, 2, 3}, 4, {1, 2, 2, 3}},
    };
    for (const auto& c : cases) {
        AddInfoList info;
        for (std::uint16_t id : c.ids)
            info.push_back(makeInfo(id));
        EXPECT_EQ(nextFreeInfoId(info), c.expected) << ::testing::PrintToString(c.ids);
        EXPECT_EQ(idsOf(info), c.order);
    }

    // Equal ids keep their list order through the sort, so first stays ahead of second.
    AddInfoList equalIds{makeInfo(2, {"first"}), makeInfo(1, {}), makeInfo(2, {"second"})};
    (void)nextFreeInfoId(equalIds);
    EXPECT_EQ(firstFieldsOf(equalIds), (std::vector<std::string>{"", "first", "second"}));

    // All 65535 non-zero ids are taken, and the result 0 means that none is free.
    AddInfoList full;
    full.resize(65535);
    for (std::size_t i = 0; i < full.size(); ++i)
        full[i].setId(static_cast<std::uint16_t>(i + 1));
    EXPECT_EQ(nextFreeInfoId(full), 0);
}

TEST(AddInfo, SameInfoComparesTheTwentyStringsOnly)
{
    // Field 2 is empty, so field positions count: x and y in fields 1 and 2 differ from x, "", y.
    const AddInfoRecord a = makeInfo(1, {"x", "", "y"});
    AddInfoRecord slack = makeInfo(2, {"x", "", "y"});
    slack.bytes()[AddInfoRecord::fieldOffset(1) + 5] = 'Q'; // beyond the length: not part of the text
    AddInfoRecord last = a;
    last.setField(20, "z");
    // sameInfo ignores the id and any bytes past a field's length. It compares all twenty fields
    // exactly, case included.
    const struct {
        const char* what;
        AddInfoRecord other;
        bool same;
    } cases[] = {
        {"other id and slack", slack, true},
        {"prefix", makeInfo(1, {"x", "", "yy"}), false},
        {"case", makeInfo(1, {"X", "", "y"}), false},
        {"field moved", makeInfo(1, {"x", "y"}), false},
        {"twentieth field", last, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sameInfo(a, c.other), c.same) << c.what;
}

TEST(AddInfo, PurgedCopyKeepsOnlyRecordsElementsReferTo)
{
    // Id 5 appears twice and id 0 once.
    const AddInfoList info{makeInfo(5, {"five"}), makeInfo(0, {}), makeInfo(7, {"seven"}), makeInfo(9, {"nine"}),
                           makeInfo(5, {"five again"})};
    const ElementList elements{makeElement({.addInfoId = 9}), makeElement({.addInfoId = 5}),
                               makeElement({.addInfoId = 0}), makeElement({.addInfoId = 12})};
    // Keeps, in list order, the records some element refers to: 5 and 9 stay and 7 goes. The
    // second id-5 record is dropped, and neither element id 0 nor id 12, which has no record, adds
    // anything.
    const AddInfoList purged = purgedCopy(info, elements);
    EXPECT_EQ(firstFieldsOf(purged), (std::vector<std::string>{"five", "nine"}));
    EXPECT_EQ(idsOf(purged), (std::vector<std::uint16_t>{5, 9}));
    // With no elements nothing is referred to, so the copy is empty.
    EXPECT_TRUE(purgedCopy(info, {}).empty());
}

TEST(AddInfo, CompactRenumbersWithOneMapping)
{
    // Record 9 comes first and becomes 1, record 1 becomes 2: renumbering one id after the other
    // would let the new 1 capture the elements of the old 1.
    AddInfoList info{makeInfo(9, {"nine"}), makeInfo(0, {}), makeInfo(7, {"seven"}), makeInfo(1, {"one"})};
    const ElementList source{makeElement({.label = "a", .addInfoId = 1}), makeElement({.label = "b", .addInfoId = 9}),
                             makeElement({.label = "c", .addInfoId = 0}), makeElement({.label = "d", .addInfoId = 4})};
    // The element already in the list is replaced: afterwards the list holds the four source
    // elements with their references renumbered.
    ElementList elements{makeElement(1, 1, "old")};
    // Keeps only the records the source refers to, in list order, renumbers them 1, 2 and so on,
    // and returns how many were dropped: 7 and 0, so two.
    EXPECT_EQ(compact(elements, info, source), 2u);
    EXPECT_EQ(idsOf(info), (std::vector<std::uint16_t>{1, 2}));
    EXPECT_EQ(firstFieldsOf(info), (std::vector<std::string>{"nine", "one"}));
    std::vector<std::uint16_t> refs;
    for (const Element& e : elements)
        refs.push_back(e.addInfoId());
    // "d" referred to no record and keeps referring to none.
    EXPECT_EQ(refs, (std::vector<std::uint16_t>{2, 1, 0, 0}));
    // Each element must reach the same text as before: a (old 1) finds "one" at info[1], b (old 9)
    // finds "nine" at info[0], and c and d find nothing.
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const AddInfoRecord* own = findInfo(info, elements[i].addInfoId());
        const AddInfoRecord* before = i == 0 ? &info[1] : (i == 1 ? &info[0] : nullptr);
        EXPECT_EQ(own, before) << elements[i].label();
    }

    // The element list may be its own source.
    AddInfoList again{makeInfo(5, {"five"}), makeInfo(7, {"seven"}), makeInfo(9, {"nine"})};
    ElementList same{makeElement({.addInfoId = 9}), makeElement({.addInfoId = 5})};
    // Only 7 is dropped, so the result is 1. Record 5 comes first and becomes 1, and 9 becomes 2.
    EXPECT_EQ(compact(same, again, same), 1u);
    EXPECT_EQ(same[0].addInfoId(), 2);
    EXPECT_EQ(same[1].addInfoId(), 1);
}

// --- billing items ------------------------------------------------------------------------------

TEST(BillingItems, FindByLabelIgnoresCase)
{
    // Sarke and SARKE differ only in case, and the first one wins at position 1. Sark is a prefix
    // and finds nothing, at position 0.
    const BillingItemList items{makeItem("Sarke", "1"), makeItem("SARKE", "2"), makeItem("Nogice", "3")};
    const FoundItem found = findItemByLabel(items, "sarKE");
    EXPECT_EQ(found.item, &items[0]);
    EXPECT_EQ(found.position, 1);
    EXPECT_EQ(findItemByLabel(items, "nogice").position, 3);
    const FoundItem none = findItemByLabel(items, "Sark");
    EXPECT_EQ(none.item, nullptr);
    EXPECT_EQ(none.position, 0);
}

TEST(BillingItems, SortByLabelThenCodeAsBytes)
{
    BillingItemList items{makeItem("B", "1"),  makeItem("A", "2"),  makeItem("A", "1"),       makeItem("a", "0"),
                          makeItem("AB", "0"), makeItem("A", "10"), makeItem("\212arke", "0")};
    items[2].setPrice(1); // two records with equal label and code keep their order
    items.push_back(makeItem("A", "1", 2));
    // Sorts by label, then by code, comparing raw bytes. Upper case comes before lower case, "10"
    // before "2", and byte \212 after every ASCII letter.
    sortItems(items);
    EXPECT_EQ(labelAndCodeOf(items),
              (std::vector<std::string>{"A/1", "A/1", "A/10", "A/2", "AB/0", "B/1", "a/0", "\212arke/0"}));
    // Prices 1 and 2 show that the two A/1 records kept their relative order.
    EXPECT_EQ(items[0].price(), 1.0);
    EXPECT_EQ(items[1].price(), 2.0);
}

TEST(BillingItems, AddCatalogueItem)
{
    // The second entry's 20-character code and 50-character label are longer than a billing item's
    // fields.
    const OtherMaterialCatalogue catalogue{makeOther("SARK-01", "Sarke za ormar", "kom", 0.35),
                                           makeOther(std::string(20, 'C'), std::string(50, 'N'), "kom", 4)};
    BillingItemList open{makeItem("Zzz", "9"), makeItem("Aaa", "1")};

    // The code matches ignoring case. The new item is added and the list re-sorted by label, so it
    // lands between Aaa and Zzz.
    EXPECT_TRUE(addCatalogueItem(open, catalogue, "sark-01", 12));
    EXPECT_EQ(labelAndCodeOf(open), (std::vector<std::string>{"Aaa/1", "Sarke za ormar/SARK-01", "Zzz/9"}));
    BillingItem expected; // everything else stays zero
    expected.setLabel("Sarke za ormar");
    expected.setCode("SARK-01");
    expected.setPrice(0.35);
    expected.setQuantity(12);
    // Both setFlag83 and setFlag84 are 1 on an item added from the catalogue.
    expected.setFlag83(1);
    expected.setFlag84(1);
    EXPECT_EQ(open[1], expected);

    EXPECT_TRUE(addCatalogueItem(open, catalogue, std::string(20, 'c'), 1));
    // The label is cut to 40 characters and the code to 15 when the item is added.
    const FoundItem cut = findItemByLabel(open, std::string(40, 'N'));
    ASSERT_NE(cut.item, nullptr);
    EXPECT_EQ(cut.item->code(), std::string(15, 'C'));

    const BillingItemList before = open;
    // An unmatched code returns false, and a quantity too large for the 48-bit real throws
    // Real48OverflowError. Neither call changes the list.
    EXPECT_FALSE(addCatalogueItem(open, catalogue, "SARK", 1));
    EXPECT_THROW((void)addCatalogueItem(open, catalogue, "SARK-01", 1e300), Real48OverflowError);
    EXPECT_EQ(open, before);
}
