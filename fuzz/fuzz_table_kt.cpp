// The TableKT.csv splitter and the search for a material's line, on any text.

#include "fuzz_support.h"
#include "model/files/table_kt.h"
#include "util/bytes.h"
#include "util/letter_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto fields = korvadel::splitTableKtLine(text);
    FUZZ_CHECK(fields.size() <= korvadel::kTableKtMaxFields);
    FUZZ_CHECK(text.empty() == fields.empty());
    // Fields never grow: quotes and separators are only ever taken away.
    std::size_t total = 0;
    for (const auto& f : fields)
        total += f.size();
    FUZZ_CHECK(total <= text.size());

    // The first field of the first line names a material whose codes are that line's other fields.
    auto firstLine = text.substr(0, text.find('\n'));
    if (firstLine.ends_with('\r'))
        firstLine.remove_suffix(1);
    auto firstFields = korvadel::splitTableKtLine(firstLine);
    if (!firstFields.empty()) {
        const std::string material = korvadel::upperCase(firstFields.front());
        firstFields.erase(firstFields.begin());
        if (!material.empty())
            FUZZ_CHECK(korvadel::recommendedBandCodes(text, material) == firstFields);
    }
    return 0;
}
