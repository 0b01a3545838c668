#pragma once
// The default program folder: settings, catalogues, default bands, recommended bands and a
// sample job, built from the human-readable sources in data/. The build uses it to write the
// folder that is installed as the default files; tests use it to build realistic fixtures.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/records/job.h"
#include "model/settings/settings_block.h"

namespace korvadel::dataset {

// A fault in a source file, named as "file:line: what".
class DataSetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DataSet {
    SettingsBlock settings;
    BoardCatalogue boards;
    EdgeBandCatalogue edgeBands;
    OtherMaterialCatalogue otherMaterial;
    JobEdgeBandList defaultBands;
    std::string tableKt; // TableKT.csv as stored (Windows-1250)
    std::optional<Job> sampleJob;
    std::string sampleJobFileName;
};

// The data/ folder of the source tree this library was built from.
[[nodiscard]] std::string bundledSourceDir();

// Reads and checks every source file of `sourceDir`; throws DataSetError. Texts are converted
// from UTF-8 to the stored code page; a text longer than its field is an error, not cut.
[[nodiscard]] DataSet readDataSet(const std::string& sourceDir);

// Settings from "key = value" lines (keys are the SettingsBlock accessor names), applied on top
// of an all-zero block and stamped as the program stamps it at start. Throws DataSetError.
[[nodiscard]] SettingsBlock parseSettings(std::string_view text, const std::string& fileName = "settings.txt");

// Writes Setup.Dat, Table.T01, KTraka.T01, OstMat.T01, DefKT.Dat, TableKT.csv and, when there is
// one, the sample job under 01_DATA, each crash-safely. UserInt.dat is left out: a missing one
// means default window placements. Throws DataSetError naming the file that failed.
void writeDataSet(const DataSet& data, const std::string& folder);

// readDataSet(bundledSourceDir()) written to `folder`.
void writeDefaultProgramFolder(const std::string& folder);

} // namespace korvadel::dataset
