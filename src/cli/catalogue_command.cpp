/*
 * Registers the catalogue subcommand tree (boards, bands and items, each with list, export and
 * import) and runs whichever branch was parsed against one program folder's catalogue.
 * runCatalogueCommand picks the record type from the parsed kind and hands off to the templated
 * run. run reads the catalogue for editing and then does one of three things: prints it, writes it
 * as CSV, or reads a price list, plans the import, reports it and saves it. All three kinds write
 * their values into one shared CatalogueCommand, so file, replace, dryRun, map and dataDir are
 * read whichever kind was chosen.
 */
#include "catalogue_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <span>

#include "model/csv/catalogue_csv.h"
#include "model/files/catalogue_files.h"
#include "model/files/startup_files.h"
#include "settings_command.h"
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/paths.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

// Exit codes follow runCatalogueCommand's contract. 1 means a file could not be read or written,
// or a save did not fully succeed. 2 means input was refused before anything was written.
constexpr int kExitFileError = 1;
constexpr int kExitRefused = 2;

// A price list is a few thousand lines; a file far beyond that is no price list.
constexpr std::uint64_t kMaxPriceListSize = 64ULL * 1024 * 1024;

// Falls back to default-constructed rules when the folder's program settings cannot be read, so
// list, export and import still run in a folder without readable settings.
CatalogueRules rulesOf(const std::string& folder)
{
    SettingsBlock settings;
    if (readProgramSettings(folder, settings).code == rc::Ok)
        return catalogueRulesFor(settings);
    return {};
}

// Compares device and inode, so two spellings of one path (relative, through a symbolic link, or
// differing in case on a case-insensitive file system) count as one file. If either stat fails,
// for example because the output does not exist yet, the answer is false.
bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The kind requires exactly one subcommand, so when neither list nor export was parsed, reaching
// the import part means import was chosen.
template <CatalogueRecord R> int run(const CatalogueCommand& command, const CatalogueCommand::Kind& kind)
{
    constexpr CatalogueKind catalogueKind = catalogueKindOf<R>();
    const std::string folder = command.dataDir ? *command.dataDir : defaultProgramFolder();
    const CatalogueRules rules = rulesOf(folder);
    FileMessage failure;
    const std::optional<std::vector<R>> current = readCatalogueForEditing<R>(folder, &failure);
    if (!current) {
        // Splits the failure text at its first '\r' into two parts, printed on either side of a
        // colon, followed by the result code and its text.
        std::cerr << "error: " << failure.text.substr(0, failure.text.find('\r')) << ": "
                  << failure.text.substr(std::min(failure.text.size(), failure.text.find('\r') + 1)) << ' '
                  << failure.code << " [" << resultCodeText(failure.code) << "]\n";
        return kExitFileError;
    }
    // Looked up ignoring case, since the file name on disk may differ in case. It is used only to
    // refuse an export over the catalogue and in the merge note.
    const std::string cataloguePath = findFileIgnoringCase(folder, catalogueFileName(catalogueKind));

    if (kind.list->parsed()) {
        std::cout << listCatalogueText(*current, rules);
        std::cout.flush();
        // Flushing before testing the stream turns a failed write to stdout (a closed pipe or a
        // full disk) into exit code 1 instead of success.
        return std::cout ? 0 : kExitFileError;
    }
    if (kind.exportCsv->parsed()) {
        // Writing the export over the catalogue would replace the catalogue with its own CSV form,
        // so the export is refused with exit code 2 before anything is written.
        if (sameFile(command.file, cataloguePath)) {
            std::cerr << "error: " << command.file << " is the catalogue itself; give the output another name\n";
            return kExitRefused;
        }
        const std::string text = exportCatalogueCsv(*current, rules);
        // The exported string is handed over as a byte view of its own buffer.
        const ResultCode code = writeFileAtomically(
            command.file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (code != rc::Ok) {
            std::cerr << "error: writing " << command.file << ": "
                      << (lastWriteFailure().empty() ? "" : lastWriteFailure() + ": ") << code << " ["
                      << resultCodeText(code) << "]\n";
            return kExitFileError;
        }
        return 0;
    }

    CatalogueImportOptions options;
    options.replace = command.replace;
    if (command.map) {
        std::string error;
        // The mapping is checked before the price list is read, so a bad --map is refused with
        // exit code 2 without opening the file.
        options.columns = parseCatalogueColumns(catalogueKind, *command.map, &error);
        if (!options.columns) {
            std::cerr << "error: --map: " << error << '\n';
            return kExitRefused;
        }
    }
    std::string bytes;
    // The size cap lets a file far beyond any price list be refused instead of loaded whole. Any
    // refusal here ends with exit code 1.
    if (const ReadRefusal refusal = readWholeFile(command.file, kMaxPriceListSize, bytes); refusal != ReadRefusal::None) {
        const std::string why = readRefusalText(refusal, "price list", kMaxPriceListSize);
        std::cerr << "error: reading " << command.file << ": " << (why.empty() ? "" : why + ": ")
                  << readRefusalCode(refusal) << " [" << resultCodeText(readRefusalCode(refusal)) << "]\n";
        return kExitFileError;
    }
    // The whole import is planned in memory against the catalogue as read. A single refused row
    // leaves the plan not ok, and the loop below lists every refusal before stopping with nothing
    // written.
    const CatalogueImportPlan<R> plan = planCatalogueImport(*current, bytes, options, rules);
    if (!plan.ok()) {
        for (const auto& refusal : plan.refused)
            std::cerr << "error: " << command.file << ": " << refusal.text() << '\n';
        std::cerr << "nothing was changed\n";
        return kExitRefused;
    }
    for (const std::string& line : catalogueImportReport(plan, rules))
        std::cout << line << '\n';
    std::cout << plan.added.size() << " added, " << plan.changed.size() << " changed, " << plan.removed.size()
              << " removed, " << plan.unchanged << " unchanged\n";
    // A dry run, or a plan that changes nothing, stops after the report and leaves the catalogue
    // file untouched. Its exit code then reflects only whether stdout took the output.
    if (command.dryRun || !plan.changesAnything()) {
        std::cout.flush();
        return std::cout ? 0 : kExitFileError;
    }
    // The save gets the catalogue as read (base) and the imported result (mine), each in an
    // otherwise default CatalogueSet. This lets it merge with changes another program saved in the
    // meantime, which the note below reports.
    CatalogueSet base;
    catalogueOf<R>(base) = *current;
    CatalogueSet mine;
    catalogueOf<R>(mine) = plan.result;
    const CatalogueSave saved = saveCatalogueChanges(folder, base, mine);
    // stdout is flushed first so the report comes out before the error lines when both streams go
    // to one terminal.
    std::cout.flush();
    for (const FileMessage& f : saved.failures) {
        std::string text = f.text;
        // Each '\r' in the message becomes a space so the message stays on one line.
        std::replace(text.begin(), text.end(), '\r', ' ');
        std::cerr << "error: " << text << ' ' << f.code << " [" << resultCodeText(f.code) << "]\n";
    }
    if (!saved.mergedWithOthers.empty())
        std::cerr << "note: " << cataloguePath
                  << " was changed by another program meanwhile; the import was merged with its changes\n";
    for (const CatalogueConflict& conflict : saved.conflicts)
        std::cerr << "refused: " << fromWindows1250(conflict.text()) << '\n';
    // Exit code 1 whenever any file failed or any conflict was refused, even if other changes were
    // saved.
    return saved.ok() && saved.conflicts.empty() ? 0 : kExitFileError;
}

} // namespace

// The same option variables are bound under every kind and subcommand. Only one path through the
// tree is parsed in a run, so the shared fields hold the values of that path alone.
void addCatalogueCommand(CLI::App& app, CatalogueCommand& command)
{
    command.command = app.add_subcommand(
        "catalogue", "Lists, exports or imports the boards, edge bands or other material of a program folder");
    command.command->require_subcommand(1);
    // header is the column order shown in the export help and the order --map expects its names
    // in.
    const auto addKind = [&](CatalogueCommand::Kind& kind, const char* name, const char* what, const char* header) {
        kind.app = command.command->add_subcommand(name, what);
        kind.app->require_subcommand(1);
        kind.list = kind.app->add_subcommand("list", "The catalogue, tab-separated, with the stock as last column");
        kind.exportCsv = kind.app->add_subcommand(
            "export", std::string("Writes the catalogue as CSV (UTF-8, \";\", header ") + header + ")");
        kind.exportCsv->add_option("FILE", command.file, "CSV file to write")->required();
        kind.importCsv = kind.app->add_subcommand(
            "import", "Takes a price list in: updates and adds by code, or replaces the catalogue; a refused row "
                      "changes nothing");
        kind.importCsv
            ->add_option("FILE", command.file,
                         "CSV file (comma or semicolon, decimal comma or point, UTF-8 or Windows-1250; columns "
                         "named in Serbian or English)")
            ->required();
        kind.importCsv->add_flag("--replace", command.replace, "The file becomes the whole catalogue");
        kind.importCsv->add_flag("--dry-run", command.dryRun, "Shows what the import would do and writes nothing");
        kind.importCsv->add_option("--map", command.map,
                                   std::string("What each column holds, in order: ") + header +
                                       " as named, or ignore (default: guessed from the header)");
        // --data-dir is added to each leaf subcommand so it can be given after the subcommand's
        // name.
        for (CLI::App* sub : {kind.list, kind.exportCsv, kind.importCsv})
            sub->add_option("--data-dir", command.dataDir,
                            "Program folder (default: the one the program uses, e.g. "
                            "~/.local/share/Korvadel/korvadel-input)");
    };
    addKind(command.boards, "boards", "Board materials (Table.T01)", "code;label;length;width;grain;price");
    addKind(command.bands, "bands", "Edge bands (KTraka.T01)", "code;label;thickness;width;price");
    addKind(command.items, "items", "Other material and services (OstMat.T01)", "code;label;unit;price");
}

// items is the fallback because the catalogue command requires one kind subcommand: if neither
// boards nor bands was parsed, items was.
int runCatalogueCommand(const CatalogueCommand& command)
{
    if (command.boards.app->parsed())
        return run<BoardMaterial>(command, command.boards);
    if (command.bands.app->parsed())
        return run<EdgeBandType>(command, command.bands);
    return run<OtherMaterial>(command, command.items);
}

} // namespace korvadel
