#pragma once
// What the korvadel-tab tests share: running the built tool on files of a scratch folder, reading
// its output back, and the sample job and settings several of them write.

#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/job.h"
#include "model/files/job_file.h"
#include "model/settings/settings_block.h"
#include "support/scratch_folder.h"

namespace korvadel::test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

[[nodiscard]] std::string asText(const std::vector<std::uint8_t>& bytes);

// Where the built tool is, for a test that starts it through a shell.
[[nodiscard]] std::string toolPath();

// Runs the tool with its output sent to files of the folder, and with a file-size limit
// (ulimit -f) in bytes when one is given. SIGXFSZ keeps its default action: ignoring it is the
// tool's own business.
[[nodiscard]] ToolRun runTool(const scratch::ScratchFolder& dir, const std::vector<std::string>& args,
                              rlim_t fileSizeLimit = RLIM_INFINITY);

// The job file as read; a failed read fails the test.
[[nodiscard]] JobFileContents readBack(const std::string& path);

// A job with two bands, a material and information texts, and its elements.
[[nodiscard]] Job csvJob();

// Settings with values off their defaults, a scrambled user text and a byte no field names.
[[nodiscard]] SettingsBlock toolSettings();

[[nodiscard]] std::vector<std::uint8_t> bytesOf(const SettingsBlock& s);

} // namespace korvadel::test
