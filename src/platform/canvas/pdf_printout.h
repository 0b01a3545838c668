#pragma once
// A printout written as a PDF file: A4 portrait at 600 dpi unless told otherwise. Needs a
// QGuiApplication (the offscreen platform will do).

#include <functional>
#include <string>

#include "print/print_frame.h"
#include "print/printouts.h"
#include "util/result_code.h"

namespace korvadel {

struct PdfResult {
    print::PrintOutcome outcome = print::PrintOutcome::Failed;
    ResultCode writeCode = rc::Ok; // of writing the file, when the printout itself succeeded
    [[nodiscard]] bool ok() const { return outcome == print::PrintOutcome::Printed && writeCode == rc::Ok; }
};

inline constexpr int kPdfResolution = 600;

// The margin around the printable area of the printouts, on a printer and in a PDF alike.
inline constexpr double kPrintoutMarginMm = print::kPageMarginMm;

// The page of every sheet in millimetres, portrait; A4 unless told otherwise (label rolls, whose
// labels start at the paper's corner).
struct PdfPageSize {
    double widthMm = 210;
    double heightMm = 297;
    double marginMm = 0;
};

// The page of the table and element list printouts and the quote.
inline constexpr PdfPageSize kPrintoutPage{210, 297, kPrintoutMarginMm};
// The cutting sheet's: A4 landscape, the same margin.
inline constexpr PdfPageSize kCuttingSheetPage{297, 210, kPrintoutMarginMm};

// Runs the printout on a PDF canvas and replaces `path` crash-safely with the result; nothing is
// written when the printout fails or is cancelled. `cancelled`, when given, is asked as the
// printout goes (a progress window's Cancel button).
[[nodiscard]] PdfResult printToPdf(const std::string& path,
                                   const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                                   PdfPageSize page = {}, const std::function<bool()>& cancelled = {});

} // namespace korvadel
