// "Uvoz iz CSV..." of the "Datoteka" menu: the file is read here, the job window's import dialog
// does the rest.

#include <QFile>

#include "jobwindow/job_window.h"
#include "platform/ui_services.h"
#include "shell/job_commands_ui.h"
#include "shell/main_window.h"

namespace korvadel {

void MainWindow::importCsvFile()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Uvoz iz CSV");
    request.filters = {QStringLiteral("CSV (*.csv *.txt)"), QStringLiteral("Svi fajlovi (*)")};
    request.defaultExtension = QStringLiteral("csv");
    const QString path = ui().openFileName(request);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui().showMessage(QStringLiteral("Fajl %1 ne moze da se procita.").arg(path), MessageKind::Error);
        return;
    }
    const QByteArray bytes = file.readAll();
    JobWindow* window = activeJobWindow();
    if (window == nullptr)
        window = commands_->Nova();
    if (window != nullptr)
        (void)window->importCsv(bytes.toStdString());
}

} // namespace korvadel
