// The main window's part in the catalogues: the catalogue window, the stock window, what follows its saves, the
// repricing of the active job and the notice about the shipped example catalogues.

#include <QAction>
#include <QLabel>
#include <QToolBar>

#include "entry/edge_band_picker.h"
#include "jobwindow/job_window.h"
#include "jobwindow/materials_page.h"
#include "model/commands/reprice_commands.h"
#include "model/lists/billing.h"
#include "platform/ui_services.h"
#include "shell/catalogue_window.h"
#include "shell/main_window.h"
#include "util/codec.h"

namespace korvadel {

void MainWindow::openCatalogueWindow()
{
    // Only one catalogue window exists at a time: while one is open, the menu command raises and
    // focuses it instead of building a second one.
    if (catalogueWindow_) {
        catalogueWindow_->raise();
        catalogueWindow_->activateWindow();
        return;
    }
    // The callback runs cataloguesSaved after the catalogue window saves, so that the main window
    // and every open job window pick up the new catalogues.
    auto* window = new CatalogueWindow(ui_, programDirectory_, catalogueRulesFor(settings_),
                                       [this] { cataloguesSaved(); }, this);
    // The window is deleted when it closes, and while it is open, application modality blocks
    // input to the main window and the job windows.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    catalogueWindow_ = window;
    window->show();
    // Focus goes to the boards table only after show, when the window can take it.
    window->table(CatalogueKind::Boards)->setFocus();
}

CatalogueWindow* MainWindow::catalogueWindow() const
{
    return catalogueWindow_;
}

void MainWindow::openStockWindow()
{
    // This follows the same single-window pattern as the catalogue window, but without a save
    // callback.
    if (stockWindow_) {
        stockWindow_->raise();
        stockWindow_->activateWindow();
        return;
    }
    auto* window = new StockWindow(ui_, programDirectory_, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    stockWindow_ = window;
    window->show();
    window->offcutTable()->setFocus();
}

StockWindow* MainWindow::stockWindow() const
{
    return stockWindow_;
}

void MainWindow::cataloguesSaved()
{
    // The catalogues are reloaded first, because the refreshes below read them: each job window
    // refills its catalogue choice, and an open edge band picker filters again and rebuilds its
    // recommended list.
    loadCatalogues();
    for (JobWindow* window : jobWindows())
        window->materialsPage()->fillCatalogueChoice();
    if (EdgeBandPicker* picker = EdgeBandPicker::openPicker()) {
        picker->applyFilter();
        picker->rebuildRecommended();
    }
    // After a save, the notice about the shipped example catalogues is taken down; deleteLater
    // defers its deletion to the event loop.
    if (shippedNotice_)
        shippedNotice_->deleteLater();
}

void MainWindow::repriceActiveJob()
{
    JobWindow* window = activeJobWindow();
    // With no active job window there is nothing to reprice, so the only response is a beep.
    if (window == nullptr) {
        ui_.beep();
        return;
    }
    // The board catalogue is loaded again before the command is built, so that the repricing uses
    // the catalogue as it is now.
    loadBoardCatalogue(true);
    auto command = std::make_unique<RepriceFromCatalogueCommand>(boardCatalogue(), edgeBandCatalogue());
    // A raw pointer is kept because the command is moved into runCommand, and the callback still
    // has to read its report.
    RepriceFromCatalogueCommand* reprice = command.get();
    std::vector<std::string> report;
    // The callback applies the command and collects its report with the price decimals from the
    // settings. It refreshes only the touched parts, and only when some price changed, and its
    // return value tells runCommand whether anything changed.
    window->runCommand(std::move(command), [&](JobCommand& c) {
        c.apply(window->job());
        report = reprice->report(catalogueRulesFor(settings_).priceDecimals);
        if (!report.empty())
            window->refreshParts(c.touchedParts());
        return !report.empty();
    });
    // An empty report means every price already matched the catalogue, so the user is told so and
    // nothing else is shown.
    if (report.empty()) {
        ui_.showMessage(tr("Posao vec ima cene iz kataloga."));
        return;
    }
    QString text = tr("Nove cene iz kataloga:\r\r");
    // Each report line is converted from Windows-1250 text and ends with "\r", after the heading's
    // blank line.
    for (const std::string& line : report)
        text += QString::fromStdString(fromWindows1250(line)) + QStringLiteral("\r");
    ui_.showMessage(text);
}

void MainWindow::noticeShippedCatalogues(const std::string& defaultsFolder)
{
    // At most one notice is shown, and only while the catalogues in the program folder are still
    // the shipped ones.
    if (shippedNotice_ || !cataloguesAreShipped(programDirectory_, defaultsFolder))
        return;
    // The toolbar break puts the notice on its own row, below any existing toolbars.
    addToolBarBreak();
    auto* notice = new QToolBar(tr("Katalozi iz primera"), this);
    notice->setObjectName(QStringLiteral("KataloziIzPrimera"));
    notice->setMovable(false);
    auto* label = new QLabel(tr("Ploce, trake i cene su jos uvek one iz primera koji dolazi uz program. "
                                "Unesite svoje pre prve ponude."),
                             notice);
    label->setContentsMargins(6, 0, 12, 0);
    notice->addWidget(label);
    QAction* open = notice->addAction(tr("Otvori kataloge"), this, [this] { openCatalogueWindow(); });
    open->setObjectName(QStringLiteral("OtvoriKataloge"));
    // "Kasnije" deletes only the notice itself, because the notice is the receiver of deleteLater;
    // the catalogues stay untouched.
    QAction* later = notice->addAction(tr("Kasnije"), notice, &QObject::deleteLater);
    later->setObjectName(QStringLiteral("Kasnije"));
    addToolBar(Qt::TopToolBarArea, notice);
    shippedNotice_ = notice;
}

} // namespace korvadel
