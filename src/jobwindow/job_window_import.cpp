// Importing a parts list from a spreadsheet into the job: "Uvoz iz CSV..." of the main window and
// Ctrl+Shift+V in the element grid (the clipboard's text) open the same preview dialog; the rows
// are merged into the job as one command.

#include <memory>
#include <string>

#include "entry/csv_import_dialog.h"
#include "jobwindow/job_window.h"
#include "model/csv/csv_import.h"
#include "model/commands/element_commands.h"
#include "model/commands/merge_commands.h"
#include "model/settings/settings_block.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_window_host.h"

namespace korvadel {

void JobWindow::pasteCsv()
{
    // Blank or whitespace-only clipboard text only beeps; otherwise the text goes to importCsv as
    // UTF-8 bytes.
    const QString text = host_.ui().clipboardText();
    if (text.trimmed().isEmpty()) {
        host_.ui().beep();
        return;
    }
    (void)importCsv(text.toStdString());
}

bool JobWindow::importCsv(const std::string& bytes)
{
    // The mapping file in the program folder presets the dialog and is rewritten after an accepted
    // import.
    const std::string mappings = joinPath(host_.programDirectory(), std::string(kCsvMappingFileName));
    const int unit = host_.settings().lengthUnit();
    // Any length unit other than centimetres or metres starts the dialog in millimetres.
    const CsvUnit startUnit = unit == length_unit::Centimetres ? CsvUnit::Centimetres
                              : unit == length_unit::Metres    ? CsvUnit::Metres
                                                               : CsvUnit::Millimetres;
    CsvImportDialog dialog(bytes, readCsvMappings(mappings), job_.currentMaterialCode, startUnit, this);
    // A cancelled dialog or one with no rows returns false before any mapping is saved.
    if (dialog.exec() != QDialog::Accepted || dialog.result().job.elements.empty())
        return false;
    // The mapping is remembered only when the data had a header row; a failed write is ignored.
    if (const std::vector<std::string> header = dialog.header(); !header.empty())
        (void)rememberCsvMapping(mappings, header, {dialog.options().unit, dialog.options().mapping});

    bool imported = false;
    std::string reportText;
    // The lambda decides whether the command is kept. A refused import, or one that would push the
    // job past kMaxJobElements, shows a warning and returns false. In the second case the import
    // is reverted, and the count in the message is the one taken before the revert.
    runCommand(
        std::make_unique<ImportElementsCommand>(dialog.result().job, host_.boardCatalogue(), host_.edgeBandCatalogue()),
        [&](JobCommand& c) {
            auto& command = static_cast<ImportElementsCommand&>(c);
            command.apply(job_);
            if (command.refused()) {
                host_.ui().showMessage(fromStored(std::string(kNoInfoNumbersMessage)), MessageKind::Warning);
                return false;
            }
            if (job_.elements.size() > kMaxJobElements) {
                const std::size_t count = job_.elements.size();
                command.revert(job_);
                host_.ui().showMessage(QString::fromStdString(tooManyElementsText(count)), MessageKind::Warning);
                return false;
            }
            refreshParts(command.touchedParts());
            reportText = command.report().text;
            imported = true;
            return true;
        });
    // imported and reportText are set inside the lambda, so the import's report is shown only
    // after the command has been kept.
    if (!imported)
        return false;
    if (!reportText.empty())
        host_.ui().showMessage(fromStored(reportText), MessageKind::Warning);
    return true;
}

} // namespace korvadel
