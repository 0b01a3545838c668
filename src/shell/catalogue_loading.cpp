/*
 * Loads the board, edge band and other-material catalogues from files found in the program folder
 * ignoring letter case, each through loadCatalogueFile into the caller's catalogue. The board
 * loader can skip a file whose modification time equals the one the caller kept from the last
 * successful read, and sets mark 1 on every loaded board. The other two treat a missing file as an
 * empty catalogue and read into a local catalogue first, so a failed read leaves the caller's
 * catalogue as it was.
 */
#include "shell/catalogue_loading.h"

#include "model/catalogue.h"
#include "model/settings_block.h"
#include "platform/ui_services.h"
#include "util/paths.h"

namespace korvadel {

namespace {

// Yields the prefix, a quote, the path and `")`, e.g. `Error loading kant types ("path")`; the
// prefix's open parenthesis is closed here.
QString quotedPathMessage(const char* prefix, const std::string& path)
{
    return QString::fromLatin1(prefix) + QStringLiteral("\"") + QString::fromStdString(path) + QStringLiteral("\")");
}

} // namespace

bool loadBoardCatalogue(UiServices& ui, const std::string& programDirectory, bool onlyIfChanged,
                        BoardCatalogue& boards, std::optional<std::int64_t>& fileTime)
{
    const std::string path = findFileIgnoringCase(programDirectory, "Table.T01");
    const std::optional<std::int64_t> time = fileModificationTime(path);
    if (!fileExists(path))
        return false;
    // fileTime is empty until a read succeeds, so the first call always reads even with
    // onlyIfChanged; the time is taken before the read and stored only after it succeeds.
    if (onlyIfChanged && fileTime && time == fileTime)
        return false;
    const CatalogueReadResult result = loadCatalogueFile(path, boards);
    if (result.code != rc::Ok) {
        ShowResultMessage(ui, quotedPathMessage("Error loading mainboard types (", path), result.code);
        return false;
    }
    for (BoardMaterial& board : boards)
        board.setMark(1);
    fileTime = time;
    return true;
}

bool loadEdgeBandCatalogue(UiServices& ui, const std::string& programDirectory, EdgeBandCatalogue& bands)
{
    const std::string path = findFileIgnoringCase(programDirectory, "KTraka.T01");
    if (!fileExists(path)) {
        bands.clear();
        return true;
    }
    EdgeBandCatalogue loaded;
    const CatalogueReadResult result = loadCatalogueFile(path, loaded);
    // FileNotFound counts as success: no message, and bands takes whatever the read left in
    // loaded.
    if (result.code != rc::Ok && result.code != rc::FileNotFound) {
        ShowResultMessage(ui, quotedPathMessage("Error loading kant types (", path), result.code);
        return false;
    }
    bands = std::move(loaded);
    return true;
}

bool loadOtherMaterialCatalogue(UiServices&, const std::string& programDirectory, const SettingsBlock& settings,
                                OtherMaterialCatalogue& others)
{
    const std::string path = findFileIgnoringCase(programDirectory, "OstMat.T01");
    if (!fileExists(path)) {
        others.clear();
        return true;
    }
    OtherMaterialCatalogue loaded;
    // Any failure returns false without a message, and others keeps its previous rows.
    if (loadCatalogueFile(path, loaded).code != rc::Ok)
        return false;
    sortOtherMaterials(loaded, settings.otherMaterialSortOrder());
    others = std::move(loaded);
    return true;
}

} // namespace korvadel
