/*
 * Reads the four catalogue files of a program folder into record lists and writes edits back.
 * Three files are fixed-size binary records; TableKT.csv is comma-separated text whose rows keep
 * their line as read. saveCatalogueChanges runs saveOne for each kind in a fixed order, filling
 * one shared CatalogueSave that starts as `base`. For each changed catalogue, saveOne takes the
 * file's hold, rereads the file, merges only when the file has moved on from `base`, and writes
 * atomically only when the result differs from the file.
 */
#include "model/files/catalogue_files.h"

#include <chrono>
#include <cstring>
#include <span>

#include "model/files/table_kt.h"
#include "util/atomic_file.h"
#include "util/paths.h"
#include "util/readable_file.h"
#include "util/text_tools.h"

namespace korvadel {

namespace {

// The enumerator's value is used directly as the index into CatalogueSetRead::readable.
constexpr std::size_t indexOf(CatalogueKind kind)
{
    return static_cast<std::size_t>(kind);
}

template <EditableCatalogueRecord R> constexpr std::uint64_t maxFileSize()
{
    if constexpr (std::same_as<R, RecommendedBands>)
        return kMaxTableKtSize;
    else
        return kMaxCatalogueFileSize<R>;
}

// Binary records are concatenated in list order, exactly R::kSize bytes each, so three records of
// 100 bytes give 300 bytes; crLf matters only for the text file.
template <EditableCatalogueRecord R> std::string fileBytes(const std::vector<R>& list, bool crLf)
{
    if constexpr (std::same_as<R, RecommendedBands>) {
        return recommendedBandsText(list, crLf);
    } else {
        std::string bytes;
        bytes.reserve(list.size() * R::kSize);
        for (const R& r : list)
            bytes.append(reinterpret_cast<const char*>(r.bytes().data()), R::kSize);
        return bytes;
    }
}

std::string tableKtField(const std::string& field)
{
    // An empty field is quoted so that it is kept as a field, as is one with a comma or quote or a
    // leading space; "A B" stays bare, while " AB" is quoted.
    const bool quote = field.empty() || field.find_first_of(",\"") != std::string::npos || field.front() == ' ';
    return quote ? csvQuoted(field) : field;
}

template <EditableCatalogueRecord R>
void saveOne(const std::string& folder, const CatalogueSet& base, const CatalogueSet& mine, CatalogueSave& result)
{
    constexpr CatalogueKind kind = catalogueKindOf<R>();
    const std::vector<R>& from = catalogueOf<R>(base);
    const std::vector<R>& to = catalogueOf<R>(mine);
    const auto sameLists = [](const std::vector<R>& a, const std::vector<R>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const R& x, const R& y) {
                   return sameCatalogueRecord(x, y);
               });
    };
    // For an unchanged catalogue, no hold is taken and the file is not touched; result.written
    // keeps base's copy.
    if (sameLists(from, to))
        return;
    const std::string path = findFileIgnoringCase(folder, catalogueFileName(kind));
    // The reason follows the path after "\r"; the code is FileAccessError unless a failed write
    // replaces it afterwards.
    const auto failed = [&](std::string reason) {
        std::string text = "Error saving file [" + path + "]";
        if (!reason.empty())
            text += "\r" + reason;
        result.failures.push_back({std::move(text), rc::FileAccessError});
    };
    if (linksOutOfFolder(path, folder)) {
        failed("it is a symbolic link to a file outside the program folder, which is not written");
        return;
    }
    // `held` lives to the end of the function, so the reread, merge and write all happen under the
    // hold.
    LockRecord held =
        LockRecord::take(recordBeside(path, ".hold"), std::chrono::milliseconds(kCatalogueHoldPatienceMs));
    if (!held.isHeld()) {
        if (const std::optional<LockHolder>& other = held.refusedBy())
            failed("The file is being written by another program (user " + other->user + ", computer " +
                   other->host + ", since " + other->sinceText() + ").");
        else
            failed("It could not be held: " + held.path() + " cannot be created" +
                   (held.failure().empty() ? "" : ": " + held.failure()));
        return;
    }
    FileMessage readFailure;
    // For TableKT.csv, this starts from mine's line ending; a file that is present overwrites it
    // with its own, and a missing file leaves it as mine had it.
    bool crLf = kind == CatalogueKind::Recommended ? mine.recommendedCrLf : false;
    const std::optional<std::vector<R>> disk = readCatalogueForEditing<R>(folder, &readFailure, &crLf);
    if (!disk) {
        failed(readFailure.text);
        return;
    }
    std::vector<R> written;
    // If nobody changed the file since `base`, `mine` is written as it is; otherwise a three-way
    // merge of base, mine and disc decides, and its refused changes are reported.
    if (sameLists(*disk, from)) {
        written = to;
    } else {
        CatalogueMerge<R> merged = mergeCatalogue(from, to, *disk);
        result.conflicts.insert(result.conflicts.end(), merged.conflicts.begin(), merged.conflicts.end());
        result.mergedWithOthers.push_back(kind);
        written = std::move(merged.merged);
    }
    // When the result already equals the disc, nothing is written and the kind is not listed in
    // `saved`.
    if (!sameLists(written, *disk)) {
        const std::string bytes = fileBytes(written, crLf);
        const ResultCode code = writeFileAtomically(
            path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (code != rc::Ok) {
            failed(lastWriteFailure());
            result.failures.back().code = code;
            return;
        }
        result.saved.push_back(kind);
    }
    // Links are cleared, as a list freshly read by readCatalogueForEditing has them.
    for (R& r : written)
        if constexpr (!std::same_as<R, RecommendedBands>)
            r.setLink(0);
    // This is reached only after success; every failure above returns first, leaving base's copy
    // in result.written.
    catalogueOf<R>(result.written) = std::move(written);
    if (kind == CatalogueKind::Recommended)
        result.written.recommendedCrLf = crLf;
}

} // namespace

const char* catalogueFileName(CatalogueKind kind)
{
    switch (kind) {
    case CatalogueKind::Boards:
        return "Table.T01";
    case CatalogueKind::Bands:
        return "KTraka.T01";
    case CatalogueKind::Items:
        return "OstMat.T01";
    case CatalogueKind::Recommended:
        return kRecommendedBandsFileName;
    }
    // This is reached only for a value outside the four enumerators.
    return "";
}

RecommendedBandsList parseRecommendedBands(std::string_view text, bool* crLf)
{
    RecommendedBandsList rows;
    // The file counts as CR-LF if any "\r\n" appears anywhere in the text.
    if (crLf)
        *crLf = text.find("\r\n") != std::string_view::npos;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline is still read, and the loop then ends on the empty view.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        std::vector<std::string> fields = splitTableKtLine(line);
        if (fields.empty())
            continue;
        RecommendedBands row;
        row.boardCode = fields.front();
        for (std::size_t i = 1; i < fields.size(); ++i)
            if (!fields[i].empty())
                row.bandCodes.push_back(fields[i]);
        // For "B1,,K2\r\n", this gives board "B1", bands {"K2"} and line "B1,,K2".
        row.line = std::string(line);
        // A line with empty fields between its codes is read as the codes alone; its own text is
        // kept only while it reads back the same.
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string recommendedBandsText(const RecommendedBandsList& rows, bool crLf)
{
    std::string text;
    for (const RecommendedBands& row : rows) {
        // A row keeps its line as read while the line still reads as the row.
        bool keepLine = !row.line.empty();
        if (keepLine) {
            // The stored line is reparsed; only if it yields exactly this one row is it written
            // unchanged. An added band code makes the two differ, so the row is rebuilt from its
            // fields.
            const RecommendedBandsList again = parseRecommendedBands(row.line);
            keepLine = again.size() == 1 && again.front() == row;
        }
        if (keepLine) {
            text += row.line;
        } else {
            text += tableKtField(row.boardCode);
            for (const std::string& code : row.bandCodes)
                text += "," + tableKtField(code);
        }
        // Every row ends with the line ending, including the last.
        text += crLf ? "\r\n" : "\n";
    }
    return text;
}

template <EditableCatalogueRecord R>
std::optional<std::vector<R>> readCatalogueForEditing(const std::string& folder, FileMessage* failure, bool* crLf)
{
    const std::string path = findFileIgnoringCase(folder, catalogueFileName(catalogueKindOf<R>()));
    std::string bytes;
    const ReadRefusal refusal = readWholeFile(path, maxFileSize<R>(), bytes);
    const auto fail = [&](ResultCode code, const std::string& why) -> std::optional<std::vector<R>> {
        if (failure)
            *failure = {"Error loading file [" + path + "]" + (why.empty() ? "" : "\r" + why), code};
        return std::nullopt;
    };
    // A missing file is an empty catalogue, not a failure, and leaves *crLf untouched.
    if (refusal == ReadRefusal::Missing)
        return std::vector<R>{};
    if (refusal != ReadRefusal::None)
        return fail(readRefusalCode(refusal), readRefusalText(refusal, "catalogue", maxFileSize<R>()));
    if constexpr (std::same_as<R, RecommendedBands>) {
        return parseRecommendedBands(bytes, crLf);
    } else {
        // With records of 64 bytes, a file of 130 bytes fails here.
        if (bytes.size() % R::kSize != 0)
            return fail(rc::FileCorrupted, "it ends inside a record");
        std::vector<R> list;
        list.reserve(bytes.size() / R::kSize);
        for (std::size_t at = 0; at < bytes.size(); at += R::kSize) {
            R& r = list.emplace_back();
            // Each record is copied byte for byte, with its link then set to 0.
            std::memcpy(r.bytes().data(), bytes.data() + at, R::kSize);
            r.setLink(0);
        }
        return list;
    }
}

// These explicit instantiations let other files use the template, whose body is only here.
template std::optional<BoardCatalogue> readCatalogueForEditing(const std::string&, FileMessage*, bool*);
template std::optional<EdgeBandCatalogue> readCatalogueForEditing(const std::string&, FileMessage*, bool*);
template std::optional<OtherMaterialCatalogue> readCatalogueForEditing(const std::string&, FileMessage*, bool*);
template std::optional<RecommendedBandsList> readCatalogueForEditing(const std::string&, FileMessage*, bool*);

CatalogueSetRead readCatalogueSet(const std::string& folder)
{
    CatalogueSetRead read;
    // A catalogue that fails is left empty and marked unreadable, and its message is kept; the
    // other catalogues are still read.
    const auto one = [&]<typename R>(std::vector<R>& into, bool* crLf) {
        FileMessage failure;
        if (std::optional<std::vector<R>> list = readCatalogueForEditing<R>(folder, &failure, crLf)) {
            into = std::move(*list);
        } else {
            read.readable[indexOf(catalogueKindOf<R>())] = false;
            read.failures.push_back(std::move(failure));
        }
    };
    one(read.set.boards, nullptr);
    one(read.set.bands, nullptr);
    one(read.set.items, nullptr);
    one(read.set.recommended, &read.set.recommendedCrLf);
    return read;
}

CatalogueSave saveCatalogueChanges(const std::string& folder, const CatalogueSet& base, const CatalogueSet& mine)
{
    CatalogueSave result;
    // Starting from `base` keeps unchanged and failed catalogues as base had them.
    result.written = base;
    // One file after the other in a fixed order, so that two programs never wait on each other.
    saveOne<BoardMaterial>(folder, base, mine, result);
    saveOne<EdgeBandType>(folder, base, mine, result);
    saveOne<OtherMaterial>(folder, base, mine, result);
    saveOne<RecommendedBands>(folder, base, mine, result);
    return result;
}

bool cataloguesAreShipped(const std::string& folder, const std::string& defaultsFolder)
{
    bool anyShipped = false;
    for (const CatalogueKind kind : {CatalogueKind::Boards, CatalogueKind::Bands, CatalogueKind::Items}) {
        std::string ours;
        std::string shipped;
        // One limit, the edge-band one, serves for all three files.
        constexpr std::uint64_t kLimit = kMaxCatalogueFileSize<EdgeBandType>;
        const ReadRefusal shippedRead =
            readWholeFile(findFileIgnoringCase(defaultsFolder, catalogueFileName(kind)), kLimit, shipped);
        const ReadRefusal oursRead = readWholeFile(findFileIgnoringCase(folder, catalogueFileName(kind)), kLimit, ours);
        // A catalogue the defaults lack is shipped only while the folder lacks it too.
        if (shippedRead == ReadRefusal::Missing && oursRead == ReadRefusal::Missing)
            continue;
        // Any other refusal on either side, or any byte difference, settles the answer as false.
        if (shippedRead != ReadRefusal::None || oursRead != ReadRefusal::None || ours != shipped)
            return false;
        anyShipped = true;
    }
    // This is true only when at least one catalogue exists in both folders and every such
    // catalogue matches.
    return anyShipped;
}

} // namespace korvadel
