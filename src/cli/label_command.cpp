/*
 * Registers the labels subcommand and writes a job's part labels as a PDF, as ZPL, or straight to
 * a print queue. runLabels builds the label layout in layers: defaults first, then the data
 * folder's remembered layout, then --sheet, --roll and --zpl in that order, and checks the result.
 * It then makes sure the barcodes carry a code that leads back to this job file alone, storing a
 * new code in the file when it can. Labels are counted against --max-labels before any are made,
 * and the label source then produces them one at a time for whichever output was chosen.
 */
#include "label_command.h"

#include <iostream>
#include <span>
#include <sstream>
#include <stdexcept>

#include "model/files/job_code.h"
#include "model/files/job_documents.h"
#include "model/settings/settings_block.h"
#include "model/files/startup_files.h"
#include "platform/printer/queue_printing.h"
#include "print/label_layout.h"
#include "print/label_printout.h"
#include "print/label_texts.h"
#include "print/label_zpl.h"
#include "print_command.h"
#include "util/atomic_file.h"
#include "util/paths.h"

namespace korvadel {

namespace {

// "AxB" with two positive numbers.
std::optional<std::pair<double, double>> parsePair(const std::string& text)
{
    // Reads a number, a separator and a number, then requires the stream to be exhausted: "70x37"
    // gives (70, 37), but "70x37mm" fails on the text left over.
    std::istringstream in(text);
    double a = 0;
    double b = 0;
    char x = 0;
    if (!(in >> a >> x >> b) || (x != 'x' && x != 'X') || a <= 0 || b <= 0 || in.peek() != EOF)
        return std::nullopt;
    return std::make_pair(a, b);
}

std::string baseName(const std::string& path)
{
    // With no '/' in the path, find_last_of returns npos and npos + 1 wraps to 0, so a bare name
    // is kept whole.
    std::string name = path.substr(path.find_last_of('/') + 1);
    // Only these three spellings of the extension are stripped: "job.tab" becomes "job", while a
    // name that is just ".tab" stays as it is because its size must exceed 4.
    if (name.size() > 4 && (name.ends_with(".tab") || name.ends_with(".TAB") || name.ends_with(".Tab")))
        name.resize(name.size() - 4);
    return name;
}

} // namespace

CLI::App* addLabelCommand(CLI::App& app, LabelCommandOptions& options)
{
    CLI::App* command =
        app.add_subcommand("labels", "Writes part labels with Code 128 barcodes as a PDF (or as ZPL for a thermal "
                                     "label printer): one per element, or one per N pieces of each element");
    command->add_option("FILE", options.input, "Job file")->required();
    CLI::Option* output = command->add_option("OUT", options.output, "PDF (or ZPL) file to write");
    CLI::Option* printer = command->add_option(
        "--printer", options.printer,
        "Print on this print queue (no dialog) instead of writing OUT; a raw queue gets the ZPL itself, and "
        "--zpl is refused on a queue with a driver");
    requireOutputOrPrinter(command, output, printer);
    command->add_option("--every", options.every, "One label for every N pieces of each element")
        ->check(CLI::Range(1, 65535));
    command->add_option("--max-labels", options.maxLabels, "Print at most N labels (default 10000)")
        ->check(CLI::PositiveNumber);
    const auto pairCheck = [](const std::string& text) {
        return parsePair(text) ? std::string() : std::string("expected two positive numbers as AxB");
    };
    CLI::Option* sheet = command
                             ->add_option("--sheet", options.sheet,
                                          "A4 sheets of COLS x ROWS labels, up to 10x19 (default 3x8 of 70 x 37 mm, or "
                                          "the layout remembered in the data folder)")
                             ->type_name("COLSxROWS")
                             ->check(pairCheck);
    // --roll and --zpl both exclude --sheet; the help texts give each of them one label per page
    // or per label at the roll's size.
    command->add_option("--roll", options.roll, "A roll printer: one label of W x H mm per page (default 100x50)")
        ->type_name("WxH")
        ->check(pairCheck)
        ->excludes(sheet);
    CLI::Option* zpl =
        command->add_flag("--zpl", options.zpl, "ZPL II for a thermal label printer, one label of the roll's size each")
            ->excludes(sheet);
    // --dpi is accepted only together with --zpl, and only as 203 or 300.
    command->add_option("--dpi", options.dpi, "The ZPL printer's resolution (default 203, or the remembered one)")
        ->check(CLI::IsMember({203, 300}))
        ->needs(zpl);
    command->add_option("--data-dir", options.dataDir, "Program folder: print settings and the remembered layout");
    return command;
}

void runLabels(const LabelCommandOptions& options, const Job& job)
{
    SettingsBlock settings;
    // These two settings are set to 1 for the case where no data folder is given or its settings
    // do not load. Loaded settings replace the whole block.
    settings.setPrintEdgeBanding(1);
    settings.setPrintInMillimetres(1);
    print::LabelLayout layout;
    if (options.dataDir) {
        if (!directoryExists(*options.dataDir))
            throw std::runtime_error("data folder " + *options.dataDir + ": " + std::to_string(rc::FileNotFound) +
                                     " [" + std::string(resultCodeText(rc::FileNotFound)) + "]");
        const SettingsLoad load = loadSettings(*options.dataDir);
        if (load.loaded)
            settings = load.settings;
        // The remembered layout, if there is one, becomes the starting point that --sheet, --roll
        // and --zpl then override.
        layout = print::readLabelLayout(joinPath(*options.dataDir, std::string(print::kLabelLayoutFileName)));
    }
    if (options.sheet) {
        // parsePair cannot fail here because the option's check already accepted the text. The
        // casts drop fractions, so "2.5x8" gives 2 columns.
        const auto [columns, rows] = *parsePair(*options.sheet);
        layout.roll = false;
        layout.columns = static_cast<int>(columns);
        layout.rows = static_cast<int>(rows);
        // The labels share the sheet when the remembered size does not fit the new grid.
        if (!print::labelLayoutProblem(layout).empty()) {
            // For example, a 4x10 grid gets labels of 210 / 4 = 52.5 mm by 297 / 10 = 29.7 mm,
            // with no margins or gaps, filling an A4 page.
            layout.marginLeftMm = layout.marginTopMm = layout.gapXMm = layout.gapYMm = 0;
            layout.labelWidthMm = 210.0 / layout.columns;
            layout.labelHeightMm = 297.0 / layout.rows;
        }
    } else if (options.roll) {
        const auto [width, height] = *parsePair(*options.roll);
        layout.roll = true;
        // A roll turns ZPL off, so a remembered ZPL layout does not carry over. Only --zpl,
        // handled next, turns it back on.
        layout.zpl = false;
        layout.rollWidthMm = width;
        layout.rollHeightMm = height;
    }
    if (options.zpl) {
        layout.zpl = true;
        // Without --dpi, the resolution from the remembered layout or the default is kept.
        layout.dpi = options.dpi.value_or(layout.dpi);
    }
    // The check runs after every override, so it judges the combination actually used.
    if (const std::string problem = print::labelLayoutProblem(layout); !problem.empty())
        throw std::runtime_error("label layout: " + problem);
    if (job.elements.empty())
        throw std::runtime_error("printing labels of " + options.input + ": the job has no elements");

    // The barcodes carry the job's code; a job that has none yet, or one that another job of its
    // folder had first, gets one now, in its file, so that a scanned label leads back to it alone.
    // A job that cannot be written (read-only, or in a read-only folder) keeps its protection and
    // its bytes: its labels are printed with a code of their own, and the operator is told that
    // they lead back to no file.
    std::string jobCode = job.jobCode;
    // A code shared by more than one job file in the job's own folder counts as missing. Since the
    // count includes this file, a count of 2 means another job carries the same code.
    const bool needsCode = jobCode.empty() || jobFilesWithCode(folderOf(options.input), jobCode).size() > 1;
    // When the file cannot be replaced, a new code is made from the folder's existing codes and
    // used only on these labels. The job file keeps its bytes, and a warning explains that the
    // labels lead back to no file.
    if (const std::string refusal = replacementRefusal(options.input); needsCode && !refusal.empty()) {
        jobCode = newJobCode(jobCodesInFolder(folderOf(options.input)));
        std::cerr << "warning: labels of " << options.input << ": " << refusal
                  << ", so the job was not given the code " << jobCode
                  << " of its barcodes, and a scanned label finds no job; save the job where it can be written and "
                     "print its labels again to have them lead back to it\n";
    } else if (needsCode) {
        // If the code cannot be stored, the run stops before any label is made. A VersionError
        // adds a hint to convert the file first.
        if (const ResultCode stored = storedJobCode(options.input, jobCode); stored != rc::Ok)
            throw std::runtime_error("labels of " + options.input +
                                     ": the job has no code for its barcodes and cannot be given one: " +
                                     std::to_string(stored) + " [" + std::string(resultCodeText(stored)) + "]" +
                                     (stored == rc::VersionError ? "; convert it to the current format first" : ""));
    }
    // The request carries the customer name, the file name without its extension, an empty third
    // field, the --every count and the chosen code.
    const print::LabelRequest request{job.customerName, baseName(options.input), {}, options.every, jobCode};
    // Counted before anything is built: a slip of --every can mean millions of labels.
    if (const std::size_t count = print::labelCount(job, request); count > options.maxLabels)
        throw std::runtime_error("labels of " + options.input + ": " + std::to_string(count) +
                                 " labels, more than --max-labels " + std::to_string(options.maxLabels) +
                                 "; give a larger --max-labels to print them");
    // Made one at a time as the output takes them: a run of many labels never holds them all.
    const print::LabelSource labels = print::labelSource(job, request, settings);

    if (options.printer) {
        QueuePrintResult result;
        // The queue work runs inside inToolApplication. Its outcome comes out through result, and
        // any error is thrown only after the call returns.
        inToolApplication([&] {
            const QString queue = QString::fromStdString(*options.printer);
            const QString title = QString::fromStdString(captionForFile(options.input));
            // A label printer without a driver takes only its own language; a queue with a driver
            // draws pages and prints ZPL as text.
            const bool raw = isRawQueue(queue);
            // --zpl on a queue with a driver is refused instead of sending ZPL that would be
            // printed as text.
            if (options.zpl && queueHasDriver(queue)) {
                result.error = QStringLiteral("--zpl needs a raw queue, and it is ") + queueKindText(queue);
                return;
            }
            if (options.zpl || raw) {
                // A copy with zpl set, so a raw queue gets ZPL even when --zpl was not given,
                // while the layout used for the PDF path stays unchanged.
                print::LabelLayout zplLayout = layout;
                zplLayout.zpl = true;
                std::string zpl;
                // Every chunk is collected into one string because the whole ZPL job is sent to
                // the queue in one call. The callback returns true so the writer keeps going.
                print::writeLabelsZpl(labels, zplLayout, [&zpl](std::string_view format) {
                    zpl += format;
                    return true;
                });
                result = sendRawToQueue(queue, title, QByteArray(zpl.data(), static_cast<qsizetype>(zpl.size())));
            } else {
                result = printToQueue(
                    queue, title, [&](print::Canvas& canvas) { return print::printLabels(canvas, labels, layout); },
                    PdfPageSize{layout.pageWidthMm(), layout.pageHeightMm()});
            }
        });
        if (!result.ok())
            throw std::runtime_error("printing on " + *options.printer + ": " + result.error.toStdString());
        return;
    }
    if (options.zpl) {
        // The writer is opened, written through and then committed. If any write failed, its
        // status is taken as the result and commit is not called.
        AtomicFileWriter file(options.output);
        ResultCode code = file.open();
        if (code == rc::Ok) {
            print::writeLabelsZpl(
                labels, layout, [&file](std::string_view format) { return file.write(format.data(), format.size()); });
            code = file.status() != rc::Ok ? file.status() : file.commit();
        }
        if (code != rc::Ok)
            throw std::runtime_error("writing " + options.output + ": " + std::to_string(code) + " [" +
                                     std::string(resultCodeText(code)) + "]");
        return;
    }
    // With neither a printer nor --zpl, the labels go to OUT as a PDF whose page size comes from
    // the layout.
    writeToolPdf(
        options.output, [&](print::Canvas& canvas) { return print::printLabels(canvas, labels, layout); },
        PdfPageSize{layout.pageWidthMm(), layout.pageHeightMm()});
}

} // namespace korvadel
