/*
 * Defines the stock and cut subcommands and runs the stock ones. runStock dispatches on whichever
 * subcommand CLI11 parsed. It reads the stock for list, and routes every change through
 * layout::changeStock with a callback that edits the Stock; the callback returns false, after
 * filling in the error text, to refuse the change. writeOffcutLabels renders labels for given
 * offcuts as ZPL text or a PDF, using the folder's label layout when a folder is named.
 */
#include "stock_command.h"

#include <iostream>
#include <stdexcept>

#include "util/atomic_file.h"
#include "util/paths.h"
#ifdef KORVADEL_TAB_PRINT
#include "print/label_layout.h"
#include "print/label_printout.h"
#include "print/label_zpl.h"
#include "print/offcut_labels.h"
#include "print_command.h"
#endif

namespace korvadel {

namespace {

// Both sides must be whole numbers that use up their text, and each must lie in 1..kMaxOffcutSide.
// "800x400" gives (800, 400), while "800x400mm" fails because `used` is 3 against a remaining
// length of 5. Non-numeric or out-of-range text makes stoi throw, and that is caught as "no size".
std::optional<std::pair<std::int32_t, std::int32_t>> parseSize(const std::string& text)
{
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return std::nullopt;
    try {
        std::size_t used = 0;
        const int l = std::stoi(text.substr(0, x), &used);
        if (used != x)
            return std::nullopt;
        const std::string rest = text.substr(x + 1);
        const int w = std::stoi(rest, &used);
        if (used != rest.size() || l <= 0 || w <= 0 || l > layout::kMaxOffcutSide || w > layout::kMaxOffcutSide)
            return std::nullopt;
        return std::make_pair(l, w);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// With no --data-dir the current folder is used.
std::string folderOrDot(const std::optional<std::string>& dataDir)
{
    return dataDir.value_or(".");
}

// Reports changeStock's own error text, or a generic line when that text is empty.
[[noreturn]] void failChange(const layout::StockChange& change)
{
    throw std::runtime_error(change.error.empty() ? std::string("the stock was not changed") : change.error);
}

} // namespace

// Fields are tab-separated, with the size written as "L x W" and the grain as its name.
void printOffcut(std::ostream& out, const layout::Offcut& o)
{
    out << "offcut\t" << o.id << '\t' << o.material << '\t' << o.length << " x " << o.width << '\t'
        << layout::offcutGrainName(o.grain) << '\t' << o.job << '\t' << o.date << '\t' << o.where << '\n';
}

CLI::App* addStockCommand(CLI::App& app, StockCommandOptions& options)
{
    CLI::App* stock = app.add_subcommand(
        "stock", "The program folder's stock: whole boards per material (no count: unlimited) and offcuts");
    // Exactly one of list, add, remove or boards must follow "stock".
    stock->require_subcommand(1);
    stock->add_option("--data-dir", options.dataDir, "Program folder (default: the current folder)");

    options.list = stock->add_subcommand("list", "Lists the board counts and the offcuts, tab-separated");
    options.list->add_flag("--json", options.json, "The stock as JSON");

    options.add = stock->add_subcommand("add", "Adds offcuts and prints the new id of each");
    options.add->add_option("MATERIAL", options.material, "Board material's code")->required();
    options.add->add_option("SIZE", options.size, "Length x width in millimetres: 800x400")
        ->required()
        ->check([](const std::string& text) {
            // CLI11 accepts a value when the check returns an empty string; any other string
            // becomes the error message.
            return parseSize(text) ? std::string() : std::string("expected LxW, two sizes in millimetres");
        });
    options.add->add_option("--count", options.count, "That many offcuts of the size (default 1)")
        ->check(CLI::Range(1, 1000));
    options.add->add_option("--grain", options.grain, "along (the grain runs along its length), across or none")
        ->check(CLI::IsMember({"along", "across", "none"}));
    options.add->add_option("--where", options.where, "Where it stands: the rack, the shelf");

    options.remove = stock->add_subcommand("remove", "Removes an offcut from stock");
    options.remove->add_option("ID", options.id, "The offcut's id")->required();

    options.boards = stock->add_subcommand("boards", "Sets the count of whole boards of a material in stock");
    options.boards->add_option("MATERIAL", options.material, "Board material's code")->required();
    options.boards->add_option("COUNT", options.boardCount, "Boards in stock, or \"unlimited\" to count none")
        ->required()
        ->check([](const std::string& text) {
            if (text == "unlimited")
                return std::string();
            // Only digits are accepted, and at most nine of them, so the value always fits the
            // std::stoll call in runStock. An empty COUNT is refused.
            return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos
                       ? std::string()
                       : std::string("expected a count of boards (0 or more) or \"unlimited\"");
        });
    // --data-dir is also added to each subcommand so it is accepted after the subcommand name;
    // every copy fills the same field.
    for (CLI::App* sub : {options.list, options.add, options.remove, options.boards})
        sub->add_option("--data-dir", options.dataDir, "Program folder (default: the current folder)");
    return stock;
}

void runStock(const StockCommandOptions& options)
{
    const std::string folder = folderOrDot(options.dataDir);
    // A missing folder is reported with the FileNotFound code, in the same "code [text]" form as
    // the other file errors.
    if (!directoryExists(folder))
        throw std::runtime_error("data folder " + folder + ": " + std::to_string(rc::FileNotFound) + " [" +
                                 std::string(resultCodeText(rc::FileNotFound)) + "]");
    if (options.list->parsed()) {
        const layout::StockRead read = layout::readStock(folder);
        if (!read.error.empty())
            throw std::runtime_error(read.error);
        if (options.json) {
            // JSON output returns here, so it never mixes with the tab-separated lines.
            std::cout << layout::stockToJson(read.stock);
            return;
        }
        for (const layout::BoardCount& b : read.stock.boards)
            std::cout << "boards\t" << b.material << '\t' << b.count << '\n';
        for (const layout::Offcut& o : read.stock.offcuts)
            printOffcut(std::cout, o);
        return;
    }
    if (options.add->parsed()) {
        // The SIZE check already accepted this text, so parseSize always yields a value here.
        const auto [length, width] = *parseSize(options.size);
        std::vector<std::string> ids;
        const layout::StockChange change = layout::changeStock(folder, [&](layout::Stock& stock, std::string&) {
            // The list is cleared on each call, so it holds only the ids from the last run of the
            // callback.
            ids.clear();
            for (int n = 0; n < options.count; ++n) {
                layout::Offcut o;
                o.material = options.material;
                o.length = length;
                o.width = width;
                // --grain was checked against along, across and none, so parsing yields a value.
                o.grain = *layout::parseOffcutGrain(options.grain);
                o.date = layout::todayIso();
                o.where = options.where;
                // add returns the id given to the new offcut, and the ids are printed once the
                // change succeeds.
                ids.push_back(stock.add(std::move(o)));
            }
            return true;
        });
        if (!change.done)
            failChange(change);
        for (const std::string& id : ids)
            std::cout << id << '\n';
        return;
    }
    if (options.remove->parsed()) {
        const layout::StockChange change = layout::changeStock(folder, [&](layout::Stock& stock, std::string& error) {
            // An unknown id refuses the change, with an error that names the stock file.
            if (stock.remove(options.id))
                return true;
            error = "no offcut " + options.id + " in " + layout::stockPath(folder);
            return false;
        });
        if (!change.done)
            failChange(change);
        return;
    }
    if (options.boards->parsed()) {
        std::optional<std::int64_t> count;
        // "unlimited" leaves the count empty, which setBoards receives as no count.
        if (options.boardCount != "unlimited")
            count = std::stoll(options.boardCount);
        const layout::StockChange change = layout::changeStock(folder, [&](layout::Stock& stock, std::string&) {
            stock.setBoards(options.material, count);
            return true;
        });
        if (!change.done)
            failChange(change);
    }
}

CLI::App* addCutCommand(CLI::App& app, CutCommandOptions& options)
{
    CLI::App* command = app.add_subcommand(
        "cut", "Records that the job was cut as laid out: the boards and offcuts it uses leave the stock, its new "
               "offcuts enter it (their ids are printed); --undo puts everything back");
    command->add_option("FILE", options.input, "Job file")->required();
    command->add_option("--data-dir", options.dataDir, "Program folder with the stock (default: the current folder)");
    CLI::Option* undo = command->add_flag("--undo", options.undo, "Take back the job's last cut");
    // --again and --undo cannot be combined.
    command->add_flag("--again", options.again, "Cut a job that was cut before once more")->excludes(undo);
#ifdef KORVADEL_TAB_PRINT
    CLI::Option* labels =
        command->add_option("--labels", options.labels, "Write the new offcuts' labels to this PDF (or ZPL)")
            ->excludes(undo);
    // --zpl is only meaningful with --labels, and --labels is refused together with --undo.
    command->add_flag("--zpl", options.zpl, "The labels as ZPL II for a thermal label printer")->needs(labels);
#endif
    return command;
}

void writeOffcutLabels(const std::string& output, bool zpl, const std::optional<std::string>& dataDir,
                       const std::vector<layout::Offcut>& offcuts)
{
#ifdef KORVADEL_TAB_PRINT
    print::LabelLayout layout;
    // Without a folder the default LabelLayout is used; with one, the layout is read from its
    // label layout file.
    if (dataDir)
        layout = print::readLabelLayout(joinPath(*dataDir, std::string(print::kLabelLayoutFileName)));
    // The command line's choice of format is applied after the read, so it overrides the file.
    layout.zpl = zpl;
    // The layout is validated before any output is produced.
    if (const std::string problem = print::labelLayoutProblem(layout); !problem.empty())
        throw std::runtime_error("label layout: " + problem);
    const std::vector<print::LabelContent> labels = print::offcutLabels(offcuts);
    if (zpl) {
        const std::string text = print::labelsZpl(labels, layout);
        // The ZPL text is written as raw bytes through writeFileAtomically.
        if (const ResultCode code = writeFileAtomically(
                output, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
            code != rc::Ok)
            throw std::runtime_error("writing " + output + ": " + std::to_string(code) + " [" +
                                     std::string(resultCodeText(code)) + "]");
        return;
    }
    // The PDF page takes the label layout's page width and height in millimetres, not A4.
    writeToolPdf(
        output, [&](print::Canvas& canvas) { return print::printLabels(canvas, labels, layout); },
        PdfPageSize{layout.pageWidthMm(), layout.pageHeightMm()});
#else
    (void)output;
    (void)zpl;
    (void)dataDir;
    (void)offcuts;
    // In builds without KORVADEL_TAB_PRINT, every call ends in this error.
    throw std::runtime_error("this build of korvadel-tab writes no labels");
#endif
}

} // namespace korvadel
