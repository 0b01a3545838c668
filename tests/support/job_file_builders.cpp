#include "support/job_file_builders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korvadel::test {

namespace {
constexpr std::array<std::string_view, 8> kTags = {"DAT3.0", "DAT4.0", "DAT5.0", "DAT6.0",
                                                   "DAT6.1", "DAT6.2", "DAT6.3", "DAT6.4"};

template <typename R>
void appendRecord(std::vector<std::uint8_t>& out, const R& r)
{
    out.insert(out.end(), r.bytes().begin(), r.bytes().end());
}
} // namespace

Element makeElement(std::int32_t length, std::int32_t width, std::uint16_t quantity, std::string_view label,
                    std::array<std::uint8_t, 4> edges)
{
    Element e;
    e.setLength(length);
    e.setWidth(width);
    e.setQuantity(quantity);
    e.setLabel(label);
    e.setEdges(edges);
    return e;
}

JobEdgeBand makeBand(std::uint16_t id, std::string_view code, std::string_view label)
{
    JobEdgeBand b;
    b.setId(id);
    b.setCode(code);
    b.setLabel(label);
    return b;
}

AddInfoRecord makeInfo(std::uint16_t id, const std::vector<std::string>& fields)
{
    AddInfoRecord r;
    r.setId(id);
    for (std::size_t i = 0; i < fields.size() && i < AddInfoRecord::kFieldCount; ++i)
        r.setField(static_cast<int>(i) + 1, fields[i]);
    r.refreshLengths();
    return r;
}

BillingItem makeItem(std::string_view label, std::string_view code, double price, double quantity,
                     std::uint8_t flags)
{
    BillingItem i;
    i.setLabel(label);
    i.setCode(code);
    i.setPrice(price);
    i.setQuantity(quantity);
    i.setFlag83(flags);
    i.setFlag84(flags);
    return i;
}

JobMaterial makeMaterial(std::string_view code, std::string_view label, std::int32_t number)
{
    JobMaterial m;
    m.setLength(2800);
    m.setWidth(2070);
    m.setCode(code);
    m.setLabel(label);
    m.setNumber(number);
    return m;
}

EdgeBandType makeCatalogueBand(std::string_view code, std::string_view label, double price, double thickness)
{
    EdgeBandType b;
    b.setCode(code);
    b.setLabel(label);
    b.setPrice(price);
    b.setThickness(thickness);
    return b;
}

JobFileBuilder::JobFileBuilder(int level) : level_(level), shortHeader_(level >= 1 && level <= 3)
{
    if (level >= 1 && level <= 8)
        header_.setFormatTag(kTags[static_cast<std::size_t>(level - 1)]);
    header_.setFileTag("TABDTA");
    header_.setVersionText("1.3");
}

JobFileBuilder& JobFileBuilder::adjustHeader(std::function<void(JobFileHeader&)> adjust)
{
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
    std::array<std::uint8_t, 69> r{};
    const auto& b = e.bytes();
    std::copy(b.begin(), b.begin() + 8, r.begin());
    std::copy(b.begin() + 10, b.begin() + 26, r.begin() + 10);
    r[29] = b[29];
    r[30] = b[30];
    r[31] = b[31];
    r[32] = b[32];
    r[53] = b[53]; // may announce more than the 15 characters the record holds
    std::copy(b.begin() + 54, b.begin() + 54 + 15, r.begin() + 54);
    elements_.insert(elements_.end(), r.begin(), r.end());
    ++elementCount_;
    return *this;
}

JobFileBuilder& JobFileBuilder::group(const ElementList& slots)
{
    ElementGroup g;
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
    h.setElementCount(static_cast<std::uint16_t>(elementCount_));
    h.setGroupCount(static_cast<std::uint16_t>(groupCount_));
    h.setEdgeBandCount(static_cast<std::uint8_t>(bandCount_));
    h.setAddInfoCount(static_cast<std::uint16_t>(infoCount_));
    h.setOpenItemCount(static_cast<std::uint16_t>(openCount_));
    h.setBookedItemCount(static_cast<std::uint16_t>(bookedCount_));
    h.setMaterialCount(static_cast<std::uint16_t>(materialCount_));
    if (adjust_)
        adjust_(h);

    std::vector<std::uint8_t> out(h.bytes().begin(),
                                  h.bytes().begin() + (shortHeader_ ? JobFileHeader::kLegacySize : JobFileHeader::kSize));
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
    Element first = makeElement(720, 560, 2, "BOK", {1, 0, 1, 1});
    Element second = makeElement(564, 300, 4, "POLICA", {1, 1, 0, 0});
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
    if (level == 3 || level == 4)
        b.group({makeElement(400, 300, 1, "VRATA"), makeElement(400, 300, 1, "VRATA")})
            .group({makeElement(200, 100, 3, "LAJSNA")});
    if (level >= 5)
        b.edgeBand(makeBand(1, "ABS22", "ABS 22x2 bela"));
    if (level >= 6)
        b.packedInfo(1, {"rupe", "", "sarke 2"});
    if (level >= 7)
        b.openItem(makeItem("Sarka", "S1", 1.5, 4, 1)).bookedItem(makeItem("Rezanje", "R", 120, 2.5));
    if (level >= 8)
        b.material(makeMaterial("IVERAL18", "Iveral 18 bela", 7));
    return b.build();
}

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvadel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> TempDir::entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace korvadel::test
