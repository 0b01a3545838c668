/*
 * Implements the print subcommand and the shared helpers that send a printout to a PDF file or a
 * print queue. addPrintCommand declares the command's options with CLI11, and runPrint then acts
 * on the parsed options. runPrint loads settings, reads the kept grid column widths, edit mode and
 * watermark from the data folder, and picks the table or the element list printout. It hands a
 * drawing callback to printOrWrite, which routes it to writeToolPdf or printOnToolQueue; both run
 * the drawing inside inToolApplication's temporary Qt application. Failures are reported as
 * std::runtime_error carrying the file or queue and a result code.
 */
#include "print_command.h"

#include <QGuiApplication>

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "model/screens/element_grid_text.h"
#include "model/files/job_documents.h"
#include "model/files/startup_files.h"
#include "model/settings/user_interface_block.h"
#include "platform/canvas/pdf_printout.h"
#include "platform/printer/queue_printing.h"
#include "print/cutting_layout_printout.h"
#include "print/print_frame.h"
#include "print/printouts.h"
#include "quote_command.h"
#include "util/paths.h"

namespace korvadel {

namespace {

// Element numbers counted from 1, both ends inclusive, as parsed from --selected.
struct ElementRange {
    long first = 0;
    long last = 0;
};

// "FIRST-LAST" with 1 <= FIRST <= LAST; nullopt otherwise.
std::optional<ElementRange> parseRange(const std::string& text)
{
    const auto dash = text.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    ElementRange range;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // Each side must parse completely, so ptr has to land on the dash or the end. "2-4" gives
    // {2,4}; "2x-4" and "-4" fail to parse; "0-2" and "5-3" fail the bounds test.
    const auto first = std::from_chars(begin, begin + dash, range.first);
    const auto last = std::from_chars(begin + dash + 1, end, range.last);
    if (first.ec != std::errc() || first.ptr != begin + dash || last.ec != std::errc() || last.ptr != end ||
        range.first < 1 || range.last < range.first)
        return std::nullopt;
    return range;
}

// A result code formatted as its number followed by resultCodeText's wording in brackets.
std::string codeText(ResultCode code)
{
    return std::to_string(code) + " [" + std::string(resultCodeText(code)) + "]";
}

// The settings a program started on the folder would print with. Without a folder, those of a
// fresh program folder: millimetres, edge banding, black table text, no header texts.
SettingsBlock printSettings(const std::optional<std::string>& dataDir)
{
    // Without a folder only these three flags are set on a default block.
    SettingsBlock settings;
    if (!dataDir) {
        settings.setPrintEdgeBanding(1);
        settings.setPrintInMillimetres(1);
        settings.setBlackTablePrint(1);
        return settings;
    }
    // A named but missing folder is an error rather than a fallback to the defaults.
    if (!directoryExists(*dataDir))
        throw std::runtime_error("data folder " + *dataDir + ": " + codeText(rc::FileNotFound));
    const SettingsLoad load = loadSettings(*dataDir);
    if (!load.loaded) {
        // The settings file is read again only to get its path and code for the message; the block
        // it fills is thrown away.
        SettingsBlock unused;
        const SettingsFileRead read = readProgramSettings(*dataDir, unused);
        throw std::runtime_error("reading " + read.path + ": " + codeText(read.code));
    }
    return load.settings;
}

// The printout to OUT, or to the queue as a job titled with the job's caption.
void printOrWrite(const PrintCommandOptions& options,
                  const std::function<print::PrintOutcome(print::Canvas&)>& printout)
{
    // The two options exclude each other and one is required, so exactly one of them is set here.
    if (options.printer)
        printOnToolQueue(*options.printer, captionForFile(options.input), printout, kPrintoutPage);
    else
        writeToolPdf(options.output, printout, kPrintoutPage);
}

} // namespace

CLI::App* addPrintCommand(CLI::App& app, PrintCommandOptions& options)
{
    CLI::App* command = app.add_subcommand(
        "print", "Writes the element list printout (or the table printout) of a job as a PDF (A4, 600 dpi)");
    command->add_option("FILE", options.input, "Job file")->required();
    CLI::Option* output = command->add_option("OUT", options.output, "PDF file to write");
    CLI::Option* printer = command->add_option("--printer", options.printer,
                                               "Print on this print queue (no dialog) instead of writing OUT");
    // Must run after both options exist, since it links them.
    requireOutputOrPrinter(command, output, printer);
    CLI::Option* table = command->add_flag("--table", options.table, "The table printout of the whole element grid");
    command
        ->add_option("--selected", options.selected,
                     "The table printout of elements FIRST to LAST (numbers as in the grid's RB)")
        ->type_name("FIRST-LAST")
        ->check([](const std::string& text) {
            // Rejecting bad ranges during parsing lets runPrint dereference parseRange's result
            // without checking it.
            return parseRange(text) ? std::string() : std::string("expected FIRST-LAST with 1 <= FIRST <= LAST");
        })
        ->excludes(table);
    command->add_option("--data-dir", options.dataDir,
                        "Program folder: settings, header texts, UserInt.dat column widths and watermark.bmp");
    return command;
}

void runPrint(const PrintCommandOptions& options, const Job& job)
{
    // Settings come first, so a bad data folder fails before any other work.
    const SettingsBlock settings = printSettings(options.dataDir);

    std::optional<ElementRange> range;
    if (options.selected) {
        // The upper bound needs the job, so it is checked here and not during parsing. With 5
        // elements, "4-6" throws.
        range = parseRange(*options.selected);
        if (range->last > static_cast<long>(job.elements.size()))
            throw std::runtime_error("--selected " + *options.selected + ": the job has " +
                                     std::to_string(job.elements.size()) + " elements");
    }

    // The grid as a window opened on the folder shows it: the kept column widths and edit mode.
    std::vector<int> widths(kElementGridInitialWidths.begin(), kElementGridInitialWidths.end());
    bool editMode = false;
    std::string watermark;
    if (options.dataDir) {
        UserInterfaceBlock ui;
        // If the file cannot be read, the initial widths and edit mode off are kept; the progress
        // callback does nothing.
        if (readUserInterfaceFile(*options.dataDir, ui, [](int) {}) == rc::Ok) {
            for (std::size_t c = 0; c < widths.size(); ++c)
                if (const std::uint16_t w = ui.columnWidth(ColumnWidthSlot::ElementGrid, static_cast<int>(c)); w != 0)
                    widths[c] = w;
            editMode = ui.elementGridEditMode() != 0;
        }
        // The file name is matched ignoring case; if no file is found, the watermark stays empty.
        const std::string path = findFileIgnoringCase(*options.dataDir, "watermark.bmp");
        if (fileExists(path))
            watermark = path;
    }

    if (options.table || range) {
        const print::TableGrid grid = print::elementTableGrid(job, settings.lengthUnit(), editMode, widths);
        // With 10 elements the whole table spans rows 1 to 11.
        const long lastRow = static_cast<long>(job.elements.size()) + 1;
        // Element k is on grid row k + 1; the whole table starts with the empty row 1.
        const print::TableRequest request =
            range ? print::elementTableRequest(kElementGridColumnCount, range->first + 1, range->last + 1)
                  : print::elementTableRequest(kElementGridColumnCount, 1, lastRow);
        // The callback captures locals by reference, which is only sound because printOrWrite runs
        // it before returning.
        printOrWrite(options, [&](print::Canvas& canvas) {
            return print::printTable(canvas, grid, request, settings, watermark);
        });
    } else {
        printOrWrite(options, [&](print::Canvas& canvas) {
            return print::printElementList(
                canvas, job.elements, job.edgeBands, settings, print::kElementListTitle,
                print::elementListHeading(job, settings, {captionForFile(options.input), todayText()}));
        });
    }
}

// Cutting layouts always go to a PDF on the cutting sheet page size, never to a queue.
void writeLayoutPdf(const std::string& output, const Job& job, const SettingsBlock& settings,
                    const layout::JobLayout& layout, const print::JobDetails& details)
{
    writeToolPdf(
        output,
        [&](print::Canvas& canvas) { return print::printCuttingLayout(canvas, job, layout, settings, details); },
        kCuttingSheetPage);
}

void requireOutputOrPrinter(CLI::App* command, CLI::Option* output, CLI::Option* printer)
{
    // excludes rejects giving both options. The callback runs after parsing and rejects giving
    // neither, which required() on a single option cannot express.
    printer->excludes(output);
    command->callback([output, printer] {
        if (output->count() == 0 && printer->count() == 0)
            throw CLI::RequiredError("OUT or --printer");
    });
}

// Runs work while a QGuiApplication exists and destroys it when work returns, so each print builds
// a fresh application.
void inToolApplication(const std::function<void()>& work)
{
    // Qt's notes about the desktop session (no runtime folder, ...) are not the tool's business.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only critical and fatal messages reach stderr; Qt's debug, info and warning output is
    // dropped.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    // Qt keeps references to argc and argv, so they are locals that outlive the application.
    int argc = 1;
    char name[] = "korvadel-tab";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);
    work();
}

void writeToolPdf(const std::string& output, const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                  PdfPageSize page)
{
    PdfResult result;
    inToolApplication([&] { result = printToPdf(output, printout, page); });
    // A failed drawing is reported before the write code is checked.
    if (result.outcome != print::PrintOutcome::Printed)
        throw std::runtime_error("printing to " + output + ": the PDF could not be drawn");
    if (result.writeCode != rc::Ok)
        throw std::runtime_error("writing " + output + ": " + codeText(result.writeCode));
}

void printOnToolQueue(const std::string& queue, const std::string& jobTitle,
                      const std::function<print::PrintOutcome(print::Canvas&)>& printout, PdfPageSize page)
{
    QueuePrintResult result;
    // A raw queue is refused before printToQueue runs, so nothing is drawn or sent; result keeps
    // its default.
    bool raw = false;
    inToolApplication([&] {
        // A raw queue hands what it gets to a label printer, which prints its own language only.
        if ((raw = isRawQueue(QString::fromStdString(queue))))
            return;
        result = printToQueue(QString::fromStdString(queue), QString::fromStdString(jobTitle), printout, page);
    });
    if (raw)
        throw std::runtime_error("printing on " + queue +
                                 ": it is a raw queue, which passes a page on to its printer unchanged; give a queue "
                                 "with a driver");
    if (!result.ok())
        throw std::runtime_error("printing on " + queue + ": " + result.error.toStdString());
}

} // namespace korvadel
