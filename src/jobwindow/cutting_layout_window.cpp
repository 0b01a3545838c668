#include "jobwindow/cutting_layout_window.h"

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
#include "platform/canvas/qt_canvas.h"
#include "print/cutting_layout_printout.h"
#include "print/cutting_layout_summary.h"
#include "util/codec.h"

namespace korvadel {

CuttingLayoutWindow::CuttingLayoutWindow(JobWindow& window)
    : QWidget(&window, Qt::Window), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("KrojnaLista"));
    setWindowTitle(tr("Krojna lista - ") + window.caption());
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Landscape);
    printer_->setDocName(QString::fromUtf8(print::kCuttingLayoutJobTitle.data(),
                                           static_cast<int>(print::kCuttingLayoutJobTitle.size())));

    auto* tools = new QToolBar(this);
    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("KrojnaListaPregled"));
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
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("KrojnaListaStanje"));
    status_->setWordWrap(true);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(tools);
    box->addWidget(preview_, 1);
    box->addWidget(status_);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) { drawOn(*printer); });
    resize(1000, 720);
}

CuttingLayoutWindow::~CuttingLayoutWindow() = default;

void CuttingLayoutWindow::keyPressEvent(QKeyEvent* event)
{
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
    result_ = std::move(result);
    std::size_t notPlaced = result_->layout.notPlaced.size();
    QString text = tr("Tabli: %1").arg(result_->layout.boards.size());
    for (const layout::MaterialLayout& m : result_->layout.materials)
        text += tr("  |  %1: %2, iskoriscenje %3 %")
                    .arg(QString::fromStdString(fromWindows1250(m.code)))
                    .arg(m.boards)
                    .arg(m.yieldPercent(), 0, 'f', 1);
    // Which parts were left out and why, so that nobody has to look them up.
    if (result_->layout.tooLarge)
        text += QStringLiteral("  |  ") + QString::fromStdString(layout::tooLargeReason(result_->layout));
    if (notPlaced != 0)
        text += tr("  |  nije smesteno: %1 - %2")
                    .arg(notPlaced)
                    .arg(QString::fromStdString(print::notPlacedLine(result_->layout)));
    status_->setText(text);
    preview_->updatePreview();
}

void CuttingLayoutWindow::drawOn(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!result_) {
        // Nothing to show yet: one empty page keeps the preview's frame.
        QPainter painter(&printer);
        return;
    }
    QtCanvas canvas(printer, {[&printer](const QString& title) { printer.setDocName(title); },
                              // No pending events here: a repaint of the preview while it
                              // builds its pages would draw pages it is replacing.
                              [&printer] { return printer.printerState() == QPrinter::Aborted; },
                              [&printer] { printer.abort(); }});
    (void)print::printCuttingLayout(canvas, result_->job, result_->layout, result_->settings);
}

void CuttingLayoutWindow::print()
{
    if (!result_)
        return;
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    drawOn(*printer_);
}

} // namespace korvadel
