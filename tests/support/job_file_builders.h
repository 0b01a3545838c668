#pragma once
// Whole .tab images of any format level, assembled byte by byte, so a test shows exactly what a
// file holds. Fuzz targets and benchmarks take their seeds from sampleJobFile(). Records come from
// the builders in element_builders.h and catalogue_builders.h.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/records/job.h"
#include "model/files/job_file.h"

namespace korvadel::test {

// A .tab image section by section. The format tag and the header size follow the level
// (levels 1 to 3: the 165-byte header); build() fills the counts from the records added and
// then applies adjustHeader, so a test can announce other counts.
class JobFileBuilder {
  public:
    explicit JobFileBuilder(int level);

    JobFileHeader& header() { return header_; }
    JobFileBuilder& adjustHeader(std::function<void(JobFileHeader&)> adjust);
    // Short header only, even for a level that uses the full one (and the other way round).
    JobFileBuilder& shortHeader(bool shortHeader);

    JobFileBuilder& element(const Element& e);
    JobFileBuilder& legacyElement(const Element& e); // the 69-byte record of level 1
    JobFileBuilder& group(const ElementList& slots); // up to ten; the rest of the group stays zero
    JobFileBuilder& edgeBand(const JobEdgeBand& b);
    // Packed with lengths taken from the texts as given, so a text may exceed 50 characters.
    JobFileBuilder& packedInfo(std::uint16_t id, const std::vector<std::string>& texts);
    JobFileBuilder& openItem(const BillingItem& i);
    JobFileBuilder& bookedItem(const BillingItem& i);
    JobFileBuilder& material(const JobMaterial& m);
    // Bytes after everything else (a partial record, say).
    JobFileBuilder& trailing(std::vector<std::uint8_t> bytes);

    [[nodiscard]] std::vector<std::uint8_t> build() const;

  private:
    int level_;
    bool shortHeader_;
    JobFileHeader header_;
    std::function<void(JobFileHeader&)> adjust_;
    std::vector<std::uint8_t> elements_, groups_, bands_, info_, open_, booked_, materials_, trailing_;
    std::size_t elementCount_ = 0, groupCount_ = 0, bandCount_ = 0, infoCount_ = 0, openCount_ = 0, bookedCount_ = 0,
                materialCount_ = 0;
};

// A small but complete file of the level, with something in every section the level has.
[[nodiscard]] std::vector<std::uint8_t> sampleJobFile(int level);

} // namespace korvadel::test
