#pragma once
// The binary job file (.tab): a header with the customer data and the list counts, then the
// job's lists. The reader understands every format level from "DAT3.0" (level 1) to "DAT6.4"
// (level 8); the writer always produces DAT6.4.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/records/element.h"
#include "model/records/job.h"
#include "model/records/record.h"
#include "util/readable_file.h"
#include "util/result_code.h"
#include "util/wait_clock.h"

namespace korvadel {

inline constexpr int kNewestJobFileLevel = 8;

// The 1421-byte header of levels 4 and up. Levels 1 to 3 store only its first 165 bytes.
class JobFileHeader : public Record<1421> {
  public:
    static constexpr std::size_t kLegacySize = 165;

    static constexpr std::size_t kFormatTagCapacity = 6;
    static constexpr std::size_t kFileTagCapacity = 6;
    static constexpr std::size_t kVersionCapacity = 5;
    static constexpr std::size_t kCustomerNameCapacity = 50;
    static constexpr std::size_t kCustomerAddressCapacity = 50;
    static constexpr std::size_t kCustomerPhoneCapacity = 30;
    static constexpr std::size_t kNoteCapacity = 255;
    static constexpr std::size_t kCurrentMaterialCapacity = 50;

    [[nodiscard]] std::string formatTag() const { return str(0, kFormatTagCapacity); }
    void setFormatTag(std::string_view v) { setStr(0, kFormatTagCapacity, v); }
    [[nodiscard]] std::string fileTag() const { return str(7, kFileTagCapacity); }
    void setFileTag(std::string_view v) { setStr(7, kFileTagCapacity, v); }
    [[nodiscard]] std::string versionText() const { return str(14, kVersionCapacity); }
    void setVersionText(std::string_view v) { setStr(14, kVersionCapacity, v); }
    // Consulted only when the format tag is not one of the known ones.
    [[nodiscard]] std::uint8_t levelByte() const { return u8(20); }
    void setLevelByte(std::uint8_t v) { setU8(20, v); }
    [[nodiscard]] std::uint16_t groupCount() const { return u16(21); }
    void setGroupCount(std::uint16_t v) { setU16(21, v); }
    [[nodiscard]] std::uint16_t elementCount() const { return u16(23); }
    void setElementCount(std::uint16_t v) { setU16(23, v); }
    [[nodiscard]] std::uint8_t edgeBandCount() const { return u8(25); }
    void setEdgeBandCount(std::uint8_t v) { setU8(25, v); }
    [[nodiscard]] std::string customerName() const { return str(32, kCustomerNameCapacity); }
    void setCustomerName(std::string_view v) { setStr(32, kCustomerNameCapacity, v); }
    [[nodiscard]] std::string customerAddress() const { return str(83, kCustomerAddressCapacity); }
    void setCustomerAddress(std::string_view v) { setStr(83, kCustomerAddressCapacity, v); }
    [[nodiscard]] std::string customerPhone() const { return str(134, kCustomerPhoneCapacity); }
    void setCustomerPhone(std::string_view v) { setStr(134, kCustomerPhoneCapacity, v); }
    // The note memo's lines joined with "|".
    [[nodiscard]] std::string note() const { return str(165, kNoteCapacity); }
    void setNote(std::string_view v) { setStr(165, kNoteCapacity, v); }
    [[nodiscard]] std::string currentMaterialLabel() const { return str(421, kCurrentMaterialCapacity); }
    void setCurrentMaterialLabel(std::string_view v) { setStr(421, kCurrentMaterialCapacity, v); }
    [[nodiscard]] std::string currentMaterialCode() const { return str(472, kCurrentMaterialCapacity); }
    void setCurrentMaterialCode(std::string_view v) { setStr(472, kCurrentMaterialCapacity, v); }
    [[nodiscard]] std::int32_t customerNumber() const { return i32(523); }
    void setCustomerNumber(std::int32_t v) { setI32(523, v); }
    [[nodiscard]] std::uint16_t addInfoCount() const { return u16(527); }
    void setAddInfoCount(std::uint16_t v) { setU16(527, v); }
    [[nodiscard]] std::uint16_t openItemCount() const { return u16(529); }
    void setOpenItemCount(std::uint16_t v) { setU16(529, v); }
    [[nodiscard]] std::uint16_t materialCount() const { return u16(531); }
    void setMaterialCount(std::uint16_t v) { setU16(531, v); }
    [[nodiscard]] std::uint16_t bookedItemCount() const { return u16(533); }
    void setBookedItemCount(std::uint16_t v) { setU16(533, v); }
    // The job's code (model/job_code.h) at the end of the reserved area; empty when none.
    static constexpr std::size_t kJobCodeAt = 1410;
    static constexpr std::size_t kJobCodeCapacity = 10;
    [[nodiscard]] std::string jobCode() const { return str(kJobCodeAt, kJobCodeCapacity); }
    void setJobCode(std::string_view v) { setStr(kJobCodeAt, kJobCodeCapacity, v); }
    // The quotes made under the code: a mark byte, then their count, just before the code. A
    // job without quotes leaves all three bytes as they were (zero in a file it writes), so its
    // file is what it was before quotes were counted.
    static constexpr std::size_t kQuoteMarkAt = 1407;
    static constexpr std::uint8_t kQuoteMark = 'P';
    [[nodiscard]] std::uint16_t quotesMade() const { return u8(kQuoteMarkAt) == kQuoteMark ? u16(kQuoteMarkAt + 1) : 0; }
    void setQuotesMade(std::uint16_t count)
    {
        setU8(kQuoteMarkAt, kQuoteMark);
        setU16(kQuoteMarkAt + 1, count);
    }
};

// Levels 3 and 4 kept up to ten groups of up to ten elements each: ten element slots and two
// unused bytes.
class ElementGroup : public Record<792> {
  public:
    static constexpr int kSlotCount = 10;

    // Slots are numbered 1..10.
    [[nodiscard]] Element slot(int i) const;
    void setSlot(int i, const Element& element);
    // The group's elements: its slots up to the first one whose length or width is 0.
    [[nodiscard]] ElementList elements() const;
};

inline constexpr int kMaxElementGroups = 10;
using ElementGroupArea = std::array<ElementGroup, kMaxElementGroups>;

// The groups that count: from the first up to the first empty one, each with its elements.
[[nodiscard]] std::vector<ElementList> groupsInUse(const ElementGroupArea& area);

// Everything a job file holds, as read.
struct JobFileContents {
    // As read; for levels 1 to 3 (and 0) only its first 165 bytes come from the file, the
    // edge-band count and everything after the phone number are zero.
    JobFileHeader header;
    // 0..8: from the format tag, else from the header's level byte (above 8 counts as 8).
    int level = 0;
    // The lists, plus the customer data, the note split into lines and the current material
    // code and label taken from the header. currentMaterialPosition is 0.
    Job job;
    // Levels 3 and 4 only; all zero otherwise.
    ElementGroupArea groups{};
};

// The level a header announces: its format tag when known, else its level byte.
[[nodiscard]] int jobFileLevel(const JobFileHeader& header);

// Parses a whole file image. rc::Ok, rc::HeaderCorrupted (file tag not "TABDTA") or
// rc::FileCorrupted (the file ends inside the header or inside a record). A count larger than
// the records present ends that section and all later ones without error. On failure `out`
// is left empty.
[[nodiscard]] ResultCode parseJobFile(std::span<const std::uint8_t> image, JobFileContents& out);

// The largest file any level can describe: a DAT6.4 file with every count at its maximum and
// every information text at the 255 bytes its length byte can announce. (Levels 3 and 4 reach
// 57 MB with 65,535 element groups, levels 1 and 2 stop at 300 elements.)
inline constexpr std::uint64_t kMaxJobFileSize =
    JobFileHeader::kSize + 65535ULL * Element::kSize + 255ULL * JobEdgeBand::kSize +
    65535ULL * (2 + 20 + 20 * 255) + 2 * 65535ULL * BillingItem::kSize + 65535ULL * JobMaterial::kSize;
static_assert(kMaxJobFileSize == 365'646'686);

// How long a reader waits for another program that holds a job file (reading or changing it).
inline constexpr std::chrono::milliseconds kJobFilePatience{2000};

// Reads and parses a file: rc::FileNotFound when it cannot be opened, rc::FileAccessError for a
// folder, a device, a pipe or socket, or a file another program kept locked for kJobFilePatience,
// rc::FileCorrupted for a file larger than kMaxJobFileSize or a failed read, otherwise as
// parseJobFile. Nothing is read from a refused file; `refusal` (when given) says why. A read
// that fails while another program replaces the file is tried again, timed by `clock`.
[[nodiscard]] ResultCode readJobFile(const std::string& path, JobFileContents& out, ReadRefusal* refusal = nullptr,
                                     const WaitClock& clock = WaitClock::real());
// The same from a file already held (a command that changes it in place keeps holding it).
[[nodiscard]] ResultCode readJobFile(const HeldFile& file, JobFileContents& out, ReadRefusal* refusal = nullptr);

// The DAT6.4 image of a job; nullopt when a list holds more records than its stored count can
// say (65535, or 255 edge bands), since such a file could not be read back.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodeJobFile(const Job& job);

// Writes the job crash-safely: a failure leaves the previous file untouched and no temporary
// file behind. rc::Ok, rc::FileAccessError (create), rc::DiscFull (write), rc::UnexpectedError
// (close or rename), or rc::BodyCorrupted when a list is too long for the format.
[[nodiscard]] ResultCode writeJobFile(const std::string& path, const Job& job);

} // namespace korvadel
