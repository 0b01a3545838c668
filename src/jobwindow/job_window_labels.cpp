// The job window's part labels: the "ETIKETE" entries of the element grid's popup menu. The layout
// dialog comes first (its choice is remembered in the program folder), then the preview, the
// print dialog or a PDF file.

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>

#include <optional>

#include "entry/label_layout_dialog.h"
#include "jobwindow/job_window.h"
#include "model/files/job_code.h"
#include "model/screens/job_settings.h"
#include "util/typed_number.h"
#include "platform/canvas/pdf_printout.h"
#include "platform/printer/queue_printing.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "print/label_layout.h"
#include "print/label_printout.h"
#include "print/label_texts.h"
#include "print/label_zpl.h"
#include "util/paths.h"
#include "widgets/job_window_host.h"
#include "widgets/preview_paint_pause.h"
#include "widgets/work_progress.h"

namespace korvadel {

namespace {

// Labels go to their own printer (a label printer, as a rule), set up once per program run.
QPrinter* labelPrinterInstance = nullptr;

QPrinter& labelPrinter()
{
    if (labelPrinterInstance == nullptr) {
        labelPrinterInstance = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete labelPrinterInstance;
            labelPrinterInstance = nullptr;
        });
    }
    return *labelPrinterInstance;
}

// The labels start at the paper's corner: sheet positions are measured from it.
void setLabelPage(QPrinter& printer, const print::LabelLayout& layout)
{
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(layout.pageWidthMm(), layout.pageHeightMm()), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

// Labels by the thousand take a while: a progress window counts them and can stop the run. A
// preview keeps what was drawn when stopped (its printer cannot drop pages it still shows), and
// is closed: the operator stopped it.
print::PrintOutcome drawLabels(QWidget* parent, QPrinter& printer, const QString& jobTitle,
                               const print::LabelSource& labels, std::size_t count, const print::LabelLayout& layout,
                               QDialog* preview = nullptr)
{
    std::optional<PreviewPaintPause> paused;
    if (preview != nullptr)
        paused.emplace(preview);
    WorkProgress progress(parent, QCoreApplication::translate("JobWindow", "Etikete"), count);
    const print::PrintOutcome outcome = drawOnPrinter(
        printer, jobTitle, [&](print::Canvas& canvas) { return print::printLabels(canvas, labels, layout); }, true,
        [&progress] { return progress.step(); }, preview == nullptr);
    if (preview != nullptr && progress.cancelled())
        QTimer::singleShot(0, preview, &QDialog::reject);
    return outcome;
}

} // namespace

void JobWindow::printLabels(bool everyN)
{
    UiServices& ui = host_.ui();
    if (job_.elements.empty()) {
        ui.beep();
        return;
    }
    int every = 0;
    if (everyN) {
        const std::optional<QString> text =
            ui.inputBox(tr("Etikete"), tr("Jedna etiketa na svakih n elemenata, n ="),
                        QStringLiteral("1"));
        if (!text)
            return;
        const std::optional<std::int64_t> typed = typedWholeNumber(toStored(*text), 1, 65535);
        if (!typed) {
            ui.showMessage(tr("Unesite ceo broj od 1 do 65535."), MessageKind::Warning);
            return;
        }
        every = static_cast<int>(*typed);
    }
    // The barcodes carry the job's code: a job without one, or with one that another job of its
    // folder had first (a copy's), gets one now and differs from its file until saved.
    const std::string codeBefore = job_.jobCode;
    if (filePath_.isEmpty())
        ensureJobCode(job_, joinPath(host_.programDirectory(), "01_DATA"));
    else
        (void)claimJobCode(job_, filePath_.toStdString());
    if (job_.jobCode != codeBefore)
        markUnsaved();
    const print::LabelRequest wanted{job_.customerName, caption().toStdString(), elementsPage_->labelElements(), every,
                                     job_.jobCode};
    const std::size_t count = print::labelCount(job_, wanted);
    if (count > print::kLabelsWithoutAsking &&
        ui.ask(tr("To je %1 etiketa. Zelite li zaista da ih stampate?").arg(count), MessageKind::Confirmation,
               QuestionButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    const std::string layoutPath = joinPath(host_.programDirectory(), std::string(print::kLabelLayoutFileName));
    LabelLayoutDialog dialog(print::readLabelLayout(layoutPath), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const print::LabelLayout layout = dialog.layout();
    (void)print::writeLabelLayout(layoutPath, layout);

    // Made one at a time as each output takes them (the dialogs are modal: the job stays as it is).
    const JobSettings thisJob = jobSettings();
    const SettingsBlock& settings = thisJob.block();
    const print::LabelSource labels = print::labelSource(job_, wanted, settings);

    switch (dialog.output()) {
    case LabelLayoutDialog::Output::Preview: {
        QPrinter& printer = labelPrinter();
        setLabelPage(printer, layout);
        QPrintPreviewDialog preview(&printer, this);
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [this, &labels, count, &layout, &preview](QPrinter* target) {
                    (void)drawLabels(&preview, *target, caption(), labels, count, layout, &preview);
                });
        preview.exec();
        return;
    }
    case LabelLayoutDialog::Output::Print: {
        QPrinter& printer = labelPrinter();
        setLabelPage(printer, layout);
        QPrintDialog printDialog(&printer, this);
        if (printDialog.exec() != QDialog::Accepted)
            return;
        // A label printer without a driver, or one chosen as Zebra, gets the labels as ZPL; a
        // queue with a driver would print ZPL as text.
        if (printer.outputFormat() == QPrinter::NativeFormat && layout.zpl && queueHasDriver(printer.printerName())) {
            ui.showMessage(tr("Stampac %1 ima drajver: etikete u ZPL-u salju se samo na red bez "
                                          "drajvera (raw).")
                               .arg(printer.printerName()),
                           MessageKind::Error);
            return;
        }
        if (printer.outputFormat() == QPrinter::NativeFormat && (layout.zpl || isRawQueue(printer.printerName()))) {
            print::LabelLayout zplLayout = layout;
            zplLayout.zpl = true;
            std::string zpl;
            print::writeLabelsZpl(labels, zplLayout, [&zpl](std::string_view format) {
                zpl += format;
                return true;
            });
            const QueuePrintResult sent = sendRawToQueue(printer.printerName(), caption(),
                                                         QByteArray(zpl.data(), static_cast<qsizetype>(zpl.size())));
            if (!sent.ok())
                ui.showMessage(tr("Etikete nisu poslate na %1:\r%2").arg(printer.printerName(), sent.error),
                               MessageKind::Error);
            return;
        }
        // The print system cannot take back the pages a stopped run has made: to a file, the
        // half-made file goes.
        if (drawLabels(this, printer, caption(), labels, count, layout) == print::PrintOutcome::Cancelled &&
            printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return;
    }
    case LabelLayoutDialog::Output::Pdf: {
        FileDialogRequest request;
        request.title = tr("Etikete u PDF");
        request.filters = {tr("PDF (*.pdf)")};
        request.defaultExtension = QStringLiteral("pdf");
        request.initialName = caption() + QStringLiteral(" - etikete.pdf");
        const QString path = ui.saveFileName(request);
        if (path.isEmpty())
            return;
        WorkProgress progress(this, tr("Etikete"), count);
        const PdfResult result =
            printToPdf(path.toStdString(),
                       [&](print::Canvas& canvas) { return print::printLabels(canvas, labels, layout); },
                       PdfPageSize{layout.pageWidthMm(), layout.pageHeightMm()}, [&progress] { return progress.step(); });
        // Stopped by the operator: nothing was written, and nothing needs saying.
        if (result.outcome == print::PrintOutcome::Cancelled)
            return;
        if (!result.ok())
            ui.showMessage(tr("Greska pri upisu fajla %1 (%2).").arg(path).arg(result.writeCode),
                           MessageKind::Error);
        return;
    }
    }
}

} // namespace korvadel
