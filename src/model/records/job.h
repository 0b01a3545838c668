#pragma once
// Everything one job holds: the cutting list and its side lists, customer data and the note.
// A job window owns one Job; the job file stores one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/catalogue_records.h"
#include "model/records/element.h"
#include "model/records/job_records.h"

namespace korvadel {

using ElementList = std::vector<Element>;
using JobMaterialList = std::vector<JobMaterial>;
using JobEdgeBandList = std::vector<JobEdgeBand>;
using AddInfoList = std::vector<AddInfoRecord>;
using BillingItemList = std::vector<BillingItem>;
using BoardCatalogue = std::vector<BoardMaterial>;
using EdgeBandCatalogue = std::vector<EdgeBandType>;
using OtherMaterialCatalogue = std::vector<OtherMaterial>;

// A job file stores at most this many elements (its element count is 16 bits).
inline constexpr std::size_t kMaxJobElements = 65535;

struct Job {
    ElementList elements;
    JobMaterialList materials;
    JobEdgeBandList edgeBands;
    AddInfoList addInfo;
    BillingItemList openItems;
    BillingItemList bookedItems;

    // Customer data as stored (Windows-1250 bytes).
    std::int32_t customerNumber = 0;
    std::string customerName;
    std::string customerAddress;
    std::string customerPhone;
    std::vector<std::string> noteLines;

    // The material selected in the job window; position is 1-based in `materials`, 0 for none.
    std::string currentMaterialLabel;
    std::string currentMaterialCode;
    int currentMaterialPosition = 0;

    // The code that part labels carry (model/job_code.h); empty until the job gets one.
    std::string jobCode;
    // How many quotes were made under that code: the next one is numbered "CODE-" and this
    // plus one (model/job_code.h). Starts again at 0 with a new code.
    std::uint16_t quotesMade = 0;
};

} // namespace korvadel
