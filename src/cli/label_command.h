#pragma once
// korvadel-tab labels: part labels of a job as a PDF file (A4 sheets or a roll's label pages), or
// as ZPL for a thermal label printer.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "model/records/job.h"

namespace korvadel {

struct LabelCommandOptions {
    std::string input;
    std::string output;
    int every = 0;                     // 0: one label per element
    std::size_t maxLabels = 10000;     // more labels are refused
    std::optional<std::string> sheet;  // "COLSxROWS"
    std::optional<std::string> roll;   // "WxH" in millimetres
    bool zpl = false;
    std::optional<int> dpi;             // of the ZPL printer: 203 or 300
    std::optional<std::string> printer; // the queue to print on instead of OUT
    std::optional<std::string> dataDir;
};

CLI::App* addLabelCommand(CLI::App& app, LabelCommandOptions& options);

// Throws std::runtime_error with the line to report when the PDF or ZPL cannot be made.
void runLabels(const LabelCommandOptions& options, const Job& job);

} // namespace korvadel
