/*
 * Checks the byte layout of three catalogue record types against images built by hand. Image<R>
 * starts as R::kSize zero bytes, takes raw bytes, 48-bit reals or length-prefixed strings at given
 * offsets, and turns them into a record. Each test reads every field through the accessors, then
 * sets the same values through the setters on a fresh record and requires the identical image.
 * overlongRead checks that each string reader clamps a bad length byte to its field's capacity.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/records/catalogue_records.h"
#include "support/literal_bytes.h"

using namespace korvadel;

// Catalogue files come from another program: these fixtures spell out each field's bytes at its
// offset by hand, so an accessor at a wrong offset, width, type or capacity cannot agree with itself.

namespace {

// Each builder call returns the image, so fields can be placed in one chain in offset order.
template <typename R>
class Image {
public:
    Image& put(std::size_t offset, std::initializer_list<std::uint8_t> bytes)
    {
        literal::putBytes(bytes_, offset, bytes);
        return *this;
    }
    // Writes a six-byte real, as the spacing of OtherMaterial's fields at 136, 142 and 148 shows.
    Image& real(std::size_t offset, const literal::Real48& value)
    {
        literal::putReal(bytes_, offset, value);
        return *this;
    }
    // A short string: length byte, then the characters.
    Image& text(std::size_t offset, const std::string& s)
    {
        literal::putText(bytes_, offset, s);
        return *this;
    }
    // The image is exactly R::kSize bytes, so recordFromBytes receives a whole record.
    [[nodiscard]] R record() const { return recordFromBytes<R>(bytes_); }
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    // Starting from zeros means every byte a test does not place must also stay zero when the
    // setters write the record.
    std::vector<std::uint8_t> bytes_ = std::vector<std::uint8_t>(R::kSize, 0);
};

// Copies the record's bytes into a vector so they compare directly with Image::bytes.
template <typename R>
std::vector<std::uint8_t> bytesOf(const R& r)
{
    return {r.bytes().begin(), r.bytes().end()};
}

// Fills a field's characters with a recognisable run and claims 255 of them: a reader must stop
// at the field's capacity, which the byte after the field tells apart.
template <typename R>
std::string overlongRead(std::size_t offset, std::size_t capacity, std::string (R::*read)() const)
{
    Image<R> image;
    // Length byte 255 claims far more characters than any of these fields holds.
    image.put(offset, {255});
    for (std::size_t i = 1; i <= capacity; ++i)
        image.put(offset + i, {'a'});
    // The marker goes right after the field unless the field ends the record. A reader that took
    // one character too many would end its result with '#'.
    if (offset + capacity + 1 < R::kSize)
        image.put(offset + capacity + 1, {'#'});
    return (image.record().*read)();
}

} // namespace

TEST(CatalogueRecordLayout, BoardMaterial)
{
    Image<BoardMaterial> image;
    image.put(0, {0xF0, 0x0A, 0x00, 0x00})                          // length 2800
        .put(4, {0x16, 0x08, 0x00, 0x00})                           // width 2070
        .put(12, {1})                                               // grain
        .put(13, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x40}) // price 12.5
        .put(21, {0xFE, 0xFF, 0xFF, 0xFF})                          // number -2
        .text(25, "IVERICA BELA")
        .text(66, "IB18")
        .text(77, "aux")
        .put(109, {0x02, 0x01}) // critical stock 258
        .put(111, {0x04, 0x03}) // aux number 772
        .put(113, {0xEF, 0xBE, 0xAD, 0xDE})
        .put(117, {1});
    const BoardMaterial b = image.record();
    EXPECT_EQ(b.length(), 2800);
    EXPECT_EQ(b.width(), 2070);
    EXPECT_EQ(b.grain(), 1);
    EXPECT_EQ(b.pricePerSquareMetre(), 12.5);
    EXPECT_EQ(b.number(), -2);
    EXPECT_EQ(b.label(), "IVERICA BELA");
    EXPECT_EQ(b.code(), "IB18");
    EXPECT_EQ(b.auxText(), "aux");
    EXPECT_EQ(b.criticalStock(), 258);
    EXPECT_EQ(b.auxNumber(), 772);
    EXPECT_EQ(b.link(), 0xDEADBEEFu);
    EXPECT_EQ(b.mark(), 1);

    // The setters on a default record must reproduce the image exactly, which also requires them
    // to leave unused bytes such as 8 to 11 at zero.
    BoardMaterial written;
    written.setLength(2800);
    written.setWidth(2070);
    written.setGrain(1);
    written.setPricePerSquareMetre(12.5);
    written.setNumber(-2);
    written.setLabel("IVERICA BELA");
    written.setCode("IB18");
    written.setAuxText("aux");
    written.setCriticalStock(258);
    written.setAuxNumber(772);
    written.setLink(0xDEADBEEF);
    written.setMark(1);
    EXPECT_EQ(bytesOf(written), image.bytes());

    // The capacities follow from the offsets: the label at 25 holds 40 characters up to 65, the
    // code at 66 holds 10 up to 76, and the aux text at 77 holds 31 up to 108.
    EXPECT_EQ(overlongRead(25, 40, &BoardMaterial::label), std::string(40, 'a'));
    EXPECT_EQ(overlongRead(66, 10, &BoardMaterial::code), std::string(10, 'a'));
    EXPECT_EQ(overlongRead(77, 31, &BoardMaterial::auxText), std::string(31, 'a'));
}

TEST(CatalogueRecordLayout, EdgeBandType)
{
    Image<EdgeBandType> image;
    image.text(0, "ABS BELA 22/2")
        .text(61, "K22")
        .put(92, {0xEF, 0xBE, 0xAD, 0xDE})
        .put(96, {0x00, 0x00, 0xC0, 0x3F})                          // stock 1.5f
        .put(100, {0x00, 0x00, 0x20, 0x41})                         // critical stock 10.0f
        .put(104, {0x16, 0x00})                                     // width 22
        .put(106, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}) // thickness 2.0
        .put(114, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x29, 0x40}) // price 12.5
        .put(153, {0xFD, 0xFF, 0xFF, 0xFF})                         // oversize -3
        .put(170, {1});
    const EdgeBandType e = image.record();
    EXPECT_EQ(e.label(), "ABS BELA 22/2");
    EXPECT_EQ(e.code(), "K22");
    EXPECT_EQ(e.link(), 0xDEADBEEFu);
    EXPECT_EQ(e.stock(), 1.5f);
    EXPECT_EQ(e.criticalStock(), 10.0f);
    EXPECT_EQ(e.bandWidth(), 22);
    EXPECT_EQ(e.thickness(), 2.0);
    EXPECT_EQ(e.price(), 12.5);
    EXPECT_EQ(e.oversize(), -3);
    EXPECT_EQ(e.mark(), 1);

    EdgeBandType written;
    written.setLabel("ABS BELA 22/2");
    written.setCode("K22");
    written.setLink(0xDEADBEEF);
    written.setStock(1.5f);
    written.setCriticalStock(10.0f);
    written.setBandWidth(22);
    written.setThickness(2.0);
    written.setPrice(12.5);
    written.setOversize(-3);
    written.setMark(1);
    EXPECT_EQ(bytesOf(written), image.bytes());

    // The label at 0 holds 60 characters up to 60, and the code at 61 holds 30 up to 91, just
    // before the link at 92.
    EXPECT_EQ(overlongRead(0, 60, &EdgeBandType::label), std::string(60, 'a'));
    EXPECT_EQ(overlongRead(61, 30, &EdgeBandType::code), std::string(30, 'a'));
}

TEST(CatalogueRecordLayout, OtherMaterial)
{
    Image<OtherMaterial> image;
    image.text(0, "SARKA 35")
        .text(61, "SR-35")
        .text(125, "kom")
        .real(136, literal::kTwelveAndAHalf) // price
        .real(142, literal::kMinusTwo)       // stock
        .real(148, literal::kOneHalf)        // critical stock
        .put(154, {1})
        .put(254, {0xEF, 0xBE, 0xAD, 0xDE});
    const OtherMaterial o = image.record();
    EXPECT_EQ(o.label(), "SARKA 35");
    EXPECT_EQ(o.code(), "SR-35");
    EXPECT_EQ(o.unit(), "kom");
    EXPECT_EQ(o.pricePerUnit(), 12.5);
    EXPECT_EQ(o.stock(), -2.0);
    EXPECT_EQ(o.criticalStock(), 0.5);
    EXPECT_EQ(o.mark(), 1);
    EXPECT_EQ(o.link(), 0xDEADBEEFu);

    OtherMaterial written;
    written.setLabel("SARKA 35");
    written.setCode("SR-35");
    written.setUnit("kom");
    written.setPricePerUnit(12.5);
    written.setStock(-2.0);
    written.setCriticalStock(0.5);
    written.setMark(1);
    written.setLink(0xDEADBEEF);
    EXPECT_EQ(bytesOf(written), image.bytes());

    // The code at 61 holds 61 characters up to 122, leaving bytes 123 and 124 before the unit at
    // 125, whose 10 characters end at the price at 136.
    EXPECT_EQ(overlongRead(0, 60, &OtherMaterial::label), std::string(60, 'a'));
    EXPECT_EQ(overlongRead(61, 61, &OtherMaterial::code), std::string(61, 'a'));
    EXPECT_EQ(overlongRead(125, 10, &OtherMaterial::unit), std::string(10, 'a'));
}
