// "Uvoz iz CSV..." of the "Datoteka" menu: the file is read here, the job window's import dialog
// does the rest.

#include "jobwindow/job_window.h"
#include "model/csv/csv_import.h"
#include "platform/ui_services.h"
#include "shell/job_commands_ui.h"
#include "shell/main_window.h"
#include "util/readable_file.h"

namespace korvadel {

void MainWindow::importCsvFile()
{
    FileDialogRequest request;
    request.title = tr("Uvoz iz CSV");
    request.filters = {tr("CSV (*.csv *.txt)"), tr("Svi fajlovi (*)")};
    request.defaultExtension = QStringLiteral("csv");
    const QString path = ui().openFileName(request);
    if (path.isEmpty())
        return;
    std::string bytes;
    if (const ReadRefusal refusal = readWholeFile(path.toStdString(), kMaxCsvFileSize, bytes);
        refusal != ReadRefusal::None) {
        ui().showMessage(QString::fromStdString(csvFileRefusalText(refusal)).arg(path), MessageKind::Error);
        return;
    }
    JobWindow* window = activeJobWindow();
    if (window == nullptr)
        window = commands_->newJob();
    if (window != nullptr)
        (void)window->importCsv(bytes);
}

} // namespace korvadel
