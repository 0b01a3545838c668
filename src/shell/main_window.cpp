#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>

#include "entry/entry_dialog.h"
#include "jobwindow/billing_items_page.h"
#include "jobwindow/job_window.h"
#include "jobwindow/unit_indicator.h"
#include "model/files/startup_files.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "platform/ui_services.h"
#include "platform/window_placement.h"
#include "shell/about_box.h"
#include "shell/job_commands_ui.h"
#include "shell/program_icon.h"
#include "shell/wallpaper.h"
#include "util/paths.h"
#include "util/readable_file.h"

namespace korvadel {

namespace {

void showFileMessage(UiServices& ui, const FileMessage& message)
{
    ShowResultMessage(ui, QString::fromStdString(message.text), message.code);
}

} // namespace

std::unique_ptr<MainWindow> MainWindow::create(UiServices& ui, std::string programDirectory)
{
    // Settings first: without them the program cannot run.
    SettingsLoad load = loadSettings(programDirectory);
    if (load.message)
        showFileMessage(ui, *load.message);
    if (load.mustEnd())
        return nullptr;
    return std::unique_ptr<MainWindow>(new MainWindow(ui, std::move(programDirectory), load));
}

MainWindow::MainWindow(UiServices& ui, std::string programDirectory, const SettingsLoad& load)
    : ui_(ui), programDirectory_(std::move(programDirectory)), settings_(load.settings), settingsBase_(load.onDisc),
      settingsStamp_(fileStamp(findFileIgnoringCase(programDirectory_, kSettingsFileName))),
      catalogues_(programDirectory_, [this](int ms) { ui_.pause(ms); })
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Korvadel Pro Input"));
    setWindowIcon(programIcon());
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("ClientArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    commands_ = std::make_unique<JobCommandsUi>(*this);
    createActions();
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        // A job window is activated when it takes over from another one (or is new). The area
        // also reports the same window again when the user comes back from another program;
        // that must not move the focus or forget the close answers.
        if (w != nullptr && w != lastActivated_) {
            lastActivated_ = w;
            if (auto* job = qobject_cast<JobWindow*>(w)) {
                job->windowActivated();
                activateUndoStack(job);
                if (entryDialog_)
                    entryDialog_->attachJobWindow(job);
            }
        }
        showModifiedMark();
        updateActions();
    });

    // Catalogues, CSV profiles, window state, colours, textures.
    loadCatalogues();
    for (const FileMessage& message : loadCsvProfiles(programDirectory_, csvProfiles_))
        showFileMessage(ui_, message);
    (void)readUserInterfaceFile(programDirectory_, userInterface_, [this](int ms) { ui_.pause(ms); });
    userInterfaceBase_ = userInterface_;
    const QSize screen = primaryScreenSize();
    const PlacedGeometry placed =
        restoredGeometry(userInterface_.placement(PlacementSlot::MainWindow), QRect(40, 40, 1024, 700), screen, screen);
    setGeometry(placed.geometry);
    if (placed.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    applyColours();
    loadTextures();
    qApp->installEventFilter(this);
    updateActions();
    // Another program on the folder may change the settings at any time; a stat every few seconds
    // costs nothing, also on a network share.
    auto* settingsWatch = new QTimer(this);
    connect(settingsWatch, &QTimer::timeout, this, &MainWindow::takeOverSettingsFromDisc);
    settingsWatch->start(kSettingsWatchIntervalMs);
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    shutDown();
    delete entryDialog_.data();
    // The job windows go while this window is still whole: an open cell editor asks its grid for
    // texts (the length unit of the settings) as it is hidden. They must no longer call back.
    for (QMdiSubWindow* w : mdiArea_->subWindowList()) {
        disconnect(w, nullptr, this, nullptr);
        delete w;
    }
}

void MainWindow::createActions()
{
    auto* toolBar = addToolBar(QStringLiteral("ToolBar1"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont bold = toolBar->font();
    bold.setBold(true);
    toolBar->setFont(bold);

    auto makeAction = [this, toolBar](const char* name, const QString& caption, const QString& hint) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        setHint(action, hint);
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setObjectName(QString::fromLatin1(name));
        return action;
    };
    newJobAction_ =
        makeAction("ToolButton13", tr("Nova"), tr("Nova baza|Kreiranje nove baze podataka"));
    openJobAction_ = makeAction("ToolButton14", tr("Ucitaj"),
                                tr("Ucitavanje podataka|Ucitavanje podataka uz fajla"));
    saveJobAction_ = makeAction("ToolButton15", tr("Snimi"),
                                tr("Snimanje podataka|Snimanje podataka u fajl"));
    toolBar->addSeparator();
    entryAction_ = makeAction("ToolButton10", tr("Dodvanje"),
                              tr("Dodavanje|Dodavanje podataka u aktivni prozor"));
    printAction_ =
        makeAction("ToolButton2", tr("Stampanje"), tr("Stampanje|Stampanje spiska elemenata"));
    printAction_->setEnabled(false);
    toolBar->addSeparator();
    QAction* catalogues = makeAction("ToolButtonKatalozi", tr("Katalozi"),
                                     tr("Katalozi|Ploce, kant trake, ostali materijal i usluge, cene"));
    connect(catalogues, &QAction::triggered, this, [this] { openCatalogueWindow(); });
    QAction* stock = makeAction("ToolButtonZalihe", tr("Ostaci i zalihe"),
                                tr("Ostaci i zalihe|Ostaci na zalihi i broj celih tabli po materijalu"));
    connect(stock, &QAction::triggered, this, [this] { openStockWindow(); });

    newJobAction_->setShortcut(QKeySequence::New);
    openJobAction_->setShortcut(QKeySequence::Open);
    saveJobAction_->setShortcut(QKeySequence::Save);
    connect(newJobAction_, &QAction::triggered, this, [this] { commands_->newJob(); });
    connect(openJobAction_, &QAction::triggered, this, [this] { commands_->openJob(); });
    connect(saveJobAction_, &QAction::triggered, this, [this] { commands_->saveJob(); });
    // The element list of the active job, after the print dialog.
    connect(printAction_, &QAction::triggered, this, [this] {
        if (JobWindow* job = activeJobWindow())
            job->print(JobWindow::Printout::List);
    });
    connect(entryAction_, &QAction::triggered, this, [this] { toggleEntryDialog(); });

    QMenu* file = menuBar()->addMenu(tr("&Datoteka"));
    file->setObjectName(QStringLiteral("Datoteka1"));
    file->addAction(newJobAction_);
    file->addAction(openJobAction_);
    file->addAction(saveJobAction_);
    file->addSeparator();
    file->addAction(entryAction_);
    QAction* importCsv = file->addAction(tr("Uvoz iz CSV..."), this, [this] { importCsvFile(); });
    importCsv->setObjectName(QStringLiteral("UvozizCSV1"));
    file->addAction(printAction_);
    file->addSeparator();
    file->addAction(catalogues);
    file->addAction(stock);
    QAction* reprice = file->addAction(tr("Cene posla iz kataloga"), this, [this] { repriceActiveJob(); });
    reprice->setObjectName(QStringLiteral("CeneIzKataloga1"));
    setHint(reprice, tr("Cene iz kataloga|Materijali i trake aktivnog posla dobijaju cene iz kataloga"));
    QAction* settings = file->addAction(tr("Podesavanja"), this, &MainWindow::openSettingsDialog);
    settings->setObjectName(QStringLiteral("Podesavanja1"));
    setHint(settings, tr("Podesavanja|Podesavanja programa"));
    file->addSeparator();
    closeJob_ = file->addAction(tr("Zatvori prozor"), this, [this] { mdiArea_->closeActiveSubWindow(); });
    closeJob_->setObjectName(QStringLiteral("Zatvoriprozor1"));
    closeJob_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    setHint(closeJob_, tr("Zatvori prozor|Zatvaranje aktivnog prozora"));
    QAction* exit = file->addAction(tr("Izlaz"), this, &QWidget::close);
    exit->setObjectName(QStringLiteral("Izlaz1"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    setHint(exit, tr("Izlaz|Zatvaranje programa"));

    createEditMenu();

    QMenu* window = menuBar()->addMenu(tr("&Prozor"));
    window->setObjectName(QStringLiteral("Prozor1"));
    QAction* cascade = window->addAction(tr("Kaskadno"), mdiArea_, &QMdiArea::cascadeSubWindows);
    cascade->setObjectName(QStringLiteral("Kaskadno1"));
    setHint(cascade, tr("Kaskadno|Poredjaj prozore kaskadno"));
    QAction* tile = window->addAction(tr("Poplocaj"), mdiArea_, &QMdiArea::tileSubWindows);
    tile->setObjectName(QStringLiteral("Poplocaj1"));
    setHint(tile, tr("Poplocaj|Poredjaj prozore jedan pored drugog"));
    QAction* next = window->addAction(tr("Sledeci"), mdiArea_, &QMdiArea::activateNextSubWindow);
    next->setObjectName(QStringLiteral("Sledeci1"));
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    QAction* refresh = window->addAction(tr("Osvezi"), this, &MainWindow::refreshAllJobWindows);
    refresh->setObjectName(QStringLiteral("Osvezi1"));
    setHint(refresh, tr("Osvezi|Osvezavanje tabela svih prozora"));
}

void MainWindow::updateActions()
{
    const bool hasJob = activeJobWindow() != nullptr;
    saveJobAction_->setEnabled(hasJob);
    printAction_->setEnabled(hasJob);
    closeJob_->setEnabled(hasJob);
}

void MainWindow::showLoadReport(const CatalogueLoadReport& report)
{
    if (!report.message.empty())
        ShowResultMessage(ui_, QString::fromStdString(report.message), report.code);
}

void MainWindow::loadCatalogues()
{
    catalogues_.freeAll();
    loadBoardCatalogue(false);
    showLoadReport(catalogues_.loadEdgeBandCatalogue());
    reloadOtherMaterialCatalogue();
}

void MainWindow::reloadOtherMaterialCatalogue()
{
    int sortOrder = settings_.storedOtherMaterialSortOrder();
    showLoadReport(catalogues_.loadOtherMaterialCatalogue(sortOrder));
    settings_.setOtherMaterialSortOrder(static_cast<std::uint8_t>(sortOrder));
}

void MainWindow::addData()
{
    JobWindow* job = activeJobWindow();
    if (job == nullptr)
        return;
    if (job->pages()->currentIndex() == JobWindow::BillingPage)
        job->billingPage()->openPicker();
    else if (job->pages()->currentIndex() == JobWindow::ElementsPage)
        toggleEntryDialog();
}

bool MainWindow::loadBoardCatalogue(bool onlyIfChanged)
{
    const CatalogueLoadReport report = catalogues_.loadBoardCatalogue(onlyIfChanged);
    showLoadReport(report);
    return report.reread;
}

void MainWindow::loadTextures()
{
    // Either bitmap may be absent or unreadable; the drawings then go without grain.
    // A pipe or a device in their place would block the start.
    const std::string texture = findFileIgnoringCase(programDirectory_, "Texture.bmp");
    if (!isReadableFile(texture, kMaxBitmapFileSize))
        return;
    texture_.load(QString::fromStdString(texture));
    const std::string textureP = findFileIgnoringCase(programDirectory_, "TextureP.bmp");
    if (isReadableFile(textureP, kMaxBitmapFileSize))
        textureP_.load(QString::fromStdString(textureP));
}

void MainWindow::applyColours()
{
    gridColours_->selectedText = colourFromSetting(settings_.selectedTextColour(), palette());
    gridColours_->selectedBackground = colourFromSetting(settings_.selectedTextBackgroundColour(), palette());
    if (wallpaper_.isNull())
        mdiArea_->setBackground(colourFromSetting(settings_.mainWindowBackgroundColour(), palette()));
}

void MainWindow::coloursChanged()
{
    applyColours();
    // The background shows at once; the grids take the selection colours at their next repaint.
    mdiArea_->viewport()->update();
    for (JobWindow* w : jobWindows())
        w->update();
}

void MainWindow::answerEveryCloseQuestion(bool yesToAll, bool noToAll)
{
    for (JobWindow* w : jobWindows())
        w->setCloseFlags(yesToAll, noToAll);
}

bool MainWindow::isActivatedLast(const JobEditor& window) const
{
    const QList<JobWindow*> windows = jobWindows();
    return !windows.isEmpty() && static_cast<const JobEditor*>(windows.first()) == &window;
}

QList<JobWindow*> MainWindow::jobWindows() const
{
    QList<JobWindow*> result;
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (auto* job = qobject_cast<JobWindow*>(*it))
            result << job;
    return result;
}

JobWindow* MainWindow::activeJobWindow() const
{
    return qobject_cast<JobWindow*>(mdiArea_->activeSubWindow());
}

JobWindow* MainWindow::createJobWindow(const QString& caption)
{
    // Made without a parent: addSubWindow adopts it (a window made as the area's child is taken
    // in already, and adding it again only warns).
    auto* window = new JobWindow(*this);
    window->setCaption(caption);
    window->setWindowIcon(programIcon());
    addUndoStack(window);
    attachRecovery(window);
    mdiArea_->addSubWindow(window);
    const bool maximised = window->restorePlacement();
    connect(window, &JobWindow::entryDialogRequested, this, [this, window](bool correctCurrent) {
        if (correctCurrent)
            correctElement(window, window->elementsPage()->currentElement());
        else
            addData();
    });
    connect(window, &QObject::destroyed, this, [this, window] {
        if (entryDialog_)
            entryDialog_->jobWindowClosed(window);
        updateActions();
        // A maximised window puts this window's title back as it goes, the mark cleared, after
        // the next one took its place.
        showModifiedMark();
    });
    window->show();
    if (maximised)
        window->showMaximized();
    mdiArea_->setActiveSubWindow(window);
    updateActions();
    return window;
}

EntryDialog* MainWindow::entryDialog() const
{
    return entryDialog_.data();
}

void MainWindow::toggleEntryDialog()
{
    if (entryDialog_) {
        entryDialog_->close();
        return;
    }
    if (activeJobWindow() == nullptr && jobWindows().isEmpty())
        commands_->newJob();
    createEntryDialog();
    entryDialog_->attachJobWindow(qobject_cast<JobWindow*>(mdiArea_->currentSubWindow()));
}

void MainWindow::createEntryDialog()
{
    // While the dialog has the focus the area reports no active child; its current one is the
    // job window the dialog works on.
    const auto current = [this] { return qobject_cast<JobWindow*>(mdiArea_->currentSubWindow()); };
    entryDialog_ = new EntryDialog(*this, current, &texture_, this);
    entryDialog_->show();
    // Typing goes to the dialog at once, not to the job window behind it.
    entryDialog_->raise();
    entryDialog_->activateWindow();
}

void MainWindow::correctElement(JobWindow* window, long position)
{
    if (window == nullptr || position < 1 || static_cast<std::size_t>(position) > window->job().elements.size())
        return;
    // A form opened for this correction closes after it; one open for typing stays open.
    const bool openedForIt = !entryDialog_;
    if (openedForIt)
        createEntryDialog();
    entryDialog_->attachJobWindow(window);
    entryDialog_->beginCorrection(static_cast<std::size_t>(position - 1), openedForIt);
    entryDialog_->raise();
    entryDialog_->activateWindow();
}

void MainWindow::refreshAllJobWindows()
{
    for (JobWindow* w : jobWindows()) {
        w->refreshElementGrid();
        w->unitIndicator()->update();
    }
    if (entryDialog_)
        entryDialog_->lengthUnitChanged();
}

void MainWindow::cycleLengthUnit()
{
    const int next = settings_.lengthUnit() % 3 + 1;
    settings_.setLengthUnit(next);
    refreshAllJobWindows();
}

void MainWindow::showStartScreen()
{
    if (!startScreenPending_)
        return;
    startScreenPending_ = false;
    AboutBox about(ui_, this);
    about.exec();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowActivated();
}

void MainWindow::windowActivated()
{
    prepareWallpaperIfShown();
    raise();
    // The entry dialog stays above the frame even where no window manager keeps it there.
    if (entryDialog_)
        entryDialog_->raise();
    if (!isMaximized())
        showMaximized();
    applyHintShowDelay();
}

void MainWindow::prepareWallpaperIfShown()
{
    if (settings_.showWallpaper() != 0 && wallpaper_.isNull()) {
        QImage image = prepareWallpaper(programDirectory_, primaryScreenSize());
        if (!image.isNull()) {
            wallpaper_ = std::move(image);
            // A texture brush tiles the picture from the area's top-left corner.
            mdiArea_->setBackground(QBrush(wallpaper_));
        }
    }
}

void MainWindow::showModifiedMark()
{
    // A maximised job window's title, its "[*]" included, is shown in this window's title, where
    // the mark follows this window's modified flag. The area sets that flag only while the
    // window stays maximised; a window that becomes the maximised one (another one closed) or a
    // change of its job must show its own state.
    const auto show = [this] {
        const QMdiSubWindow* active = mdiArea_->activeSubWindow();
        setWindowModified(active != nullptr && active->isMaximized() && active->isWindowModified());
    };
    show();
    // Once more when the events of the moment are done: a maximised window that closes clears the
    // flag after the next one was activated and maximised.
    QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        keepKeysFromIdleMenuBar(watched, event);
    if ((event->type() == QEvent::ModifiedChange || event->type() == QEvent::WindowStateChange) && watched != this &&
        qobject_cast<QMdiSubWindow*>(watched) != nullptr)
        showModifiedMark();
    // A hint goes away soon, so that it does not hide the grids.
    if (event->type() == QEvent::ToolTip) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window() == this && !widget->toolTip().isEmpty()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), widget->toolTip(), widget, {}, kHintHideDelayMs);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keepKeysFromIdleMenuBar(QObject* watched, QEvent* event)
{
    const auto* focus = static_cast<const QFocusEvent*>(event);
    QMenuBar* bar = menuBar();
    if (event->type() == QEvent::FocusOut && focus->reason() == Qt::MenuBarFocusReason && watched != bar) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->window() == this)
            focusBeforeMenu_ = widget;
        return;
    }
    if (event->type() != QEvent::FocusIn || watched != bar || focus->reason() == Qt::MenuBarFocusReason ||
        bar->activeAction() != nullptr)
        return;
    // Handed on once the focus change under way is complete.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::focusWidget() != menuBar() || menuBar()->activeAction() != nullptr)
            return;
        if (focusBeforeMenu_ != nullptr && focusBeforeMenu_->isVisible() && focusBeforeMenu_->isEnabled())
            focusBeforeMenu_->setFocus(Qt::OtherFocusReason);
        else if (JobWindow* job = activeJobWindow())
            job->focusElementGrid();
        else
            mdiArea_->setFocus(Qt::OtherFocusReason);
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Every job window agrees before any of them closes, so that a refusal leaves all open.
    const QList<JobWindow*> windows = jobWindows();
    for (JobWindow* w : windows)
        if (!w->mayClose()) {
            event->ignore();
            return;
        }
    for (JobWindow* w : windows)
        w->closeConfirmed();
    shutDown();
    event->accept();
}

void MainWindow::shutDown()
{
    if (shutDownDone_)
        return;
    shutDownDone_ = true;
    // The entry dialog keeps its placement in the window state written below.
    if (entryDialog_)
        entryDialog_->close();
    mdiArea_->setBackground(colourFromSetting(settings_.mainWindowBackgroundColour(), palette()));
    wallpaper_ = QImage();
    texture_ = QImage();
    textureP_ = QImage();
    catalogues_.freeAll();
    elementClipboard().clear();
    WindowPlacement placement = userInterface_.placement(PlacementSlot::MainWindow);
    storeWindowPlacement(placement, normalGeometry(), windowState());
    userInterface_.setPlacement(PlacementSlot::MainWindow, placement);
    const ShutdownWrites written =
        writeShutdownFiles(programDirectory_, {userInterfaceBase_, userInterface_, settingsBase_, settings_},
                           [this](int ms) { ui_.pause(ms); });
    for (const FileMessage& message : written.failures)
        showFileMessage(ui_, message);
}

} // namespace korvadel
