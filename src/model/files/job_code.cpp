#include "model/files/job_code.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "model/files/job_file.h"
#include "model/files/job_open_mark.h"
#include "model/lists/side_lists.h"
#include "model/records/job.h"
#include "util/atomic_file.h"
#include "util/fnv_hash.h"
#include "util/letter_case.h"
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
    if (job.jobCode.empty() || !jobFilesWithCode(folder, job.jobCode).empty()) {
        job.jobCode = newJobCode(jobCodesInFolder(folder));
        job.quotesMade = 0;
    }
}

namespace {

// How long a change of another file's code waits for that file's holder: a save does not stand
// still for a copy.
constexpr std::chrono::milliseconds kOtherHolderPatience{500};

// Writes `code` into the header of the job file whose image is `image` (read under its hold), with
// `quotes` made under it (the count is written only when it is not 0 or was there before: a new
// code starts its quotes again).
ResultCode writeHeaderCode(const std::string& path, const std::vector<std::uint8_t>& image, const JobFileHeader& read,
                           const std::string& code, std::uint16_t quotes = 0)
{
    JobFileHeader header = read;
    header.setJobCode(code);
    if (quotes != 0 || read.quotesMade() != 0)
        header.setQuotesMade(quotes);
    std::vector<std::uint8_t> changed = image;
    std::copy(header.bytes().begin() + JobFileHeader::kQuoteMarkAt, header.bytes().end(),
              changed.begin() + JobFileHeader::kQuoteMarkAt);
    return writeFileAtomically(path, changed);
}

// Gives the job file at `path`, which holds `code`, a new one in its header. False when it cannot:
// held by another program, write-protected, of an old level, or no longer holding `code`.
bool renewStoredCode(const std::string& path, const std::string& code)
{
    if (::access(path.c_str(), W_OK) != 0)
        return false;
    const LockRecord hold = LockRecord::take(jobHoldPath(path), kOtherHolderPatience);
    if (!hold.isHeld())
        return false;
    std::string image;
    if (readWholeFile(path, kMaxJobFileSize, image) != ReadRefusal::None)
        return false;
    std::vector<std::uint8_t> bytes(image.begin(), image.end());
    JobFileContents contents;
    if (parseJobFile(bytes, contents) != rc::Ok || contents.job.jobCode != code || contents.level < 4 ||
        bytes.size() < JobFileHeader::kSize)
        return false;
    return writeHeaderCode(path, bytes, contents.header, newJobCode(jobCodesInFolder(folderOf(path)))) == rc::Ok;
}

// Whether the job file at `path`, about to be written with `code` (`onDisc`: the code it holds
// now), keeps that code; see claimJobCode.
bool keepsCode(const std::string& path, const std::string& code, const std::string& onDisc)
{
    const std::optional<FileStamp> own = fileStamp(path);
    std::vector<std::string> others;
    for (std::string& holder : jobFilesWithCode(folderOf(path), code)) {
        const std::optional<FileStamp> stamp = fileStamp(holder);
        if (own && stamp && stamp->device == own->device && stamp->inode == own->inode)
            continue; // `path` itself, under this spelling or another
        others.push_back(std::move(holder));
    }
    if (others.empty())
        return true;
    if (!own || onDisc != code)
        return false;
    for (const std::string& other : others) {
        const std::optional<FileStamp> stamp = fileStamp(other);
        if (!stamp || stamp->modifiedNs <= own->modifiedNs)
            return false;
    }
    for (const std::string& other : others)
        if (!renewStoredCode(other, code))
            return false;
    return true;
}

// The job file read under its hold, for a change of its header alone. Only a file that may be
// written is read so: the write must take no protection away. `hold` is kept by the caller
// through the write.
ResultCode readForHeaderChange(const std::string& path, LockRecord& hold, std::vector<std::uint8_t>& bytes,
                               JobFileContents& contents)
{
    if (!replacementRefusal(path).empty())
        return rc::FileAccessError;
    hold = LockRecord::take(jobHoldPath(path), kJobHoldPatience);
    if (!hold.isHeld())
        return rc::FileAccessError;
    std::string image;
    if (const ReadRefusal refusal = readWholeFile(path, kMaxJobFileSize, image); refusal != ReadRefusal::None)
        return refusal == ReadRefusal::Missing ? rc::FileNotFound : rc::FileAccessError;
    bytes.assign(image.begin(), image.end());
    return parseJobFile(bytes, contents);
}

} // namespace

bool claimJobCode(Job& job, const std::string& path)
{
    const std::string folder = folderOf(path);
    if (!job.jobCode.empty() && keepsCode(path, job.jobCode, headerCode(path)))
        return false;
    job.jobCode = newJobCode(jobCodesInFolder(folder));
    job.quotesMade = 0;
    return true;
}

ResultCode storedJobCode(const std::string& path, std::string& code)
{
    code.clear();
    LockRecord hold;
    std::vector<std::uint8_t> bytes;
    JobFileContents contents;
    if (const ResultCode read = readForHeaderChange(path, hold, bytes, contents); read != rc::Ok)
        return read;
    const std::string& stored = contents.job.jobCode;
    if (!stored.empty() && keepsCode(path, stored, stored)) {
        code = stored;
        return rc::Ok;
    }
    if (contents.level < 4 || bytes.size() < JobFileHeader::kSize)
        return rc::VersionError;
    const std::string fresh = newJobCode(jobCodesInFolder(folderOf(path)));
    if (const ResultCode written = writeHeaderCode(path, bytes, contents.header, fresh); written != rc::Ok)
        return written;
    code = fresh;
    return rc::Ok;
}

std::string quoteNumberText(std::string_view code, unsigned count)
{
    return std::string(code) + "-" + std::to_string(count);
}

std::string nextQuoteNumber(const Job& job)
{
    return quoteNumberText(job.jobCode, job.quotesMade + 1u);
}

ResultCode storedQuoteNumber(const std::string& path, std::string& number)
{
    number.clear();
    LockRecord hold;
    std::vector<std::uint8_t> bytes;
    JobFileContents contents;
    if (const ResultCode read = readForHeaderChange(path, hold, bytes, contents); read != rc::Ok)
        return read;
    if (contents.level < 4 || bytes.size() < JobFileHeader::kSize)
        return rc::VersionError;
    std::string code = contents.job.jobCode;
    std::uint16_t made = contents.job.quotesMade;
    if (code.empty() || !keepsCode(path, code, code)) {
        code = newJobCode(jobCodesInFolder(folderOf(path)));
        made = 0;
    }
    // The count stops at its largest: a number given once is never given again.
    if (made == UINT16_MAX)
        return rc::FileAccessError;
    ++made;
    if (const ResultCode written = writeHeaderCode(path, bytes, contents.header, code, made); written != rc::Ok)
        return written;
    number = quoteNumberText(code, made);
    return rc::Ok;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

namespace {

// FNV-1a: the same on every computer and compiler, which a printed check must be. A text goes in
// after its length, so that two texts never run into each other.
class PartHash {
  public:
    void bytes(std::string_view data)
    {
        number(data.size());
        hash_.add(data);
    }
    void number(std::uint64_t n)
    {
        for (int i = 0; i < 8; ++i)
            hash_.add(static_cast<std::uint8_t>(n >> (8 * i)));
    }
    [[nodiscard]] std::uint64_t value() const { return hash_.value(); }

  private:
    Fnv1a hash_;
};

std::string sideBand(const Job& job, std::uint8_t id)
{
    if (id == 0)
        return {};
    if (const JobEdgeBand* band = findBandById(job.edgeBands, id))
        return upperCase(band->code());
    return "#" + std::to_string(id); // a band the job has not
}

} // namespace

std::string partCheck(const Job& job, const Element& element)
{
    std::uint32_t length = element.length();
    std::uint32_t width = element.width();
    const std::array<std::uint8_t, 4> edges = element.edges(); // the length sides, then the width sides
    std::array<std::string, 2> lengthSides = {sideBand(job, edges[0]), sideBand(job, edges[1])};
    std::array<std::string, 2> widthSides = {sideBand(job, edges[2]), sideBand(job, edges[3])};
    // Which of two opposite sides has a band, and how a part without grain lies, does not make
    // it another part.
    std::sort(lengthSides.begin(), lengthSides.end());
    std::sort(widthSides.begin(), widthSides.end());
    if (element.texture() == 0 && length < width) {
        std::swap(length, width);
        std::swap(lengthSides, widthSides);
    }
    PartHash hash;
    hash.number(length);
    hash.number(width);
    hash.number(element.texture() != 0 ? 1 : 0);
    hash.bytes(element.labelView());
    const std::uint16_t material = element.materialIndex();
    hash.bytes(material >= 1 && material <= job.materials.size() ? upperCase(job.materials[material - 1u].code())
                                                                 : std::string());
    for (const std::string& side : lengthSides)
        hash.bytes(side);
    for (const std::string& side : widthSides)
        hash.bytes(side);
    std::uint64_t value = hash.value();
    std::string check;
    for (std::size_t i = 0; i < kPartCheckLength; ++i) {
        check += kCodeAlphabet[value % kCodeAlphabet.size()];
        value /= kCodeAlphabet.size();
    }
    return check;
}

std::optional<ScannedLabel> parseScannedLabel(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    const auto slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    std::string_view number = text.substr(slash + 1);
    std::string_view check;
    if (const auto second = number.find('/'); second != std::string_view::npos) {
        check = number.substr(second + 1);
        number = number.substr(0, second);
        if (check.size() != kPartCheckLength)
            return std::nullopt;
    }
    if (number.empty() || number.size() > 5)
        return std::nullopt;
    ScannedLabel out;
    for (const char c : text.substr(0, slash))
        out.code += upper(c);
    for (const char c : number) {
        if (c < '0' || c > '9')
            return std::nullopt;
        out.number = out.number * 10 + (c - '0');
    }
    for (const char c : check) {
        if (!isCodeLetter(upper(c)))
            return std::nullopt;
        out.check += upper(c);
    }
    if (!isJobCode(out.code) || out.number < 1)
        return std::nullopt;
    return out;
}

LabelledPart locateLabelledPart(const Job& job, const ScannedLabel& scanned)
{
    LabelledPart part;
    const auto rb = static_cast<std::size_t>(scanned.number);
    if (scanned.check.empty()) {
        if (rb >= 1 && rb <= job.elements.size()) {
            part.atNumber = true;
            part.positions.push_back(rb - 1);
        }
        return part;
    }
    for (std::size_t i = 0; i < job.elements.size(); ++i) {
        if (partCheck(job, job.elements[i]) == scanned.check) {
            part.positions.push_back(i);
            part.atNumber = part.atNumber || i + 1 == rb;
        }
    }
    return part;
}

} // namespace korvadel
