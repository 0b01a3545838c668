#pragma once
// korvadel-tab layout: the cutting layout of a job for quoting, as text per material or as one
// JSON object (and, where the tool draws PDFs, the boards as a PDF); the boards as DXF drawings
// and the saw's cuts as CSV.

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>

#include "layout/job_layout.h"
#include "model/records/job.h"

namespace korvadel {

struct LayoutCommandOptions {
    std::string input;
    std::optional<std::string> dataDir;
    std::optional<int> kerf;
    std::optional<std::string> trims; // "L1,L2,W1,W2"
    bool json = false;
    std::optional<std::string> pdf;
    std::optional<std::string> dxf;  // a folder: one drawing per board
    std::optional<std::string> cuts; // the saw's cut plan as CSV
};

CLI::App* addLayoutCommand(CLI::App& app, LayoutCommandOptions& options);

// The settings' kerf and trims with the command line's in their place.
[[nodiscard]] layout::LayoutSettings layoutSettingsFor(const LayoutCommandOptions& options,
                                                       layout::LayoutSettings fromSettings);

void writeLayoutText(std::ostream& out, const layout::JobLayout& layout);
// Each board with its parts and the saw's plan as the sheet prints it under `settings`.
void writeLayoutJson(std::ostream& out, const layout::JobLayout& layout, const layout::LayoutSettings& settings);

} // namespace korvadel
