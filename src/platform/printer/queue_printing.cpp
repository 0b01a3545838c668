/*
 * Lists print queues, tells raw queues from ones with a driver, and sends work to a queue in two
 * ways: printToQueue draws a printout through a QtCanvas on a QPrinter set to the page and
 * resolution, and sendRawToQueue pipes bytes to the lp command as a raw job. drawOnPrinter is the
 * shared drawing step, whose hooks name the job, watch for a cancel and abort it. Failures come
 * back as error text in a QueuePrintResult.
 */
#include "platform/printer/queue_printing.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include "platform/canvas/qt_canvas.h"

namespace korvadel {

QStringList printQueueNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    const QString preferred = QPrinterInfo::defaultPrinterName();
    // The default queue is moved to the front; when it is empty or not listed, the order stays as
    // given.
    if (names.removeAll(preferred) > 0)
        names.prepend(preferred);
    return names;
}

bool isRawQueue(const QString& queue)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    // The print system names a queue without a driver "Local Raw Printer".
    return !info.isNull() && info.makeAndModel().contains(QStringLiteral("Raw"), Qt::CaseInsensitive);
}

bool queueHasDriver(const QString& queue)
{
    // A queue that does not exist counts as having no driver.
    return !QPrinterInfo::printerInfo(queue).isNull() && !isRawQueue(queue);
}

QString queueKindText(const QString& queue)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull())
        return QStringLiteral("no queue named %1").arg(queue);
    if (isRawQueue(queue))
        return QStringLiteral("a raw queue");
    return QStringLiteral("a queue with the driver \"%1\"").arg(info.makeAndModel());
}

print::PrintOutcome drawOnPrinter(QPrinter& printer, const QString& jobTitle,
                                  const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                                  bool processEvents, const std::function<bool()>& cancelled, bool dropJobOnCancel)
{
    bool stopped = false;
    // The hooks hold the printer and `cancelled` by reference; they run only while the printout
    // runs inside this call, so the references stay valid.
    QtCanvas canvas(printer, {[&printer, jobTitle](const QString&) { printer.setDocName(jobTitle); },
                              [&printer, processEvents, &cancelled, dropJobOnCancel, &stopped] {
                                  // Repaints only: input could change what is being printed.
                                  if (processEvents)
                                      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                  // A run the operator stopped ends here, whatever the printer
                                  // makes of an abort; a print job is dropped, so that no half of
                                  // it is printed. A preview's printer would delete the pages
                                  // its preview still shows: it ends its document instead.
                                  if (!stopped && cancelled && cancelled()) {
                                      // stopped latches, so `cancelled` is not asked again and
                                      // every later check reports the run as aborted.
                                      stopped = true;
                                      if (dropJobOnCancel)
                                          printer.abort();
                                  }
                                  // A printer that aborted on its own, or through printer.abort(),
                                  // also stops the run.
                                  return stopped || printer.printerState() == QPrinter::Aborted;
                              },
                              [&printer] { printer.abort(); }});
    // The outcome is whatever the printout returns.
    return printout(canvas);
}

QueuePrintResult printToQueue(const QString& queue, const QString& jobTitle,
                              const std::function<print::PrintOutcome(print::Canvas&)>& printout, PdfPageSize page)
{
    QueuePrintResult result;
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull()) {
        result.error = QStringLiteral("no print queue named %1").arg(queue);
        return result;
    }
    // High resolution mode, then pinned to 600 dpi so printer and PDF measure alike.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setResolution(kPdfResolution);
    // A zero margin prints on the full page, with coordinates from the paper's corner as label
    // rolls need; a margin of 10 sets 10 mm on all four sides.
    printer.setFullPage(page.marginMm <= 0);
    const double margin = page.marginMm;
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(margin, margin, margin, margin),
                                      QPageLayout::Millimeter));
    if (!printer.isValid()) {
        result.error = QStringLiteral("print queue %1 cannot be used").arg(queue);
        return result;
    }
    // No events are processed and no cancel is asked, so only the printer can stop the run.
    result.outcome = drawOnPrinter(printer, jobTitle, printout, false);
    if (result.outcome != print::PrintOutcome::Printed)
        result.error = QStringLiteral("print queue %1 did not take the job").arg(queue);
    return result;
}

QueuePrintResult sendRawToQueue(const QString& queue, const QString& jobTitle, const QByteArray& bytes, int timeoutMs)
{
    QueuePrintResult result;
    // A name lp would read as an option is no queue's.
    if (queue.isEmpty() || queue.startsWith(QLatin1Char('-'))) {
        result.error = QStringLiteral("\"%1\" is not a print queue name").arg(queue);
        return result;
    }
    QProcess lp;
    // The arguments go as a list with no shell between; -t names the job.
    lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"),
                                    QStringLiteral("-t"), jobTitle});
    if (!lp.waitForStarted(timeoutMs)) {
        result.error = QStringLiteral("lp could not be started: %1").arg(lp.errorString());
        return result;
    }
    // Closing the write channel tells lp its input has ended; without it lp would wait for more.
    lp.write(bytes);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(timeoutMs)) {
        // A process that ran out of time is killed and waited for before returning.
        lp.kill();
        lp.waitForFinished();
        result.error = QStringLiteral("lp did not finish");
        return result;
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        // lp's own error text when it gave one, else its exit code.
        result.error = said.isEmpty() ? QStringLiteral("lp failed (%1)").arg(lp.exitCode()) : said;
        return result;
    }
    result.outcome = print::PrintOutcome::Printed;
    return result;
}

} // namespace korvadel
