// korvadel-tab: job files (.tab) on the command line - summary, JSON dump, conversion to the
// newest format, merging, CSV export and import, adding an element, the statistics and billing
// pages, cutting layouts, printouts and part labels as PDF, the settings and the catalogues of a program folder. Exit status:
// 0 success, 1 a file error (one line on stderr), 2 a wrong call (usage on stderr).

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "find_command.h"
#include "layout/offcut_stock.h"
#include "layout/stock_cut.h"
#include "layout_command.h"
#include "model/lists/billing.h"
#include "model/lists/catalogue.h"
#include "model/files/catalogue_loaders.h"
#include "model/csv/csv_export.h"
#include "model/csv/csv_import.h"
#include "model/commands/element_commands.h"
#include "model/commands/entry_commands.h"
#include "model/lists/entry_rules.h"
#include "model/commands/merge_commands.h"
#include "model/files/job_code.h"
#include "model/files/job_documents.h"
#include "model/files/job_file.h"
#include "model/screens/job_materials.h"
#include "model/files/job_open_mark.h"
#include "model/lists/merge.h"
#include "model/settings/settings_block.h"
#include "model/files/startup_files.h"
#include "quote_command.h"
#include "catalogue_command.h"
#include "settings_command.h"
#include "stock_command.h"
#include "tab_json.h"
#include "print/board_dxf.h"
#include "print/cut_list_csv.h"
#ifdef KORVADEL_TAB_PRINT
#include "label_command.h"
#include "print/label_layout.h"
#include "print/quote_printout.h"
#include "print_command.h"
#endif
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/lock_record.h"
#include "util/paths.h"
#include "util/program_version.h"
#include "util/result_code.h"

using namespace korvadel;

namespace {

constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;
// import-csv wrote the job but left rows out (each is named on stderr).
constexpr int kExitRowsLeftOut = 3;
bool rowsLeftOut = false;

// A failed file operation, reported as "error: <what>: <code> [<code text>]", or with the reason
// a file was refused as "error: <what>: <reason>: <code> [<code text>]".
struct FileError {
    std::string what;
    ResultCode code;
    std::string reason;
};

[[noreturn]] void fail(std::string what, ResultCode code, std::string reason = {})
{
    throw FileError{std::move(what), code, std::move(reason)};
}

// The message box texts separate lines with "\r"; a terminal wants "\n".
std::string withLineBreaks(std::string text)
{
    for (char& c : text)
        if (c == '\r')
            c = '\n';
    return text;
}

// A command whose output is one of its input jobs changes that job in place. It holds the job
// from its read until the new file replaces it, so that programs changing the same job one after
// another each see the other's change instead of overwriting it; each waits its turn this long.
// The hold is a lock record beside the job (".NAME.hold"), which reaches the other computers of a
// shared folder, and the job itself is not kept open: a file server may refuse, or put off, the
// replacement of a file that is open.
constexpr std::chrono::seconds kInPlacePatience{30};

struct InPlaceJob {
    std::string path;
    LockRecord hold;
};
InPlaceJob inPlace;

// Whether two paths name one job. Another program may replace the job between two looks at it,
// which must not make one file look like two (the change would then run without holding the
// job): the first path is looked at again until it stayed put around the look at the second.
bool sameFile(const std::string& a, const std::string& b)
{
    if (a == b)
        return true;
    for (int attempt = 0; attempt < 100; ++attempt) {
        struct stat sa {};
        struct stat sb {};
        struct stat again {};
        if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
            return false;
        if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino)
            return true;
        if (::stat(a.c_str(), &again) != 0)
            return false;
        if (again.st_dev == sa.st_dev && again.st_ino == sa.st_ino)
            return false;
    }
    return false;
}

// The files of the program folder a command may read.
std::vector<std::string> dataFolderInputs(const std::string& dataDir)
{
    std::vector<std::string> names = {kSettingsFileName,
                                      kSettingsBackupName,
                                      CatalogueStore::kBoardFileName,
                                      CatalogueStore::kEdgeBandFileName,
                                      CatalogueStore::kOtherMaterialFileName,
                                      std::string(kCsvMappingFileName)};
#ifdef KORVADEL_TAB_PRINT
    names.emplace_back(print::kLabelLayoutFileName);
#endif
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (std::string path = findFileIgnoringCase(dataDir, name); !path.empty())
            found.push_back(std::move(path));
    return found;
}

struct FilesOfCommand {
    std::vector<std::string> reads;
    std::vector<std::string> writes;
    std::vector<std::string> changedInPlace; // of `reads`
    std::optional<std::string> dataDir;
};

// "OUT is the file IN that the command reads" when an output is one of the inputs that the
// command does not change in place by design.
std::optional<std::string> outputOverInput(const FilesOfCommand& files)
{
    std::vector<std::string> reads = files.reads;
    if (files.dataDir)
        for (std::string& path : dataFolderInputs(*files.dataDir))
            reads.push_back(std::move(path));
    for (const std::string& written : files.writes) {
        if (written.empty())
            continue;
        for (const std::string& read : reads) {
            if (read.empty() || !sameFile(read, written))
                continue;
            const bool byDesign = std::find(files.changedInPlace.begin(), files.changedInPlace.end(), read) !=
                                 files.changedInPlace.end();
            if (!byDesign)
                return written + " is the file " + read + " that the command reads";
        }
    }
    return std::nullopt;
}

// Whether `path` is where standard output goes: /dev/stdout, or the file the shell sent it to.
// The output is looked at only when standard output is a file: a look at a job on a share before
// it is held would let the share client answer later looks from what it saw then.
bool isStandardOutput(const std::string& path)
{
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"})
        if (path == name)
            return true;
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode))
        return false;
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && out.st_dev == named.st_dev && out.st_ino == named.st_ino;
}

void holdWhenInPlace(const std::vector<std::string>& inputs, const std::string& output)
{
    for (const std::string& in : inputs) {
        if (!in.empty() && sameFile(in, output)) {
            inPlace.path = in;
            inPlace.hold = LockRecord::take(jobHoldPath(in), kInPlacePatience);
            if (!inPlace.hold.isHeld()) {
                const std::optional<LockHolder>& other = inPlace.hold.refusedBy();
                fail("reading " + in, rc::FileAccessError,
                     other ? "is being changed by another program (user " + other->user + ", computer " + other->host +
                                 ", since " + other->sinceText() + ")"
                           : "could not be held: " + inPlace.hold.path() + " cannot be created" +
                                 (inPlace.hold.failure().empty() ? "" : ": " + inPlace.hold.failure()));
            }
            return;
        }
    }
}

JobFileContents readOrFail(const std::string& path)
{
    JobFileContents contents;
    ReadRefusal refusal = ReadRefusal::None;
    // The job changed in place is read like any other: its hold is a record beside it, which
    // keeps no reader waiting (also when a job is merged into itself under another spelling).
    const ResultCode code = readJobFile(path, contents, &refusal);
    if (code != rc::Ok)
        fail("reading " + path, code, readRefusalText(refusal, "job file", kMaxJobFileSize));
    return contents;
}

void writeOrFail(const std::string& path, Job& job)
{
    (void)claimJobCode(job, path);
    if (const ResultCode code = writeJobFile(path, job); code != rc::Ok)
        fail("writing " + path, code, lastWriteFailure());
}

// A job whose elements changed is prepared as the program's save prepares it (the bands' used
// lengths follow the elements: the cutting optimiser reads them), with the band allowance of the
// data folder's settings; merging and sorting are left to the command itself.
void writeChangedOrFail(const std::string& path, Job& job, const std::optional<std::string>& dataDir)
{
    SaveSettings save;
    if (SettingsBlock settings; dataDir && readProgramSettings(*dataDir, settings).code == rc::Ok)
        save.edgeBandAllowance = settings.edgeBandAllowance();
    prepareJobForSave(job, save);
    writeOrFail(path, job);
}

// The catalogues of a data folder. A missing catalogue file is an empty catalogue, as for the
// program; a damaged one is an error.
struct Catalogues {
    BoardCatalogue boards;
    EdgeBandCatalogue bands;
};

Catalogues loadCatalogues(const std::string& dataDir)
{
    if (!directoryExists(dataDir))
        fail("data folder " + dataDir, rc::FileNotFound);
    CatalogueStore store(dataDir);
    const CatalogueLoadReport boards = store.loadBoardCatalogue(false);
    if (!boards.message.empty())
        fail("reading " + store.pathOf(CatalogueStore::kBoardFileName), boards.code,
             readRefusalText(boards.refusal, "board catalogue", kMaxCatalogueFileSize<BoardMaterial>));
    const CatalogueLoadReport bands = store.loadEdgeBandCatalogue();
    if (!bands.message.empty())
        fail("reading " + store.pathOf(CatalogueStore::kEdgeBandFileName), bands.code,
             readRefusalText(bands.refusal, "edge-band catalogue", kMaxCatalogueFileSize<EdgeBandType>));
    return {store.boards(), store.edgeBands()};
}

// A job as the load command hands it on: groups dissolved and, with a data folder, materials
// refreshed from its board catalogue. The notice about dissolved groups goes to stdout.
Job loadForCommand(const std::string& path, const Catalogues* catalogues)
{
    JobFileContents contents = readOrFail(path);
    Job job = std::move(contents.job);
    if (catalogues != nullptr)
        refreshMaterials(job.materials, catalogues->boards);
    if (dissolveGroups(job, contents.groups))
        std::cout << withLineBreaks(std::string(kGroupsDissolvedNotice));
    return job;
}

void runInfo(const std::string& path)
{
    const JobFileContents c = readOrFail(path);
    const auto line = [](std::string_view name, const auto& value) { std::cout << name << value << '\n'; };
    line("file:                ", path);
    line("format tag:          ", fromWindows1250(c.header.formatTag()));
    line("level:               ", c.level);
    line("customer:            ", fromWindows1250(c.header.customerName()));
    line("job code:            ", c.job.jobCode.empty() ? "(none yet)" : c.job.jobCode);
    line("elements:            ", c.job.elements.size());
    line("element groups:      ", groupsInUse(c.groups).size());
    line("edge bands:          ", c.job.edgeBands.size());
    line("information records: ", c.job.addInfo.size());
    line("open items:          ", c.job.openItems.size());
    line("booked items:        ", c.job.bookedItems.size());
    line("materials:           ", c.job.materials.size());
}

void runDump(const std::string& path)
{
    writeJobFileJson(std::cout, readOrFail(path));
    std::cout << '\n';
}

void runConvert(const std::string& in, const std::string& out, const std::optional<std::string>& dataDir)
{
    std::optional<Catalogues> catalogues;
    if (dataDir)
        catalogues = loadCatalogues(*dataDir);
    Job job = loadForCommand(in, catalogues ? &*catalogues : nullptr);
    if (catalogues)
        applyCurrentMaterialFromCatalogue(job, catalogues->boards);
    writeOrFail(out, job);
}

void runMerge(const std::string& targetPath, const std::string& sourcePath, const std::string& out,
              const std::optional<std::string>& dataDir)
{
    const Catalogues catalogues = dataDir ? loadCatalogues(*dataDir) : Catalogues{};
    const Catalogues* refresh = dataDir ? &catalogues : nullptr;
    // The target stands for a job open in its window, so it was loaded as such.
    Job target = loadForCommand(targetPath, refresh);
    if (refresh != nullptr)
        applyCurrentMaterialFromCatalogue(target, catalogues.boards);
    const Job source = loadForCommand(sourcePath, refresh);
    const MergeReport report = mergeJob(target, source, catalogues.boards, catalogues.bands);
    if (target.elements.size() > kMaxJobElements)
        throw std::runtime_error(sourcePath + ": " + withLineBreaks(std::string(kTooManyElementsMessage)));
    if (report.infoDropped > 0)
        throw std::runtime_error(sourcePath + ": " + withLineBreaks(std::string(kNoInfoNumbersMessage)));
    writeChangedOrFail(out, target, dataDir);
    if (!report.text.empty())
        std::cout << withLineBreaks(fromWindows1250(report.text)) << '\n';
}

// The billing grid as the page "Dodatni Materijal" shows it, one tab-separated line per row:
// header, items, total. With a data folder, prices and "(?)" marks follow its OstMat.T01 and the
// amounts its Setup.Dat (or setup.bak); otherwise no code is known and amounts have 2 decimals.
void runBilling(const std::string& in, const std::optional<std::string>& dataDir)
{
    const Job job = loadForCommand(in, nullptr);
    OtherMaterialCatalogue catalogue;
    int roundingExponent = -2;
    if (dataDir) {
        if (!directoryExists(*dataDir))
            fail("data folder " + *dataDir, rc::FileNotFound);
        CatalogueStore store(*dataDir);
        SettingsBlock settings;
        if (readProgramSettings(*dataDir, settings).code == rc::Ok)
            roundingExponent = settings.roundingExponent();
        int sortOrder = settings.storedOtherMaterialSortOrder();
        (void)store.loadOtherMaterialCatalogue(sortOrder);
        catalogue = store.otherMaterials();
    }
    const BillingGrid grid = billingGridRows(job, catalogue, roundingExponent);
    std::vector<std::vector<std::string>> lines;
    lines.emplace_back(billingGridHeaders().begin(), billingGridHeaders().end());
    for (const BillingGridRow& row : grid.rows)
        if (row.kind != BillingGridRow::Kind::Empty)
            lines.emplace_back(row.cells.begin(), row.cells.end());
    for (const std::vector<std::string>& line : lines) {
        for (std::size_t i = 0; i < line.size(); ++i)
            std::cout << (i > 0 ? "\t" : "") << fromWindows1250(line[i]);
        std::cout << '\n';
    }
}

void runExportCsv(const std::string& in, const std::string& out)
{
    const Job job = loadForCommand(in, nullptr);
    if (const ResultCode code = exportElementsCsv(job, out); code != rc::Ok)
        fail("writing " + out, code, lastWriteFailure());
}

struct ImportCsvOptions {
    std::optional<std::string> into;
    std::optional<std::string> map;
    std::optional<std::string> unit;
};

// A spreadsheet's parts list merged into a job (or a new one) as the window's import does it: the
// same guesses, the mapping remembered in the data folder, bad rows reported on stderr.
void runImportCsv(const std::string& in, const std::string& out, const std::optional<std::string>& dataDir,
                  const ImportCsvOptions& options)
{
    std::string bytes;
    if (const ReadRefusal refusal = readWholeFile(in, kMaxCsvFileSize, bytes); refusal != ReadRefusal::None)
        fail("reading " + in, readRefusalCode(refusal), readRefusalText(refusal, "parts list", kMaxCsvFileSize));
    const Catalogues catalogues = dataDir ? loadCatalogues(*dataDir) : Catalogues{};
    Job target;
    if (options.into) {
        target = loadForCommand(*options.into, dataDir ? &catalogues : nullptr);
        if (dataDir)
            applyCurrentMaterialFromCatalogue(target, catalogues.boards);
    }

    CsvImportOptions csv = guessCsvImportOptions(bytes);
    const CsvTable table = decodeCsv(bytes, csv.delimiter, csv.encoding);
    // A line too long or a row of too many columns: the file is no parts list, and its columns are
    // no use to name.
    if (!table.problem.empty())
        throw std::runtime_error(in + ": " + table.problem);
    const std::vector<CsvRecord>& records = table.records;
    if (dataDir && csv.headerRow && !records.empty()) {
        const auto remembered = readCsvMappings(joinPath(*dataDir, std::string(kCsvMappingFileName)));
        if (const auto it = remembered.find(csvHeaderKey(records.front().fields)); it != remembered.end()) {
            csv.unit = it->second.unit;
            csv.mapping = it->second.mapping;
        }
    }
    if (options.map)
        csv.mapping = *parseCsvMapping(*options.map);
    if (options.unit)
        csv.unit = *csvUnitFromName(*options.unit);
    const CsvImport imported = buildCsvImport(table, csv, target.currentMaterialCode);
    if (!imported.mappingProblem.empty())
        throw std::runtime_error(in + ": " + imported.mappingProblem + " (columns: " + formatCsvMapping(csv.mapping) +
                                 ")");
    std::cerr << csvImportReport(imported);
    ImportElementsCommand command(imported.job, catalogues.boards, catalogues.bands);
    command.apply(target);
    if (command.refused())
        throw std::runtime_error(in + ": " + withLineBreaks(std::string(kNoInfoNumbersMessage)));
    if (target.elements.size() > kMaxJobElements)
        throw std::runtime_error(in + ": " + tooManyElementsText(target.elements.size()));
    writeChangedOrFail(out, target, dataDir);
    if (!command.report().text.empty())
        std::cout << withLineBreaks(fromWindows1250(command.report().text)) << '\n';
    std::cerr << "imported " << imported.job.elements.size() << " of " << imported.rowsRead << " rows";
    if (!imported.bad.empty())
        std::cerr << "; " << imported.bad.size() << " rows left out";
    std::cerr << '\n';
    rowsLeftOut = !imported.bad.empty();
}

// The settings a program started on the folder would use: Setup.Dat, else its backup.
SettingsBlock loadSettingsOrFail(const std::string& dataDir)
{
    SettingsBlock settings;
    if (const SettingsFileRead read = readProgramSettings(dataDir, settings); read.code != rc::Ok)
        fail("reading " + read.path, read.code);
    return settings;
}

// A figure's "m\xB2" is the square sign, whatever the code page makes of the byte.
std::string statisticsCell(const std::string& text, bool storedText)
{
    if (storedText)
        return fromWindows1250(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\xB2') {
            out += fromWindows1250(std::string_view(text).substr(start, i - start));
            if (i < text.size())
                out += "\u00B2";
            start = i + 1;
        }
    }
    return out;
}

// A job as a window shows it right after loading, with the settings and board catalogue of the
// program folder; without a folder, default settings (hundredths, no trims) and no catalogue. The
// job's current material is chosen as the window chooses it, and `settings` are the job's own.
struct JobAsLoaded {
    Job job;
    BoardCatalogue boards;
    SettingsBlock program;
    std::optional<JobSettings> settings;
};

JobAsLoaded loadAsWindowShows(const std::string& path, const std::optional<std::string>& dataDir)
{
    JobAsLoaded loaded;
    if (dataDir) {
        loaded.boards = loadCatalogues(*dataDir).boards;
        loaded.program = loadSettingsOrFail(*dataDir);
    } else {
        loaded.program.setRoundingExponent(-2);
        loaded.program.setTrimSetSelector(0xFF);
    }
    LoadResult result = loadJob(path, loaded.boards);
    if (result.code != rc::Ok)
        fail("reading " + path, result.code, readRefusalText(result.refusal, "job file", kMaxJobFileSize));
    loaded.job = std::move(result.job);
    prepareLoadedJobForWindow(loaded.job, loaded.boards, loaded.program.sortAfterEntry() != 0);
    chooseCurrentMaterial(loaded.job, findCurrentMaterialAgain(loaded.job));
    loaded.settings.emplace(loaded.program, loaded.job, loaded.boards);
    return loaded;
}

void runStats(const std::string& path, const std::optional<std::string>& dataDir)
{
    JobAsLoaded loaded = loadAsWindowShows(path, dataDir);
    const std::vector<StatisticsRow> rows = refreshStatisticsPage(loaded.job, *loaded.settings);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 3; ++c) {
            if (c > 0)
                std::cout << '\t';
            std::cout << statisticsCell(rows[r][static_cast<std::size_t>(c)], isStoredTextCell(r, c));
        }
        std::cout << '\n';
    }
}

// Figures that would be wrong are refused: every reason on a line of its own.
[[noreturn]] void refuseDamaged(const std::string& path, const std::string& what, const std::vector<std::string>& why)
{
    std::string text = path + ": " + what + " would be wrong, and was not made:";
    for (const std::string& reason : why)
        text += "\n  " + reason;
    throw std::runtime_error(text);
}

// The program folder's stock, which a layout uses as a window on the folder does; none without
// a folder. A damaged stock file is an error, never an empty stock.
std::optional<layout::Stock> stockOf(const std::optional<std::string>& dataDir)
{
    if (!dataDir)
        return std::nullopt;
    layout::StockRead read = layout::readStock(*dataDir);
    if (!read.error.empty())
        throw std::runtime_error(read.error);
    return std::move(read.stock);
}

void runLayout(const LayoutCommandOptions& options)
{
    const JobAsLoaded loaded = loadAsWindowShows(options.input, options.dataDir);
    const SettingsBlock& settings = loaded.settings->block();
    // A kerf or trims given on the command line stand in for the settings'.
    std::vector<std::string> damaged;
    for (std::string& problem : layout::layoutSettingProblems(settings))
        if (!(options.kerf && problem.starts_with("sawKerf")) && !(options.trims && problem.starts_with("trimSet")))
            damaged.push_back(std::move(problem));
    if (!damaged.empty())
        refuseDamaged(options.input, "the cutting layout", damaged);
    const layout::LayoutSettings cutting = layoutSettingsFor(options, layout::layoutSettings(settings));
    const std::optional<layout::Stock> stock = stockOf(options.dataDir);
    layout::JobLayoutOptions layoutOptions;
    layoutOptions.stock = stock ? &*stock : nullptr;
    const layout::JobLayout result = layout::layoutJob(loaded.job, cutting, layoutOptions);
    if (options.json)
        writeLayoutJson(std::cout, result, cutting);
    else
        writeLayoutText(std::cout, result);
    // The drawings first: their folder may be where the cut list goes.
    if (options.dxf) {
        const print::DxfExport written =
            print::writeBoardDxfs(*options.dxf, std::filesystem::path(options.input).stem().string(), loaded.job,
                                  result, cutting);
        if (written.code != rc::Ok)
            fail("writing " + written.failedPath, written.code, written.failure);
    }
    if (options.cuts) {
        AtomicFileWriter writer(*options.cuts);
        ResultCode code = writer.open();
        if (code == rc::Ok && !print::writeCutListCsv(result, cutting, [&](std::string_view rows) {
                return writer.write(rows.data(), rows.size());
            }))
            code = writer.status();
        if (code == rc::Ok)
            code = writer.commit();
        if (code != rc::Ok)
            fail("writing " + *options.cuts, code, writer.failure());
    }
#ifdef KORVADEL_TAB_PRINT
    if (options.pdf) {
        std::cout.flush();
        writeLayoutPdf(*options.pdf, loaded.job, settings, result, {captionForFile(options.input), todayText()});
    }
#endif
}

// The number of a quote made now: counted in the job file, so that the next quote gets the next
// one. A file that cannot take the count (read-only, of an old level) still gets a quote, under
// the number it would have, and the operator is told it was not kept.
std::string madeQuoteNumber(const std::string& path, const Job& job)
{
    std::string number;
    const ResultCode stored = storedQuoteNumber(path, number);
    if (stored == rc::Ok)
        return number;
    const std::string code = job.jobCode.empty() ? newJobCode(jobCodesInFolder(folderOf(path))) : job.jobCode;
    number = quoteNumberText(code, job.quotesMade + 1u);
    std::cerr << "warning: quote of " << path << ": its number " << number << " was not kept with the job ("
              << stored << " [" << resultCodeText(stored) << "]"
              << (stored == rc::VersionError ? "; convert the job to the current format" : "")
              << "), so another quote may get it too\n";
    return number;
}

// The quote of a job as a window opened on the folder computes it: the same settings, materials
// and layout.
void runQuote(const QuoteCommandOptions& options)
{
    const JobAsLoaded loaded = loadAsWindowShows(options.input, options.dataDir);
    const SettingsBlock& settings = loaded.settings->block();
    if (const std::vector<std::string> problems = layout::quoteProblems(loaded.job, settings); !problems.empty())
        refuseDamaged(options.input, "the quote", problems);
    const std::optional<layout::Stock> stock = stockOf(options.dataDir);
    layout::JobLayoutOptions layoutOptions;
    layoutOptions.stock = stock ? &*stock : nullptr;
    const layout::JobLayout jobLayout = layout::layoutJob(loaded.job, layout::layoutSettings(settings), layoutOptions);
    OtherMaterialCatalogue others;
    if (options.dataDir) {
        // The units of the billing items, as "Dodatni Materijal" finds them.
        CatalogueStore store(*options.dataDir);
        int sortOrder = settings.storedOtherMaterialSortOrder();
        (void)store.loadOtherMaterialCatalogue(sortOrder);
        others = store.otherMaterials();
    }
    const layout::Quote quote = layout::computeQuote(loaded.job, jobLayout, layout::quoteSettings(settings), others);
    const std::string number = madeQuoteNumber(options.input, loaded.job);
    if (options.json)
        writeQuoteJson(std::cout, quote, number);
    else
        writeQuoteText(std::cout, quote, number);
#ifdef KORVADEL_TAB_PRINT
    if (options.pdf || options.printer) {
        std::cout.flush();
        const print::QuoteDetails details{number, todayText(), settings.quoteValidDays()};
        writeQuotePrintout(options.pdf, options.printer, captionForFile(options.input), [&](print::Canvas& canvas) {
            return print::printQuote(canvas, loaded.job, quote, details, settings);
        });
    }
#endif
}

std::string fileNameOf(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// The job as a window on the folder lays it out, cut: the stock gives and takes. A layout made
// while another computer's cut took one of its offcuts is made again from the stock as it is then.
void runCut(const CutCommandOptions& options)
{
    const std::string folder = options.dataDir.value_or(".");
    const JobAsLoaded loaded = loadAsWindowShows(options.input, folder);
    const std::string job = loaded.job.jobCode.empty() ? fileNameOf(options.input) : loaded.job.jobCode;
    if (options.undo) {
        const layout::CutOutcome outcome = layout::undoCutInStock(folder, job);
        if (!outcome.done)
            throw std::runtime_error("taking back the cut of " + options.input + ": " + outcome.error);
        for (const layout::BoardCount& b : outcome.cut->boardsTaken)
            std::cout << "boards back\t" << b.material << '\t' << b.count << '\n';
        for (const layout::Offcut& o : outcome.cut->offcutsTaken)
            std::cout << "back\t" << o.id << '\n';
        for (const std::string& id : outcome.cut->offcutsAdded)
            if (std::find(outcome.notBack.begin(), outcome.notBack.end(), id) == outcome.notBack.end())
                std::cout << "removed\t" << id << '\n';
        for (const std::string& id : outcome.notBack)
            std::cerr << "warning: the offcut " << id << " of this cut was cut up by a later job since\n";
        return;
    }
    const SettingsBlock& settings = loaded.settings->block();
    if (const std::vector<std::string> damaged = layout::layoutSettingProblems(settings); !damaged.empty())
        refuseDamaged(options.input, "the cutting layout", damaged);
    const layout::LayoutSettings cutting = layout::layoutSettings(settings);
    const layout::CutRequest request{job, fileNameOf(options.input), layout::todayIso()};
    std::optional<layout::CutOutcome> done;
    std::optional<layout::JobLayout> used;
    for (int attempt = 0; attempt < 5 && !done; ++attempt) {
        const std::optional<layout::Stock> stock = stockOf(folder);
        layout::JobLayoutOptions layoutOptions;
        layoutOptions.stock = &*stock;
        layout::JobLayout laid = layout::layoutJob(loaded.job, cutting, layoutOptions);
        if (laid.tooLarge)
            throw std::runtime_error(options.input + ": " + layout::tooLargeText(laid));
        layout::CutOutcome outcome = layout::cutInStock(folder, laid, cutting, request, options.again);
        if (outcome.alreadyCut) {
            const layout::StockCut* last = stock->lastCutOf(job);
            throw std::runtime_error(options.input + " was cut before" +
                                     (last != nullptr && !last->date.empty() ? " (" + last->date + ")" : "") +
                                     "; give --again to cut it once more, or --undo to take that cut back");
        }
        if (outcome.done) {
            done = std::move(outcome);
            used = std::move(laid);
        } else if (outcome.missing.empty()) {
            throw std::runtime_error("cutting " + options.input + ": " + outcome.error);
        }
    }
    if (!done)
        throw std::runtime_error("cutting " + options.input + ": the stock kept changing under other programs' cuts");
    for (const layout::NotPlacedPiece& n : used->notPlaced)
        std::cerr << "warning: RB " << n.rb << " is not on the layout: " << layout::notPlacedText(n, *used) << '\n';
    for (const layout::MaterialLayout& m : used->materials)
        if (m.tooFewBoardsInStock())
            std::cerr << "warning: " << fromWindows1250(m.code) << ": " << m.boards << " boards used, "
                      << m.boardsInStock.value_or(0) << " in stock\n";
    for (const layout::BoardCount& b : done->cut->boardsTaken)
        std::cout << "boards\t" << b.material << '\t' << b.count << '\n';
    for (const layout::Offcut& o : done->cut->offcutsTaken)
        std::cout << "used\t" << o.id << '\t' << o.where << '\n';
    for (const layout::Offcut& o : done->added)
        printOffcut(std::cout, o);
    if (options.labels && !done->added.empty())
        writeOffcutLabels(*options.labels, options.zpl, folder, done->added);
}

// An entry the rules refuse: a wrong call, answered like a bad option.
struct EntryRefused {
    std::string why;
};

struct AddRequest {
    std::string length;
    std::string width;
    std::string quantity = "1";
    std::string bands; // "top,bottom,left,right", empty sides for none
    std::string label;
    bool grain = false;
    int unit = 1;
    bool merge = false;
    bool sort = false;
    bool oversize = false;
    std::optional<int> material;
    std::vector<std::string> info;
};

// The entry form's confirmation on a job file: the same checks, oversize, information record,
// merge and sort as a typed element.
void runAdd(const std::string& in, const std::string& out, const AddRequest& request,
            const std::optional<std::string>& dataDir)
{
    std::optional<Catalogues> catalogues;
    if (dataDir)
        catalogues = loadCatalogues(*dataDir);
    Job job = loadForCommand(in, catalogues ? &*catalogues : nullptr);

    EntryFields fields;
    fields.length = request.length;
    fields.width = request.width;
    fields.quantity = request.quantity;
    std::size_t side = 0;
    std::string::size_type start = 0;
    while (!request.bands.empty() && side < 4) {
        const auto comma = request.bands.find(',', start);
        fields.bands[side++] = request.bands.substr(start, comma == std::string::npos ? comma : comma - start);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    fields.label = labelFromText(request.label);
    fields.texture = request.grain;
    for (std::size_t i = 0; i < request.info.size() && i < fields.info.size(); ++i)
        fields.info[i] = toWindows1250(request.info[i]);
    // As in a job window: the first material is current once a job with materials is open.
    const int material = request.material.value_or(job.materials.empty() ? 0 : 1);
    if (material < 0 || static_cast<std::size_t>(material) > job.materials.size())
        throw EntryRefused{"--material must be a position of the job's materials, 0 to " +
                           std::to_string(job.materials.size())};
    PreparedEntry entry = prepareEntry(fields, request.unit, job.edgeBands, static_cast<std::uint16_t>(material));
    switch (entry.check) {
    case EntryCheck::QuantityNotPositive:
        throw EntryRefused{"the quantity must be a whole number above 0"};
    case EntryCheck::QuantityTooLarge:
        throw EntryRefused{"the quantity must be a whole number from 1 to 65535"};
    case EntryCheck::ZeroDimension:
        throw EntryRefused{"length and width must be above 0"};
    case EntryCheck::SizeRefused:
        throw EntryRefused{std::string("the ") + (entry.badSize == 0 ? "length" : "width") +
                           " must be a number of at most 65535 mm"};
    case EntryCheck::BadBand: {
        static const char* const names[] = {"upper", "lower", "left", "right"};
        throw EntryRefused{std::string("the ") + names[entry.badBand] + " band is not a band of the job"};
    }
    case EntryCheck::Ok:
        break;
    }
    if (!entryFits(job.elements, entry.element, entry.anyInfo, request.merge))
        throw EntryRefused{"the job holds 65535 elements, the most a job file can store"};
    if (request.oversize &&
        !applyAutomaticOversize(entry.element, job.edgeBands, catalogues ? catalogues->bands : EdgeBandCatalogue{}))
        std::cout << withLineBreaks(kOversizeFailedMessage) << '\n';
    AddElementCommand command(entry.element, entry.info, entry.anyInfo,
                              {.mergeEqual = request.merge, .sortAfterEntry = request.sort});
    command.apply(job);
    if (command.refused())
        throw EntryRefused{"every one of the job's 65535 information numbers is taken; the element was not added"};
    writeChangedOrFail(out, job, dataDir);
    const std::size_t number = command.index() + 1;
    if (command.outcome() == AddElementCommand::Outcome::Merged)
        std::cout << "added to element " << number << ", now " << job.elements[command.index()].quantity()
                  << " pieces\n";
    else if (command.outcome() == AddElementCommand::Outcome::Inserted)
        std::cout << "added as element " << number << '\n';
    else
        std::cout << "added; the list was sorted\n";
}

} // namespace

int main(int argc, char** argv)
{
    ignoreFileSizeLimitSignal();
    // Nothing here writes through C stdio: the stream keeps its own buffer.
    std::ios::sync_with_stdio(false);
    CLI::App app{"Reads, converts, merges and exports Korvadel Pro Input job files (.tab).", "korvadel-tab"};
    app.require_subcommand(1);
    app.set_version_flag("--version", "korvadel-tab " + std::string(programVersion()),
                         "Prints the program's version and exits");

    std::string input, output, source;
    std::optional<std::string> dataDir;

    CLI::App* info = app.add_subcommand("info", "Short summary: format tag, level, section counts, customer name");
    info->add_option("FILE", input, "Job file")->required();

    CLI::App* dump = app.add_subcommand("dump", "The file as read, as one JSON object (UTF-8) on stdout");
    dump->add_option("FILE", input, "Job file")->required();

    CLI::App* convert = app.add_subcommand("convert", "Reads any format level and writes DAT6.4");
    convert->add_option("IN", input, "Job file to read")->required();
    convert->add_option("OUT", output, "Job file to write")->required();
    convert->add_option("--data-dir", dataDir,
                        "Folder with Table.T01: refresh the materials from it, and give files without materials "
                        "their current material");

    CLI::App* merge = app.add_subcommand("merge", "Merges SOURCE into TARGET, writes OUT and prints the merge report");
    merge->add_option("TARGET", input, "Job file merged into")->required();
    merge->add_option("SOURCE", source, "Job file merged from")->required();
    merge->add_option("-o,--output", output, "Job file to write")->required();
    merge->add_option("--data-dir", dataDir, "Folder with the catalogues Table.T01 and KTraka.T01");

    CLI::App* exportCsv = app.add_subcommand("export-csv", "Writes the element list as CSV");
    exportCsv->add_option("IN", input, "Job file to read")->required();
    exportCsv->add_option("OUT", output, "CSV file to write")->required();

    ImportCsvOptions importOptions;
    CLI::App* importCsv = app.add_subcommand(
        "import-csv", "Reads a parts list from a spreadsheet's CSV (columns guessed from the header) into a job");
    importCsv->add_option("IN", input, "CSV file to read (comma, semicolon or tab; UTF-8 or Windows-1250)")->required();
    importCsv->add_option("OUT", output, "Job file to write")->required();
    importCsv->add_option("--into", importOptions.into, "Job file the rows are merged into (default: a new job)");
    importCsv->add_option("--data-dir", dataDir,
                          "Program folder: catalogues Table.T01 and KTraka.T01 for missing materials and bands, and "
                          "the mappings remembered per header");
    importCsv
        ->add_option("--map", importOptions.map,
                     "What each column holds, in order: length, width, quantity, label, material, grain, rotate, "
                     "priority, top, bottom, left, right, info1..info20, ignore")
        ->type_name("COLUMNS")
        ->check([](const std::string& text) {
            return parseCsvMapping(text) ? std::string() : std::string("unknown column name in " + text);
        });
    importCsv->add_option("--unit", importOptions.unit, "Unit of the lengths: mm (default), cm, m, in")
        ->check([](const std::string& text) {
            return csvUnitFromName(text) ? std::string() : std::string("expected mm, cm, m or in");
        });

    CLI::App* stats = app.add_subcommand(
        "stats", "The statistics page of the job as the program shows it after loading: one line per grid row, "
                 "the three cells separated by tabs");
    stats->add_option("FILE", input, "Job file")->required();
    stats->add_option("--data-dir", dataDir,
                      "Program folder: its Setup.Dat and board catalogue (default: default settings, no catalogue)");
    LayoutCommandOptions layoutOptions;
    CLI::App* layoutCommand = addLayoutCommand(app, layoutOptions);
    QuoteCommandOptions quoteOptions;
    CLI::App* quoteCommand = addQuoteCommand(app, quoteOptions);
    CLI::App* billing = app.add_subcommand("billing", "The billing items with their totals, tab-separated");
    billing->add_option("FILE", input, "Job file")->required();
    billing->add_option("--data-dir", dataDir, "Folder with OstMat.T01 (current prices) and Setup.Dat (decimals)");
    FindCommandOptions findOptions;
    CLI::App* findCommand = addFindCommand(app, findOptions);
    StockCommandOptions stockOptions;
    CLI::App* stockCommand = addStockCommand(app, stockOptions);
    CutCommandOptions cutOptions;
    CLI::App* cutCommand = addCutCommand(app, cutOptions);
#ifdef KORVADEL_TAB_PRINT
    PrintCommandOptions printOptions;
    CLI::App* printCommand = addPrintCommand(app, printOptions);
    LabelCommandOptions labelOptions;
    CLI::App* labelCommand = addLabelCommand(app, labelOptions);
#endif
    AddRequest add;
    CLI::App* addCommand =
        app.add_subcommand("add", "Adds one element to IN as the entry form confirms it and writes OUT");
    addCommand->add_option("IN", input, "Job file to read")->required();
    addCommand->add_option("OUT", output, "Job file to write")->required();
    addCommand->add_option("-l,--length", add.length, "Length, in the unit")->required();
    addCommand->add_option("-w,--width", add.width, "Width, in the unit")->required();
    addCommand->add_option("-q,--quantity", add.quantity, "Pieces (default 1)");
    addCommand->add_option("-b,--bands", add.bands, "Band ids of the upper, lower, left and right side: 1,2,,1");
    addCommand->add_option("--label", add.label, "Label (at most 25 characters)");
    addCommand->add_flag("--grain", add.grain, "The element follows the board's grain");
    addCommand->add_option("--unit", add.unit, "1 mm (default), 2 cm, 3 m")->check(CLI::Range(1, 3));
    addCommand->add_option("--material", add.material, "Material position (default: 1 when the job has materials)")
        ->check(CLI::Range(0, 65535));
    addCommand->add_option("--info", add.info, "Information texts 1, 2, ... (repeat the option)")->expected(0, 20);
    addCommand->add_flag("--merge", add.merge, "Add the quantity to an equal element");
    addCommand->add_flag("--sort", add.sort, "Keep the list sorted longest first");
    addCommand->add_flag("--oversize", add.oversize, "Add the band catalogue's oversize of banded sides");
    addCommand->add_option("--data-dir", dataDir, "Folder with the catalogues (for --oversize)");

    SettingsCommand settings;
    addSettingsCommand(app, settings);
    CatalogueCommand catalogue;
    addCatalogueCommand(app, catalogue);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "error: " << e.what() << "\n\n" << app.help();
        return kExitUsage;
    }

    if (settings.command->parsed())
        return runSettingsCommand(settings);
    if (catalogue.command->parsed())
        return runCatalogueCommand(catalogue);
    // What the command reads and what it writes. No command writes over a file it reads (told by
    // the file, not its name), except the job that convert, merge, add and import-csv --into
    // change in place by design.
    FilesOfCommand files;
    if (convert->parsed() || merge->parsed() || addCommand->parsed())
        files = {{input, source}, {output}, {input, source}, dataDir};
    else if (exportCsv->parsed())
        files = {{input}, {output}, {}, {}};
    else if (importCsv->parsed())
        files = {{input, importOptions.into.value_or("")}, {output}, {importOptions.into.value_or("")}, dataDir};
    else if (layoutCommand->parsed())
        files = {{layoutOptions.input},
                 {layoutOptions.pdf.value_or(""), layoutOptions.cuts.value_or("")},
                 {},
                 layoutOptions.dataDir};
    else if (quoteCommand->parsed())
        files = {{quoteOptions.input}, {quoteOptions.pdf.value_or("")}, {}, quoteOptions.dataDir};
    else if (cutCommand->parsed())
        files = {{cutOptions.input}, {cutOptions.labels.value_or("")}, {}, cutOptions.dataDir.value_or(".")};
#ifdef KORVADEL_TAB_PRINT
    else if (printCommand->parsed())
        files = {{printOptions.input}, {printOptions.output}, {}, printOptions.dataDir};
    else if (labelCommand->parsed())
        files = {{labelOptions.input}, {labelOptions.output}, {}, labelOptions.dataDir};
#endif
    if (const std::optional<std::string> clash = outputOverInput(files)) {
        std::cerr << "error: " << *clash << "; give the output another name\n";
        return kExitUsage;
    }
    // An output that is standard output (/dev/stdout, or the file it was sent to) gets the file's
    // bytes alone: what the command tells goes to stderr.
    for (const std::string& written : files.writes)
        if (!written.empty() && isStandardOutput(written))
            std::cout.rdbuf(std::cerr.rdbuf());
    try {
        if (convert->parsed() || merge->parsed() || addCommand->parsed())
            holdWhenInPlace({input, source}, output);
        else if (importCsv->parsed() && importOptions.into)
            holdWhenInPlace({*importOptions.into}, output);
        if (info->parsed())
            runInfo(input);
        else if (dump->parsed())
            runDump(input);
        else if (convert->parsed())
            runConvert(input, output, dataDir);
        else if (merge->parsed())
            runMerge(input, source, output, dataDir);
        else if (exportCsv->parsed())
            runExportCsv(input, output);
        else if (importCsv->parsed())
            runImportCsv(input, output, dataDir, importOptions);
        else if (stats->parsed())
            runStats(input, dataDir);
        else if (billing->parsed())
            runBilling(input, dataDir);
        else if (layoutCommand->parsed())
            runLayout(layoutOptions);
        else if (quoteCommand->parsed())
            runQuote(quoteOptions);
#ifdef KORVADEL_TAB_PRINT
        else if (printCommand->parsed())
            runPrint(printOptions, loadForCommand(printOptions.input, nullptr));
        else if (labelCommand->parsed())
            runLabels(labelOptions, loadForCommand(labelOptions.input, nullptr));
#endif
        else if (addCommand->parsed())
            runAdd(input, output, add, dataDir);
        else if (findCommand->parsed())
            runFind(findOptions);
        else if (stockCommand->parsed())
            runStock(stockOptions);
        else if (cutCommand->parsed())
            runCut(cutOptions);
    } catch (const EntryRefused& e) {
        std::cout.flush();
        std::cerr << "error: entry refused: " << e.why << '\n';
        return kExitUsage;
    } catch (const FileError& e) {
        std::cout.flush();
        std::cerr << "error: " << e.what << ": " << (e.reason.empty() ? "" : e.reason + ": ") << e.code << " ["
                  << resultCodeText(e.code) << "]\n";
        return kExitFileError;
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "error: " << e.what() << '\n';
        return kExitFileError;
    }
    std::cout.flush();
    if (!std::cout)
        return kExitFileError;
    return rowsLeftOut ? kExitRowsLeftOut : 0;
}
