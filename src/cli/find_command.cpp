/*
 * Resolves text read off a scanned label either to an offcut in the folder's stock or to the job
 * and element a part label names. addFindCommand accepts only text that parses as a label or looks
 * like an offcut id. runFind tries the label parse first; if that fails, it looks the text up in
 * the stock read from the folder. For a label, it gathers every job file carrying the label's code
 * in the folder and its 01_DATA subfolder, asks findIn about each one, and succeeds only when
 * exactly one of them holds the part.
 */
#include "find_command.h"

#include <iostream>
#include <stdexcept>

#include "layout/offcut_stock.h"
#include "model/files/job_code.h"
#include "model/files/job_documents.h"
#include "model/files/job_file.h"
#include "util/codec.h"
#include "util/paths.h"
#include "stock_command.h"

namespace korvadel {

CLI::App* addFindCommand(CLI::App& app, FindCommandOptions& options)
{
    CLI::App* command = app.add_subcommand("find", "Finds the job and element of a scanned part label (CODE/RB/CHECK, "
                                                   "or CODE/RB) in the program folder and its 01_DATA, or an offcut "
                                                   "in the folder's stock by its id");
    command->add_option("SCANNED", options.scanned, "The label's barcode text, CODE/RB/CHECK (or CODE/RB), or an offcut's id")
        ->required()
        ->check([](const std::string& text) {
            // An empty string tells CLI11 the value is valid, so text that is neither form is
            // refused at parse time with this message.
            return parseScannedLabel(text) || layout::looksLikeOffcutId(text)
                       ? std::string()
                       : std::string("expected a job code, an element number and the part's check as CODE/RB/CHECK "
                                     "(or CODE/RB), or an offcut's id");
        });
    command->add_option("--data-dir", options.dataDir, "Program folder (default: the current folder)");
    return command;
}

namespace {

void printElement(const char* head, const Job& job, std::size_t position)
{
    // position is zero-based; it is printed one higher so it matches the element number on the
    // label.
    const Element& e = job.elements[position];
    std::cout << head << position + 1 << ": " << e.length() << " x " << e.width() << ", KOM " << e.quantity();
    if (!e.labelView().empty())
        std::cout << ", \"" << fromWindows1250(e.labelView()) << '"';
    std::cout << '\n';
}

// Prints where the scanned part is in the job of `file`; returns whether it is there.
bool findIn(const std::string& file, const ScannedLabel& scanned)
{
    std::cout << "file:    " << file << '\n';
    JobFileContents contents;
    // An unreadable file is reported under its own name and counts as not holding the part, so the
    // other files with the code are still searched.
    if (const ResultCode read = readJobFile(file, contents); read != rc::Ok) {
        std::cout << "error:   " << read << " [" << resultCodeText(read) << "]\n";
        return false;
    }
    // The labels were printed from the job as the program shows it: its element groups dissolved.
    Job& job = contents.job;
    (void)dissolveGroups(job, contents.groups);
    // atNumber means the element at the label's number is still the labelled part. Otherwise
    // positions lists where that part is found now, and is empty when it is found nowhere.
    const LabelledPart part = locateLabelledPart(job, scanned);
    const auto rb = static_cast<std::size_t>(scanned.number);
    // The element number is one-based: in a job of 5 elements, number 5 is the last one and number
    // 6 is past the end.
    const bool inList = rb <= job.elements.size();
    if (part.atNumber) {
        printElement("element: ", job, rb - 1);
        return true;
    }
    // Without a check the label names only an element number, so a missing element cannot be
    // looked for anywhere else in the job.
    if (scanned.check.empty()) {
        std::cout << "element: " << rb << " is not in it (it has " << job.elements.size() << ")\n";
        return false;
    }
    if (part.positions.empty()) {
        std::cout << "changed: the labelled part is not in the job as it was when the labels were printed "
                     "(changed or deleted since)\n";
        // Shows what now sits at the label's number so the operator can compare it with the part
        // in hand.
        if (inList)
            printElement("now:     ", job, rb - 1);
        return false;
    }
    std::cout << "changed: the job changed since the labels were printed; element " << rb
              << (inList ? " is another part now" : " is not in it") << ", the labelled part is here:\n";
    for (const std::size_t position : part.positions)
        printElement("element: ", job, position);
    // A part that moved still counts as found, so runFind counts this file among those that
    // answer.
    return true;
}

} // namespace

void runFind(const FindCommandOptions& options)
{
    // With no --data-dir the current folder is searched.
    const std::string folder = options.dataDir.value_or(".");
    if (!directoryExists(folder))
        throw std::runtime_error("data folder " + folder + ": " + std::to_string(rc::FileNotFound) + " [" +
                                 std::string(resultCodeText(rc::FileNotFound)) + "]");
    // A part label's text holds slashes; an offcut's id is letters and digits alone.
    if (!parseScannedLabel(options.scanned)) {
        // A stock that cannot be read ends the command with the stock's own error text.
        const layout::StockRead read = layout::readStock(folder);
        if (!read.error.empty())
            throw std::runtime_error(read.error);
        const layout::Offcut* offcut = read.stock.find(options.scanned);
        if (offcut == nullptr)
            throw std::runtime_error("no offcut " + options.scanned + " in the stock of " + folder +
                                     " (cut up, removed, or never added)");
        printOffcut(std::cout, *offcut);
        std::cout << "where:   " << (offcut->where.empty() ? "(not said)" : offcut->where) << '\n';
        return;
    }
    const ScannedLabel scanned = *parseScannedLabel(options.scanned);
    // The job's own folder is searched first, then its 01_DATA subfolder, whose name is matched
    // whatever its case.
    std::vector<std::string> files = jobFilesWithCode(folder, scanned.code);
    for (std::string& file : jobFilesWithCode(findFileIgnoringCase(folder, "01_DATA"), scanned.code))
        files.push_back(std::move(file));
    if (files.empty())
        throw std::runtime_error("no job in " + folder + " has the code " + scanned.code);
    std::vector<std::string> answering;
    // findIn prints its findings for every candidate file, so each one appears in the output even
    // when the command then ends in an error.
    for (const std::string& file : files)
        if (findIn(file, scanned))
            answering.push_back(file);
    if (answering.empty())
        throw std::runtime_error(
            scanned.check.empty()
                ? "the job with the code " + scanned.code + " has no element " + std::to_string(scanned.number)
                : "the labelled part is not in the job with the code " + scanned.code + " any more");
    // Two jobs with one code (a copy not yet saved or labelled since): the scan names both, and
    // leads to one of them only when the part is in that one alone.
    if (answering.size() > 1)
        throw std::runtime_error(std::to_string(answering.size()) + " jobs have the code " + scanned.code +
                                 " and the labelled part: the scan cannot tell which one was labelled");
    // Reached with exactly one answering file. When several files shared the code, the note names
    // the one that actually holds the part.
    if (files.size() > 1)
        std::cout << "note:    " << files.size() << " jobs have the code " << scanned.code
                  << "; the labelled part is in " << answering.front() << " only\n";
}

} // namespace korvadel
