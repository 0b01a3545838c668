// The band file reader (DefKT.Dat) on any bytes, and its writer on whatever it read: the reader
// takes exactly the complete 100-byte records, and the writer stores them again byte for byte
// (link slots written as 0), replacing or appending.

#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "model/lists/side_lists.h"

namespace {

using korvadel::fuzz::fileBytes;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvadel;
    auto& folder = fuzz::scratch();
    const std::string input = folder.write("DefKT.Dat", data, size);

    // Records read before a fault stay appended to what the list held.
    JobEdgeBandList bands(1);
    const ResultCode read = readBandFile(bands, input);
    const std::size_t complete = size / JobEdgeBand::kSize;
    FUZZ_CHECK(read == (size % JobEdgeBand::kSize == 0 ? rc::Ok : rc::FileCorrupted));
    FUZZ_CHECK(bands.size() == 1 + complete);
    for (std::size_t i = 0; i < complete; ++i)
        FUZZ_CHECK(std::equal(bands[i + 1].bytes().begin(), bands[i + 1].bytes().end(), data + i * JobEdgeBand::kSize));
    bands.erase(bands.begin());

    std::vector<std::uint8_t> expected(data, data + complete * JobEdgeBand::kSize);
    for (std::size_t i = 0; i < complete; ++i)
        std::memset(expected.data() + i * JobEdgeBand::kSize + JobEdgeBand::kLinkOffset, 0, 4);

    const std::string output = folder.file("written.dat");
    ::unlink(output.c_str());
    FUZZ_CHECK(writeBandFile(bands, output, false) == rc::Ok);
    FUZZ_CHECK(fileBytes(output) == expected);
    FUZZ_CHECK(writeBandFile(bands, output, true) == rc::Ok);
    std::vector<std::uint8_t> twice = expected;
    twice.insert(twice.end(), expected.begin(), expected.end());
    FUZZ_CHECK(fileBytes(output) == twice);

    JobEdgeBandList back;
    FUZZ_CHECK(readBandFile(back, output) == rc::Ok);
    FUZZ_CHECK(back.size() == 2 * bands.size());
    return 0;
}
