#pragma once
// korvadel-tab labels: part labels of a job as a PDF file (A4 sheets or a roll's label pages).

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

#include "model/job.h"

namespace korvadel {

struct LabelCommandOptions {
    std::string input;
    std::string output;
    int every = 0;                     // 0: one label per element
    std::optional<std::string> sheet;  // "COLSxROWS"
    std::optional<std::string> roll;   // "WxH" in millimetres
    std::optional<std::string> dataDir;
};

CLI::App* addLabelCommand(CLI::App& app, LabelCommandOptions& options);

// Throws std::runtime_error with the line to report when the PDF cannot be made.
void runLabels(const LabelCommandOptions& options, const Job& job);

} // namespace korvadel
