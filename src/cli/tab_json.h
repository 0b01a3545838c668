#pragma once
// The JSON form of a job file as it was read, for `korvadel-tab dump`.

#include <ostream>

#include "model/files/job_file.h"

namespace korvadel {

// Writes one compact JSON object (no line break after it). Every key is present (empty arrays
// for sections the level lacks); texts are UTF-8. The lists are written record by record, so
// the document never exists whole in memory.
void writeJobFileJson(std::ostream& out, const JobFileContents& contents);

} // namespace korvadel
