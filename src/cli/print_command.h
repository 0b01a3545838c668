#pragma once
// korvadel-tab print: a job's element list printout (or its table printout) as a PDF file.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "layout/job_layout.h"
#include "model/job.h"
#include "platform/canvas/pdf_printout.h"

namespace korvadel {

struct PrintCommandOptions {
    std::string input;
    std::string output;
    bool table = false;
    std::optional<std::string> selected; // "FIRST-LAST", element numbers
    std::optional<std::string> dataDir;
};

CLI::App* addPrintCommand(CLI::App& app, PrintCommandOptions& options);

// Throws std::runtime_error with the line to report when a file cannot be read or written.
void runPrint(const PrintCommandOptions& options, const Job& job);

// The cutting layout's boards as a PDF, one board a page, A4 landscape.
void writeLayoutPdf(const std::string& output, const Job& job, const SettingsBlock& settings,
                    const layout::JobLayout& layout);

// Writes `output` as a PDF drawn by `printout`, in a GUI application without a display (Qt's
// fonts need one), with Qt's notes about the desktop session kept off stderr. Throws
// std::runtime_error with the line to report when the printout or the file fails.
void writeToolPdf(const std::string& output, const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                  PdfPageSize page = {});

} // namespace korvadel
