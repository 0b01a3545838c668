// The command-line tool's JSON dump of any job file the reader accepts: every stored text,
// whatever its bytes, must make a document that can be written and read again.

#include <nlohmann/json.hpp>

#include "cli/tab_json.h"
#include "fuzz_support.h"
#include "model/job_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvadel;
    JobFileContents contents;
    if (readJobFile(fuzz::scratch().write("dump.tab", data, size), contents) != rc::Ok)
        return 0;
    const nlohmann::ordered_json json = jobFileJson(contents);
    std::string text;
    try {
        text = json.dump();
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "dump failed: %s\n", e.what());
        std::abort();
    }
    const auto back = nlohmann::ordered_json::parse(text, nullptr, false);
    FUZZ_CHECK(!back.is_discarded());
    FUZZ_CHECK(back["level"] == contents.level);
    FUZZ_CHECK(back["elements"].size() == contents.job.elements.size());
    return 0;
}
