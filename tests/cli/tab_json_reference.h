#pragma once
// The dump's JSON built whole in memory, as `korvadel-tab dump` first did it: the reference the
// streamed dump must match byte for byte.

#include <nlohmann/json.hpp>

#include "model/files/job_file.h"

namespace korvadel::test {

[[nodiscard]] nlohmann::ordered_json referenceJobFileJson(const JobFileContents& contents);

} // namespace korvadel::test
