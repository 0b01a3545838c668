#pragma once
// The JSON form of a job file as it was read, for `korvadel-tab dump`.

#include <nlohmann/json.hpp>

#include "model/job_file.h"

namespace korvadel {

// Every key is present (empty arrays for sections the level lacks); texts are UTF-8.
[[nodiscard]] nlohmann::ordered_json jobFileJson(const JobFileContents& contents);

} // namespace korvadel
