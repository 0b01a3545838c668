#pragma once
// The element list as comma-separated values for spreadsheet programs: UTF-8 with a byte order
// mark (so they do not guess the code page), a header row, CRLF line ends and RFC 4180 quoting.

#include <string>

#include "model/records/job.h"
#include "util/result_code.h"

namespace korvadel {

// One row per element in list order with the columns RB (row number from 1), DUZINA, SIRINA
// (millimetres), KOM, OZNAKA, MATERIJAL (code of the element's job material, empty for none),
// TEKSTURA, PRIORITET (0/1), KT_GORE, KT_DOLE, KT_LEVO, KT_DESNO (band codes of the upper, lower,
// left and right sides, empty for none) and INFO1..INFO20 (the element's information texts).
[[nodiscard]] std::string elementsCsv(const Job& job);

// Writes elementsCsv crash-safely: rc::Ok, rc::FileAccessError (create), rc::DiscFull (write) or
// rc::UnexpectedError (close or rename); a failure leaves the previous file as it was.
[[nodiscard]] ResultCode exportElementsCsv(const Job& job, const std::string& path);

} // namespace korvadel
