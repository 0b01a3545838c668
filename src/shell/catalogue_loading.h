#pragma once
// The main window's three catalogue loaders: they read Table.T01, KTraka.T01 and OstMat.T01
// from the program folder and show the load errors that the user must see.

#include <cstdint>
#include <optional>
#include <string>

#include "model/job.h"

namespace korvadel {

class SettingsBlock;
class UiServices;

// Returns whether the file was read. With onlyIfChanged, a file whose modification time equals
// `fileTime` is not read again. A missing file leaves the catalogue as it is, without a message.
bool loadBoardCatalogue(UiServices& ui, const std::string& programDirectory, bool onlyIfChanged,
                        BoardCatalogue& boards, std::optional<std::int64_t>& fileTime);
// A missing file empties the catalogue; a damaged one keeps the previous catalogue.
bool loadEdgeBandCatalogue(UiServices& ui, const std::string& programDirectory, EdgeBandCatalogue& bands);
// Sorted by the settings' other-material order; failures are silent and keep the catalogue.
bool loadOtherMaterialCatalogue(UiServices& ui, const std::string& programDirectory, const SettingsBlock& settings,
                                OtherMaterialCatalogue& others);

} // namespace korvadel
