#pragma once
// Printing to a print queue by its name, without a dialog: a printout drawn through QPrinter, or
// bytes the printer itself understands (ZPL for a thermal label printer) handed to the queue
// unchanged through the print system's `lp -o raw`. Needs a QGuiApplication.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "platform/canvas/pdf_printout.h"
#include "print/printouts.h"

class QPrinter;

namespace korvadel {

// The queues the print system offers, the default one first.
[[nodiscard]] QStringList printQueueNames();

// True when the queue passes jobs to its printer unchanged (a raw queue, no driver): only
// printer language, not a drawn page, makes sense there.
[[nodiscard]] bool isRawQueue(const QString& queue);
// True for a queue that the print system knows and that has a driver (draws pages).
[[nodiscard]] bool queueHasDriver(const QString& queue);
// What kind of queue it is, for a message: "a raw queue" or "a queue with the driver MAKE AND
// MODEL" ("no queue named ..." when there is none).
[[nodiscard]] QString queueKindText(const QString& queue);

// The drawing of a printout on a printer: the queue's job carries `jobTitle`, whatever title the
// printout gives its document; cancelling is noticed between pages; `processEvents` keeps a
// window painting meanwhile. `cancelled`, when given, is asked as the printout goes too (a
// progress window's Cancel button); once it said yes the printout stops. `dropJobOnCancel` false is
// for a preview's printer, whose abort deletes the pages the preview goes on showing.
print::PrintOutcome drawOnPrinter(QPrinter& printer, const QString& jobTitle,
                                  const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                                  bool processEvents, const std::function<bool()>& cancelled = {},
                                  bool dropJobOnCancel = true);

struct QueuePrintResult {
    print::PrintOutcome outcome = print::PrintOutcome::Failed;
    QString error; // why, when it failed (for a message or an error line)
    [[nodiscard]] bool ok() const { return outcome == print::PrintOutcome::Printed; }
};

// Draws the printout on the named queue with the page set-up of the PDF files: `page`'s paper and
// margin (none: labels start at the paper's corner) at the PDF's resolution, so the queue gets
// the pages korvadel-tab writes to a file.
[[nodiscard]] QueuePrintResult printToQueue(const QString& queue, const QString& jobTitle,
                                            const std::function<print::PrintOutcome(print::Canvas&)>& printout,
                                            PdfPageSize page);

// Hands `bytes` to the queue as they are (`lp -d QUEUE -o raw -t TITLE`, the bytes on its standard
// input; an argument list, no shell). Waits at most `timeoutMs` for lp to take them.
[[nodiscard]] QueuePrintResult sendRawToQueue(const QString& queue, const QString& jobTitle, const QByteArray& bytes,
                                              int timeoutMs = 30000);

} // namespace korvadel
