// A DAT6.4 image written out byte by byte at literal offsets, without the record classes'
// accessors, so that a misplaced field in a record class or in the header cannot hide behind
// a writer and a reader that agree with each other. The cutting optimiser reads these bytes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "model/files/job_file.h"
#include "support/literal_bytes.h"

using namespace korvadel;

namespace {

using namespace korvadel::literal;

// Builds a DAT6.4 job image by hand, one byte or field at a literal offset, and checks that the
// reader and writer both agree with it. literalImage lays down a 1421-byte header, then the
// sections in body order: one 79-byte element, 100-byte edge bands, three packed information
// records, 129-byte open and booked items and 120-byte materials. The first test parses that
// image, checks every named field, then encodes the parsed job and requires the identical bytes
// back. The second test hand-builds level 3 and level 4 images whose groups sit in fixed 792-byte
// blocks, and checks what groupsInUse keeps.
Image elementRecord()
{
    // Every byte not set below stays zero, and the write-back test compares all 79, so unnamed
    // bytes are checked as well as the named ones.
    Image r(79, 0);
    put32(r, 0, 720);
    put32(r, 4, 560);
    r[8] = 3; // old edge codes, taken as they are from level 5 on
    r[9] = 4;
    for (std::size_t i = 10; i < 26; ++i)
        r[i] = static_cast<std::uint8_t>(0xA0 + i);
    put16(r, 26, 0x1234);
    r[28] = 0x11;
    r[29] = 1; // texture
    r[30] = 0x22;
    // The quantity is 258 (0x0102), which needs both bytes, so a reader that took only one byte of
    // the field would not give the expected 258.
    put16(r, 31, 258);
    putBytes(r, 33, {0x33, 0x34, 0x35});
    r[36] = 1; // priority
    putBytes(r, 37, {0x37, 0x38});
    putBytes(r, 43, {5, 6, 7, 8}); // top, bottom, left, right
    // Byte 47 is left zero, which the test expects to read back as markFlag 0.
    put16(r, 48, 0x0203);
    put16(r, 50, 4);
    r[52] = 0x52;
    std::fill(r.begin() + 54, r.end(), std::uint8_t{0x5A}); // slack after the label survives
    // The label is written after the 0x5A fill so that it replaces its own part of the fill; in
    // the other order the fill would wipe the label. Byte 53 holds the length and the characters
    // follow it, so bytes 57 to 78 keep 0x5A.
    putText(r, 53, "BOK");
    return r;
}

// A band record is id at 0, code at 2, label at 23 and three 6-byte reals at 78, 84 and 90; the
// test reads them back as 12.5, -2 and 0.5 for used length, price and thickness.
Image bandRecord(std::uint16_t id, std::string_view code)
{
    Image r(100, 0);
    put16(r, 0, id);
    putText(r, 2, code);
    putText(r, 23, "ABS 22x2");
    putReal(r, 78, kTwelveAndAHalf);
    putReal(r, 84, kMinusTwo);
    putReal(r, 90, kOneHalf);
    return r;
}

// An item record puts its label at 0, its code at 41, price and quantity as reals at 57 and 63,
// and the two flags the test checks at 83 and 84.
Image itemRecord(std::string_view label)
{
    Image r(129, 0);
    putText(r, 0, label);
    putText(r, 41, "S1");
    putReal(r, 57, kTwelveAndAHalf);
    putReal(r, 63, kMinusTwo);
    r[83] = 1;
    r[84] = 1;
    return r;
}

// A material record has 2800 at 0 (read back as length()), 2070 at 4, number 7 at 21, label at 25
// and code at 66; bytes 117 to 119 are unnamed and reach the reader only through the write-back.
Image materialRecord(std::string_view code)
{
    Image r(120, 0);
    put32(r, 0, 2800);
    put32(r, 4, 2070);
    put32(r, 21, 7);
    putText(r, 25, "Iveral 18");
    putText(r, 66, code);
    r[117] = 1;
    putBytes(r, 118, {0xEE, 0xEF});
    return r;
}

// Each count differs from every other, so two swapped count fields or sections show.
constexpr std::uint16_t kBands = 2, kInfos = 3, kOpen = 4, kBooked = 5, kMaterials = 6;

Image literalImage()
{
    Image h(1421, 0);
    putText(h, 0, "DAT6.4");
    putText(h, 7, "TABDTA");
    putText(h, 14, "1.3");
    // Byte 20 holds 6, the same value the writer test expects there, so it has to survive the
    // round trip unchanged.
    h[20] = 6;
    put16(h, 23, 1);
    // The band count is a single byte, unlike the 16-bit counts further on.
    h[25] = kBands;
    putText(h, 32, "Mika");
    putText(h, 83, "Glavna 1");
    putText(h, 134, "011 123");
    putText(h, 165, "a|b");
    putText(h, 421, "Iveral 18");
    putText(h, 472, "IV18");
    // The customer number is stored as the 32-bit two's complement of -2 and must read back signed
    // as -2.
    put32(h, 523, static_cast<std::uint32_t>(-2));
    // The header gives the material count before the booked count, while the body puts booked
    // items before materials; the distinct counts catch a reader that follows the body order here.
    put16(h, 527, kInfos);
    put16(h, 529, kOpen);
    put16(h, 531, kMaterials);
    put16(h, 533, kBooked);

    // The body starts directly after the 1421-byte header, with no gap between sections.
    Image image = h;
    const auto append = [&image](const Image& r) { image.insert(image.end(), r.begin(), r.end()); };
    append(elementRecord());
    for (std::uint16_t i = 1; i <= kBands; ++i)
        append(bandRecord(static_cast<std::uint16_t>(0x10 + i), "B" + std::to_string(i)));
    // Packed information: id, twenty lengths, then only the non-empty strings.
    append({0x02, 0x01, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 'd', 'e'});
    // Id 7 with twenty zero lengths and no strings: a blank record takes exactly 22 bytes.
    append(Image{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Id 8 with only the twentieth length set to 1, followed by its one character, so field(20)
    // reads "z".
    append({8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'z'});
    // Open items, booked items and materials follow in that order, each labelled with its own
    // letter and number, so a section read at the wrong place shows in its labels.
    for (int i = 1; i <= kOpen; ++i)
        append(itemRecord("O" + std::to_string(i)));
    for (int i = 1; i <= kBooked; ++i)
        append(itemRecord("K" + std::to_string(i)));
    for (int i = 1; i <= kMaterials; ++i)
        append(materialRecord("M" + std::to_string(i)));
    return image;
}

} // namespace

// Parsing fills JobFileContents; encodeJobFile then has to rebuild the exact image from the parsed
// Job alone.
TEST(JobFileLayout, LiteralImageReadsFieldByFieldAndWritesBackUnchanged)
{
    const Image image = literalImage();
    JobFileContents c;
    ASSERT_EQ(parseJobFile(image, c), rc::Ok);
    const Job& job = c.job;

    EXPECT_EQ(c.level, 8);
    EXPECT_EQ(job.customerName, "Mika");
    EXPECT_EQ(job.customerAddress, "Glavna 1");
    EXPECT_EQ(job.customerPhone, "011 123");
    // The bar in the stored note "a|b" splits it into two note lines.
    EXPECT_EQ(job.noteLines, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(job.currentMaterialLabel, "Iveral 18");
    EXPECT_EQ(job.currentMaterialCode, "IV18");
    EXPECT_EQ(job.customerNumber, -2);

    ASSERT_EQ(job.elements.size(), 1u);
    const Element& e = job.elements[0];
    EXPECT_EQ(e.length(), 720);
    EXPECT_EQ(e.width(), 560);
    // At this level the legacy edge codes are kept as read, while edges() returns bytes 43 to 46
    // as stored instead of deriving sides from those codes.
    EXPECT_EQ(e.legacyEdgeLength(), 3);
    EXPECT_EQ(e.legacyEdgeWidth(), 4);
    EXPECT_EQ(e.legacyKey(), 0x1234);
    EXPECT_EQ(e.texture(), 1);
    EXPECT_EQ(e.quantity(), 258);
    EXPECT_EQ(e.priority(), 1);
    EXPECT_EQ(e.edges(), (std::array<std::uint8_t, 4>{5, 6, 7, 8}));
    EXPECT_EQ(e.markFlag(), 0);
    EXPECT_EQ(e.addInfoId(), 0x0203);
    EXPECT_EQ(e.materialIndex(), 4);
    EXPECT_EQ(e.label(), "BOK");

    ASSERT_EQ(job.edgeBands.size(), std::size_t{kBands});
    // The second band has id 0x10 + 2 = 0x12 and code "B2", which shows that the reader keeps
    // records in step across the band list.
    EXPECT_EQ(job.edgeBands[1].id(), 0x12);
    EXPECT_EQ(job.edgeBands[1].code(), "B2");
    EXPECT_EQ(job.edgeBands[1].label(), "ABS 22x2");
    EXPECT_EQ(job.edgeBands[1].usedLength(), 12.5);
    EXPECT_EQ(job.edgeBands[1].price(), -2.0);
    EXPECT_EQ(job.edgeBands[1].thickness(), 0.5);

    ASSERT_EQ(job.addInfo.size(), std::size_t{kInfos});
    // The id bytes 0x02, 0x01 read as 0x0102, so the low byte comes first.
    EXPECT_EQ(job.addInfo[0].id(), 0x0102);
    EXPECT_EQ(job.addInfo[0].field(1), "ab");
    // A zero length gives an empty field and takes no string bytes.
    EXPECT_EQ(job.addInfo[0].field(2), "");
    EXPECT_EQ(job.addInfo[0].field(3), "cde");
    EXPECT_EQ(job.addInfo[1].id(), 7);
    EXPECT_EQ(job.addInfo[2].id(), 8);
    EXPECT_EQ(job.addInfo[2].field(20), "z");

    ASSERT_EQ(job.openItems.size(), std::size_t{kOpen});
    ASSERT_EQ(job.bookedItems.size(), std::size_t{kBooked});
    // Checking the first and the last record of each list shows a section boundary that is off by
    // a record.
    EXPECT_EQ(job.openItems[0].label(), "O1");
    EXPECT_EQ(job.openItems[3].label(), "O4");
    EXPECT_EQ(job.bookedItems[0].label(), "K1");
    const BillingItem& item = job.bookedItems[4];
    EXPECT_EQ(item.label(), "K5");
    EXPECT_EQ(item.code(), "S1");
    EXPECT_EQ(item.price(), 12.5);
    EXPECT_EQ(item.quantity(), -2.0);
    EXPECT_EQ(item.flag83(), 1);
    EXPECT_EQ(item.flag84(), 1);

    ASSERT_EQ(job.materials.size(), std::size_t{kMaterials});
    EXPECT_EQ(job.materials[5].code(), "M6");
    EXPECT_EQ(job.materials[5].label(), "Iveral 18");
    EXPECT_EQ(job.materials[5].number(), 7);
    EXPECT_EQ(job.materials[5].length(), 2800);

    // Written back, the job is the same file to the byte: header offsets, counts, section order,
    // packing and every unnamed byte of the records.
    const auto written = encodeJobFile(job);
    ASSERT_TRUE(written);
    ASSERT_EQ(written->size(), image.size());
    // ASSERT stops at the first mismatch, and the message gives its byte index.
    for (std::size_t i = 0; i < image.size(); ++i)
        ASSERT_EQ((*written)[i], image[i]) << "first difference at byte " << i;
}

TEST(JobFileLayout, OldLevelsKeepGroupsInBlocksOf792Bytes)
{
    // Ten element slots of 79 bytes and two unused bytes per group, after the counted elements;
    // the body follows the short header at level 3 and the full one at level 4.
    const auto part = [](std::uint32_t length, std::uint32_t width) {
        // Each slot is a full 79-byte element record with only length, width and the quantity
        // field at 31 set.
        Image r(79, 0);
        put32(r, 0, length);
        put32(r, 4, width);
        put16(r, 31, 1);
        return r;
    };
    // Level 3 uses the DAT5.0 tag and the 165-byte short header, and level 4 uses DAT6.0 and the
    // full 1421-byte header; the body layout is the same for both.
    for (const auto& [level, tag, headerSize] :
         {std::tuple{3, "DAT5.0", std::size_t{165}}, std::tuple{4, "DAT6.0", std::size_t{1421}}}) {
        SCOPED_TRACE(level);
        Image image(headerSize, 0);
        putText(image, 0, tag);
        putText(image, 7, "TABDTA");
        put16(image, 21, 2); // groups
        put16(image, 23, 1); // elements
        const auto append = [&image](const Image& r) { image.insert(image.end(), r.begin(), r.end()); };
        // The one counted element comes before the first group block, and its length 999 appears
        // in no group.
        append(part(999, 1));
        // The first group fills all ten slots with lengths 101 to 110.
        for (std::uint32_t s = 1; s <= 10; ++s)
            append(part(100 + s, 50));
        // The two bytes after each group's ten slots are 0xFF, so reading them as part of a slot
        // would upset the next group.
        append({0xFF, 0xFF});
        // The second group has one used slot and nine zero slots: 10 × 79 + 2 = 792 bytes, the
        // same as the first block.
        append(part(300, 200));
        append(Image(9 * 79, 0));
        append({0xFF, 0xFF});

        JobFileContents c;
        ASSERT_EQ(parseJobFile(image, c), rc::Ok);
        ASSERT_EQ(c.job.elements.size(), 1u);
        EXPECT_EQ(c.job.elements[0].length(), 999);
        // groupsInUse leaves out the zero slots, so the second group has only one element.
        const auto groups = groupsInUse(c.groups);
        ASSERT_EQ(groups.size(), 2u);
        ASSERT_EQ(groups[0].size(), 10u);
        for (std::size_t s = 0; s < 10; ++s)
            EXPECT_EQ(groups[0][s].length(), static_cast<std::int32_t>(101 + s));
        ASSERT_EQ(groups[1].size(), 1u);
        EXPECT_EQ(groups[1][0].length(), 300);
        EXPECT_EQ(groups[1][0].width(), 200);
    }
}
