#include "find_command.h"

#include <iostream>
#include <stdexcept>

#include "model/files/job_code.h"
#include "model/files/job_file.h"
#include "util/codec.h"
#include "util/paths.h"

namespace korvadel {

CLI::App* addFindCommand(CLI::App& app, FindCommandOptions& options)
{
    CLI::App* command = app.add_subcommand(
        "find", "Finds the job and element of a scanned part label (CODE/RB) in the program folder and its 01_DATA");
    command->add_option("SCANNED", options.scanned, "The label's barcode text, CODE/RB")
        ->required()
        ->check([](const std::string& text) {
            return parseScannedLabel(text) ? std::string()
                                           : std::string("expected a job code and an element number as CODE/RB");
        });
    command->add_option("--data-dir", options.dataDir, "Program folder (default: the current folder)");
    return command;
}

void runFind(const FindCommandOptions& options)
{
    const ScannedLabel scanned = *parseScannedLabel(options.scanned);
    const std::string folder = options.dataDir.value_or(".");
    if (!directoryExists(folder))
        throw std::runtime_error("data folder " + folder + ": " + std::to_string(rc::FileNotFound) + " [" +
                                 std::string(resultCodeText(rc::FileNotFound)) + "]");
    std::vector<std::string> files = jobFilesWithCode(folder, scanned.code);
    for (std::string& file : jobFilesWithCode(findFileIgnoringCase(folder, "01_DATA"), scanned.code))
        files.push_back(std::move(file));
    if (files.empty())
        throw std::runtime_error("no job in " + folder + " has the code " + scanned.code);
    bool found = false;
    for (const std::string& file : files) {
        JobFileContents contents;
        if (readJobFile(file, contents) != rc::Ok)
            continue;
        const ElementList& elements = contents.job.elements;
        if (scanned.number > static_cast<long>(elements.size())) {
            std::cout << "file:    " << file << "\nelement: " << scanned.number << " is not in it (it has "
                      << elements.size() << ")\n";
            continue;
        }
        const Element& e = elements[static_cast<std::size_t>(scanned.number - 1)];
        std::cout << "file:    " << file << "\nelement: " << scanned.number << ": " << e.length() << " x " << e.width()
                  << ", KOM " << e.quantity();
        if (!e.labelView().empty())
            std::cout << ", \"" << fromWindows1250(e.labelView()) << '"';
        std::cout << '\n';
        found = true;
    }
    if (!found)
        throw std::runtime_error("the job with the code " + scanned.code + " has no element " +
                                 std::to_string(scanned.number));
}

} // namespace korvadel
