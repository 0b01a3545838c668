#pragma once
// The main window's three catalogues and the loaders that (re)read them from the program folder.
// The loaders only report; the window shows `message` (with `code`) when it is not empty.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "model/lists/catalogue.h"
#include "util/result_code.h"

namespace korvadel {

struct CatalogueLoadReport {
    bool ok = false;
    bool reread = false; // the catalogue was replaced (the board loader may find the file unchanged)
    std::string message; // to be shown with `code`; empty when nothing must be shown
    ResultCode code = rc::Ok;
    ReadRefusal refusal = ReadRefusal::None; // why the file was not read at all, when so
};

class CatalogueStore {
public:
    // Waits between retries; the GUI passes one that keeps painting, tests one that returns.
    using WaitFunction = std::function<void(int milliseconds)>;

    static constexpr const char* kBoardFileName = "Table.T01";
    static constexpr const char* kEdgeBandFileName = "KTraka.T01";
    static constexpr const char* kOtherMaterialFileName = "OstMat.T01";
    static constexpr int kOtherMaterialAttempts = 5;

    explicit CatalogueStore(std::string programFolder, WaitFunction wait = {});

    // With onlyIfChanged, a board file whose modification time is the one of the last successful
    // load is not read again. A missing file fails without a message and keeps the catalogue;
    // a faulty one keeps the records read before the fault and reports the message.
    CatalogueLoadReport loadBoardCatalogue(bool onlyIfChanged);
    // A missing file means an empty catalogue; a faulty one keeps the previous catalogue.
    CatalogueLoadReport loadEdgeBandCatalogue();
    // Another workstation may hold the file, so it is locked and opened with retries; failures are
    // silent and keep the previous catalogue. The new catalogue is sorted by the setting, which is
    // reset to 0 when it is not a known order (0..3).
    CatalogueLoadReport loadOtherMaterialCatalogue(int& otherMaterialSortSetting);

    [[nodiscard]] const BoardCatalogue& boards() const { return boards_; }
    [[nodiscard]] const EdgeBandCatalogue& edgeBands() const { return edgeBands_; }
    [[nodiscard]] const OtherMaterialCatalogue& otherMaterials() const { return otherMaterials_; }
    [[nodiscard]] const std::string& programFolder() const { return programFolder_; }

    // The data file's path in the program folder, matched ignoring letter case.
    [[nodiscard]] std::string pathOf(const std::string& fileName) const;

    void setWaitFunction(WaitFunction wait);
    void freeAll();

private:
    void waitBeforeRetry();

    std::string programFolder_;
    WaitFunction wait_;
    std::minstd_rand random_;
    BoardCatalogue boards_;
    EdgeBandCatalogue edgeBands_;
    OtherMaterialCatalogue otherMaterials_;
    std::optional<std::int64_t> boardFileTime_; // at the last successful board load
};

} // namespace korvadel
