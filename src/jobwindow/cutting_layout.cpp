/*
 * Keeps one job window's cutting layout current. A change of the job, or of the layout-relevant
 * settings, marks the layout stale, cancels a running worker through a shared atomic flag and
 * restarts a single-shot timer, so a pause in typing triggers start. start copies the job, its
 * settings and the stock into a Result and hands it to QtConcurrent::run. finished keeps that
 * result only when nothing changed meanwhile and it was not cancelled; otherwise it schedules
 * another run. Runs are scheduled only while the layout is wanted: the view is open, the
 * statistics grid is shown, or a holder is alive. The class also writes the line under the
 * statistics grid and records or takes back a cut in the stock.
 */
#include "jobwindow/cutting_layout.h"

#include <QBoxLayout>
#include <QFutureWatcher>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include "jobwindow/cutting_layout_window.h"
#include "jobwindow/job_window.h"
#include "jobwindow/offcut_label_file.h"
#include "layout/offcut_stock.h"
#include "layout/stock_cut.h"
#include "platform/canvas/pdf_printout.h"
#include "platform/ui_services.h"
#include "print/label_layout.h"
#include "print/label_printout.h"
#include "print/offcut_labels.h"
#include "util/paths.h"
#include "model/screens/job_settings.h"
#include "print/cutting_layout_summary.h"
#include "util/codec.h"
#include "widgets/job_window_host.h"

namespace korvadel {

namespace {

// Rows of the statistics grid as the window holds them: grid row 2 is the first.
constexpr int kMinimumBoardsRow = 4 - 2;

} // namespace

// The window is the parent, so this object goes with the window. The watcher and the timer are
// children of this object.
CuttingLayout::CuttingLayout(JobWindow& window, JobWindowHost& host, QMenu* popupMenu)
    : QObject(&window), window_(window), host_(host), watcher_(new QFutureWatcher<std::shared_ptr<Result>>(this)),
      timer_(new QTimer(this))
{
    setObjectName(QStringLiteral("CuttingLayout"));
    timer_->setSingleShot(true);
    timer_->setInterval(kDelayMs);
    connect(timer_, &QTimer::timeout, this, &CuttingLayout::start);
    connect(watcher_, &QFutureWatcher<std::shared_ptr<Result>>::finished, this, &CuttingLayout::finished);
    connect(&window, &JobWindow::jobChanged, this, &CuttingLayout::jobChanged);
    // The line goes under the statistics grid, on the grid's own page.
    if (QTableView* grid = window.statisticsGrid(); grid != nullptr && grid->parentWidget() != nullptr) {
        if (auto* box = qobject_cast<QBoxLayout*>(grid->parentWidget()->layout())) {
            statisticsLine_ = new QLabel(grid->parentWidget());
            statisticsLine_->setObjectName(QStringLiteral("KrojnaListaStatistika"));
            statisticsLine_->setWordWrap(true);
            statisticsLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
            box->addWidget(statisticsLine_);
        }
    }
    if (popupMenu != nullptr) {
        popupMenu->addSeparator();
        QAction* action = popupMenu->addAction(tr("Krojna lista"));
        action->setObjectName(QStringLiteral("Krojnalista1"));
        connect(action, &QAction::triggered, this, &CuttingLayout::showWindow);
    }
}

CuttingLayout::~CuttingLayout()
{
    // The worker holds its own copy of the job: it only needs to stop, not to be waited for.
    if (cancel_)
        cancel_->store(true);
}

bool CuttingLayout::statisticsShown() const
{
    // Visibility is judged against the job window, so a grid on a page that is not shown does not
    // count.
    return window_.statisticsGrid() != nullptr && window_.statisticsGrid()->isVisibleTo(&window_);
}

bool CuttingLayout::wanted() const
{
    // A QPointer turns null when its holder is destroyed, so a holder that is gone no longer
    // counts.
    const bool held =
        std::any_of(holders_.begin(), holders_.end(), [](const QPointer<QObject>& h) { return h != nullptr; });
    return view_ != nullptr || statisticsShown() || held;
}

void CuttingLayout::hold(QObject* holder)
{
    // Drops holders that are already destroyed. A holder is kept only once, so a single release
    // ends its hold.
    holders_.removeAll(nullptr);
    if (!holders_.contains(holder))
        holders_.append(holder);
}

void CuttingLayout::release(QObject* holder)
{
    holders_.removeAll(holder);
    holders_.removeAll(nullptr);
}

void CuttingLayout::jobChanged()
{
    // stale_ makes finished discard a run that began before this change.
    stale_ = true;
    // Drops the result at once: current() returns null and the line shows "racuna se..." until a
    // new run finishes.
    current_.reset();
    showStatisticsLine();
    if (running_ && cancel_)
        cancel_->store(true);
    // Each change restarts the wait. Five keys typed 100 ms apart begin one run, 300 ms after the
    // last key.
    if (wanted())
        timer_->start();
}

void CuttingLayout::settingsChanged()
{
    const layout::LayoutSettings now = layout::layoutSettings(window_.jobSettings().block());
    // Only the settings the layout depends on are compared; other changes to the block leave the
    // layout alone.
    if (begunSettings_ != now)
        jobChanged();
}

std::shared_ptr<const CuttingLayout::Result> CuttingLayout::current(bool ask)
{
    // The kerf, the trims or how the boards are cut changed in the settings since: the layout is old.
    if (current_ && current_->layoutSettings != layout::layoutSettings(window_.jobSettings().block())) {
        current_.reset();
        stale_ = true;
        showStatisticsLine();
    }
    // Starts at once, without the delay, but only when nothing is running or already scheduled.
    if (ask && !current_ && !running_ && !timer_->isActive())
        start();
    return current_;
}

void CuttingLayout::start()
{
    timer_->stop();
    if (running_)
        return; // finished() starts again: the job changed while it ran
    // The worker reads only this Result, so the job may change on the GUI thread while it runs.
    auto result = std::make_shared<Result>();
    result->job = window_.job();
    result->settings = window_.jobSettings().block();
    result->layoutSettings = layout::layoutSettings(result->settings);
    // A stock file that cannot be read leaves the layout to whole boards; cutting says why.
    if (layout::StockRead read = layout::readStock(host_.programDirectory()); read.error.empty())
        result->stock = std::make_shared<const layout::Stock>(std::move(read.stock));
    // settingsChanged compares later settings against these.
    begunSettings_ = result->layoutSettings;
    // Each run gets a fresh flag. A cancelled earlier run keeps its own flag, which is already
    // set.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    running_ = true;
    stale_ = false;
    // The lambda captures both shared pointers by value, so they live as long as the worker needs
    // them.
    watcher_->setFuture(QtConcurrent::run([result, cancel = cancel_]() mutable {
        layout::JobLayoutOptions options;
        options.cancel = cancel.get();
        options.stock = result->stock.get();
        result->layout = layout::layoutJob(result->job, result->layoutSettings, options);
        return result;
    }));
    if (view_)
        view_->showComputing();
}

void CuttingLayout::finished()
{
    running_ = false;
    std::shared_ptr<Result> result = watcher_->future().result();
    // A discarded run is scheduled again only while the layout is wanted. Otherwise current_ stays
    // null until current(true) asks for it.
    if (stale_ || result->layout.cancelled) {
        if (wanted())
            timer_->start();
        return;
    }
    current_ = std::move(result);
    showStatisticsLine();
    if (view_)
        view_->showLayout(current_);
    emit ready();
}

void CuttingLayout::statisticsRefreshed(const QVector<StringGridModel::Row>& rows)
{
    // The area minimum is the third cell of grid row 4. It changes only when that row exists with
    // three cells; otherwise the last value stays.
    if (rows.size() > kMinimumBoardsRow && rows[kMinimumBoardsRow].cells.size() == 3)
        areaMinimum_ = rows[kMinimumBoardsRow].cells[2];
    (void)current(statisticsShown());
    showStatisticsLine();
}

void CuttingLayout::showStatisticsLine()
{
    if (statisticsLine_ == nullptr)
        return;
    QString text = tr("Minimalan broj tabli po povrsini: %1  |  po krojnoj listi: ").arg(areaMinimum_);
    if (!current_) {
        statisticsLine_->setText(text + tr("racuna se..."));
        return;
    }
    const layout::JobLayout& l = current_->layout;
    if (l.tooLarge) {
        statisticsLine_->setText(text + QString::fromStdString(layout::tooLargeReason(l)));
        return;
    }
    // Whole boards: the offcuts from stock are told per material.
    std::size_t wholeBoards = 0;
    // The total counts whole boards across all materials.
    for (const layout::MaterialLayout& m : l.materials)
        wholeBoards += m.boards;
    text += QString::number(wholeBoards);
    QStringList perMaterial;
    for (const layout::MaterialLayout& m : l.materials)
        perMaterial << tr("[%1] %2: %3, iskoriscenje %4 %")
                           .arg(m.position, 2, 10, QLatin1Char('0'))
                           .arg(QString::fromStdString(fromWindows1250(m.code)))
                           .arg(m.boards)
                           .arg(m.yieldPercent(), 0, 'f', 1);
    if (!perMaterial.isEmpty())
        text += QStringLiteral("  (") + perMaterial.join(QStringLiteral("; ")) + QStringLiteral(")");
    if (!l.notPlaced.empty())
        text += tr("  |  nije smesteno: %1 - %2")
                    .arg(l.notPlaced.size())
                    .arg(QString::fromStdString(print::notPlacedLine(l)));
    statisticsLine_->setText(text);
}

void CuttingLayout::markCut()
{
    UiServices& ui = host_.ui();
    const std::shared_ptr<const Result> result = current(false);
    // current(false) starts no computation. A missing or too-large layout cannot be cut.
    if (!result || result->layout.tooLarge) {
        ui.showMessage(tr("Krojna lista jos nije izracunata."), MessageKind::Warning);
        return;
    }
    const std::string& folder = host_.programDirectory();
    const std::string path = window_.filePath().toStdString();
    // The file name is the part after the last '/'. With no '/', find_last_of gives npos, and npos
    // + 1 wraps to 0, so the whole path is used. An unsaved job uses its caption.
    const std::string file = path.empty() ? window_.caption().toStdString() : path.substr(path.find_last_of('/') + 1);
    // The job code identifies the cut in the stock, or the file name when the job has no code;
    // undoCut builds the same key.
    const layout::CutRequest request{result->job.jobCode.empty() ? file : result->job.jobCode, file,
                                     layout::todayIso()};
    // The first call refuses a job that was already cut. Only after the user agrees is it repeated
    // with true, which cuts it again.
    layout::CutOutcome outcome = layout::cutInStock(folder, result->layout, result->layoutSettings, request, false);
    if (outcome.alreadyCut) {
        if (ui.ask(tr("Ovaj posao je vec iskrojen. Iskrojiti ga ponovo i opet uzeti table i ostatke sa zalihe?"),
                   MessageKind::Confirmation, QuestionButtons::YesNoDefaultNo) != Answer::Yes)
            return;
        outcome = layout::cutInStock(folder, result->layout, result->layoutSettings, request, true);
    }
    if (!outcome.missing.empty()) {
        QStringList ids;
        for (const std::string& id : outcome.missing)
            ids << QString::fromStdString(id);
        ui.showMessage(tr("Ostaci %1 vise nisu na zalihi (iskrojeni su na drugom racunaru). Krojna lista se racuna "
                          "ponovo; pogledajte je pre krojenja.")
                           .arg(ids.join(QStringLiteral(", "))),
                       MessageKind::Warning);
        // The layout used offcuts that are gone. jobChanged recomputes it, and start reads the
        // stock again.
        jobChanged();
        return;
    }
    if (!outcome.done) {
        ui.showMessage(tr("Zalihe nisu promenjene:\r%1").arg(QString::fromStdString(outcome.error)), MessageKind::Error);
        return;
    }
    if (outcome.added.empty()) {
        ui.showMessage(tr("Iskrojeno: table i ostaci su skinuti sa zalihe. Novih ostataka nema."));
        return;
    }
    QStringList ids;
    for (const layout::Offcut& o : outcome.added)
        ids << QString::fromStdString(o.id);
    if (ui.ask(tr("Iskrojeno. Novi ostaci na zalihi: %1.\rSacuvati njihove etikete (PDF ili ZPL)?")
                   .arg(ids.join(QStringLiteral(", "))),
               MessageKind::Confirmation, QuestionButtons::YesNo) != Answer::Yes)
        return;
    (void)saveOffcutLabels(ui, folder, outcome.added, window_.caption() + tr(" - ostaci.pdf"));
}

void CuttingLayout::undoCut()
{
    UiServices& ui = host_.ui();
    if (ui.ask(tr("Ponistiti krojenje ovog posla? Table i ostaci koje je uzeo vracaju se na zalihu, a ostaci koje "
                  "je ostavio skidaju se sa nje."),
               MessageKind::Confirmation, QuestionButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    const std::string path = window_.filePath().toStdString();
    const std::string file = path.empty() ? window_.caption().toStdString() : path.substr(path.find_last_of('/') + 1);
    const std::string& code = window_.job().jobCode;
    // Uses the same key as markCut, so it finds the cut recorded there.
    const layout::CutOutcome outcome = layout::undoCutInStock(host_.programDirectory(), code.empty() ? file : code);
    // Neither done nor cut means no cut was recorded for this key.
    if (!outcome.done && !outcome.cut) {
        ui.showMessage(tr("Ovaj posao nije iskrojen; zalihe nisu promenjene."), MessageKind::Warning);
        return;
    }
    if (!outcome.done) {
        ui.showMessage(tr("Zalihe nisu promenjene:\r%1").arg(QString::fromStdString(outcome.error)), MessageKind::Error);
        return;
    }
    QString text = tr("Krojenje je ponisteno: table i ostaci su vraceni na zalihu.");
    if (!outcome.notBack.empty()) {
        QStringList ids;
        for (const std::string& id : outcome.notBack)
            ids << QString::fromStdString(id);
        text += QStringLiteral("\r") +
                tr("Ostaci %1 su u medjuvremenu iskrojeni za drugi posao i ne skidaju se.").arg(ids.join(QStringLiteral(", ")));
    }
    ui.showMessage(text);
    // The stock changed, so the layout, which lays out stock offcuts first, is computed anew.
    jobChanged();
}

CuttingLayoutWindow* CuttingLayout::window() const
{
    return view_;
}

void CuttingLayout::showWindow()
{
    // Only one window exists at a time. Closing deletes it and view_ turns null, so the next call
    // builds a new one.
    if (!view_) {
        view_ = new CuttingLayoutWindow(window_, host_.ui());
        view_->setAttribute(Qt::WA_DeleteOnClose);
        view_->addTool("Iskrojeno", tr("Iskrojeno"), [this] { markCut(); });
        view_->addTool("PonistiIskrojeno", tr("Ponisti iskrojeno"), [this] { undoCut(); });
    }
    view_->show();
    view_->raise();
    view_->activateWindow();
    // current(true) starts a computation when none exists. Meanwhile the window shows that it is
    // computing, and finished later passes it the layout.
    if (const std::shared_ptr<const Result> result = current(true))
        view_->showLayout(result);
    else
        view_->showComputing();
}

} // namespace korvadel
