/*
 * Tests the job file reader and writer, both on disk through writeJobFile and readJobFile in a
 * scratch folder and in memory through encodeJobFile and parseJobFile. Most images come from
 * fullJob or from JobFileBuilder and sampleJobFile, which produce files of levels 1 to 8, and the
 * small helpers here make elements, items and materials with chosen fields. The tests cover round
 * trips, exact header and packing layout, how each level reads its sections, legacy edge codes and
 * groups, damaged input that must be refused with every list emptied, and write failures that must
 * leave the previous file in place. The waiting tests hand readJobFile a WaitClock built on a
 * HandClock, so each pause the reader takes moves test time and can trigger a scheduled rename or
 * rewrite.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "model/files/job_file.h"
#include "support/catalogue_builders.h"
#include "support/element_builders.h"
#include "support/hand_clock.h"
#include "support/job_assertions.h"
#include "support/job_file_builders.h"
#include "support/scratch_folder.h"
#include "util/file_lock.h"
#include "util/lock_record.h"

using namespace korvadel;
using namespace korvadel::test;
using korvadel::scratch::ScratchFolder;

namespace {

// Copies n bytes starting at from; nothing checks the range, so from + n must not exceed the image
// size.
std::vector<std::uint8_t> bytesOf(const std::vector<std::uint8_t>& image, std::size_t from, std::size_t n)
{
    return {image.begin() + static_cast<long>(from), image.begin() + static_cast<long>(from + n)};
}

// Turns text into bytes for comparison; the caller adds any length byte itself.
std::vector<std::uint8_t> text(std::string_view s)
{
    return {s.begin(), s.end()};
}

// Only the fields named here are set; everything else keeps the default that makeElement gives.
Element part(std::int32_t length, std::int32_t width, std::uint16_t quantity, std::string_view label = {},
             std::array<std::uint8_t, 4> edges = {})
{
    return makeElement(
        {.length = length, .width = width, .quantity = quantity, .label = std::string(label), .edges = edges});
}

// Sets both flags to 1 on top of makeItem, as the catalogue items in the layout test carry them.
BillingItem catalogueItem(std::string_view label, std::string_view code, double price, double quantity)
{
    BillingItem i = makeItem(label, code, price, quantity);
    i.setFlag83(1);
    i.setFlag84(1);
    return i;
}

JobMaterial material(std::string_view code, std::string_view label, std::int32_t number = 0)
{
    JobMaterial m = makeBoard(code, label);
    m.setNumber(number);
    return m;
}

// Uses EXPECT, not ASSERT, so a wrong result code is reported and the test goes on with whatever
// the parse left in the contents.
JobFileContents parsed(const std::vector<std::uint8_t>& image, ResultCode expected = rc::Ok)
{
    JobFileContents c;
    EXPECT_EQ(parseJobFile(image, c), expected);
    return c;
}

// A job with something in every list, reserved bytes and 48-bit reals included.
Job fullJob()
{
    Job job;
    Element a = part(720, 560, 2, "BOK LEVI", {1, 2, 0, 1});
    a.bytes()[12] = 0x5A; // reserved bytes travel with the record
    a.setLegacyKey(77);
    a.setTexture(1);
    a.setPriority(1);
    a.setAddInfoId(3);
    a.setMaterialIndex(1);
    // Quantity 65535 is the largest value a 16-bit field holds, and the empty label tests a
    // zero-length text.
    job.elements = {a, part(300, 200, 65535, "")};
    job.edgeBands = {makeBand(1, "ABS22", "ABS 22x2"), makeBand(2, "pvc", "PVC 0.45")};
    job.edgeBands[0].setUsedLength(3.008);
    job.edgeBands[0].setPrice(12.5);
    // Fifty characters is the longest string kept whole: the clamping test cuts 70 down to 50. Id
    // 0 with no strings gives a record of zeros only.
    job.addInfo = {makeInfo(3, {"rupe", "", "sarke", std::string(50, 'x')}), makeInfo(0, {})};
    BillingItem open = catalogueItem("Sarka", "S1", 1.5, 4);
    // Byte 100 belongs to no accessor, so it checks that unnamed item bytes are kept.
    open.bytes()[100] = 9;
    job.openItems = {open};
    job.bookedItems = {makeItem("Rezanje", "R", 120, 2.5), makeItem("Kantovanje", "K", 0.1, 33.25)};
    JobMaterial m = material("IVERAL18", "Iveral 18 bela", 7);
    m.bytes()[118] = 0xEE;
    job.materials = {m};
    job.customerNumber = -12;
    job.customerName = "Mika \x8A"; // 8-bit text stays bytes
    job.customerAddress = "Glavna 1";
    job.customerPhone = "011/123";
    // The empty middle line is stored as two bars in a row, "a||b", which the round-trip test
    // checks.
    job.noteLines = {"a", "", "b"};
    job.currentMaterialLabel = "Iveral 18 bela";
    job.currentMaterialCode = "IVERAL18";
    return job;
}

} // namespace

TEST(JobFile, WriteThenReadGivesTheSameJob)
{
    ScratchFolder dir;
    const Job job = fullJob();
    ASSERT_EQ(writeJobFile(dir.file("a.TAB"), job), rc::Ok);

    JobFileContents c;
    ASSERT_EQ(readJobFile(dir.file("a.TAB"), c), rc::Ok);
    // The writer always writes level 8, the level of the DAT6.4 tag.
    EXPECT_EQ(c.level, 8);
    expectSameLists(c.job, job);
    EXPECT_EQ(c.job.customerNumber, -12);
    EXPECT_EQ(c.job.customerName, job.customerName);
    EXPECT_EQ(c.job.customerAddress, job.customerAddress);
    EXPECT_EQ(c.job.customerPhone, job.customerPhone);
    EXPECT_EQ(c.job.noteLines, job.noteLines);
    EXPECT_EQ(c.job.currentMaterialLabel, job.currentMaterialLabel);
    EXPECT_EQ(c.job.currentMaterialCode, job.currentMaterialCode);
    EXPECT_EQ(c.header.note(), "a||b");
    // Only the target file remains, so any temporary file the writer used is gone.
    EXPECT_EQ(dir.files(), std::vector<std::string>{"a.TAB"});
}

TEST(JobFile, WriterLaysOutTheHeaderAndPacksInformation)
{
    Job job = fullJob();
    // The 60-character name is cut to the 50 that the header field holds.
    job.customerName = std::string(60, 'N');
    // The note is 200 + 1 + 100 = 301 bytes joined, and is cut to 255: the 200 a's, the bar and 54
    // b's.
    job.noteLines = {std::string(200, 'a'), std::string(100, 'b')};
    job.elements[0].setLink(0xDEADBEEF); // link slots are never stored
    job.addInfo = {makeInfo(5, {}), makeInfo(6, {"ab", "", "", "cde"})};
    const auto image = encodeJobFile(job);
    ASSERT_TRUE(image);

    // The tag is split into two literals because a hex escape takes every hex digit that follows,
    // and "\x06DA" would otherwise be read as one escape. The leading 6 is the length byte.
    EXPECT_EQ(bytesOf(*image, 0, 7), text("\x06"
                                          "DAT6.4"));
    EXPECT_EQ(bytesOf(*image, 7, 7), text("\x06"
                                          "TABDTA"));
    // The version "1.3" is length-prefixed in a six-byte field and padded with zeros, and byte 20
    // after it holds 6.
    EXPECT_EQ(bytesOf(*image, 14, 7), (std::vector<std::uint8_t>{3, '1', '.', '3', 0, 0, 6}));
    JobFileHeader h = recordFromBytes<JobFileHeader>(*image);
    EXPECT_EQ(h.groupCount(), 0);
    EXPECT_EQ(h.elementCount(), 2);
    EXPECT_EQ(h.edgeBandCount(), 2);
    EXPECT_EQ(h.addInfoCount(), 2);
    EXPECT_EQ(h.openItemCount(), 1);
    EXPECT_EQ(h.bookedItemCount(), 2);
    EXPECT_EQ(h.materialCount(), 1);
    EXPECT_EQ(h.customerName(), std::string(50, 'N'));
    EXPECT_EQ(h.note(), std::string(200, 'a') + "|" + std::string(54, 'b'));
    // Bytes 535 up to the end of the 1421-byte header (535 + 886) are all zero.
    EXPECT_EQ(bytesOf(*image, 535, 886), std::vector<std::uint8_t>(886, 0));

    const std::size_t elements = JobFileHeader::kSize;
    EXPECT_EQ(bytesOf(*image, elements + Element::kLinkOffset, 4), std::vector<std::uint8_t>(4, 0));
    // The information section starts after the header, two 79-byte elements and two 100-byte
    // bands.
    const std::size_t info = elements + 2 * 79 + 2 * 100;
    std::vector<std::uint8_t> blank(22, 0);
    blank[0] = 5;
    EXPECT_EQ(bytesOf(*image, info, 22), blank); // an empty record takes 22 bytes
    // The second record starts right after the 22-byte blank, with the low byte of id 6.
    EXPECT_EQ((*image)[info + 22], 6);
    // The lengths begin after the two id bytes, so info + 24 is the first length (2, for "ab") and
    // info + 27 is the fourth (3, for "cde"); the empty second and third fields take no string
    // bytes.
    EXPECT_EQ((*image)[info + 24], 2);
    EXPECT_EQ((*image)[info + 27], 3);
    // The strings follow the 22-byte record head at info + 22 + 22, packed together without
    // separators.
    EXPECT_EQ(bytesOf(*image, info + 44, 5), text("abcde"));
    // Total: 22 for the blank record, 2 + 20 + 5 = 27 for the packed one, three 129-byte items
    // (one open, two booked) and one 120-byte material.
    EXPECT_EQ(image->size(), info + 22 + 27 + 129 * 3 + 120);
}

TEST(JobFile, ReadingTheFileAgreesWithParsingItsImageAcrossManyBlocks)
{
    // Far larger than the reader's block, with records of every size crossing its ends.
    Job job = fullJob();
    // 3000 elements of 79 bytes come to 237000 bytes alone, and the items and materials below add
    // over 149000 more.
    for (int i = 0; i < 3000; ++i)
        job.elements.push_back(part(100 + i, 50 + i % 7, static_cast<std::uint16_t>(1 + i % 5), "E"));
    for (std::uint16_t id = 10; id < 400; ++id)
        job.addInfo.push_back(makeInfo(id, {std::string(id % 51, 'i'), "", std::string(id % 13, 'j')}));
    for (int i = 0; i < 600; ++i) {
        job.openItems.push_back(catalogueItem("Sarka", "S" + std::to_string(i), 1.5, i));
        job.materials.push_back(material("M" + std::to_string(i), "Ploca"));
    }
    ScratchFolder dir;
    ASSERT_EQ(writeJobFile(dir.file("big.tab"), job), rc::Ok);
    const std::vector<std::uint8_t> image = dir.read("big.tab");
    // At least four times 65536 bytes, so records of every size fall across many block ends.
    ASSERT_GT(image.size(), 4u * 65536u);

    JobFileContents read;
    ASSERT_EQ(readJobFile(dir.file("big.tab"), read), rc::Ok);
    const JobFileContents fromImage = parsed(image);
    expectSameLists(read.job, job);
    expectSameLists(fromImage.job, job);
    EXPECT_EQ(read.header, fromImage.header);

    // Cut inside its last record, the file is refused either way.
    std::vector<std::uint8_t> cut(image.begin(), image.end() - 1);
    dir.write("cut.tab", cut);
    // A failed read leaves the element list empty and does not keep the earlier contents.
    EXPECT_EQ(readJobFile(dir.file("cut.tab"), read), rc::FileCorrupted);
    EXPECT_TRUE(read.job.elements.empty());
    parsed(cut, rc::FileCorrupted);
}

TEST(JobFile, JobWithoutInformationGetsOneBlankRecord)
{
    Job job;
    job.elements = {part(100, 50, 1, "A")};
    JobFileContents c = parsed(*encodeJobFile(job));
    ASSERT_EQ(c.job.addInfo.size(), 1u);
    // The writer adds a blank information record when the job has none, and the reader gives it
    // back as a default AddInfoRecord.
    EXPECT_EQ(c.job.addInfo[0], AddInfoRecord{});

    const auto again = *encodeJobFile(c.job);
    EXPECT_EQ(recordFromBytes<JobFileHeader>(again).addInfoCount(), 1);
    // Header plus one 79-byte element plus the 22-byte blank record, with no other sections.
    EXPECT_EQ(again.size(), JobFileHeader::kSize + 79 + 22);
}

TEST(JobFile, EveryLevelReadsItsSections)
{
    struct Case {
        int level;
        std::size_t elements, groups, bands, info, open, booked, materials;
        std::string note;
    };
    // Per the table, groups appear only at levels 3 and 4, edge bands from level 5, open and
    // booked items from 7, materials at 8, and the note from level 4.
    const std::vector<Case> cases = {
        {1, 2, 0, 0, 1, 0, 0, 0, ""},
        {2, 2, 0, 0, 1, 0, 0, 0, ""},
        {3, 2, 2, 0, 1, 0, 0, 0, ""},
        {4, 2, 2, 0, 1, 0, 0, 0, "prvi red|drugi red"},
        {5, 2, 0, 1, 1, 0, 0, 0, "prvi red|drugi red"},
        {6, 2, 0, 1, 1, 0, 0, 0, "prvi red|drugi red"},
        {7, 2, 0, 1, 1, 1, 1, 0, "prvi red|drugi red"},
        {8, 2, 0, 1, 1, 1, 1, 1, "prvi red|drugi red"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        const JobFileContents c = parsed(sampleJobFile(k.level));
        EXPECT_EQ(c.level, k.level);
        EXPECT_EQ(c.job.elements.size(), k.elements);
        EXPECT_EQ(groupsInUse(c.groups).size(), k.groups);
        EXPECT_EQ(c.job.edgeBands.size(), k.bands);
        EXPECT_EQ(c.job.addInfo.size(), k.info);
        EXPECT_EQ(c.job.openItems.size(), k.open);
        EXPECT_EQ(c.job.bookedItems.size(), k.booked);
        EXPECT_EQ(c.job.materials.size(), k.materials);
        EXPECT_EQ(c.header.note(), k.note);
        const std::vector<std::string> noteLines =
            k.note.empty() ? std::vector<std::string>{} : std::vector<std::string>{"prvi red", "drugi red"};
        EXPECT_EQ(c.job.noteLines, noteLines);
        EXPECT_EQ(c.job.customerName, "Stolarija Mika");
        EXPECT_EQ(c.job.customerPhone, "011 123");
        EXPECT_EQ(c.job.elements[1].label(), "POLICA");
        // Every level stores the second element's label and quantity alike.
        EXPECT_EQ(c.job.elements[1].quantity(), 4);
        // Old levels derive the sides from the legacy codes (level 1 records carry none).
        const std::array<std::uint8_t, 4> second = k.level == 1   ? std::array<std::uint8_t, 4>{0, 0, 0, 0}
                                                   : k.level <= 4 ? std::array<std::uint8_t, 4>{1, 2, 0, 0}
                                                                  : std::array<std::uint8_t, 4>{1, 1, 0, 0};
        EXPECT_EQ(c.job.elements[1].edges(), second);
    }
}

TEST(JobFile, LegacyEdgeCodesGiveTheSideBands)
{
    // Each legacy length code maps to the bands of the two length sides; codes 6 and 255 give no
    // band at all.
    const std::vector<std::pair<std::uint8_t, std::pair<std::uint8_t, std::uint8_t>>> codes = {
        {0, {0, 0}}, {1, {1, 0}}, {2, {1, 1}}, {3, {2, 0}}, {4, {2, 2}}, {5, {1, 2}}, {6, {0, 0}}, {255, {0, 0}}};
    for (const auto& [code, sides] : codes) {
        // The stored sides 9, 9, 9, 9 are all replaced at level 4. Width code 5 gives {1, 2} for
        // the last two sides, so code 4, for example, gives {2, 2, 1, 2}.
        Element e = part(600, 400, 1, "X", {9, 9, 9, 9});
        e.setLegacyEdgeLength(code);
        e.setLegacyEdgeWidth(5);
        const JobFileContents c = parsed(JobFileBuilder(4).element(e).build());
        ASSERT_EQ(c.job.elements.size(), 1u);
        const Element& got = c.job.elements[0];
        EXPECT_EQ(got.edges(), (std::array<std::uint8_t, 4>{sides.first, sides.second, 1, 2})) << int(code);
        EXPECT_EQ(got.legacyEdgeLength(), code); // kept as read
    }
    // From level 5 on the sides are taken as stored.
    Element e = part(600, 400, 1, "X", {9, 8, 7, 6});
    e.setLegacyEdgeLength(5);
    EXPECT_EQ(parsed(JobFileBuilder(5).element(e).build()).job.elements[0].edges(),
              (std::array<std::uint8_t, 4>{9, 8, 7, 6}));
}

// Levels 1 and 2 carry no element count, so the reader takes records until the file ends, keeping
// at most 300.
TEST(JobFile, UncountedLevelsStopAtThreeHundredElements)
{
    JobFileBuilder level2(2);
    for (int i = 0; i < 350; ++i)
        level2.element(part(100 + i, 50, 1));
    const JobFileContents c = parsed(level2.build());
    ASSERT_EQ(c.job.elements.size(), 300u);
    // The 300th element has length 100 + 299 = 399, so the first 300 were kept and the rest
    // dropped.
    EXPECT_EQ(c.job.elements.back().length(), 399);

    // A record cut short is damage, not the end of the list.
    parsed(JobFileBuilder(2).element(part(1, 1, 1)).trailing(std::vector<std::uint8_t>(40, 1)).build(),
           rc::FileCorrupted);
}

TEST(JobFile, LevelOneRecordsConvertToElements)
{
    Element e = part(1200, 600, 3, "KORPUS GORNJI");
    // Bytes 10 to 25 get their own index, so the level 1 conversion has to carry them over
    // unchanged.
    for (std::size_t i = 10; i < 26; ++i)
        e.bytes()[i] = static_cast<std::uint8_t>(i);
    e.setTexture(1);
    e.bytes()[30] = 0x77;
    Element longLabel = part(500, 400, 1, "ABCDEFGHIJKLMNOPQRST"); // announces 20 of 15
    const JobFileContents c =
        parsed(JobFileBuilder(1).legacyElement(e).legacyElement(longLabel).legacyElement(e).build());
    ASSERT_EQ(c.job.elements.size(), 3u);

    Element expected = e;
    // Read at level 1, the mark flag comes back as 0.
    expected.setMarkFlag(0);
    EXPECT_EQ(c.job.elements[0], expected);
    // The label is cut to 15 characters and its length byte at 53 is set to 15 to match.
    EXPECT_EQ(c.job.elements[1].label(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(c.job.elements[1].bytes()[53], 15);
    EXPECT_EQ(c.job.elements[2], expected); // the long label did not throw the records out of step
}

TEST(JobFile, GroupsOfOldLevels)
{
    Element marked = part(400, 300, 1, "VRATA");
    marked.setMarkFlag(1);
    // Legacy length code 2 gives sides {1, 1} to the counted element, while the same record inside
    // a group keeps the zero sides it was built with.
    marked.setLegacyEdgeLength(2);
    JobFileBuilder b(3);
    b.element(marked);
    // A slot of width 0 ends its group, so the element after it is not counted and the group holds
    // only the marked element.
    b.group({marked, part(500, 0, 1, "STOP"), part(1, 1, 1, "AFTER THE STOP")});
    // Twelve groups are built, but only ten come back; the tenth, index 9, is g = 10 with length
    // 1000.
    for (int g = 2; g <= 12; ++g)
        b.group({part(100 * g, 50, 1)});
    const JobFileContents c = parsed(b.build());

    EXPECT_EQ(c.job.elements[0].markFlag(), 0);
    EXPECT_EQ(c.job.elements[0].edges(), (std::array<std::uint8_t, 4>{1, 1, 0, 0}));
    const auto groups = groupsInUse(c.groups);
    ASSERT_EQ(groups.size(), 10u);
    ASSERT_EQ(groups[0].size(), 1u);
    EXPECT_EQ(groups[0][0].markFlag(), 0);
    EXPECT_EQ(groups[0][0].edges(), (std::array<std::uint8_t, 4>{0, 0, 0, 0})); // group elements keep their sides
    EXPECT_EQ(groups[9][0].length(), 1000);

    // An empty group ends the groups that count.
    const JobFileContents gap =
        parsed(JobFileBuilder(4).group({part(1, 1, 1)}).group({}).group({part(2, 2, 2)}).build());
    EXPECT_EQ(groupsInUse(gap.groups).size(), 1u);
}

TEST(JobFile, MarkFlagIsClearedFromLevelThreeOn)
{
    Element e = part(100, 100, 1);
    e.setMarkFlag(1);
    // Only level 2 keeps a mark flag of 1; from level 3 on it is read as 0.
    for (int level = 2; level <= 8; ++level)
        EXPECT_EQ(parsed(JobFileBuilder(level).element(e).build()).job.elements[0].markFlag(), level == 2 ? 1 : 0)
            << level;
}

TEST(JobFile, UnknownTagFallsBackToTheLevelByte)
{
    // The tag "dat6.4" does not match in lower case, so the level comes from the level byte, and
    // any byte above 8 reads as level 8.
    const std::vector<std::pair<std::uint8_t, int>> cases = {{0, 0}, {2, 2}, {5, 5}, {8, 8}, {9, 8}, {200, 8}};
    for (const auto& [byte, level] : cases) {
        JobFileBuilder b(0);
        b.header().setFormatTag("dat6.4");
        b.header().setLevelByte(byte);
        // Levels below 4 are built with the 165-byte short header.
        b.shortHeader(level < 4);
        b.element(part(10, 20, 1));
        if (level >= 5)
            b.edgeBand(makeBand(1, "K"));
        const JobFileContents c = parsed(b.build());
        EXPECT_EQ(c.level, level) << int(byte);
        EXPECT_EQ(c.job.elements.size(), level == 0 ? 0u : 1u) << int(byte);
        EXPECT_EQ(c.job.edgeBands.size(), level >= 5 ? 1u : 0u) << int(byte);
        EXPECT_EQ(c.header.edgeBandCount(), level >= 5 ? 1u : 0u) << int(byte);
        // Even level 0, which reads no elements, ends up with the blank information record.
        EXPECT_EQ(c.job.addInfo.size(), 1u);
    }
}

TEST(JobFile, CountsBeyondTheRecordsPresentEndQuietly)
{
    // Counts larger than what follows: the sections end with the file.
    const std::vector<std::uint8_t> image = JobFileBuilder(8)
                                                .element(part(1, 2, 3))
                                                .edgeBand(makeBand(4, "B"))
                                                .packedInfo(7, {"x"})
                                                .adjustHeader([](JobFileHeader& h) {
                                                    h.setElementCount(1);
                                                    h.setEdgeBandCount(1);
                                                    // Forty records announced, one present: the list
                                                    // simply ends with the file.
                                                    h.setAddInfoCount(40);
                                                    h.setOpenItemCount(3);
                                                    // The missing open items and materials also end
                                                    // quietly, unlike a record cut partway, which the
                                                    // damage test refuses.
                                                    h.setMaterialCount(2);
                                                })
                                                .build();
    const JobFileContents c = parsed(image);
    EXPECT_EQ(c.job.elements.size(), 1u);
    EXPECT_EQ(c.job.edgeBands.size(), 1u);
    ASSERT_EQ(c.job.addInfo.size(), 1u);
    EXPECT_EQ(c.job.addInfo[0].field(1), "x");
    EXPECT_TRUE(c.job.openItems.empty());
    EXPECT_TRUE(c.job.materials.empty());
}

TEST(JobFile, DamagedFilesAreRefusedAndLeaveNothing)
{
    std::vector<std::uint8_t> lowerTag = sampleJobFile(8);
    // The tag's characters start after its length byte at 7, so a lowercase copy at 8 keeps the
    // length and changes only the case.
    std::copy_n("tabdta", 6, lowerTag.begin() + 8);
    std::vector<std::uint8_t> longTag = sampleJobFile(8);
    // Length 7 makes the tag take one more byte than "TABDTA".
    longTag[7] = 7; // "TABDTA" plus one more character
    const std::vector<std::uint8_t> full = sampleJobFile(8);

    struct Case {
        const char* what;
        std::vector<std::uint8_t> image;
        ResultCode code;
    };
    const std::vector<Case> cases = {
        {"empty file", {}, rc::FileCorrupted},
        {"shorter than the short header", bytesOf(full, 0, 164), rc::FileCorrupted},
        {"full header cut", bytesOf(full, 0, 1000), rc::FileCorrupted},
        {"file tag in lower case", lowerTag, rc::HeaderCorrupted},
        {"file tag too long", longTag, rc::HeaderCorrupted},
        {"last material cut", bytesOf(full, 0, full.size() - 1), rc::FileCorrupted},
        {"information header cut",
         JobFileBuilder(6).trailing({1, 0, 3}).adjustHeader([](JobFileHeader& h) { h.setAddInfoCount(1); }).build(),
         rc::FileCorrupted},
        {"element cut",
         JobFileBuilder(5)
             .element(part(1, 1, 1))
             .trailing({1, 2})
             .adjustHeader([](JobFileHeader& h) { h.setElementCount(2); })
             .build(),
         rc::FileCorrupted},
        {"group cut",
         JobFileBuilder(4)
             .group({part(1, 1, 1)})
             .trailing({1})
             .adjustHeader([](JobFileHeader& h) { h.setGroupCount(2); })
             .build(),
         rc::FileCorrupted},
    };
    ScratchFolder dir;
    for (const Case& k : cases) {
        JobFileContents c;
        // The contents are filled first so the test can see that a refusal empties them.
        c.job.elements = {part(1, 1, 1)};
        EXPECT_EQ(parseJobFile(k.image, c), k.code) << k.what;
        dir.write("damaged.tab", k.image);
        JobFileContents read;
        read.job.elements = {part(1, 1, 1)};
        EXPECT_EQ(readJobFile(dir.file("damaged.tab"), read), k.code) << k.what;
        EXPECT_TRUE(read.job.elements.empty()) << k.what;
        if (k.code != rc::Ok) {
            EXPECT_TRUE(c.job.elements.empty() && c.job.addInfo.empty() && c.job.edgeBands.empty() &&
                        c.job.openItems.empty() && c.job.bookedItems.empty() && c.job.materials.empty())
                << k.what;
            EXPECT_TRUE(groupsInUse(c.groups).empty()) << k.what;
        }
    }

    // An information string cut short inside its announced length.
    std::vector<std::uint8_t> cutText = JobFileBuilder(6).packedInfo(1, {"abcdef"}).build();
    cutText.pop_back();
    parsed(cutText, rc::FileCorrupted);
}

TEST(JobFile, OverlongInformationStringsAreClampedAndStayInStep)
{
    const std::string seventy(70, 'z');
    // The 70-character string is cut to 50 and its other 20 bytes are skipped, so "b" and the next
    // record are still read from the right place.
    const JobFileContents c = parsed(JobFileBuilder(6).packedInfo(1, {seventy, "b"}).packedInfo(2, {"next"}).build());
    ASSERT_EQ(c.job.addInfo.size(), 2u);
    EXPECT_EQ(c.job.addInfo[0].field(1), std::string(50, 'z'));
    EXPECT_EQ(c.job.addInfo[0].field(2), "b");
    EXPECT_EQ(c.job.addInfo[1].id(), 2);
    EXPECT_EQ(c.job.addInfo[1].field(1), "next");
}

TEST(JobFile, ConvertedFileKeepsEveryRecordByte)
{
    // A DAT6.4 file whose records carry links and marks, as files from elsewhere may.
    JobFileBuilder b(8);
    Element e = part(720, 560, 2, "BOK", {1, 0, 1, 0});
    for (std::size_t i = 0; i < Element::kSize; ++i)
        if (i < 53)
            e.bytes()[i] = static_cast<std::uint8_t>(e.bytes()[i] ^ (i * 7));
    e.setLink(0x11223344);
    e.setMarkFlag(1);
    JobEdgeBand band = makeBand(1, "ABS", "ABS 22");
    band.setLink(5);
    band.bytes()[70] = 3;
    BillingItem item = catalogueItem("Sarka", "S", 1, 2);
    item.setLink(0xFFFFFFFF);
    JobMaterial m = material("M", "Mat");
    m.setLink(77);
    b.element(e).edgeBand(band).packedInfo(1, {"a", "", "ccc"}).openItem(item).bookedItem(item).material(m);
    const std::vector<std::uint8_t> original = b.build();

    const JobFileContents c = parsed(original);
    const auto converted = *encodeJobFile(c.job);
    ASSERT_EQ(converted.size(), original.size());

    std::vector<std::uint8_t> expected = original;
    // The expected image zeroes what the writer does not keep: the element link, the mark flag at
    // byte 47, the band link, both item links and the material link.
    std::size_t at = JobFileHeader::kSize;
    std::fill_n(expected.begin() + static_cast<long>(at + Element::kLinkOffset), 4, 0);
    expected[at + 47] = 0;
    at += Element::kSize;
    std::fill_n(expected.begin() + static_cast<long>(at + JobEdgeBand::kLinkOffset), 4, 0);
    // The information record is the 22-byte head plus the 1 + 0 + 3 = 4 string bytes of "a", ""
    // and "ccc".
    at += JobEdgeBand::kSize + 22 + 4;
    for (int i = 0; i < 2; ++i, at += BillingItem::kSize)
        std::fill_n(expected.begin() + static_cast<long>(at + BillingItem::kLinkOffset), 4, 0);
    std::fill_n(expected.begin() + static_cast<long>(at + JobMaterial::kLinkOffset), 4, 0);
    // The header is left out of the comparison, which covers only the records after it.
    EXPECT_EQ(bytesOf(converted, JobFileHeader::kSize, converted.size() - JobFileHeader::kSize),
              bytesOf(expected, JobFileHeader::kSize, expected.size() - JobFileHeader::kSize));
}

TEST(JobFile, ReadErrors)
{
    ScratchFolder dir;
    JobFileContents c;
    EXPECT_EQ(readJobFile(dir.file("missing.tab"), c), rc::FileNotFound);
    // A folder path gives FileAccessError, not FileNotFound.
    EXPECT_EQ(readJobFile(dir.path(), c), rc::FileAccessError); // a folder says so
    dir.write("x.tab", sampleJobFile(8));
    EXPECT_EQ(readJobFile(dir.file("x.tab"), c), rc::Ok);
    EXPECT_EQ(c.job.materials.size(), 1u);
}

TEST(JobFile, AFileHeldByAnotherProgramIsWaitedForThenSaidToBeInUse)
{
    ScratchFolder dir;
    dir.write("x.tab", sampleJobFile(8));
    JobFileContents c;
    ReadRefusal refusal = ReadRefusal::None;
    {
        const FileLock other(dir.file("x.tab"));
        ASSERT_TRUE(other);
        // While the lock is held the read gives up with FileAccessError, and the refusal pointer
        // reports InUse.
        EXPECT_EQ(readJobFile(dir.file("x.tab"), c, &refusal), rc::FileAccessError);
        EXPECT_EQ(refusal, ReadRefusal::InUse);
    }
    EXPECT_EQ(readJobFile(dir.file("x.tab"), c), rc::Ok);
    // The lock can be taken again after the read, so readJobFile does not keep the file held.
    EXPECT_TRUE(FileLock(dir.file("x.tab"))) << "a read lets go of the file";

    // A short hold is waited out, and a file replaced meanwhile is read as it is now.
    auto other = std::make_unique<FileLock>(dir.file("x.tab"));
    ASSERT_TRUE(*other);
    // After 200 ms the thread writes a new job and only then drops the lock, so the waiting reader
    // must see the new customer name.
    std::thread saver([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Job job;
        job.customerName = "novi";
        EXPECT_EQ(writeJobFile(dir.file("x.tab"), job), rc::Ok);
        other.reset();
    });
    EXPECT_EQ(readJobFile(dir.file("x.tab"), c, &refusal), rc::Ok);
    EXPECT_EQ(c.job.customerName, "novi");
    saver.join();
}

TEST(JobFile, WriteErrorsLeaveThePreviousFile)
{
    ScratchFolder dir;
    EXPECT_EQ(writeJobFile(dir.file("no/such/folder/a.tab"), fullJob()), rc::FileAccessError);

    const std::string path = dir.file("job.tab");
    const std::vector<std::uint8_t> previous = sampleJobFile(8);
    dir.write("job.tab", previous);
    ::chmod(path.c_str(), 0444); // a read-only file is saved over
    Job big = fullJob();
    // 5000 elements of 79 bytes is about 395000 bytes, far past the child's 8192-byte limit.
    big.elements.assign(5000, part(1000, 500, 1, "VELIKI"));

    // A disk that fills up part way: the child may write only a few kilobytes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // child, so writeJobFile can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{8192, 8192};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The negated result code becomes the exit status, and the parent negates WEXITSTATUS to
        // compare it with DiscFull.
        _exit(-writeJobFile(path, big));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(-WEXITSTATUS(status), rc::DiscFull);
    // The failed save leaves the previous bytes and no other file behind.
    EXPECT_EQ(dir.read("job.tab"), previous);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"job.tab"});

    ASSERT_EQ(writeJobFile(path, big), rc::Ok);
    JobFileContents c;
    ASSERT_EQ(readJobFile(path, c), rc::Ok);
    EXPECT_EQ(c.job.elements.size(), 5000u);
}

TEST(JobFile, ListsTooLongForTheirCountsAreNotWritten)
{
    ScratchFolder dir;
    Job job;
    // 65536 does not fit a 16-bit element count, so nothing is encoded.
    job.elements.assign(65536, part(1, 1, 1));
    EXPECT_FALSE(encodeJobFile(job));
    EXPECT_EQ(writeJobFile(dir.file("a.tab"), job), rc::BodyCorrupted);
    job.elements.resize(65535);
    // 256 bands do not fit the one-byte band count, while 255 do.
    for (int i = 1; i <= 256; ++i)
        job.edgeBands.push_back(makeBand(static_cast<std::uint16_t>(i), "B"));
    EXPECT_FALSE(encodeJobFile(job));
    job.edgeBands.pop_back();
    const auto image = encodeJobFile(job);
    ASSERT_TRUE(image);
    const JobFileContents c = parsed(*image);
    EXPECT_EQ(c.job.elements.size(), 65535u);
    EXPECT_EQ(c.job.edgeBands.size(), 255u);
    // A refused write creates no file at all.
    EXPECT_TRUE(dir.files().empty());
}

TEST(JobFile, AJobMissingWhileAnotherProgramHoldsItIsLookedForAgain)
{
    // Some share clients replace a file by removing it first and renaming the new one in after.
    // The reader's clock is the test's: it moves by the pauses the reader takes between its
    // tries, and the other program's rename comes at a set moment of it.
    ScratchFolder dir;
    const std::string path = dir.file("job.tab");
    Job job;
    job.elements = {makeElement({.length = 700, .width = 300, .quantity = 1})};
    HandClock hand;
    std::function<void()> atTheMoment;
    std::chrono::milliseconds moment{};
    // now comes from the hand clock, and each pause advances it, then runs the scheduled action
    // once when its moment is reached; exchange clears the action before it runs, so it never runs
    // twice.
    const WaitClock clock{hand.clock().now, [&](std::chrono::milliseconds pause) {
                              hand.advance(pause);
                              if (atTheMoment && hand.elapsed() >= moment)
                                  std::exchange(atTheMoment, nullptr)();
                          }};
    // The moment is set relative to the clock's current time, because the hand clock keeps running
    // across the three reads.
    const auto readAfter = [&](const std::string& file, std::chrono::milliseconds at, std::function<void()> rename,
                               JobFileContents& contents) {
        moment = hand.elapsed() + at;
        atTheMoment = std::move(rename);
        return readJobFile(file, contents, nullptr, clock);
    };

    // Missing while another program holds it: looked for until the new file is there, longer
    // than a file missing alone is.
    ASSERT_EQ(writeJobFile(dir.file("new.tab"), job), rc::Ok);
    // The hold record beside the job file stands for another program holding it; a zero wait means
    // it is taken at once or not at all.
    LockRecord hold = LockRecord::take(recordBeside(path, ".hold"), std::chrono::milliseconds(0));
    ASSERT_TRUE(hold.isHeld());
    // The new file is renamed in before the hold is released, as the other program would do.
    const auto replace = [&] {
        std::filesystem::rename(dir.file("new.tab"), path);
        hold.release();
    };
    JobFileContents contents;
    // 1500 ms is well past the 500 to 600 ms a file missing with no hold is looked for, so the
    // read succeeds only because it keeps looking while the hold exists.
    EXPECT_EQ(readAfter(path, std::chrono::milliseconds(1500), replace, contents), rc::Ok);
    EXPECT_EQ(contents.job.elements.size(), 1u);

    // Missing while no hold shows (a share client shows the other computer's rename late): it is
    // looked for a moment longer.
    ASSERT_EQ(writeJobFile(dir.file("late.tab"), job), rc::Ok);
    const auto show = [&] { std::filesystem::rename(dir.file("late.tab"), dir.file("shown.tab")); };
    // With no hold, 300 ms still falls within the time a missing file is looked for.
    EXPECT_EQ(readAfter(dir.file("shown.tab"), std::chrono::milliseconds(300), show, contents), rc::Ok);

    // Missing and held by nobody: missing after that moment (half a second), long before the
    // patience for a held file runs out.
    const std::chrono::milliseconds start = hand.elapsed();
    EXPECT_EQ(readJobFile(dir.file("gone.tab"), contents, nullptr, clock), rc::FileNotFound);
    // With no hold and no file, the reader stops after between 500 and 600 ms of its pauses.
    EXPECT_GE(hand.elapsed() - start, std::chrono::milliseconds(500));
    EXPECT_LT(hand.elapsed() - start, std::chrono::milliseconds(600));
}

// A share client (SMB) may hand a reader a file cut short while another computer replaces it, and
// answer the size and time from its cache meanwhile: a file shorter than its header says is read
// again before it counts as damaged. Here the header claims one element more than the file holds
// until the other computer's change comes in, which keeps the size, the inode and the time.
TEST(JobFile, AFileCutShortWhileAnotherComputerReplacesItIsReadAgain)
{
    // The count is the only difference between the two images, so both have the same size.
    const auto image = [](std::uint16_t elements) {
        return JobFileBuilder(5)
            .element(part(1, 1, 1))
            .trailing({1, 2})
            .adjustHeader([elements](JobFileHeader& h) { h.setElementCount(elements); })
            .build();
    };
    const std::vector<std::uint8_t> cut = image(2);
    const std::vector<std::uint8_t> whole = image(1);
    ASSERT_EQ(cut.size(), whole.size());
    {
        JobFileContents c;
        ASSERT_EQ(parseJobFile(cut, c), rc::FileCorrupted);
        ASSERT_EQ(parseJobFile(whole, c), rc::Ok);
    }
    ScratchFolder dir;
    const std::string path = dir.file("job.tab");
    dir.write("job.tab", cut);
    const auto time = std::filesystem::last_write_time(path);
    HandClock hand;
    bool replaced = false;
    const WaitClock clock{hand.clock().now, [&](std::chrono::milliseconds pause) {
                              hand.advance(pause);
                              if (!std::exchange(replaced, true)) {
                                  // The file is opened for reading and writing, which overwrites
                                  // it in place without truncating it, so the inode and the size
                                  // stay the same; the write time is then set back.
                                  std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
                                  out.write(reinterpret_cast<const char*>(whole.data()),
                                            static_cast<std::streamsize>(whole.size()));
                                  out.close();
                                  std::filesystem::last_write_time(path, time);
                              }
                          }};
    JobFileContents contents;
    EXPECT_EQ(readJobFile(path, contents, nullptr, clock), rc::Ok);
    EXPECT_EQ(contents.job.elements.size(), 1u);

    // Cut for good: damaged after a few more looks, well within the reader's patience.
    dir.write("job.tab", cut);
    const auto before = hand.elapsed();
    // The plain hand clock replaces nothing, so the cut file stays cut and is called damaged
    // within 500 ms of pauses.
    EXPECT_EQ(readJobFile(path, contents, nullptr, hand.clock()), rc::FileCorrupted);
    EXPECT_LE(hand.elapsed() - before, std::chrono::milliseconds(500));
}
