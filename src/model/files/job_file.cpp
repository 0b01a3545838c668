#include "model/files/job_file.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>

#include "model/files/job_code.h"
#include "util/atomic_file.h"
#include "util/bytes.h"
#include "util/lock_record.h"
#include "util/readable_file.h"
#include "util/text_tools.h"

namespace korvadel {

namespace {

constexpr std::string_view kFileTag = "TABDTA";
constexpr std::string_view kWrittenFormatTag = "DAT6.4";
constexpr std::string_view kWrittenVersion = "1.3";
constexpr std::uint8_t kWrittenLevelByte = 6;

constexpr std::array<std::string_view, 8> kFormatTags = {"DAT3.0", "DAT4.0", "DAT5.0", "DAT6.0",
                                                         "DAT6.1", "DAT6.2", "DAT6.3", "DAT6.4"};

// Levels 1 and 2 have no element count: their elements run to the end of the file.
constexpr std::size_t kMaxUncountedElements = 300;

// The level-1 element record ends with its label, so at most 15 characters of it exist.
constexpr std::size_t kLegacyElementSize = 69;
constexpr std::size_t kLegacyLabelOffset = 53;
constexpr std::size_t kLegacyLabelCapacity = kLegacyElementSize - kLegacyLabelOffset - 1;

constexpr std::size_t kPackedInfoHeaderSize = 2 + AddInfoRecord::kFieldCount;

// Compares a stored short string with a text exactly: same length byte, same characters.
bool shortStringIs(const std::uint8_t* field, std::string_view text)
{
    return field[0] == text.size() && std::memcmp(field + 1, text.data(), text.size()) == 0;
}

// Bounds-checked walk over a file image in memory: nothing is ever read past its end.
class ImageReader {
  public:
    explicit ImageReader(std::span<const std::uint8_t> image) : image_(image) {}

    [[nodiscard]] bool atEnd() const { return position_ >= image_.size(); }
    // The bytes left (a hint for reserving).
    [[nodiscard]] std::size_t remaining() const { return image_.size() - std::min(position_, image_.size()); }

    // The next `n` bytes; false (and nothing consumed) when fewer remain.
    [[nodiscard]] bool take(std::size_t n, std::span<const std::uint8_t>& out)
    {
        if (remaining() < n)
            return false;
        out = image_.subspan(position_, n);
        position_ += n;
        return true;
    }

    // At least one and at most `maxCount` whole records of `size` bytes; false when not even
    // one remains whole.
    [[nodiscard]] bool takeRecords(std::size_t size, std::size_t maxCount, std::span<const std::uint8_t>& out)
    {
        return take(std::min(remaining() / size, maxCount) * size, out) && !out.empty();
    }

  private:
    std::span<const std::uint8_t> image_;
    std::size_t position_ = 0;
};

// The same walk straight from an open file through one block that stays in the processor's
// cache: each record is copied once, from the block into its list, and no image of the whole
// file is built (that copy and its fresh pages cost as much as the read itself).
class FileReader {
  public:
    FileReader(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    [[nodiscard]] bool atEnd() { return filled_ == position_ && !fill(1); }
    [[nodiscard]] std::size_t remaining() const
    {
        return static_cast<std::size_t>(size_ - std::min<std::uint64_t>(size_, consumed_));
    }
    // True when a read failed: what looked like the end of the file was not.
    [[nodiscard]] bool failed() const { return failed_; }

    [[nodiscard]] bool take(std::size_t n, std::span<const std::uint8_t>& out)
    {
        if (filled_ - position_ < n && !fill(n))
            return false;
        out = std::span<const std::uint8_t>(block_.data() + position_, n);
        position_ += n;
        consumed_ += n;
        return true;
    }

    // At least one and at most `maxCount` whole records of `size` bytes (up to what the block
    // holds); false when not even one remains whole.
    [[nodiscard]] bool takeRecords(std::size_t size, std::size_t maxCount, std::span<const std::uint8_t>& out)
    {
        if (filled_ - position_ < size && !fill(size))
            return false;
        return take(std::min((filled_ - position_) / size, maxCount) * size, out);
    }

  private:
    // Makes at least `n` (at most the block's size) unread bytes lie together in the block.
    bool fill(std::size_t n)
    {
        if (position_ > 0) {
            std::memmove(block_.data(), block_.data() + position_, filled_ - position_);
            filled_ -= position_;
            position_ = 0;
        }
        while (filled_ < n && !failed_) {
            const ssize_t got = ::read(fd_, block_.data() + filled_, block_.size() - filled_);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed_ = true;
            if (got <= 0)
                break;
            filled_ += static_cast<std::size_t>(got);
        }
        return filled_ >= n;
    }

    int fd_;
    std::uint64_t size_;
    std::uint64_t consumed_ = 0;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool failed_ = false;
    std::array<std::uint8_t, 65536> block_;
};

// Sides derived from an old edge code: first and second side of the pair.
std::pair<std::uint8_t, std::uint8_t> sidesFromLegacyCode(std::uint8_t code)
{
    switch (code) {
    case 1:
        return {1, 0};
    case 2:
        return {1, 1};
    case 3:
        return {2, 0};
    case 4:
        return {2, 2};
    case 5:
        return {1, 2};
    default:
        return {0, 0};
    }
}

void convertLegacyEdges(Element& e)
{
    const auto [top, bottom] = sidesFromLegacyCode(e.legacyEdgeLength());
    const auto [left, right] = sidesFromLegacyCode(e.legacyEdgeWidth());
    e.setEdges({top, bottom, left, right});
}

Element elementFromLegacyRecord(std::span<const std::uint8_t> r)
{
    Element e;
    auto& b = e.bytes();
    std::memcpy(b.data(), r.data(), 8);            // length, width
    std::memcpy(b.data() + 10, r.data() + 10, 16); // kept as they were
    b[29] = r[29];                                 // texture
    b[30] = r[30];
    b[31] = r[31]; // quantity
    b[32] = r[32];
    const std::size_t n = std::min<std::size_t>(r[kLegacyLabelOffset], kLegacyLabelCapacity);
    b[53] = static_cast<std::uint8_t>(n);
    std::memcpy(b.data() + 54, r.data() + kLegacyLabelOffset + 1, n);
    return e;
}

template <typename R> R recordWithoutLink(std::span<const std::uint8_t> bytes)
{
    R r = recordFromBytes<R>(bytes);
    r.setLink(0);
    return r;
}

// Reads up to `count` fixed-size records; the end of the file ends the section quietly, a
// record cut short does not. Records are copied in runs of whatever lies together in the reader
// and get their link cleared (and `fix` applied) while those bytes are still in the cache.
template <typename R, typename Reader, typename Fix>
bool readCountedRecords(Reader& in, std::size_t count, std::vector<R>& list, Fix fix)
{
    // A count larger than the records present reserves no more than the file can hold.
    list.reserve(std::min(count, in.remaining() / R::kSize + 1));
    std::size_t left = count;
    while (left > 0 && !in.atEnd()) {
        std::span<const std::uint8_t> run;
        if (!in.takeRecords(R::kSize, left, run))
            return false;
        const std::size_t n = run.size() / R::kSize;
        const std::size_t first = list.size();
        list.resize(first + n);
        for (std::size_t i = 0; i < n; ++i) {
            R& r = list[first + i];
            std::memcpy(r.bytes().data(), run.data() + i * R::kSize, R::kSize);
            r.setLink(0);
            fix(r);
        }
        left -= n;
    }
    return true;
}

template <typename R, typename Reader> bool readCountedRecords(Reader& in, std::size_t count, std::vector<R>& list)
{
    return readCountedRecords(in, count, list, [](R&) {});
}

template <typename Reader> bool readPackedInfo(Reader& in, std::size_t count, AddInfoList& list)
{
    for (std::size_t i = 0; i < count && !in.atEnd(); ++i) {
        std::span<const std::uint8_t> head;
        if (!in.take(kPackedInfoHeaderSize, head))
            return false;
        AddInfoRecord& r = list.emplace_back();
        auto& b = r.bytes();
        std::memcpy(b.data(), head.data(), 2);
        std::memcpy(b.data() + 4, head.data() + 2, AddInfoRecord::kFieldCount);
        for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f) {
            const std::size_t announced = head[1 + static_cast<std::size_t>(f)];
            if (announced == 0)
                continue;
            std::span<const std::uint8_t> text;
            if (!in.take(announced, text))
                return false;
            // The whole announced text is consumed so the next record stays in step; only
            // what fits the field is kept.
            r.setField(f, std::string_view(reinterpret_cast<const char*>(text.data()),
                                           std::min(announced, AddInfoRecord::kFieldCapacity)));
        }
    }
    return true;
}

ElementGroup groupFromBytes(std::span<const std::uint8_t> bytes)
{
    ElementGroup g = recordFromBytes<ElementGroup>(bytes);
    for (int s = 1; s <= ElementGroup::kSlotCount; ++s) {
        Element e = g.slot(s);
        e.setLink(0);
        e.setMarkFlag(0);
        g.setSlot(s, e);
    }
    return g;
}

template <typename Reader> ResultCode parseBody(Reader& in, JobFileContents& out)
{
    const JobFileHeader& h = out.header;
    const int level = out.level;
    Job& job = out.job;

    if (level == 1 || level == 2) {
        const std::size_t recordSize = level == 1 ? kLegacyElementSize : Element::kSize;
        while (!in.atEnd() && job.elements.size() < kMaxUncountedElements) {
            std::span<const std::uint8_t> bytes;
            if (!in.take(recordSize, bytes))
                return rc::FileCorrupted;
            job.elements.push_back(level == 1 ? elementFromLegacyRecord(bytes) : recordWithoutLink<Element>(bytes));
        }
    } else if (level >= 3) {
        if (!readCountedRecords(in, h.elementCount(), job.elements, [](Element& e) { e.setMarkFlag(0); }))
            return rc::FileCorrupted;
    }

    if (level >= 1 && level <= 4)
        for (Element& e : job.elements)
            convertLegacyEdges(e);

    if (level == 3 || level == 4) {
        // Room for ten groups; any beyond them are the file's last section and are ignored.
        const std::size_t groups = std::min<std::size_t>(h.groupCount(), kMaxElementGroups);
        for (std::size_t g = 0; g < groups && !in.atEnd(); ++g) {
            std::span<const std::uint8_t> bytes;
            if (!in.take(ElementGroup::kSize, bytes))
                return rc::FileCorrupted;
            out.groups[g] = groupFromBytes(bytes);
        }
    }

    if (level >= 5 && !readCountedRecords(in, h.edgeBandCount(), job.edgeBands))
        return rc::FileCorrupted;
    if (level >= 6 && !readPackedInfo(in, h.addInfoCount(), job.addInfo))
        return rc::FileCorrupted;
    if (level >= 7 && (!readCountedRecords(in, h.openItemCount(), job.openItems) ||
                       !readCountedRecords(in, h.bookedItemCount(), job.bookedItems)))
        return rc::FileCorrupted;
    if (level >= 8 && !readCountedRecords(in, h.materialCount(), job.materials))
        return rc::FileCorrupted;
    return rc::Ok;
}

template <typename R> void appendWithoutLink(std::vector<std::uint8_t>& image, const R& record)
{
    const std::size_t at = image.size();
    image.insert(image.end(), record.bytes().begin(), record.bytes().end());
    std::memset(image.data() + at + R::kLinkOffset, 0, 4);
}

void appendPackedInfo(std::vector<std::uint8_t>& image, const AddInfoRecord& record)
{
    AddInfoRecord r = record;
    r.refreshLengths();
    const auto& b = r.bytes();
    image.insert(image.end(), b.begin(), b.begin() + 2);
    image.insert(image.end(), b.begin() + 4, b.begin() + 4 + AddInfoRecord::kFieldCount);
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f) {
        const std::string_view text = r.fieldView(f);
        image.insert(image.end(), text.begin(), text.end());
    }
}

} // namespace

Element ElementGroup::slot(int i) const
{
    const std::size_t at = Element::kSize * static_cast<std::size_t>(i - 1);
    return recordFromBytes<Element>(std::span<const std::uint8_t>(bytes().data() + at, Element::kSize));
}

void ElementGroup::setSlot(int i, const Element& element)
{
    const std::size_t at = Element::kSize * static_cast<std::size_t>(i - 1);
    std::memcpy(bytes().data() + at, element.bytes().data(), Element::kSize);
}

ElementList ElementGroup::elements() const
{
    ElementList list;
    for (int s = 1; s <= kSlotCount; ++s) {
        Element e = slot(s);
        if (e.length() == 0 || e.width() == 0)
            break;
        list.push_back(e);
    }
    return list;
}

std::vector<ElementList> groupsInUse(const ElementGroupArea& area)
{
    std::vector<ElementList> groups;
    for (const ElementGroup& g : area) {
        ElementList elements = g.elements();
        if (elements.empty())
            break;
        groups.push_back(std::move(elements));
    }
    return groups;
}

int jobFileLevel(const JobFileHeader& header)
{
    for (std::size_t i = 0; i < kFormatTags.size(); ++i)
        if (shortStringIs(header.bytes().data(), kFormatTags[i]))
            return static_cast<int>(i) + 1;
    return std::min<int>(header.levelByte(), kNewestJobFileLevel);
}

namespace {

// The header, then the body right after it (at byte 165 or 1421).
template <typename Reader> ResultCode parseContents(Reader& in, JobFileContents& out)
{
    out = JobFileContents{};
    std::span<const std::uint8_t> head;
    if (!in.take(JobFileHeader::kLegacySize, head))
        return rc::FileCorrupted;

    JobFileContents c;
    c.header = recordFromBytes<JobFileHeader>(head);
    c.level = jobFileLevel(c.header);
    if (c.level >= 4) {
        std::span<const std::uint8_t> rest;
        if (!in.take(JobFileHeader::kSize - JobFileHeader::kLegacySize, rest))
            return rc::FileCorrupted;
        std::memcpy(c.header.bytes().data() + JobFileHeader::kLegacySize, rest.data(), rest.size());
    } else {
        // Only tags, version, level byte, the two counts and the customer's name, address and
        // phone exist in the short header.
        std::fill(c.header.bytes().begin() + 25, c.header.bytes().begin() + 32, std::uint8_t{0});
    }
    if (!shortStringIs(c.header.bytes().data() + 7, kFileTag))
        return rc::HeaderCorrupted;

    if (const ResultCode body = parseBody(in, c); body != rc::Ok)
        return body;

    if (c.job.addInfo.empty())
        c.job.addInfo.emplace_back(); // the blank record every loaded job has

    const JobFileHeader& h = c.header;
    c.job.customerNumber = h.customerNumber();
    c.job.customerName = h.customerName();
    c.job.customerAddress = h.customerAddress();
    c.job.customerPhone = h.customerPhone();
    c.job.noteLines = splitLines(h.note());
    c.job.currentMaterialLabel = h.currentMaterialLabel();
    c.job.currentMaterialCode = h.currentMaterialCode();
    c.job.currentMaterialPosition = 0;
    // Only a well-formed code counts: another writer may have left anything in reserved bytes.
    if (c.level >= 4 && h.bytes()[JobFileHeader::kJobCodeAt] <= JobFileHeader::kJobCodeCapacity &&
        isJobCode(h.jobCode())) {
        c.job.jobCode = h.jobCode();
        c.job.quotesMade = h.quotesMade();
    }
    out = std::move(c);
    return rc::Ok;
}

} // namespace

ResultCode parseJobFile(std::span<const std::uint8_t> image, JobFileContents& out)
{
    ImageReader in(image);
    return parseContents(in, out);
}

namespace {
constexpr int kShortReadRetries = 10;
} // namespace

ResultCode readJobFile(const std::string& path, JobFileContents& out, ReadRefusal* refusal, const WaitClock& clock)
{
    // Held exclusively for the duration of the read; another program's short hold is waited out.
    // A read that fails while another program replaces the file is tried again: some share
    // clients replace a file by removing it and then renaming the new one into its place, and
    // may hand a reader pieces of both files while the new one comes in.
    const auto start = clock.now();
    const auto deadline = start + kJobFilePatience;
    // A share client may show another computer's rename as a moment without the file, and may show
    // it before (or after) the hold record beside it: a missing file is looked for again this long.
    const auto missingDeadline = start + std::chrono::milliseconds(500);
    const auto look = [&path] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0
                   ? std::optional<std::tuple<ino_t, off_t, std::int64_t, std::int64_t>>(
                         std::in_place, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec)
                   : std::nullopt;
    };
    // A file shorter than its header says may be another computer's replace seen half-way by a
    // share client that still answers the look above from its cache (SMB): read again a few times
    // before it counts as damaged.
    int shortReads = 0;
    for (;;) {
        const auto before = look();
        ResultCode code = rc::Ok;
        {
            const HeldFile file(path, kMaxJobFileSize, kJobFilePatience);
            ReadRefusal parsed = ReadRefusal::None;
            code = readJobFile(file, out, &parsed);
            if (refusal != nullptr)
                *refusal = parsed;
            if (code == rc::Ok || clock.now() >= deadline)
                return code;
            if (file.refusal() == ReadRefusal::Missing) {
                struct stat st {};
                if (::stat(recordBeside(path, ".hold").c_str(), &st) != 0 && clock.now() >= missingDeadline)
                    return code;
            } else if (file.refusal() == ReadRefusal::None && code == rc::FileCorrupted &&
                       ++shortReads <= kShortReadRetries) {
                // read again below
            } else if (file.refusal() != ReadRefusal::None || look() == before) {
                return code;
            }
        }
        clock.pause(std::chrono::milliseconds(20));
    }
}

ResultCode readJobFile(const HeldFile& file, JobFileContents& out, ReadRefusal* refusal)
{
    out = JobFileContents{};
    if (refusal != nullptr)
        *refusal = file.refusal();
    if (file.refusal() != ReadRefusal::None)
        return readRefusalCode(file.refusal());
    if (::lseek(file.fd(), 0, SEEK_SET) != 0)
        return rc::FileCorrupted;
    FileReader in(file.fd(), file.size());
    const ResultCode code = parseContents(in, out);
    if (in.failed()) {
        out = JobFileContents{};
        if (refusal != nullptr)
            *refusal = ReadRefusal::ReadFailed;
        return rc::FileCorrupted;
    }
    return code;
}

std::optional<std::vector<std::uint8_t>> encodeJobFile(const Job& job)
{
    constexpr std::size_t kMaxCount = std::numeric_limits<std::uint16_t>::max();
    if (job.elements.size() > kMaxCount || job.edgeBands.size() > std::numeric_limits<std::uint8_t>::max() ||
        job.addInfo.size() > kMaxCount || job.openItems.size() > kMaxCount || job.bookedItems.size() > kMaxCount ||
        job.materials.size() > kMaxCount)
        return std::nullopt;

    JobFileHeader h;
    h.setFormatTag(kWrittenFormatTag);
    h.setFileTag(kFileTag);
    h.setVersionText(kWrittenVersion);
    h.setLevelByte(kWrittenLevelByte);
    h.setGroupCount(0);
    h.setElementCount(static_cast<std::uint16_t>(job.elements.size()));
    h.setEdgeBandCount(static_cast<std::uint8_t>(job.edgeBands.size()));
    h.setCustomerName(job.customerName);
    h.setCustomerAddress(job.customerAddress);
    h.setCustomerPhone(job.customerPhone);
    h.setNote(joinLines(job.noteLines));
    h.setCurrentMaterialLabel(job.currentMaterialLabel);
    h.setCurrentMaterialCode(job.currentMaterialCode);
    h.setCustomerNumber(job.customerNumber);
    h.setAddInfoCount(static_cast<std::uint16_t>(job.addInfo.size()));
    h.setOpenItemCount(static_cast<std::uint16_t>(job.openItems.size()));
    h.setMaterialCount(static_cast<std::uint16_t>(job.materials.size()));
    h.setBookedItemCount(static_cast<std::uint16_t>(job.bookedItems.size()));
    if (!job.jobCode.empty())
        h.setJobCode(job.jobCode);
    if (!job.jobCode.empty() && job.quotesMade != 0)
        h.setQuotesMade(job.quotesMade);

    std::size_t size = JobFileHeader::kSize + Element::kSize * job.elements.size() +
                       JobEdgeBand::kSize * job.edgeBands.size() +
                       BillingItem::kSize * (job.openItems.size() + job.bookedItems.size()) +
                       JobMaterial::kSize * job.materials.size();
    for (const AddInfoRecord& r : job.addInfo) {
        size += kPackedInfoHeaderSize;
        for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
            size += r.fieldView(f).size();
    }

    std::vector<std::uint8_t> image;
    image.reserve(size);
    image.insert(image.end(), h.bytes().begin(), h.bytes().end());
    for (const Element& e : job.elements)
        appendWithoutLink(image, e);
    for (const JobEdgeBand& b : job.edgeBands)
        appendWithoutLink(image, b);
    for (const AddInfoRecord& r : job.addInfo)
        appendPackedInfo(image, r);
    for (const BillingItem& i : job.openItems)
        appendWithoutLink(image, i);
    for (const BillingItem& i : job.bookedItems)
        appendWithoutLink(image, i);
    for (const JobMaterial& m : job.materials)
        appendWithoutLink(image, m);
    return image;
}

ResultCode writeJobFile(const std::string& path, const Job& job)
{
    const auto image = encodeJobFile(job);
    if (!image)
        return rc::BodyCorrupted;
    return writeFileAtomically(path, *image, WriteFailureCodes{rc::FileAccessError, rc::DiscFull, rc::UnexpectedError});
}

} // namespace korvadel
