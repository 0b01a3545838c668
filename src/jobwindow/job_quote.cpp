/*
 * Builds the "PONUDA" menu with preview, print and PDF actions, puts it into the "STAMPANJE1"
 * submenu of the popup menu and behind a button under the statistics grid, and draws the job's
 * quote over the window's cutting layout. Each action first refuses a quote whose prices or
 * settings are damaged. Print and PDF then wait for the layout, while the preview shows a waiting
 * page and redraws when CuttingLayout emits ready. A quote number is taken with makeQuoteNumber
 * only after the print dialog is accepted or a file name is chosen, so a cancelled action leaves
 * the job's count untouched.
 */
#include "jobwindow/job_quote.h"

#include <QAction>
#include <QBoxLayout>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>

#include <cstdint>

#include "jobwindow/cutting_layout.h"
#include "jobwindow/job_window.h"
#include "model/files/job_code.h"
#include "model/screens/job_settings.h"
#include "platform/canvas/pdf_printout.h"
#include "platform/printer/queue_printing.h"
#include "platform/ui_services.h"
#include "print/quote_printout.h"
#include "util/paths.h"
#include "widgets/job_window_host.h"

namespace korvadel {

namespace {

// Gives the action an object name besides its visible caption, so that findChild can find it by
// name.
QAction* addNamedAction(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

JobQuote::JobQuote(JobWindow& window, JobWindowHost& host, CuttingLayout& layout, QMenu* popupMenu)
    : QObject(&window), window_(window), host_(host), layout_(layout),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("Ponuda"));
    // findChild searches the popup menu's descendants recursively. With no popup menu, or no such
    // submenu, the quote menu is parented to the window and is reached only through the statistics
    // button, if that button is made.
    QMenu* printing = popupMenu != nullptr ? popupMenu->findChild<QMenu*>(QStringLiteral("STAMPANJE1")) : nullptr;
    menu_ = new QMenu(tr("PONUDA"), printing != nullptr ? static_cast<QWidget*>(printing) : &window);
    menu_->setObjectName(QStringLiteral("PONUDA1"));
    // The submenu's own entry in the parent menu gets the same name, so both the menu and its
    // entry can be looked up.
    menu_->menuAction()->setObjectName(QStringLiteral("PONUDA1"));
    connect(addNamedAction(menu_, "Pregledponude1", tr("Pregled ponude")), &QAction::triggered, this,
            &JobQuote::preview);
    connect(addNamedAction(menu_, "Stampanjeponude1", tr("Stampanje ponude")), &QAction::triggered, this,
            &JobQuote::print);
    connect(addNamedAction(menu_, "PonudaPDF1", tr("Ponuda u PDF fajl...")), &QAction::triggered, this,
            &JobQuote::writePdf);
    // In "STAMPANJE", after the printed lists and before the previews.
    if (printing != nullptr) {
        // Stays null when the submenu has no separator, and insertMenu with a null action appends
        // the quote menu at the end.
        QAction* before = nullptr;
        for (QAction* action : printing->actions())
            if (action->isSeparator()) {
                before = action;
                break;
            }
        printing->insertMenu(before, menu_);
    }
    // The same menu on the statistics page, under its grid.
    if (QTableView* grid = window.statisticsGrid(); grid != nullptr && grid->parentWidget() != nullptr) {
        if (auto* box = qobject_cast<QBoxLayout*>(grid->parentWidget()->layout())) {
            button_ = new QPushButton(tr("PONUDA"), grid->parentWidget());
            button_->setObjectName(QStringLiteral("PonudaDugme"));
            button_->setMenu(menu_);
            box->addWidget(button_, 0, Qt::AlignLeft);
        }
    }
}

JobQuote::~JobQuote() = default;

std::optional<layout::Quote> JobQuote::current()
{
    // Passing true asks for the layout to be computed when it is not ready. With no result yet the
    // quote is nullopt, and the caller must ask again later.
    const std::shared_ptr<const CuttingLayout::Result> result = layout_.current(true);
    if (!result)
        return std::nullopt;
    return layout::computeQuote(result->job, result->layout, layout::quoteSettings(window_.jobSettings().block()),
                                host_.otherMaterialCatalogue());
}

print::PrintOutcome JobQuote::drawQuote(print::Canvas& canvas, const CuttingLayout::Result& result,
                                        const std::string& number) const
{
    // Held in a local so that the settings reference taken from it stays valid for the whole
    // drawing.
    const JobSettings thisJob = window_.jobSettings();
    const SettingsBlock& settings = thisJob.block();
    const layout::Quote quote = layout::computeQuote(result.job, result.layout, layout::quoteSettings(settings),
                                                     host_.otherMaterialCatalogue());
    // The date is read each time the quote is drawn, so a preview redrawn after midnight shows the
    // new day.
    const QDate today = QDate::currentDate();
    const print::QuoteDetails details{
        number,
        layout::quoteDateText(today.year(), static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day())),
        settings.quoteValidDays()};
    return print::printQuote(canvas, result.job, quote, details, settings);
}

void JobQuote::preparePrinter(QPrinter& printer) const
{
    // Built from the data pointer and the size, so no terminating null is relied on.
    const QString title = QString::fromUtf8(print::kQuoteJobTitle.data(), print::kQuoteJobTitle.size());
    printer.setDocName(title);
    // When the print dialog chose PDF output to a file, the file keeps its folder but is renamed
    // to the quote title plus ".pdf". An empty output name is left alone.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        printer.setOutputFileName(QFileInfo(printer.outputFileName()).dir().filePath(title + QStringLiteral(".pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Resolution and margins come from the same page constants as the direct PDF export, so the
    // printer and the PDF file lay the quote out alike.
    printer.setResolution(kPdfResolution);
    printer.setFullPage(false);
    const double margin = kPrintoutPage.marginMm;
    printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

std::string JobQuote::makeQuoteNumber()
{
    Job& job = window_.job();
    // A job never saved gets a code from the program's "01_DATA" folder. A saved job claims a code
    // against its file path, and the outcome of that claim is ignored here.
    if (window_.filePath().isEmpty())
        ensureJobCode(job, joinPath(host_.programDirectory(), "01_DATA"));
    else
        (void)claimJobCode(job, window_.filePath().toStdString());
    // The number is taken before the count is raised. The count stops at UINT16_MAX instead of
    // wrapping to zero.
    const std::string number = nextQuoteNumber(job);
    if (job.quotesMade < UINT16_MAX)
        ++job.quotesMade;
    // Raising the count changes the job, so the window is marked unsaved and the new count is kept
    // with the next save.
    window_.markUnsaved();
    return number;
}

print::PrintOutcome JobQuote::drawOn(QPrinter& printer, const std::string& number)
{
    // Portrait is set on every draw, so an orientation chosen in a dialog does not carry over.
    printer.setPageOrientation(QPageLayout::Portrait);
    const std::shared_ptr<const CuttingLayout::Result> result = layout_.current(true);
    // Without a result, the current(true) call has just asked for the layout. One waiting page is
    // drawn and reported as printed.
    if (!result) {
        // One page that says why the quote is not there yet; the preview redraws once it is.
        QPainter painter(&printer);
        painter.setFont(QFont(QStringLiteral("Arial"), 14));
        painter.drawText(painter.viewport(), Qt::AlignHCenter | Qt::AlignTop, QCoreApplication::translate("Messages", kComputingText));
        return print::PrintOutcome::Printed;
    }
    // No pending events while the pages are drawn: a repaint of the preview meanwhile would draw
    // pages it is replacing.
    return drawOnPrinter(
        printer, window_.caption(), [&](print::Canvas& canvas) { return drawQuote(canvas, *result, number); }, false);
}

bool JobQuote::refusedAsDamaged()
{
    // Every problem goes on its own line under the heading, and the warning appears before any
    // dialog opens.
    const std::vector<std::string> problems = layout::quoteProblems(window_.job(), window_.jobSettings().block());
    if (problems.empty())
        return false;
    QString text = tr("Ponuda nije napravljena, jer bi bila pogresna:");
    for (const std::string& problem : problems)
        text += QStringLiteral("\n") + QString::fromStdString(problem);
    host_.ui().showMessage(text, MessageKind::Warning);
    return true;
}

void JobQuote::preview()
{
    if (refusedAsDamaged())
        return;
    preparePrinter(*printer_);
    // The dialog works on the member printer, so settings chosen there stay for the next preview
    // or print.
    QPrintPreviewDialog dialog(printer_.get(), &window_);
    dialog.setObjectName(QStringLiteral("PonudaPregled"));
    dialog.setWindowTitle(tr("Ponuda - ") + window_.caption());
    // The layout is held for the dialog and released once exec returns. current(true) asks for the
    // layout up front, so the preview can switch to the quote as soon as it arrives.
    layout_.hold(&dialog);
    (void)layout_.current(true);
    // The number the quote gets once printed; a job without a code yet shows where it goes.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        // The preview shows the number the next printed quote would get, without raising the
        // count. A job with no code shows "..." in its place.
        const Job& job = window_.job();
        (void)drawOn(*target, job.jobCode.empty() ? std::string("...") : nextQuoteNumber(job));
    });
    // The layout came: the page that said it was computing gives way to the quote.
    connect(&layout_, &CuttingLayout::ready, &dialog, [&dialog] {
        // Repainting the preview widget fires paintRequested again, which now draws the finished
        // quote. The dialog is the context object, so this connection ends when the dialog does.
        if (auto* widget = dialog.findChild<QPrintPreviewWidget*>())
            widget->updatePreview();
    });
    dialog.exec();
    layout_.release(&dialog);
}

bool JobQuote::waitForLayout()
{
    // When the layout is already there, no box is shown.
    if (layout_.current(true))
        return true;
    const QString computing = QCoreApplication::translate("Messages", kComputingText);
    QProgressDialog box(computing, tr("Odustani"), 0, 0, &window_);
    box.setObjectName(QStringLiteral("PonudaRacunam"));
    box.setWindowTitle(tr("PONUDA"));
    // The box shows at once and stays open, because auto-close and auto-reset are off. Only ready
    // (accept) or Cancel (reject) ends exec.
    box.setMinimumDuration(0);
    box.setAutoClose(false);
    box.setAutoReset(false);
    layout_.hold(&box);
    connect(&layout_, &CuttingLayout::ready, &box, &QProgressDialog::accept);
    connect(&box, &QProgressDialog::canceled, &box, &QProgressDialog::reject);
    box.exec();
    layout_.release(&box);
    // current(false) only reads. After a cancel that came before the layout, it is null and the
    // caller stops.
    return layout_.current(false) != nullptr;
}

void JobQuote::print()
{
    if (refusedAsDamaged())
        return;
    // The wait comes before the print dialog, so the dialog opens only once the quote can be
    // drawn.
    if (!waitForLayout())
        return;
    preparePrinter(*printer_);
    QPrintDialog dialog(printer_.get(), &window_);
    dialog.setObjectName(QStringLiteral("PonudaStampanje"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    (void)drawOn(*printer_, makeQuoteNumber());
}

void JobQuote::writePdf()
{
    if (refusedAsDamaged())
        return;
    if (!waitForLayout())
        return;
    FileDialogRequest request;
    request.title = tr("Ponuda u PDF fajl");
    request.filters = {tr("PDF fajl (*.pdf)")};
    request.defaultExtension = QStringLiteral("pdf");
    // A saved job suggests its own folder, an unsaved one the program directory.
    request.initialFolder = window_.filePath().isEmpty() ? QString::fromStdString(host_.programDirectory())
                                                         : QFileInfo(window_.filePath()).absolutePath();
    request.initialName = window_.caption() + QStringLiteral(" - ponuda.pdf");
    const QString path = host_.ui().saveFileName(request);
    if (path.isEmpty())
        return;
    // Read again after the file dialog. If no layout is there now, the export stops before any
    // number is taken.
    const std::shared_ptr<const CuttingLayout::Result> result = layout_.current(false);
    if (!result)
        return;
    // Taken only once a path is chosen and the layout is present, so cancelling leaves the count
    // as it was. A failed write still uses up the number.
    const std::string number = makeQuoteNumber();
    const PdfResult written = printToPdf(
        path.toStdString(), [&](print::Canvas& canvas) { return drawQuote(canvas, *result, number); }, kPrintoutPage);
    // A failed write is reported with the path in brackets.
    if (!written.ok())
        host_.ui().showMessage(tr("Greska pri snimanju fajla [") + path + QStringLiteral("]"),
                               MessageKind::Error);
}

} // namespace korvadel
