#pragma once
// korvadel-tab find: from the text a scanner reads off a part label back to its job and element.

#include <CLI/CLI.hpp>

#include <optional>
#include <string>

namespace korvadel {

struct FindCommandOptions {
    std::string scanned;                // "CODE/RB/CHECK" (or "CODE/RB"), as a scanner reads a label
    std::optional<std::string> dataDir; // the program folder; its 01_DATA is searched too
};

// korvadel-tab find: the job file and the element a scanned part label names.
CLI::App* addFindCommand(CLI::App& app, FindCommandOptions& options);
// Prints "file: ..." and where the labelled part is ("element: ...", after a "changed: ..." line
// when the job moved it) for every job with the code; throws std::runtime_error when no job has
// the part, and when more than one has (the scan cannot tell which).
void runFind(const FindCommandOptions& options);

} // namespace korvadel
