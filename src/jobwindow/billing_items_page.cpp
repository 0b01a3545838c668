/*
 * Shows a job's billing items in a grid and lets the operator add, edit, delete, multiply and copy
 * them. The grid's StringGridModel computes each row's texts and colours on demand from the job
 * and a summary prepared in refresh. Every change is wrapped in a JobCommand and handed to the
 * window, which refreshes the page for the billing it touches. Adding goes through a modal
 * OtherMaterialPicker, whose call-back turns a catalogue code and quantity into an
 * AddBillingItemCommand. Keys and the context menu on the grid lead to the same handlers.
 */
#include "jobwindow/billing_items_page.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

#include <limits>
#include <memory>
#include <optional>

#include "entry/billing_item_dialog.h"
#include "entry/other_material_picker.h"
#include "jobwindow/grid_copy.h"
#include "jobwindow/job_window.h"
#include "model/lists/billing.h"
#include "model/commands/billing_commands.h"
#include "model/commands/bulk_element_commands.h"
#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "util/typed_number.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "util/real48.h"
#include "widgets/grid_view.h"
#include "widgets/job_window_host.h"
#include "widgets/string_grid_model.h"

namespace korvadel {

namespace {

// Background of item rows whose code is no longer in the catalogue.
const QColor kMissingBackground(252, 220, 215);

QString tooLargeText()
{
    return QString::fromLatin1(kValueTooLargeText.data(), static_cast<qsizetype>(kValueTooLargeText.size()));
}

// The factor of a multiply command, read as the element grid's (readFactorAnswer); nullopt when
// cancelled.
std::optional<long> askFactor(UiServices& ui)
{
    QString defaultText = QStringLiteral("1");
    // Keeps asking until the operator cancels, the answer says to stop, or a factor is read. A
    // reply that asks again becomes the new default text.
    for (;;) {
        const std::optional<QString> answer =
            ui.inputBox(QCoreApplication::translate("BillingItemsPage", "Unesite faktor mnozenja"), QCoreApplication::translate("BillingItemsPage", "Faktor mnozenja: "), defaultText);
        if (!answer)
            return std::nullopt;
        // More digits than a factor holds: no quantity can take the product, which says so.
        const FactorAnswer read = readFactorAnswer(toStored(*answer), toStored(defaultText),
                                                   static_cast<std::uint64_t>(std::numeric_limits<long>::max()));
        switch (read.next) {
        case FactorAnswer::Next::Stop:
            return std::nullopt;
        case FactorAnswer::Next::AskAgain:
            defaultText = fromStored(read.defaultText);
            break;
        case FactorAnswer::Next::Multiply:
            // The limit passed above is long's maximum, so this cast cannot overflow.
            return static_cast<long>(read.factor);
        }
    }
}

} // namespace

BillingItemsPage::BillingItemsPage(JobWindow& window, JobWindowHost& host, QWidget* parent)
    : QObject(parent), window_(window), host_(host)
{
    QStringList headers;
    for (const std::string_view h : billingGridHeaders())
        headers << QCoreApplication::translate("Grids", std::string(h).c_str());
    model_ = new StringGridModel(headers);
    grid_ = createGrid({QStringLiteral("SG3"), {36, 88, 155, 73, 86, 90}, {}, {0, 1, 2}, false, true}, model_,
                       host_.gridColours(), parent);
    grid_->installEventFilter(this);
    connect(grid_, &QTableView::doubleClicked, this, [this] { editCurrentItem(); });

    menu_ = new QMenu(grid_);
    menu_->setObjectName(QStringLiteral("PM3"));
    QAction* remove = menu_->addAction(tr("Obrisi selektovane"), this, [this] { deleteCurrentItem(); });
    remove->setObjectName(QStringLiteral("Obrisiselektovane1"));
    QAction* multiply =
        menu_->addAction(tr("Pomnozi ceo spisak sa... (samo stavke koje nisu evidentirane)"), this,
                         [this] { multiplyOpenItems(); });
    multiply->setObjectName(QStringLiteral("Pomnoziceospisaksa1"));
    // With a custom context menu policy, the request carries a position in viewport coordinates,
    // which is why it is mapped through the viewport.
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(grid_->viewport()->mapToGlobal(at)); });

    refresh();
}

void BillingItemsPage::refresh()
{
    // The marks and the total are found now; a row's texts when the grid paints it.
    const int roundingExponent = host_.settings().roundingExponent();
    // The summary is held by a shared_ptr captured in the row source, so it outlives this call.
    // The job is captured by reference, so the row source reads the window's current job whenever
    // a row is painted.
    auto summary = std::make_shared<const BillingGridSummary>(
        billingGridSummary(window_.job(), host_.otherMaterialCatalogue(), roundingExponent));
    const Job& job = window_.job();
    model_->setRowSource(static_cast<int>(billingGridRowCount(job)), [&job, summary, roundingExponent](int k) {
        const BillingGridRow r = billingGridRow(job, *summary, static_cast<std::size_t>(k), roundingExponent);
        StringGridModel::Row row;
        for (const std::string& cell : r.cells)
            row.cells << fromStored(cell);
        if (r.kind == BillingGridRow::Kind::Total)
            row.cells[kBillingQuantity] = QCoreApplication::translate("Grids", r.cells[kBillingQuantity].c_str());
        if (r.kind == BillingGridRow::Kind::Item) {
            // Items not in the catalogue get a tinted background, with lighter text once booked.
            // Booked catalogue items only get light grey text.
            if (!r.inCatalogue) {
                row.background = kMissingBackground;
                row.text = r.booked ? QColor(205, 205, 205) : QColor(105, 105, 105);
            } else if (r.booked) {
                row.text = QColor(192, 192, 192);
            }
        }
        return row;
    });
}

long BillingItemsPage::currentGridRow() const
{
    const QModelIndex current = grid_->currentIndex();
    // Model row r is grid row r + 1 (the header is grid row 0).
    return current.isValid() ? current.row() + 1 : 0;
}

void BillingItemsPage::run(std::unique_ptr<JobCommand> command)
{
    // The window refreshes this page for the billing part it touches.
    window_.runCommand(std::move(command));
}

void BillingItemsPage::openPicker()
{
    // The catalogue is reloaded first, so the picker and the items it adds see the current
    // catalogue.
    host_.reloadOtherMaterialCatalogue();
    {
        OtherMaterialPicker picker(
            host_.ui(), host_.otherMaterialCatalogue(), host_.gridColours(),
            [this](const std::string& code, double quantity) { return addCatalogueItem(code, quantity); }, &window_);
        picker.exec();
    }
    refresh();
}

bool BillingItemsPage::addCatalogueItem(const std::string& code, double quantity)
{
    CatalogueItemResult made;
    try {
        made = makeCatalogueItem(host_.otherMaterialCatalogue(), code, quantity);
    } catch (const Real48OverflowError&) {
        host_.ui().showMessage(tooLargeText(), MessageKind::Warning);
        return false;
    }
    // An unknown code adds nothing and returns false.
    if (!made.found)
        return false;
    run(std::make_unique<AddBillingItemCommand>(made.item));
    return true;
}

void BillingItemsPage::editCurrentItem()
{
    const long a = currentGridRow() - 1;
    // Does nothing when no row is current (a is -1) or when model row 0 is current.
    if (a < 1)
        return;
    Job& job = window_.job();
    const long position = openItemAtRow(job, currentGridRow());
    // Position 0 means the row holds no open item, such as a booked item or the total. The
    // operator is told the item cannot be edited.
    if (position == 0) {
        host_.ui().showMessage(tr("Nije moguca izmena stavke koja je vec evidentirana kroz optimizaciju!"));
        return;
    }
    // The position is 1-based in the job's open items.
    const BillingItem& item = job.openItems[static_cast<std::size_t>(position - 1)];
    BillingItemDialog dialog(host_.ui(), &window_);
    dialog.setFields(fromStored(item.labelView()), fromStored(item.codeView()),
                     QString::fromStdString(FormatDecimal(0, 2, item.quantity())),
                     QString::fromStdString(FormatDecimal(0, 2, item.price())));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<BillingItem> edited = editedItem(item, toStored(dialog.label()), toStored(dialog.code()),
                                                         toStored(dialog.quantity()), toStored(dialog.price()));
    if (!edited) {
        // The dialog refuses such values already; nothing is stored wrong either way.
        host_.ui().showMessage(tooLargeText(), MessageKind::Warning);
        return;
    }
    run(std::make_unique<EditBillingItemCommand>(position, *edited));
}

void BillingItemsPage::deleteCurrentItem()
{
    const long position = openItemAtRow(window_.job(), currentGridRow());
    // Rows without an open item are skipped without a message.
    if (position == 0)
        return;
    run(std::make_unique<DeleteBillingItemCommand>(position));
}

void BillingItemsPage::multiplyOpenItems()
{
    const std::optional<long> factor = askFactor(host_.ui());
    // A cancelled prompt, a factor of zero or less, or an empty open-item list leaves the items
    // unchanged.
    if (!factor || *factor <= 0 || window_.job().openItems.empty())
        return;
    // The products are checked before any command runs, so either every quantity is multiplied or
    // none is.
    if (!canMultiplyOpenItems(window_.job(), *factor)) {
        host_.ui().showMessage(tr("Proizvod je prevelik i ne moze se upisati u bazu podataka!\r"
                                              "Kolicine nisu promenjene."),
                               MessageKind::Warning);
        return;
    }
    run(std::make_unique<MultiplyBillingItemsCommand>(*factor));
}

void BillingItemsPage::copyGrid(bool wholeGrid)
{
    copyGridToClipboard(grid_, host_.ui(), wholeGrid);
}

bool BillingItemsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool released = event->type() == QEvent::KeyRelease;
    const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
    switch (key->key()) {
    case Qt::Key_Insert:
        // Insert opens the picker once, on release. Both the press and the release are consumed.
        if (released && !key->isAutoRepeat())
            openPicker();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter edits on the press, auto-repeats included.
        if (!released)
            editCurrentItem();
        return true;
    case Qt::Key_Delete:
        if (released && !key->isAutoRepeat())
            deleteCurrentItem();
        // The Delete press passes on to the grid, while the release is consumed after deleting.
        return released;
    case Qt::Key_C:
    case Qt::Key_3:
        // Ctrl+C, and Ctrl+3 of the number pad.
        if (ctrl && (key->key() == Qt::Key_C || (key->modifiers() & Qt::KeypadModifier) != 0)) {
            // Copies on release. With Shift held, the whole grid is copied.
            if (released)
                copyGrid((key->modifiers() & Qt::ShiftModifier) != 0);
            return true;
        }
        // A plain 3 or an unmodified C falls through to the grid's own handling.
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korvadel
