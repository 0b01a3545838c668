#pragma once
// The catalogue files of a program folder as the workshop edits them: Table.T01, KTraka.T01,
// OstMat.T01 and TableKT.csv read as they are (every byte of every record kept), and written back
// crash-safe, each under its hold (".NAME.hold", as the job files and Setup.Dat are held), with
// only this program's changes merged over what another program saved meanwhile.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/lists/catalogue_merge.h"
#include "model/files/settings_io.h"
#include "util/lock_record.h"
#include "util/result_code.h"

namespace korvadel {

inline constexpr const char* kRecommendedBandsFileName = "TableKT.csv";

// The file name of a catalogue in the program folder.
[[nodiscard]] const char* catalogueFileName(CatalogueKind kind);

// TableKT.csv's text as rows, and back: unchanged rows keep their line as read.
[[nodiscard]] RecommendedBandsList parseRecommendedBands(std::string_view fileText, bool* crLf = nullptr);
[[nodiscard]] std::string recommendedBandsText(const RecommendedBandsList& rows, bool crLf);

struct CatalogueSetRead {
    CatalogueSet set;
    // One line per file that could not be read ("Error loading file [PATH]" with the code): such a
    // catalogue is empty and must not be saved, or its records would be lost.
    std::vector<FileMessage> failures;
    std::array<bool, 4> readable{true, true, true, true}; // per CatalogueKind
    [[nodiscard]] bool isReadable(CatalogueKind kind) const { return readable[static_cast<std::size_t>(kind)]; }
};

// A missing file is an empty catalogue.
[[nodiscard]] CatalogueSetRead readCatalogueSet(const std::string& programFolder);

// One catalogue file as it is on disc; nullopt (with `failure` set) when it cannot be read whole.
template <EditableCatalogueRecord R>
[[nodiscard]] std::optional<std::vector<R>> readCatalogueForEditing(const std::string& programFolder,
                                                                    FileMessage* failure = nullptr,
                                                                    bool* crLf = nullptr);

// How long a save waits for another program that is writing the same catalogue.
inline constexpr int kCatalogueHoldPatienceMs = 10000;

struct CatalogueSave {
    // What the files hold now: the program's new base, and its catalogues (others' changes
    // included). A catalogue whose file could not be written stays as `base` had it.
    CatalogueSet written;
    std::vector<CatalogueConflict> conflicts;     // changes of this program that were refused
    std::vector<CatalogueKind> mergedWithOthers;  // catalogues another program had changed meanwhile
    std::vector<CatalogueKind> saved;             // catalogues whose files were written
    std::vector<FileMessage> failures;            // "Error saving file [PATH]" with the reason
    [[nodiscard]] bool ok() const { return failures.empty(); }
};

// Writes each catalogue whose `mine` differs from `base`: under the file's hold, reads the file as
// it is now and writes `mine`'s changes over it (model/lists/catalogue_merge.h).
[[nodiscard]] CatalogueSave saveCatalogueChanges(const std::string& programFolder, const CatalogueSet& base,
                                                 const CatalogueSet& mine);

// Whether the folder's board, band and other-material catalogues are still, byte for byte, the
// ones of the installed default files in `defaultsFolder` (false when those cannot be read).
[[nodiscard]] bool cataloguesAreShipped(const std::string& programFolder, const std::string& defaultsFolder);

} // namespace korvadel
