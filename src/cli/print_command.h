#pragma once
// korvadel-tab print: a job's element list printout (or its table printout) as a PDF file, or on
// a print queue named by --printer.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "layout/job_layout.h"
#include "model/records/job.h"
#include "platform/canvas/pdf_printout.h"
#include "print/print_frame.h"

namespace korvadel {

struct PrintCommandOptions {
    std::string input;
    std::string output;
    bool table = false;
    std::optional<std::string> selected; // "FIRST-LAST", element numbers
    std::optional<std::string> dataDir;
    std::optional<std::string> printer; // the queue to print on instead of OUT
};

CLI::App* addPrintCommand(CLI::App& app, PrintCommandOptions& options);

// Throws std::runtime_error with the line to report when a file cannot be read or written.
void runPrint(const PrintCommandOptions& options, const Job& job);

// The cutting layout's boards as a PDF, one board a page, A4 landscape with the printouts'
// margin, as the job window prints it.
void writeLayoutPdf(const std::string& output, const Job& job, const SettingsBlock& settings,
                    const layout::JobLayout& layout, const print::JobDetails& details);

// Writes `output` as a PDF drawn by `printout`, in a GUI application without a display (Qt's
// fonts need one), with Qt's notes about the desktop session kept off stderr. Throws
// std::runtime_error with the line to report when the printout or the file fails.
void writeToolPdf(const std::string& output, const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                  PdfPageSize page = {});

// The same on the print queue `queue`, as a job titled `jobTitle` (the job's caption), on `page`.
// Throws std::runtime_error with the line to report when the queue does not exist or does not
// take the job.
void printOnToolQueue(const std::string& queue, const std::string& jobTitle,
                      const std::function<print::PrintOutcome(print::Canvas&)>& printout, PdfPageSize page);

// Runs `work` inside the tool's GUI application (see writeToolPdf).
void inToolApplication(const std::function<void()>& work);

// "OUT or --printer": exactly one of them, else a usage error when the command line is read.
void requireOutputOrPrinter(CLI::App* command, CLI::Option* output, CLI::Option* printer);

} // namespace korvadel
