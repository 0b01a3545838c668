#pragma once
// Builders for job-file fixtures: records with the fields a test cares about, and whole .tab
// images of any format level assembled byte by byte, so a test shows exactly what a file holds.
// Fuzz targets and benchmarks take their seeds from sampleJobFile().

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/job.h"
#include "model/job_file.h"

namespace korvadel::test {

[[nodiscard]] Element makeElement(std::int32_t length, std::int32_t width, std::uint16_t quantity,
                                  std::string_view label = {}, std::array<std::uint8_t, 4> edges = {});
[[nodiscard]] JobEdgeBand makeBand(std::uint16_t id, std::string_view code, std::string_view label = {});
[[nodiscard]] AddInfoRecord makeInfo(std::uint16_t id, const std::vector<std::string>& fields);
[[nodiscard]] BillingItem makeItem(std::string_view label, std::string_view code, double price, double quantity,
                                   std::uint8_t flags = 0);
[[nodiscard]] JobMaterial makeMaterial(std::string_view code, std::string_view label, std::int32_t number = 0);
[[nodiscard]] EdgeBandType makeCatalogueBand(std::string_view code, std::string_view label, double price = 0,
                                             double thickness = 0);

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
    std::size_t elementCount_ = 0, groupCount_ = 0, bandCount_ = 0, infoCount_ = 0, openCount_ = 0,
                bookedCount_ = 0, materialCount_ = 0;
};

// A small but complete file of the level, with something in every section the level has.
[[nodiscard]] std::vector<std::uint8_t> sampleJobFile(int level);

// A folder under the system's temporary folder, removed with everything in it at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Names of the entries in the folder, sorted.
    [[nodiscard]] std::vector<std::string> entries() const;

private:
    std::string path_;
};

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
[[nodiscard]] std::vector<std::uint8_t> readBytes(const std::string& path);

} // namespace korvadel::test
