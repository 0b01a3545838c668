/*
 * A window owned by the job window that shows a cutting layout in a print preview, prints it
 * through the print dialog and writes its boards as DXF files. The preview draws on an owned
 * high-resolution QPrinter. Whenever the preview needs pages it asks for them through
 * paintRequested, and drawOn draws them. showLayout stores the shared result, builds the status
 * line and asks the preview to redraw. Until a result is shown, print does nothing and exportDxf
 * only beeps. preparePrinter runs in the constructor and again before each print dialog, so the
 * document name follows the job's caption at that moment.
 */
#include "jobwindow/cutting_layout_window.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include "jobwindow/job_window.h"
#include "layout/quote.h"
#include "platform/canvas/pdf_printout.h"
#include "platform/canvas/qt_canvas.h"
#include "platform/ui_services.h"
#include "print/board_dxf.h"
#include "print/cutting_layout_printout.h"
#include "print/cutting_layout_summary.h"
#include "util/codec.h"
#include "widgets/work_progress.h"

namespace korvadel {

CuttingLayoutWindow::CuttingLayoutWindow(JobWindow& window, UiServices& ui)
    : QWidget(&window, Qt::Window), jobWindow_(window), ui_(ui),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("KrojnaLista"));
    setWindowTitle(tr("Krojna lista - ") + window.caption());
    // The printer is set up before the preview is built on it, so the first pages already have A4
    // landscape and the printout's margins.
    preparePrinter(*printer_);

    auto* tools = tools_ = new QToolBar(this);
    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("KrojnaListaPregled"));
    // The lambda captures tools by reference and is used only inside the constructor; each action
    // gets an object name and a slot run on triggered.
    const auto add = [&](const char* name, const QString& text, auto slot) {
        QAction* action = tools->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
    };
    add("Uvecaj", tr("Uvecaj"), [this] { preview_->zoomIn(); });
    add("Umanji", tr("Umanji"), [this] { preview_->zoomOut(); });
    add("CelaStrana", tr("Cela strana"), [this] { preview_->fitInView(); });
    add("PoSirini", tr("Po sirini"), [this] { preview_->fitToWidth(); });
    tools->addSeparator();
    add("Stampaj", tr("Stampaj"), [this] { print(); });
    add("IzvozDXF", tr("Izvoz DXF..."), [this] { exportDxf(); });
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("KrojnaListaStanje"));
    status_->setWordWrap(true);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(tools);
    box->addWidget(preview_, 1);
    box->addWidget(status_);
    // The preview passes its own printer; the same drawOn also serves print, which passes the
    // dialog's printer.
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { drawOn(*printer); });
    resize(1000, 720);
}

CuttingLayoutWindow::~CuttingLayoutWindow() = default;

void CuttingLayoutWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Escape closes the window; Escape with any modifier goes to QWidget's own
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CuttingLayoutWindow::showComputing()
{
    status_->setText(tr("Racuna se krojna lista..."));
}

void CuttingLayoutWindow::showLayout(std::shared_ptr<const CuttingLayout::Result> result)
{
    // The result must not be null: it is dereferenced at once, and drawOn and exportDxf read this
    // copy later.
    result_ = std::move(result);
    std::size_t notPlaced = result_->layout.notPlaced.size();
    QString text = tr("Tabli: %1").arg(result_->layout.boards.size());
    // One part per material: with boards 3 and yield 78.43 it reads "  |  code: 3, iskoriscenje
    // 78.4 %", with one decimal.
    for (const layout::MaterialLayout& m : result_->layout.materials) {
        text += tr("  |  %1: %2, iskoriscenje %3 %")
                    .arg(QString::fromStdString(fromWindows1250(m.code)))
                    .arg(m.boards)
                    .arg(m.yieldPercent(), 0, 'f', 1);
        if (m.offcutsUsed > 0)
            text += tr(", ostataka sa zalihe %1").arg(m.offcutsUsed);
        if (m.tooFewBoardsInStock())
            text += tr(" (na zalihi samo %1)").arg(*m.boardsInStock);
    }
    // Which parts were left out and why, so that nobody has to look them up.
    if (result_->layout.tooLarge)
        text += QStringLiteral("  |  ") + QString::fromStdString(layout::tooLargeReason(result_->layout));
    if (notPlaced != 0)
        text += tr("  |  nije smesteno: %1 - %2")
                    .arg(notPlaced)
                    .arg(QString::fromStdString(print::notPlacedLine(result_->layout)));
    status_->setText(text);
    // This makes the preview emit paintRequested again, so the pages are redrawn from the new
    // result.
    preview_->updatePreview();
}

void CuttingLayoutWindow::addTool(const char* name, const QString& text, const std::function<void()>& command)
{
    // Every added command gets its own separator before it, after the print and DXF actions.
    tools_->addSeparator();
    QAction* action = tools_->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, command);
}

void CuttingLayoutWindow::preparePrinter(QPrinter& printer) const
{
    const QString name =
        QString::fromStdString(print::cuttingLayoutDocumentName(jobWindow_.caption().toStdString()));
    // The print dialog proposes the document's name as the PDF's, without what follows its last
    // dot, taken for an extension: a name with dates ("14.12.2026. - ...") keeps its own.
    printer.setDocName(name.contains(QLatin1Char('.')) ? name + QStringLiteral(".pdf") : name);
    // Only once a PDF file has been chosen: its folder is kept and the file is renamed after the
    // job, with ".pdf".
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        printer.setOutputFileName(QFileInfo(printer.outputFileName()).dir().filePath(name + QStringLiteral(".pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setResolution(kPdfResolution);
    printer.setFullPage(false);
    const double margin = kCuttingSheetPage.marginMm;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

void CuttingLayoutWindow::drawOn(QPrinter& printer)
{
    // Set again on each draw, so every page is landscape whatever the printer was changed to since
    // it was prepared.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!result_) {
        // Nothing to show yet: one empty page keeps the preview's frame.
        QPainter painter(&printer);
        return;
    }
    // The job's name, not the printout's, names the document: a PDF the dialog writes is the job's.
    const QString name =
        QString::fromStdString(print::cuttingLayoutDocumentName(jobWindow_.caption().toStdString()));
    // The canvas gets three hooks: naming the document, asking whether printing was aborted, and
    // aborting it.
    QtCanvas canvas(printer, {[&printer, name](const QString&) { printer.setDocName(name); },
                              // No pending events here: a repaint of the preview while it
                              // builds its pages would draw pages it is replacing.
                              [&printer] { return printer.printerState() == QPrinter::Aborted; },
                              [&printer] { printer.abort(); }});
    // Today's date is formatted as in quotes and printed with the job's caption.
    const QDate today = QDate::currentDate();
    const print::JobDetails details{
        jobWindow_.caption().toStdString(),
        layout::quoteDateText(today.year(), static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()))};
    (void)print::printCuttingLayout(canvas, result_->job, result_->layout, result_->settings, details);
}

void CuttingLayoutWindow::print()
{
    if (!result_)
        return;
    // Prepared again so the dialog proposes the name from the current caption.
    preparePrinter(*printer_);
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A cancelled dialog returns above and nothing is printed.
    drawOn(*printer_);
}

void CuttingLayoutWindow::exportDxf()
{
    if (!result_) {
        ui_.beep();
        return;
    }
    // The layout stays as it is while the files are written, even if the job changes meanwhile.
    const std::shared_ptr<const CuttingLayout::Result> result = result_;
    FileDialogRequest request;
    request.title = tr("Izvoz DXF - folder za crteze tabli");
    if (!jobWindow_.filePath().isEmpty())
        request.initialFolder = QFileInfo(jobWindow_.filePath()).absolutePath();
    const QString folder = ui_.folderName(request);
    if (folder.isEmpty())
        return;
    // One file is written for each board group, so that count is the progress total.
    const std::size_t files = print::boardGroups(result->layout).size();
    print::DxfExport written;
    {
        // The progress window lives only inside this block, so it is gone before any message below
        // is shown.
        WorkProgress progress(this, tr("Izvoz DXF"), files);
        written =
            print::writeBoardDxfs(folder.toStdString(), jobWindow_.caption().toStdString(), result->job, result->layout,
                                  result->layoutSettings, [&progress](std::size_t) { return progress.step(); });
    }
    // An error is reported before a cancellation, and it names the file that failed and its code.
    if (written.code != rc::Ok) {
        QString text =
            tr("Greska pri upisu fajla %1 (%2).").arg(QString::fromStdString(written.failedPath)).arg(written.code);
        if (!written.failure.empty())
            text += QStringLiteral("\n") + QString::fromStdString(written.failure);
        ui_.showMessage(text, MessageKind::Error);
        return;
    }
    if (written.cancelled)
        ui_.showMessage(tr("Izvoz DXF je prekinut. Upisano fajlova: %1 od %2 (%3).")
                            .arg(written.files)
                            .arg(written.total)
                            .arg(QDir::toNativeSeparators(folder)),
                        MessageKind::Information);
    else
        ui_.showMessage(tr("Upisano DXF fajlova: %1 (%2).").arg(written.files).arg(QDir::toNativeSeparators(folder)),
                        MessageKind::Information);
}

} // namespace korvadel
