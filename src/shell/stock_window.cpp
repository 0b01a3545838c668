/*
 * A window onto the stock file in the program folder: the offcuts in a sortable, filterable table,
 * and the whole boards counted per material in a second table below it. Every change is written to
 * the file at once as a list of StockEdit through layout::changeStock, and the window is then
 * redrawn from the stock that write returns. OffcutTableModel keeps no rows of its own and reads
 * the window's stock_ on each call. OffcutFilter stands between that model and the view and
 * narrows the rows by the material combo and the search line. Cell edits are queued until the
 * editor has closed, then go editOffcut or editBoards, then writeStep, then write; each written
 * list becomes one undo step. The flag filling_ mutes the controls' own signals while the window
 * refills them.
 */
#include "shell/stock_window.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "jobwindow/offcut_label_file.h"
#include "platform/ui_services.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

using layout::Offcut;
using layout::OffcutGrain;
using layout::StockEdit;
using layout::StockEditRefusal;

namespace {

// The Grain column's text; typedGrain compares typed text against it, so a grain cell whose text
// is left as it was reads back as the same grain. None falls through to "bez".
QString grainText(OffcutGrain grain)
{
    switch (grain) {
    case OffcutGrain::Along:
        return QCoreApplication::translate("StockWindow", "po duzini");
    case OffcutGrain::Across:
        return QCoreApplication::translate("StockWindow", "po sirini");
    case OffcutGrain::None:
        break;
    }
    return QCoreApplication::translate("StockWindow", "bez");
}

// "po duzini", "d", "along"; "po sirini", "s", "across"; "bez", "b", "-", "none" or nothing.
std::optional<OffcutGrain> typedGrain(const QString& typed)
{
    // The order of checks is the library's own names, then the shown text, then first letters
    // after a leading "po " is dropped. For example "Po Sirini" becomes "po sirini"; if the first
    // two checks do not match it, it becomes "sirini" and starts with 's', giving Across. Empty
    // text and "-" give None.
    QString text = typed.trimmed().toLower();
    if (auto named = layout::parseOffcutGrain(text.toStdString()))
        return named;
    for (const OffcutGrain g : {OffcutGrain::Along, OffcutGrain::Across, OffcutGrain::None})
        if (text == grainText(g))
            return g;
    if (text.startsWith(QStringLiteral("po ")))
        text = text.mid(3).trimmed();
    if (text.isEmpty() || text == QStringLiteral("-") || text.startsWith(QLatin1Char('b')))
        return OffcutGrain::None;
    if (text.startsWith(QLatin1Char('d')))
        return OffcutGrain::Along;
    if (text.startsWith(QLatin1Char('s')))
        return OffcutGrain::Across;
    return std::nullopt;
}

// Only a whole number from 1 to kMaxOffcutSide passes, after trimming. "0", "-5", "12.5" and
// anything over the maximum all give nullopt.
std::optional<int> typedSide(const QString& typed)
{
    bool ok = false;
    const int value = typed.trimmed().toInt(&ok);
    if (!ok || value <= 0 || value > layout::kMaxOffcutSide)
        return std::nullopt;
    return value;
}

// Every string of the stock is UTF-8 std::string; this turns it into QString for display.
QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

// The offcuts of the window's stock, in the file's order.
class OffcutTableModel final : public QAbstractTableModel {
  public:
    // Parented to the window, so it lives as long as the window does.
    explicit OffcutTableModel(StockWindow& window) : QAbstractTableModel(&window), window_(window) {}

    // The model copies nothing, so after the window replaces stock_ a reset is all it needs: the
    // proxy and the view query every cell again.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    // A flat table: any valid parent has no children.
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(window_.stock().offcuts.size());
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : StockWindow::ColumnCount;
    }

    // Only horizontal display-role headers get text; any other orientation or role gets an empty
    // QVariant.
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case StockWindow::Id:
            return StockWindow::tr("Oznaka");
        case StockWindow::Material:
            return StockWindow::tr("Materijal");
        case StockWindow::Length:
            return StockWindow::tr("Duzina");
        case StockWindow::Width:
            return StockWindow::tr("Sirina");
        case StockWindow::Grain:
            return StockWindow::tr("Godovi");
        case StockWindow::Where:
            return StockWindow::tr("Gde stoji");
        case StockWindow::Job:
            return StockWindow::tr("Iz posla");
        case StockWindow::Date:
            return StockWindow::tr("Datum");
        default:
            return {};
        }
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // The row indexes the window's offcuts directly, because rowCount is that vector's size.
        const Offcut& o = window_.stock().offcuts[static_cast<std::size_t>(index.row())];
        const auto column = static_cast<StockWindow::Column>(index.column());
        const bool number = column == StockWindow::Length || column == StockWindow::Width;
        // The proxy sorts by UserRole, so the two sizes sort as numbers: 800 before 1500, where
        // text would put "1500" first. The other columns fall through to their text under
        // UserRole.
        if (role == Qt::UserRole && number)
            return column == StockWindow::Length ? o.length : o.width;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
        // Columns that cannot be edited are drawn dark gray.
        if (role == Qt::ForegroundRole && !editable(column))
            return QColor(Qt::darkGray);
        if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::UserRole)
            return {};
        switch (column) {
        case StockWindow::Id:
            return text(o.id);
        case StockWindow::Material:
            return text(o.material);
        case StockWindow::Length: // text, so that the editor is a line to type in, as in every table here
            return QString::number(o.length);
        case StockWindow::Width:
            return QString::number(o.width);
        case StockWindow::Grain:
            return grainText(o.grain);
        case StockWindow::Where:
            return text(o.where);
        case StockWindow::Job:
            return text(o.job);
        case StockWindow::Date:
            return text(o.date);
        default:
            return {};
        }
    }

    // Only the four columns in editable() can be edited.
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && editable(static_cast<StockWindow::Column>(index.column())))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        // The offcut's id, not the row, is what gets queued: the edit still finds its offcut if
        // the rows are reordered or refilled before it runs.
        const std::string id = window_.stock().offcuts[static_cast<std::size_t>(index.row())].id;
        const auto column = static_cast<StockWindow::Column>(index.column());
        // Written once the editor has closed: the table is then filled anew from the file.
        QMetaObject::invokeMethod(
            &window_, [window = &window_, id, column, text = value.toString()] { window->editOffcut(id, column, text); },
            Qt::QueuedConnection);
        // This returns true at once, though editOffcut may still refuse the text. data() reads
        // stock_, so a refused cell simply shows the stored value again.
        return true;
    }

  private:
    // Length, Width, Grain and Where; Id, Material, Job and Date are read-only.
    static bool editable(StockWindow::Column column)
    {
        return column == StockWindow::Length || column == StockWindow::Width || column == StockWindow::Grain ||
               column == StockWindow::Where;
    }
    StockWindow& window_;
};

// The offcuts of one material (or all) that hold the searched text in any column.
class OffcutFilter final : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // An empty material means every material. invalidateFilter runs filterAcceptsRow again for
    // every row.
    void setMaterial(const QString& material)
    {
        material_ = material;
        invalidateFilter();
    }

  protected:
    // The material must equal the source row's Material text exactly. The base class then applies
    // the search text, which, with key column -1, may match any column, without regard to case.
    [[nodiscard]] bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        if (!material_.isEmpty() &&
            sourceModel()->index(row, StockWindow::Material, parent).data().toString() != material_)
            return false;
        return QSortFilterProxyModel::filterAcceptsRow(row, parent);
    }

  private:
    QString material_;
};

// The layout is a filter row, a vertical splitter holding the offcut table above the boards table,
// and a row of buttons. The stock is read from the folder once the controls exist.
StockWindow::StockWindow(UiServices& ui, std::string programFolder, QWidget* parent)
    : QDialog(parent), ui_(ui), folder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("OstaciIZalihe"));
    setWindowTitle(tr("Ostaci i zalihe"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);

    auto* filterRow = new QHBoxLayout;
    auto* materialLabel = new QLabel(tr("&Materijal:"), this);
    material_ = new QComboBox(this);
    material_->setObjectName(QStringLiteral("ZaliheMaterijal"));
    material_->setMinimumContentsLength(16);
    materialLabel->setBuddy(material_);
    auto* searchLabel = new QLabel(tr("&Trazi:"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("ZaliheTrazi"));
    search_->setPlaceholderText(tr("oznaka, posao, gde stoji ili bilo koja vrednost (Ctrl+F)"));
    search_->setClearButtonEnabled(true);
    searchLabel->setBuddy(search_);
    filterRow->addWidget(materialLabel);
    filterRow->addWidget(material_);
    filterRow->addWidget(searchLabel);
    filterRow->addWidget(search_, 1);
    layout->addLayout(filterRow);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter, 1);
    // Data flows model, then filter_, then table_. Sorting uses UserRole, and searching looks in
    // every column, ignoring case.
    model_ = new OffcutTableModel(*this);
    filter_ = new OffcutFilter(this);
    filter_->setSourceModel(model_);
    filter_->setSortRole(Qt::UserRole);
    filter_->setFilterKeyColumn(-1);
    filter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    table_ = new QTableView(splitter);
    table_->setObjectName(QStringLiteral("Ostaci"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    // Column -1 leaves the rows in file order until a header is clicked.
    table_->sortByColumn(-1, Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // AnyKeyPressed means typing on a cell starts editing it with that key.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    connect(search_, &QLineEdit::textChanged, filter_, &QSortFilterProxyModel::setFilterFixedString);
    // fillMaterials clears and refills the combo, which fires this signal several times; it sets
    // the filter's material itself once it has finished.
    connect(material_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            filter_->setMaterial(material_->currentData().toString());
    });

    auto* boardsBox = new QWidget(splitter);
    auto* boardsLayout = new QVBoxLayout(boardsBox);
    boardsLayout->setContentsMargins(0, 0, 0, 0);
    boardsLayout->addWidget(new QLabel(tr("Cele table na zalihi (materijal koji nije naveden: neograniceno):"), boardsBox));
    // Two columns: the material, which fillBoards makes read-only, and the count, which can be
    // edited.
    boards_ = new QTableWidget(0, 2, boardsBox);
    boards_->setObjectName(QStringLiteral("ZaliheTable"));
    boards_->setHorizontalHeaderLabels({tr("Materijal"), tr("Broj tabli")});
    boards_->setColumnWidth(0, 260);
    boards_->setColumnWidth(1, 120);
    boards_->setSelectionBehavior(QAbstractItemView::SelectRows);
    boards_->verticalHeader()->setDefaultSectionSize(boards_->fontMetrics().height() + 6);
    boardsLayout->addWidget(boards_);
    // setItem in fillBoards also fires itemChanged; filling_ skips those. Only the count column
    // leads to a write.
    connect(boards_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != 1)
            return;
        const QString material = boards_->item(item->row(), 0)->text();
        const QString typed = item->text();
        // The table is filled anew (from the file) after the edit; not inside the item's own signal.
        QMetaObject::invokeMethod(this, [this, material, typed] { editBoards(material.toStdString(), typed); },
                                  Qt::QueuedConnection);
    });
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // rowButton returns the button it adds; the undo and redo buttons are kept so that
    // refreshButtons can enable or disable them.
    const auto button = [&](const char* name, const QString& caption, const QString& hint, auto slot) {
        return rowButton(buttons, this, name, caption, hint, slot);
    };
    button("ZaliheDodaj", tr("Dodaj ostatak"), tr("Nov ostatak na zalihi (Insert)"), [this] { addOffcut(); });
    button("ZaliheUkloni", tr("Ukloni"), tr("Uklanjanje izabranih ostataka sa zalihe (Delete)"),
           [this] { removeOffcuts(); });
    button("ZaliheBrojTabli", tr("Cele table..."), tr("Broj celih tabli jednog materijala (Ctrl+B)"),
           [this] { countBoards(); });
    button("ZaliheEtikete", tr("Etikete..."), tr("Etikete izabranih ostataka, PDF ili ZPL (Ctrl+E)"),
           [this] { printLabels(); });
    buttons->addStretch();
    undoButton_ = button("ZaliheOpozovi", tr("Opozovi"), tr("Ctrl+Z"), [this] { undo(); });
    redoButton_ = button("ZalihePonovi", tr("Ponovi"), tr("Ctrl+Y"), [this] { redo(); });
    button("ZaliheOsvezi", tr("Osvezi"), tr("Zalihe kakve su sada u fajlu (F5, Ctrl+S)"), [this] { reread(); });
    button("ZaliheZatvori", tr("Zatvori"), tr("Esc"), [this] { close(); });

    // WindowShortcut makes each key work anywhere in this window.
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Undo, [this] { undo(); });
    // Ctrl+Y and Ctrl+Shift+Z both redo.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redo(); });
    // Every change is in the file at once: Ctrl+S, where other windows save, shows the file as it is.
    shortcut(QKeySequence::Save, [this] { reread(); });
    shortcut(QKeySequence(Qt::Key_F5), [this] { reread(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { countBoards(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { printLabels(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        search_->setFocus();
        search_->selectAll();
    });

    resize(900, 600);
    // A read error is reported, but showStock still runs with whatever stock the read returned.
    const layout::StockRead read = layout::readStock(folder_);
    if (!read.error.empty())
        ui_.showMessage(tr("Zalihe se ne mogu procitati:\r%1").arg(text(read.error)), MessageKind::Error);
    showStock(read.stock);
    // Columns are sized to the first contents; Where gets at least 200 pixels, as its text is
    // often empty at first.
    table_->resizeColumnsToContents();
    table_->setColumnWidth(Where, std::max(table_->columnWidth(Where), 200));
    table_->setFocus();
}

StockWindow::~StockWindow() = default;

// Replacing the stock and resetting the model loses the current index, so the current row's id and
// column are taken first and restored by id afterwards. For example, after an edit of A12's Width
// the cursor returns to A12's Width cell, even if sorting has moved that row. With no current cell
// the column defaults to Where.
void StockWindow::showStock(const layout::Stock& stock)
{
    const QModelIndex current = table_->currentIndex();
    std::string currentId;
    if (current.isValid())
        currentId = filter_->index(current.row(), Id).data().toString().toStdString();
    const int column = current.isValid() ? current.column() : Where;
    stock_ = stock;
    model_->reset();
    fillMaterials();
    fillBoards();
    if (!currentId.empty()) {
        selectOffcut(currentId);
        // selectOffcut lands on Where, so this moves to the remembered column; it is skipped when
        // the offcut is gone or hidden by the filter.
        if (table_->currentIndex().isValid())
            table_->setCurrentIndex(table_->currentIndex().siblingAtColumn(column));
    }
    refreshButtons();
}

// Materials come from both the offcuts and the board counts, unique and sorted by the set. The
// first entry, "(svi)", carries empty data, which means every material. The earlier choice is kept
// if it still exists and otherwise falls back to every material.
void StockWindow::fillMaterials()
{
    std::set<std::string> materials;
    for (const Offcut& o : stock_.offcuts)
        materials.insert(o.material);
    for (const layout::BoardCount& b : stock_.boards)
        materials.insert(b.material);
    const QString chosen = material_->currentData().toString();
    filling_ = true;
    material_->clear();
    material_->addItem(tr("(svi)"), QString());
    for (const std::string& m : materials)
        material_->addItem(text(m), text(m));
    const int at = material_->findData(chosen);
    material_->setCurrentIndex(at < 0 ? 0 : at);
    filling_ = false;
    filter_->setMaterial(material_->currentData().toString());
}

// Rebuilds every row from stock_. It is also called after a board edit that is refused or changes
// nothing, to put the stored count back over the typed text.
void StockWindow::fillBoards()
{
    filling_ = true;
    boards_->setRowCount(static_cast<int>(stock_.boards.size()));
    int row = 0;
    for (const layout::BoardCount& b : stock_.boards) {
        auto* material = new QTableWidgetItem(text(b.material));
        material->setFlags(material->flags() & ~Qt::ItemIsEditable);
        boards_->setItem(row, 0, material);
        auto* count = new QTableWidgetItem(QString::number(b.count));
        count->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
        boards_->setItem(row, 1, count);
        ++row;
    }
    filling_ = false;
}

// Each button is enabled only while its stack holds a step.
void StockWindow::refreshButtons()
{
    undoButton_->setEnabled(!undo_.empty());
    redoButton_->setEnabled(!redo_.empty());
}

// Searches the proxy's rows, so an offcut hidden by the filter is not found and the current cell
// stays where it was.
void StockWindow::selectOffcut(const std::string& id)
{
    for (int row = 0; row < filter_->rowCount(); ++row) {
        const QModelIndex at = filter_->index(row, Where);
        if (filter_->index(row, Id).data().toString().toStdString() == id) {
            table_->setCurrentIndex(at);
            table_->scrollTo(at);
            return;
        }
    }
}

std::vector<std::string> StockWindow::selectedIds() const
{
    // Row selection yields one index per cell, so the set removes duplicate rows and orders them
    // by displayed row. With no selection the current cell's row is used.
    std::set<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty() && table_->currentIndex().isValid())
        rows.insert(table_->currentIndex().row());
    std::vector<std::string> ids;
    for (const int row : rows)
        ids.push_back(filter_->index(row, Id).data().toString().toStdString());
    return ids;
}

// The material chosen in the combo if there is one, otherwise the current row's material,
// otherwise empty.
QString StockWindow::currentMaterial() const
{
    if (!material_->currentData().toString().isEmpty())
        return material_->currentData().toString();
    if (table_->currentIndex().isValid())
        return filter_->index(table_->currentIndex().row(), Material).data().toString();
    return {};
}

std::vector<StockEdit> StockWindow::write(std::vector<StockEdit> edits)
{
    std::vector<StockEdit> written;
    std::vector<std::pair<StockEdit, StockEditRefusal>> refused;
    // Each edit is applied on its own, so one refusal does not stop the others. Both lists are
    // cleared at the start of each run of the callback, so they hold only the outcome of the last
    // run. The callback returns whether any edit applied.
    const layout::StockChange change = layout::changeStock(folder_, [&](layout::Stock& stock, std::string&) {
        written.clear();
        refused.clear();
        // Each run works on copies of the given edits; written keeps the copies as applied, and
        // addOffcut reads the new offcut's id from there.
        for (StockEdit edit : edits) {
            if (const StockEditRefusal why = layout::applyStockEdit(stock, edit); why != StockEditRefusal::None)
                refused.emplace_back(std::move(edit), why);
            else
                written.push_back(std::move(edit));
        }
        return !written.empty();
    });
    // On a write error nothing is shown as changed and an empty list is returned, so no undo step
    // is recorded.
    if (!change.error.empty()) {
        ui_.showMessage(tr("Zalihe nisu promenjene:\r%1").arg(text(change.error)), MessageKind::Error);
        return {};
    }
    showStock(change.stock);
    if (!refused.empty()) {
        QString told;
        for (const auto& [edit, why] : refused) {
            // An added offcut is named by its new state; every other kind is named by its state
            // before the edit.
            const QString id = text(edit.kind == StockEdit::Kind::AddOffcut ? edit.after.id : edit.before.id);
            switch (why) {
            case StockEditRefusal::Gone:
                told += tr("Ostatak %1 vise nije na zalihi (iskrojen ili uklonjen na drugom racunaru).").arg(id);
                break;
            case StockEditRefusal::ChangedElsewhere:
                told += tr("Ostatak %1 je u medjuvremenu promenjen na drugom racunaru.").arg(id);
                break;
            case StockEditRefusal::IdTaken:
                told += tr("Ostatak %1 je vec na zalihi.").arg(id);
                break;
            case StockEditRefusal::BoardsChangedElsewhere: {
                // stock_ was just replaced by showStock, so this is the count now in the file;
                // nullopt is shown as unlimited.
                const auto now = stock_.boardsOf(edit.material);
                told += tr("Broj tabli %1 je u medjuvremenu promenjen na drugom racunaru (sada: %2).")
                            .arg(text(edit.material), now ? QString::number(*now) : tr("neograniceno"));
                break;
            }
            case StockEditRefusal::None:
                break;
            }
            told += QStringLiteral("\r");
        }
        ui_.showMessage(told + tr("Ta izmena nije upisana; prikazane su zalihe kakve su sada."), MessageKind::Warning);
    }
    // Only the edits that applied come back, and only these are recorded for undo.
    return written;
}

// One user action is one undo step, holding only what was written. A new step clears redo; nothing
// written means no step and a false result.
bool StockWindow::writeStep(std::vector<StockEdit> edits)
{
    std::vector<StockEdit> written = write(std::move(edits));
    if (written.empty())
        return false;
    undo_.push_back(std::move(written));
    redo_.clear();
    refreshButtons();
    return true;
}

void StockWindow::undo()
{
    if (undo_.empty()) {
        ui_.beep();
        return;
    }
    std::vector<StockEdit> reverse;
    // Each edit is reversed and the step is walked backwards, so later edits are undone first. For
    // example [add A, change A] becomes [undo change A, remove A].
    for (auto it = undo_.back().rbegin(); it != undo_.back().rend(); ++it)
        reverse.push_back(it->reversed());
    // The step leaves the undo stack before writing, so if none of its reversals apply it is
    // dropped and redo gets nothing.
    undo_.pop_back();
    std::vector<StockEdit> written = write(std::move(reverse));
    if (!written.empty()) {
        std::vector<StockEdit> again;
        // Reversing the written reversals in reverse order gives back the original edits, in their
        // original order, for only the part that was undone.
        for (auto it = written.rbegin(); it != written.rend(); ++it)
            again.push_back(it->reversed());
        redo_.push_back(std::move(again));
    }
    refreshButtons();
}

void StockWindow::redo()
{
    if (redo_.empty()) {
        ui_.beep();
        return;
    }
    std::vector<StockEdit> step = std::move(redo_.back());
    redo_.pop_back();
    std::vector<StockEdit> written = write(std::move(step));
    // Redo pushes what it wrote back onto undo and leaves the rest of redo as it is.
    if (!written.empty())
        undo_.push_back(std::move(written));
    refreshButtons();
}

void StockWindow::reread()
{
    const layout::StockRead read = layout::readStock(folder_);
    // On a read error the stock already shown stays in place.
    if (!read.error.empty()) {
        ui_.showMessage(tr("Zalihe se ne mogu procitati:\r%1").arg(text(read.error)), MessageKind::Error);
        return;
    }
    showStock(read.stock);
}

bool StockWindow::editOffcut(const std::string& id, Column column, const QString& typed)
{
    // The id is looked up in the stock last shown; if that offcut is gone the edit is dropped
    // without a message.
    const Offcut* seen = stock_.find(id);
    if (seen == nullptr)
        return false;
    Offcut changed = *seen;
    switch (column) {
    case Length:
    case Width: {
        const std::optional<int> side = typedSide(typed);
        if (!side) {
            ui_.showMessage(tr("Mera ostatka je ceo broj milimetara, od 1 do %1.").arg(layout::kMaxOffcutSide),
                            MessageKind::Warning);
            return false;
        }
        (column == Length ? changed.length : changed.width) = *side;
        // The length is the longer side, and the grain keeps running the way it ran.
        if (changed.width > changed.length) {
            std::swap(changed.length, changed.width);
            if (changed.grain != OffcutGrain::None)
                changed.grain = changed.grain == OffcutGrain::Along ? OffcutGrain::Across : OffcutGrain::Along;
        }
        break;
    }
    case Grain: {
        const std::optional<OffcutGrain> grain = typedGrain(typed);
        if (!grain) {
            ui_.showMessage(tr("Godovi: \"po duzini\" (d), \"po sirini\" (s) ili \"bez\" (b)."), MessageKind::Warning);
            return false;
        }
        changed.grain = *grain;
        break;
    }
    case Where:
        // Where is only trimmed; empty text is allowed.
        changed.where = typed.trimmed().toStdString();
        break;
    default:
        return false;
    }
    // An unchanged value counts as success with no write, so no empty undo step is made.
    if (changed == *seen)
        return true;
    // The edit carries the offcut both as it was seen here and as changed.
    return writeStep({StockEdit::change(*seen, changed)});
}

bool StockWindow::editBoards(const std::string& material, const QString& typed)
{
    const QString t = typed.trimmed();
    std::optional<std::int64_t> count;
    // Empty text, "-" or the translated "neograniceno", in any case, mean no limit, which is
    // nullopt. Anything else must be a whole number from 0 to 1000000.
    if (!t.isEmpty() && t != QStringLiteral("-") && t.compare(tr("neograniceno"), Qt::CaseInsensitive) != 0) {
        bool ok = false;
        const qlonglong value = t.toLongLong(&ok);
        if (!ok || value < 0 || value > 1000000) {
            ui_.showMessage(tr("Broj tabli je ceo broj (0 i vise), ili prazno za neograniceno."), MessageKind::Warning);
            fillBoards();
            return false;
        }
        count = value;
    }
    const std::optional<std::int64_t> seen = stock_.boardsOf(material);
    // When nothing changes there is no write, but the row is refilled so text such as " 05" shows
    // again as the stored 5.
    if (seen == count) {
        fillBoards();
        return true;
    }
    // For example typing 12 for a material with no limit writes boards(material, nullopt, 12): the
    // count as seen and the new one.
    const bool written = writeStep({StockEdit::boards(material, seen, count)});
    if (!written)
        fillBoards();
    return written;
}

// Choosing an item fires the combo's signal, which sets the proxy's material. A material not in
// the combo picks every material.
void StockWindow::filterMaterial(const QString& material)
{
    const int at = material_->findData(material);
    material_->setCurrentIndex(at < 0 ? 0 : at);
}

void StockWindow::addOffcut()
{
    // The prompt is prefilled with the current material and a space, ready for the size.
    const QString start = currentMaterial();
    const std::optional<QString> typed =
        ui_.inputBox(tr("Dodaj ostatak"), tr("Materijal i mera u mm (npr. IV18-BELA 1500x800):"),
                     start.isEmpty() ? QString() : start + QLatin1Char(' '));
    if (!typed)
        return;
    const QString line = typed->trimmed();
    // The last space splits the material from the size: "IV18-BELA 1500x800" gives "IV18-BELA" and
    // the sides "1500" and "800". With no space, space is -1, the whole line is taken as the size
    // and the material is empty, which is refused. The size is lowercased, so "1500X800" works as
    // well.
    const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
    const QString material = space < 0 ? QString() : line.left(space).trimmed();
    const QStringList sides = line.mid(space + 1).toLower().split(QLatin1Char('x'));
    const std::optional<int> length = sides.size() == 2 ? typedSide(sides[0]) : std::nullopt;
    const std::optional<int> width = sides.size() == 2 ? typedSide(sides[1]) : std::nullopt;
    if (material.isEmpty() || !length || !width) {
        ui_.showMessage(tr("Unesite materijal i meru, npr. IV18-BELA 1500x800."), MessageKind::Warning);
        return;
    }
    // The id is left empty; the offcut is selected by the id found in the written edit.
    Offcut offcut;
    offcut.material = material.toStdString();
    offcut.length = *length;
    offcut.width = *width;
    offcut.date = layout::todayIso();
    if (!writeStep({StockEdit::add(offcut)}))
        return;
    // The search is cleared so that search text cannot hide the new row before it is selected.
    search_->clear();
    selectOffcut(undo_.back().front().after.id);
    table_->setFocus();
}

void StockWindow::removeOffcuts()
{
    const std::vector<std::string> ids = selectedIds();
    if (ids.empty()) {
        ui_.beep();
        return;
    }
    // The question defaults to No.
    const QString question = ids.size() == 1
                                 ? tr("Ukloniti ostatak %1 sa zalihe?").arg(text(ids.front()))
                                 : tr("Ukloniti %1 izabranih ostataka sa zalihe?").arg(ids.size());
    if (ui_.ask(question, MessageKind::Confirmation, QuestionButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    // Offcuts no longer in stock_ are skipped, and all removals form one undo step.
    std::vector<StockEdit> edits;
    for (const std::string& id : ids)
        if (const Offcut* seen = stock_.find(id))
            edits.push_back(StockEdit::remove(*seen));
    (void)writeStep(std::move(edits));
}

void StockWindow::countBoards()
{
    // When the boards table has focus its row's material wins. The prompt shows the stored count
    // after the material, or nothing when there is no limit.
    QString start = currentMaterial();
    if (boards_->hasFocus() && boards_->currentRow() >= 0)
        start = boards_->item(boards_->currentRow(), 0)->text();
    if (!start.isEmpty()) {
        const auto count = stock_.boardsOf(start.toStdString());
        start += QLatin1Char(' ') + (count ? QString::number(*count) : QString());
    }
    const std::optional<QString> typed = ui_.inputBox(
        tr("Cele table"), tr("Materijal i broj celih tabli na zalihi (bez broja: neograniceno):"), start);
    if (!typed || typed->trimmed().isEmpty())
        return;
    const QString line = typed->trimmed();
    // Only a last word that reads as a whole number is the count: "IV18-BELA 12" sets 12, while
    // "IV18 BELA" is all material and means no limit. "-3" parses here, so editBoards refuses it.
    const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
    bool isNumber = false;
    if (space > 0)
        (void)line.mid(space + 1).toLongLong(&isNumber);
    const QString material = isNumber ? line.left(space).trimmed() : line;
    (void)editBoards(material.toStdString(), isNumber ? line.mid(space + 1) : QString());
}

void StockWindow::printLabels()
{
    // Labels are made only for selected offcuts still in stock_; the file name offered by default
    // is "ostaci.pdf".
    std::vector<Offcut> offcuts;
    for (const std::string& id : selectedIds())
        if (const Offcut* o = stock_.find(id))
            offcuts.push_back(*o);
    if (offcuts.empty()) {
        ui_.beep();
        return;
    }
    (void)saveOffcutLabels(ui_, folder_, offcuts, tr("ostaci.pdf"));
}

void StockWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys are routed by which table has focus.
    const bool inOffcuts = focusWidget() == table_;
    const bool inBoards = focusWidget() == boards_;
    // Insert adds a board count in the boards table and an offcut everywhere else.
    if (event->key() == Qt::Key_Insert) {
        if (inBoards)
            countBoards();
        else
            addOffcut();
        return;
    }
    if (event->key() == Qt::Key_Delete && inOffcuts) {
        removeOffcuts();
        return;
    }
    // Delete in the boards table, once confirmed, removes the count, leaving that material
    // unlimited.
    if (event->key() == Qt::Key_Delete && inBoards && boards_->currentRow() >= 0) {
        const QString material = boards_->item(boards_->currentRow(), 0)->text();
        if (ui_.ask(tr("Cele table %1 bez ogranicenja (broj se brise)?").arg(material), MessageKind::Confirmation,
                    QuestionButtons::YesNoDefaultNo) == Answer::Yes)
            (void)editBoards(material.toStdString(), QString());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Enter outside both tables moves focus to the offcut table instead of going on to QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !inOffcuts && !inBoards) {
        table_->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace korvadel
