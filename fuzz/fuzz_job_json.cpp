// The command-line tool's JSON dump of any job file the reader accepts: every stored text,
// whatever its bytes, must make a document that can be read again, written record by record
// exactly as the document built whole would be.

#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/tab_json.h"
#include "cli/tab_json_reference.h"
#include "fuzz_support.h"
#include "model/files/job_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvadel;
    JobFileContents contents;
    if (parseJobFile(std::span<const std::uint8_t>(data, size), contents) != rc::Ok)
        return 0;
    std::ostringstream streamed;
    std::string whole;
    try {
        writeJobFileJson(streamed, contents);
        whole = test::referenceJobFileJson(contents).dump();
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "dump failed: %s\n", e.what());
        std::abort();
    }
    FUZZ_CHECK(streamed.str() == whole);
    const auto back = nlohmann::ordered_json::parse(whole, nullptr, false);
    FUZZ_CHECK(!back.is_discarded());
    FUZZ_CHECK(back["level"] == contents.level);
    FUZZ_CHECK(back["elements"].size() == contents.job.elements.size());
    return 0;
}
