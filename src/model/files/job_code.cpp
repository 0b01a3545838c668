#include "model/files/job_code.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "model/records/job.h"
#include "model/files/job_file.h"
#include "model/files/job_open_mark.h"
#include "util/atomic_file.h"
#include "util/lock_record.h"
#include "util/paths.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

// Capital letters and digits that a person reading the printed code cannot take for another:
// no 0/O/D/Q, 1/I/L/J, 2/Z, 5/S, 8/B, U/V.
constexpr std::string_view kCodeAlphabet = "ACEFGHKMNPRTWXY3467";

bool isCodeLetter(char c)
{
    return kCodeAlphabet.find(c) != std::string_view::npos;
}

std::string headerCode(const std::string& path)
{
    const ReadableFile file(path, kMaxJobFileSize);
    if (file.fd() < 0 || file.size() < JobFileHeader::kSize)
        return {};
    std::vector<std::uint8_t> header(JobFileHeader::kSize);
    std::size_t got = 0;
    while (got < header.size()) {
        const ssize_t n = ::read(file.fd(), header.data() + got, header.size() - got);
        if (n <= 0)
            return {};
        got += static_cast<std::size_t>(n);
    }
    JobFileContents contents;
    // Only the header is wanted: the body is not there, which the parser takes as a job whose
    // sections end early.
    if (parseJobFile(header, contents) != rc::Ok)
        return {};
    return contents.job.jobCode;
}

} // namespace

bool isJobCode(std::string_view code)
{
    if (code.size() < 4 || code.size() > kJobCodeCapacity)
        return false;
    for (const char c : code)
        if (!isCodeLetter(c))
            return false;
    return true;
}

namespace {

// The job files directly in `folder`, in byte order of their names.
std::vector<std::string> jobFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() >= 5 && fileNamesEqualIgnoringCase(name.substr(name.size() - 4), ".tab"))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

std::set<std::string> jobCodesInFolder(const std::string& folder, const std::string& except)
{
    std::set<std::string> codes;
    for (const std::string& name : jobFileNames(folder))
        if (name != except)
            if (std::string code = headerCode(joinPath(folder, name)); !code.empty())
                codes.insert(std::move(code));
    return codes;
}

std::vector<std::string> jobFilesWithCode(const std::string& folder, std::string_view code)
{
    std::vector<std::string> files;
    for (const std::string& name : jobFileNames(folder))
        if (const std::string path = joinPath(folder, name); headerCode(path) == code)
            files.push_back(path);
    return files;
}

std::string newJobCode(const std::set<std::string>& taken)
{
    std::random_device seed;
    std::mt19937_64 random(static_cast<std::uint64_t>(seed()) << 32 ^ seed());
    std::uniform_int_distribution<std::size_t> letter(0, kCodeAlphabet.size() - 1);
    for (;;) {
        std::string code;
        for (std::size_t i = 0; i < kJobCodeLength; ++i)
            code += kCodeAlphabet[letter(random)];
        if (!taken.contains(code))
            return code;
    }
}

void ensureJobCode(Job& job, const std::string& folder)
{
    if (job.jobCode.empty())
        job.jobCode = newJobCode(jobCodesInFolder(folder));
}

ResultCode storedJobCode(const std::string& path, std::string& code)
{
    code.clear();
    // Only a file that may be written is given a code: the write must take no protection away.
    if (!replacementRefusal(path).empty())
        return rc::FileAccessError;
    const LockRecord hold = LockRecord::take(jobHoldPath(path), kJobHoldPatience);
    if (!hold.isHeld())
        return rc::FileAccessError;
    std::string image;
    if (const ReadRefusal refusal = readWholeFile(path, kMaxJobFileSize, image); refusal != ReadRefusal::None)
        return refusal == ReadRefusal::Missing ? rc::FileNotFound : rc::FileAccessError;
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(image.data()), image.size());
    JobFileContents contents;
    if (const ResultCode read = parseJobFile(bytes, contents); read != rc::Ok)
        return read;
    if (!contents.job.jobCode.empty()) {
        code = contents.job.jobCode;
        return rc::Ok;
    }
    if (contents.level < 4 || image.size() < JobFileHeader::kSize)
        return rc::VersionError;
    const std::string fresh = newJobCode(jobCodesInFolder(folderOf(path)));
    JobFileHeader header = contents.header;
    header.setJobCode(fresh);
    std::vector<std::uint8_t> changed(bytes.begin(), bytes.end());
    std::copy(header.bytes().begin() + JobFileHeader::kJobCodeAt, header.bytes().end(),
              changed.begin() + JobFileHeader::kJobCodeAt);
    if (const ResultCode written = writeFileAtomically(path, changed); written != rc::Ok)
        return written;
    code = fresh;
    return rc::Ok;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<ScannedLabel> parseScannedLabel(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    const auto slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= text.size() || text.size() - slash > 6)
        return std::nullopt;
    ScannedLabel out;
    for (const char c : text.substr(0, slash))
        out.code += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    for (const char c : text.substr(slash + 1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        out.number = out.number * 10 + (c - '0');
    }
    if (!isJobCode(out.code) || out.number < 1)
        return std::nullopt;
    return out;
}

} // namespace korvadel
