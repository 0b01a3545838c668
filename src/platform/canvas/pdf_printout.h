#pragma once
// A printout written as a PDF file: A4 portrait, 600 dpi, the whole sheet printable. Needs a
// QGuiApplication (the offscreen platform will do).

#include <functional>
#include <string>

#include "print/printouts.h"
#include "util/result_code.h"

namespace korvadel {

struct PdfResult {
    print::PrintOutcome outcome = print::PrintOutcome::Failed;
    ResultCode writeCode = rc::Ok; // of writing the file, when the printout itself succeeded
    [[nodiscard]] bool ok() const { return outcome == print::PrintOutcome::Printed && writeCode == rc::Ok; }
};

inline constexpr int kPdfResolution = 600;

// The page of every sheet in millimetres, portrait; A4 unless told otherwise (label rolls).
struct PdfPageSize {
    double widthMm = 210;
    double heightMm = 297;
};

// Runs the printout on a PDF canvas and replaces `path` crash-safely with the result; nothing is
// written when the printout fails.
[[nodiscard]] PdfResult printToPdf(const std::string& path,
                                   const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                                   PdfPageSize page = {});

} // namespace korvadel
