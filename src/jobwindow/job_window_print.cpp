// The job window's printouts, which the "STAMPANJE" entries of the element grid's popup menu
// ask for: the print dialog before each printout and the print preview over the same drawing.

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

#include "jobwindow/element_grid_model.h"
#include "jobwindow/job_window.h"
#include "model/screens/job_settings.h"
#include "model/settings/settings_block.h"
#include "platform/canvas/pdf_printout.h"
#include "platform/printer/queue_printing.h"
#include "layout/quote.h"
#include "print/print_frame.h"
#include "print/printouts.h"
#include "util/paths.h"
#include "widgets/job_window_host.h"
#include "widgets/preview_paint_pause.h"

namespace korvadel {

namespace {

// One printer set-up for the whole program, so that the dialog offers the last choice again.
QPrinter* printerInstance = nullptr;

QPrinter& programPrinter()
{
    // Released with the application, not after it: a printer may still talk to the print
    // system when it goes.
    if (printerInstance == nullptr) {
        printerInstance = new QPrinter(QPrinter::HighResolution);
        printerInstance->setPageSize(QPageSize(QPageSize::A4));
        qAddPostRoutine([] {
            delete printerInstance;
            printerInstance = nullptr;
        });
    }
    return *printerInstance;
}

} // namespace

namespace {

// Names the printer's job (and the PDF file the dialogs propose) after this printout, not the
// last one, and gives it the page set-up that korvadel-tab's PDF files have: the same
// resolution, paper and margins lay out the same pages.
void preparePrintout(QPrinter& printer, bool elementList)
{
    const QString title =
        QString::fromUtf8(elementList ? print::kElementListJobTitle.data() : print::kTableJobTitle.data());
    printer.setDocName(title);
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        printer.setOutputFileName(QFileInfo(printer.outputFileName()).dir().filePath(title + QStringLiteral(".pdf")));
    printer.setResolution(kPdfResolution);
    printer.setFullPage(false);
    const double margin = kPrintoutPage.marginMm;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

} // namespace

void JobWindow::print(Printout printout)
{
    QPrinter& printer = programPrinter();
    preparePrintout(printer, printout == Printout::List);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    (void)drawPrintout(printout, printer);
}

void JobWindow::preview(Printout printout)
{
    QPrinter& printer = programPrinter();
    preparePrintout(printer, printout == Printout::List);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(printer.docName());
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, printout, &dialog](QPrinter* target) {
        // The drawing runs events between pages; the pages shown are gone until it ends.
        const PreviewPaintPause paused(&dialog);
        (void)drawPrintout(printout, *target);
    });
    dialog.exec();
}

print::PrintOutcome JobWindow::drawPrintout(Printout printout, QPrinter& printer)
{
    if (printout == Printout::List)
        printer.setPageOrientation(QPageLayout::Portrait);
    // The queue shows the job under its caption.
    const auto draw = [&printer, this](const std::function<print::PrintOutcome(print::Canvas&)>& layout) {
        return drawOnPrinter(printer, caption(), layout, true);
    };
    const JobSettings thisJob = jobSettings();
    const SettingsBlock& settings = thisJob.block();
    if (printout == Printout::List)
        return draw([&](print::Canvas& canvas) {
            const QDate today = QDate::currentDate();
            const print::JobDetails details{caption().toStdString(),
                                            layout::quoteDateText(today.year(), static_cast<unsigned>(today.month()),
                                                                  static_cast<unsigned>(today.day()))};
            return print::printElementList(canvas, job_.elements, job_.edgeBands, settings, print::kElementListTitle,
                                           print::elementListHeading(job_, settings, details));
        });

    // The grid as it is shown: its unit, its edit-mode marks and the widths the user gave its
    // columns.
    std::vector<int> widths;
    for (int c = 0; c < elementGridModel()->columnCount(); ++c)
        widths.push_back(elementGrid()->columnWidth(c));
    print::TableGrid grid =
        print::elementTableGrid(job_, host_.settings().lengthUnit(), elementGridModel()->editMode(), std::move(widths));
    // Model row m is grid row m + 1 (the header is grid row 0).
    long first = 1;
    long last = static_cast<long>(job_.elements.size()) + 1;
    if (printout == Printout::SelectedRows) {
        // Exactly the highlighted rows, in grid order, one after the other on the page.
        GridRows rows = elementsPage_->selectedRows();
        if (rows.empty())
            rows.push_back(0); // no current row: the empty row, as with the cursor on it
        grid.cellText = [rows, whole = std::move(grid.cellText)](long row, int column) {
            return whole(row == 0 ? 0 : rows[static_cast<std::size_t>(row - 1)] + 1, column);
        };
        last = static_cast<long>(rows.size());
    }
    const std::string watermark = findFileIgnoringCase(host_.programDirectory(), "watermark.bmp");
    return draw([&](print::Canvas& canvas) {
        return print::printTable(canvas, grid,
                                 print::elementTableRequest(elementGridModel()->columnCount(), first, last), settings,
                                 fileExists(watermark) ? watermark : std::string());
    });
}

} // namespace korvadel
