/*
 * Assembles .tab images in memory. Each adder appends a record's bytes to the buffer of its
 * section and raises that section's count. build() then writes a header that carries those counts,
 * followed by the sections in a fixed order. The header stays separate from the counts until
 * build(), so a test may edit it through header() or adjustHeader() at any point before that.
 * sampleJobFile uses the builder to produce one small file per level, and it adds each section
 * only from the level that has it.
 */
#include "support/job_file_builders.h"

#include "support/catalogue_builders.h"
#include "support/element_builders.h"

namespace korvadel::test {

namespace {
// The format tag for each level: level n takes entry n - 1.
constexpr std::array<std::string_view, 8> kTags = {"DAT3.0", "DAT4.0", "DAT5.0", "DAT6.0",
                                                   "DAT6.1", "DAT6.2", "DAT6.3", "DAT6.4"};

template <typename R> void appendRecord(std::vector<std::uint8_t>& out, const R& r)
{
    out.insert(out.end(), r.bytes().begin(), r.bytes().end());
}
} // namespace

JobFileBuilder::JobFileBuilder(int level) : level_(level), shortHeader_(level >= 1 && level <= 3)
{
    // Only levels 1 to 8 index kTags. Any other level keeps whatever format tag the header starts
    // with.
    if (level >= 1 && level <= 8)
        header_.setFormatTag(kTags[static_cast<std::size_t>(level - 1)]);
    header_.setFileTag("TABDTA");
    header_.setVersionText("1.3");
}

JobFileBuilder& JobFileBuilder::adjustHeader(std::function<void(JobFileHeader&)> adjust)
{
    // Replaces any earlier adjustment, so only the last one given runs in build().
    adjust_ = std::move(adjust);
    return *this;
}

JobFileBuilder& JobFileBuilder::shortHeader(bool shortHeader)
{
    shortHeader_ = shortHeader;
    return *this;
}

JobFileBuilder& JobFileBuilder::element(const Element& e)
{
    appendRecord(elements_, e);
    ++elementCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::legacyElement(const Element& e)
{
    // The record starts all zero, so bytes 8 and 9, 26 to 28 and 33 to 52 of the element never
    // reach it.
    std::array<std::uint8_t, 69> r{};
    const auto& b = e.bytes();
    std::copy(b.begin(), b.begin() + 8, r.begin());
    std::copy(b.begin() + 10, b.begin() + 26, r.begin() + 10);
    r[29] = b[29];
    r[30] = b[30];
    r[31] = b[31];
    r[32] = b[32];
    r[53] = b[53]; // may announce more than the 15 characters the record holds
    // Only the 15 bytes after that byte are copied; whatever the element holds beyond them is
    // dropped.
    std::copy(b.begin() + 54, b.begin() + 54 + 15, r.begin() + 54);
    elements_.insert(elements_.end(), r.begin(), r.end());
    ++elementCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::group(const ElementList& slots)
{
    ElementGroup g;
    // setSlot numbers slots from 1. Entries past kSlotCount are ignored rather than rejected.
    for (std::size_t i = 0; i < slots.size() && i < ElementGroup::kSlotCount; ++i)
        g.setSlot(static_cast<int>(i) + 1, slots[i]);
    appendRecord(groups_, g);
    ++groupCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::edgeBand(const JobEdgeBand& b)
{
    appendRecord(bands_, b);
    ++bandCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::packedInfo(std::uint16_t id, const std::vector<std::string>& texts)
{
    // The id goes low byte first, then one length byte per field, then the texts back to back with
    // no separators. A field without a text gets length 0. Example: id 1 with {"rupe", "", "sarke
    // 2"} gives 1, 0, then lengths 4, 0, 7 and zeros for any further fields, then the eleven text
    // bytes.
    info_.push_back(static_cast<std::uint8_t>(id));
    info_.push_back(static_cast<std::uint8_t>(id >> 8));
    for (std::size_t i = 0; i < AddInfoRecord::kFieldCount; ++i)
        info_.push_back(i < texts.size() ? static_cast<std::uint8_t>(texts[i].size()) : 0);
    for (const std::string& t : texts)
        info_.insert(info_.end(), t.begin(), t.end());
    ++infoCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::openItem(const BillingItem& i)
{
    appendRecord(open_, i);
    ++openCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::bookedItem(const BillingItem& i)
{
    appendRecord(booked_, i);
    ++bookedCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::material(const JobMaterial& m)
{
    appendRecord(materials_, m);
    ++materialCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::trailing(std::vector<std::uint8_t> bytes)
{
    trailing_.insert(trailing_.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<std::uint8_t> JobFileBuilder::build() const
{
    JobFileHeader h = header_;
    // Each count is narrowed to the width of its header field; the band count is a single byte.
    h.setElementCount(static_cast<std::uint16_t>(elementCount_));
    h.setGroupCount(static_cast<std::uint16_t>(groupCount_));
    h.setEdgeBandCount(static_cast<std::uint8_t>(bandCount_));
    h.setAddInfoCount(static_cast<std::uint16_t>(infoCount_));
    h.setOpenItemCount(static_cast<std::uint16_t>(openCount_));
    h.setBookedItemCount(static_cast<std::uint16_t>(bookedCount_));
    h.setMaterialCount(static_cast<std::uint16_t>(materialCount_));
    // This runs after the counts are set, so whatever it writes replaces the real counts.
    if (adjust_)
        adjust_(h);

    // For a short header only the first kLegacySize bytes are kept, so anything the header stores
    // beyond them is absent from the image.
    std::vector<std::uint8_t> out(
        h.bytes().begin(), h.bytes().begin() + (shortHeader_ ? JobFileHeader::kLegacySize : JobFileHeader::kSize));
    // The fixed section order is elements, groups, bands, information, open items, booked items,
    // materials, then trailing bytes. An empty section adds nothing.
    for (const auto* section : {&elements_, &groups_, &bands_, &info_, &open_, &booked_, &materials_, &trailing_})
        out.insert(out.end(), section->begin(), section->end());
    return out;
}

std::vector<std::uint8_t> sampleJobFile(int level)
{
    JobFileBuilder b(level);
    b.header().setCustomerName("Stolarija Mika");
    b.header().setCustomerAddress("Glavna 1");
    b.header().setCustomerPhone("011 123");
    if (level >= 4) {
        b.header().setNote("prvi red|drugi red");
        b.header().setCurrentMaterialCode("IVERAL18");
        b.header().setCurrentMaterialLabel("Iveral 18 bela");
        b.header().setCustomerNumber(42);
    }
    Element first = makeElement({.length = 720, .width = 560, .quantity = 2, .label = "BOK", .edges = {1, 0, 1, 1}});
    Element second =
        makeElement({.length = 564, .width = 300, .quantity = 4, .label = "POLICA", .edges = {1, 1, 0, 0}});
    // Levels up to 4 also carry the legacy edge values, and level 1 then writes both elements in
    // the 69-byte form.
    if (level <= 4) {
        first.setLegacyEdgeLength(1);
        first.setLegacyEdgeWidth(2);
        second.setLegacyEdgeLength(5);
    }
    if (level >= 6)
        first.setAddInfoId(1);
    if (level >= 8)
        first.setMaterialIndex(1);
    if (level == 1) {
        b.legacyElement(first).legacyElement(second);
    } else {
        b.element(first).element(second);
    }
    // Only levels 3 and 4 have groups: one with two equal slots and one with a single slot of
    // quantity 3.
    if (level == 3 || level == 4)
        b.group({makeElement(400, 300, "VRATA"), makeElement(400, 300, "VRATA")})
            .group({makeElement(200, 100, "LAJSNA", 3)});
    if (level >= 5)
        b.edgeBand(makeBand(1, "ABS22", "ABS 22x2 bela"));
    if (level >= 6)
        b.packedInfo(1, {"rupe", "", "sarke 2"});
    if (level >= 7) {
        BillingItem fromCatalogue = makeItem("Sarka", "S1", 1.5, 4);
        fromCatalogue.setFlag83(1);
        fromCatalogue.setFlag84(1);
        b.openItem(fromCatalogue).bookedItem(makeItem("Rezanje", "R", 120, 2.5));
    }
    if (level >= 8) {
        BoardMaterial m = makeBoard("IVERAL18", "Iveral 18 bela");
        m.setNumber(7);
        b.material(m);
    }
    return b.build();
}

} // namespace korvadel::test
