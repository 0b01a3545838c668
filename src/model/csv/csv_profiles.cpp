/*
 * Loads the import and export profile areas of a CsvProfileBlock from two fixed files in the
 * program folder, each read whole into a zeroed buffer of kAreaSize bytes.
 */
#include "model/csv/csv_profiles.h"

#include <algorithm>

#include "util/paths.h"

namespace korvadel {

ResultCode readCsvProfileArea(const std::string& path, std::vector<std::uint8_t>& area)
{
    area.assign(CsvProfileBlock::kAreaSize, 0);
    std::vector<std::uint8_t> content;
    std::uintmax_t size = 0;
    // One byte more than the area tells a file that is too large from one that fits exactly.
    const ResultCode code = readFileHead(path, CsvProfileBlock::kAreaSize + 1, content, &size);
    if (code != rc::Ok)
        return code;
    // The file is too large if either the size reported or the bytes returned pass kAreaSize;
    // nothing is copied then, and the area stays zero.
    if (size > CsvProfileBlock::kAreaSize || content.size() > CsvProfileBlock::kAreaSize)
        return rc::UnexpectedError;
    // A shorter file fills the start of the area and leaves the rest zero.
    std::copy(content.begin(), content.end(), area.begin());
    return rc::Ok;
}

std::vector<FileMessage> loadCsvProfiles(const std::string& programDir, CsvProfileBlock& block)
{
    std::vector<FileMessage> messages;
    // Each entry binds its area by reference, so the loop fills the block's own vectors.
    const struct {
        const char* fileName;
        const char* what;
        std::vector<std::uint8_t>& area;
    } files[] = {{"CSVIn.dat", "import", block.importArea()}, {"CSVOut.dat", "export", block.exportArea()}};
    for (const auto& f : files) {
        const std::string path = findFileIgnoringCase(programDir, f.fileName);
        const ResultCode code = readCsvProfileArea(path, f.area);
        // A missing file is no error, and its area simply stays zero.
        if (code != rc::Ok && code != rc::FileNotFound)
            messages.push_back({std::string("Error loading ") + f.what + " CSV profiles (\"" + path + "\")", code});
    }
    return messages;
}

} // namespace korvadel
