/*
 * Pins the fixed byte size of each stored record type and checks how Element and JobEdgeBand lay
 * their fields into raw bytes. Short strings are stored as a length byte followed by a
 * fixed-capacity text area, integers are little-endian at fixed offsets, and a price round-trips
 * through its own stored form.
 */
#include <gtest/gtest.h>

#include "model/records/catalogue_records.h"
#include "model/records/element.h"
#include "model/records/job_records.h"

using namespace korvadel;

TEST(Records, SizesMatchTheStoredLayouts)
{
    EXPECT_EQ(Element::kSize, 79u);
    EXPECT_EQ(JobEdgeBand::kSize, 100u);
    EXPECT_EQ(AddInfoRecord::kSize, 1048u);
    EXPECT_EQ(BillingItem::kSize, 129u);
    EXPECT_EQ(BoardMaterial::kSize, 120u);
    EXPECT_EQ(EdgeBandType::kSize, 270u);
    EXPECT_EQ(OtherMaterial::kSize, 258u);
}

TEST(Records, ShortStringsClampAndKeepTheirSlack)
{
    Element e;
    e.setLabel("KORPUS BOK LEVI");
    e.setLabel("BOK"); // shorter text: the slack keeps the older characters
    EXPECT_EQ(e.label(), "BOK");
    // The label's length byte sits at offset 53 and its text starts at 54, so offset 57 is the
    // fourth character: "BOK" rewrote only three characters, leaving the 'P' of "KORPUS".
    EXPECT_EQ(e.bytes()[53 + 1 + 3], static_cast<std::uint8_t>('P'));
    // Forty characters exceed the capacity, so setLabel stores only the first kLabelCapacity of
    // them.
    e.setLabel(std::string(40, 'X'));
    EXPECT_EQ(e.label().size(), Element::kLabelCapacity);
    e.bytes()[53] = 200; // damaged length byte: read no further than the field
    EXPECT_EQ(e.label().size(), Element::kLabelCapacity);
}

TEST(Records, FieldsLandAtTheirOffsetsLittleEndian)
{
    Element e;
    e.setLength(0x01020304);
    e.setQuantity(0x0A0B);
    e.setMaterialIndex(2);
    // 0x01020304 written little-endian puts its lowest byte, 0x04, first at offset 0 and its
    // highest, 0x01, at offset 3.
    EXPECT_EQ(e.bytes()[0], 0x04);
    EXPECT_EQ(e.bytes()[3], 0x01);
    EXPECT_EQ(e.bytes()[31], 0x0B);
    EXPECT_EQ(e.bytes()[32], 0x0A);
    EXPECT_EQ(e.bytes()[50], 2);

    JobEdgeBand band;
    band.setPrice(12.5);
    // Byte 84 belongs to the stored price field; checking one raw byte as well as the round trip
    // pins the stored encoding, not only getter and setter agreeing.
    EXPECT_EQ(band.bytes()[84], 132);
    EXPECT_DOUBLE_EQ(band.price(), 12.5);
}
