#pragma once
// The workshop's catalogues: board materials, edge bands and other material, read from their
// files; lookups, filtered copies and sorts.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "model/job.h"
#include "util/result_code.h"

namespace korvadel {

// Lookups: codes and labels compare ignoring ASCII letter case.
[[nodiscard]] const BoardMaterial* findBoardByCode(const BoardCatalogue& boards, std::string_view code);
[[nodiscard]] const BoardMaterial* findBoardByLabel(const BoardCatalogue& boards, std::string_view label);
struct FoundBoard {
    const BoardMaterial* record = nullptr;
    long position = -1;
};
// selector 2 = by label, anything else = by code
[[nodiscard]] FoundBoard findBoardWithPosition(const BoardCatalogue& boards, std::string_view text, int selector);
[[nodiscard]] const EdgeBandType* findEdgeBandByCode(const EdgeBandCatalogue& bands, std::string_view code);
[[nodiscard]] const OtherMaterial* findOtherByCode(const OtherMaterialCatalogue& others, std::string_view code);

} // namespace korvadel
