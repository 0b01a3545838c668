/*
 * Edits the boards, bands, other items and recommended bands in one dialog, with a tab per kind
 * holding a table view over a CatalogueTableModel behind a sorting, filtering proxy. The window
 * keeps base_ as read from or last written to disk, current_ as being edited, and undo and redo
 * stacks of whole earlier sets. Each change builds a new set from a copy of current_, pushes the
 * old one, then showState() resets every model and the buttons; the models read current_ on each
 * call and hold no rows themselves. save() checks all lists, writes through saveCatalogueChanges
 * and moves base_ forward.
 */
#include "shell/catalogue_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <span>

#include "model/csv/catalogue_csv.h"
#include "platform/ui_services.h"
#include "util/atomic_file.h"
#include "util/codec.h"
#include "util/letter_case.h"
#include "util/numeric.h"
#include "util/readable_file.h"
#include "util/typed_number.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

namespace {

// currentKind maps a tab index through this array, while showKind, table, searchField and the save
// report use static_cast<int>(kind) directly, so this order, the buildPage order and the enum
// values must agree.
constexpr std::array kKinds{CatalogueKind::Boards, CatalogueKind::Bands, CatalogueKind::Items,
                            CatalogueKind::Recommended};

// Runs `fn` on the list of `kind`.
template <typename Set, typename Fn> void withList(Set& set, CatalogueKind kind, Fn fn)
{
    // One generic lambda is instantiated for each of the four list types, so code that fits only
    // some of them needs if constexpr, as importCsv and exportCsv do.
    switch (kind) {
    case CatalogueKind::Boards:
        fn(set.boards);
        break;
    case CatalogueKind::Bands:
        fn(set.bands);
        break;
    case CatalogueKind::Items:
        fn(set.items);
        break;
    case CatalogueKind::Recommended:
        fn(set.recommended);
        break;
    }
}

QString shown(const std::string& stored)
{
    // Records keep text in Windows-1250; shown converts it for display and stored converts typed
    // text back, so every text passing between Qt and the records goes through one of the two.
    return QString::fromStdString(fromWindows1250(stored));
}

std::string stored(const QString& text)
{
    return toWindows1250(text.toStdString());
}

// Largest price list importCsv will read: 64 × 1024 × 1024 = 67,108,864 bytes.
constexpr std::uint64_t kMaxPriceListSize = 64ULL * 1024 * 1024;

} // namespace

// The rows of one catalogue, computed from the window's catalogues on demand. The sort role gives
// numbers as numbers, so that a click on "Duzina" sorts by length.
class CatalogueTableModel final : public QAbstractTableModel {
  public:
    // fields_ copies the kind's field list once; a column number indexes it, matching
    // catalogueFields(kind) as indexed in editCell.
    CatalogueTableModel(CatalogueWindow& window, CatalogueKind kind, const CatalogueRules& rules)
        : QAbstractTableModel(&window), window_(window), kind_(kind), rules_(rules),
          fields_(catalogueFields(kind).begin(), catalogueFields(kind).end())
    {
    }

    void reset()
    {
        // A full reset, because after undo, import or delete the rows may be added, removed or
        // reordered.
        beginResetModel();
        endResetModel();
    }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override
    {
        // Rows are counted straight from the window's current_, so the model has nothing to fall
        // out of step; a valid parent has no children.
        int rows = 0;
        if (!parent.isValid())
            withList(window_.catalogues(), kind_, [&](const auto& list) { rows = static_cast<int>(list.size()); });
        return rows;
    }
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(fields_.size());
    }

    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Titles are translated in the CatalogueWindow context, the same one editCell uses for its
        // messages; rows are numbered from 1.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < static_cast<int>(fields_.size()))
            return QCoreApplication::translate("CatalogueWindow", fields_[static_cast<std::size_t>(section)].title);
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return section + 1;
        return {};
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const CatalogueField& field = fields_[static_cast<std::size_t>(index.column())];
        QVariant result;
        withList(window_.catalogues(), kind_, [&](const auto& list) {
            const auto& record = list[static_cast<std::size_t>(index.row())];
            const QString text = shown(catalogueFieldText(record, field.id, rules_));
            if (role == Qt::DisplayRole || role == Qt::EditRole) {
                result = text;
            } else if (role == Qt::UserRole) {
                // UserRole is the proxy's sort role: text that parses as a number sorts by value,
                // so "9" comes before "12"; other text sorts in upper case, so letter case does
                // not change the order.
                bool number = false;
                const double value = text.toDouble(&number);
                result = number ? QVariant(value) : QVariant(text.toUpper());
            } else if (role == Qt::TextAlignmentRole) {
                // Code, label, unit and bands align left; every other field aligns right.
                const bool isText = field.id == CatalogueFieldId::Code || field.id == CatalogueFieldId::Label ||
                                    field.id == CatalogueFieldId::Unit || field.id == CatalogueFieldId::Bands;
                result = QVariant::fromValue(Qt::AlignVCenter | (isText ? Qt::AlignLeft : Qt::AlignRight));
            } else if (role == Qt::ForegroundRole && !field.editable) {
                // Fields that cannot be edited are drawn dark grey.
                result = QColor(Qt::darkGray);
            }
        });
        return result;
    }

    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && fields_[static_cast<std::size_t>(index.column())].editable)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        // The window checks the text, changes current_ and records undo; false tells the view the
        // edit was refused.
        return window_.editCell(kind_, index.row(), index.column(), value.toString());
    }

    // Repaints one row without a reset, so the selection and scroll position stay.
    void rowChanged(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

  private:
    CatalogueWindow& window_;
    CatalogueKind kind_;
    const CatalogueRules& rules_;
    std::vector<CatalogueField> fields_;
};

CatalogueWindow::CatalogueWindow(UiServices& ui, std::string programFolder, CatalogueRules rules,
                                 std::function<void()> saved, QWidget* parent)
    : QDialog(parent), ui_(ui), folder_(std::move(programFolder)), rules_(rules), saved_(std::move(saved))
{
    setObjectName(QStringLiteral("Katalozi"));
    setWindowTitle(tr("Katalozi"));
    setSizeGripEnabled(true);
    // read_ keeps which files could be read; base_ and current_ both start as the read set, so
    // isModified() is false at first.
    read_ = readCatalogueSet(folder_);
    base_ = read_.set;
    current_ = base_;

    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("KataloziStrane"));
    layout->addWidget(tabs_);
    buildPage(CatalogueKind::Boards, tr("&Ploce"));
    buildPage(CatalogueKind::Bands, tr("&Kant trake"));
    buildPage(CatalogueKind::Items, tr("&Ostali materijal i usluge"));
    buildPage(CatalogueKind::Recommended, tr("P&reporucene trake"));

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    const auto button = [&](const char* name, const QString& caption, const QString& hint, auto slot) {
        return rowButton(buttons, this, name, caption, hint, slot);
    };
    button("Dodaj", tr("Dodaj"), tr("Nov red (Insert)"), [this] { addRow(); });
    button("Dupliraj", tr("Dupliraj"), tr("Kopija izabranih redova (Ctrl+D)"), [this] { duplicateRows(); });
    button("Obrisi", tr("Obrisi"), tr("Brisanje izabranih redova (Delete)"), [this] { deleteRows(); });
    button("Cene", tr("Cene..."), tr("Promena cene izabranih redova za procenat ili na iznos (Ctrl+P)"),
           [this] { changePrices(); });
    button("Uvoz", tr("Uvoz CSV..."), tr("Cenovnik dobavljaca iz CSV fajla"), [this] { importCsv(); });
    button("Izvoz", tr("Izvoz CSV..."), tr("Katalog u CSV fajl"), [this] { exportCsv(); });
    buttons->addStretch();
    undoButton_ = button("Opozovi", tr("Opozovi"), tr("Ctrl+Z"), [this] { undo(); });
    redoButton_ = button("Ponovi", tr("Ponovi"), tr("Ctrl+Y"), [this] { redo(); });
    saveButton_ = button("Snimi", tr("Snimi"), tr("Snimanje kataloga (Ctrl+S)"), [this] { save(); });
    button("Zatvori", tr("Zatvori"), tr("Esc"), [this] { close(); });

    // WindowShortcut makes these work while focus is in a table, an editor or a search field.
    const auto shortcut = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Undo, [this] { undo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { redo(); });
    shortcut(QKeySequence::Save, [this] { save(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { duplicateRows(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { changePrices(); });
    // The pages: Alt with the underlined letter, or Ctrl+Tab and Ctrl+Shift+Tab in turn.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab),
             [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count()); });
    // Adding count−1 before the modulo keeps the index from going negative: from tab 0 of 4, (0 +
    // 4 − 1) % 4 = 3, the last tab.
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
             [this] { tabs_->setCurrentIndex((tabs_->currentIndex() + tabs_->count() - 1) % tabs_->count()); });
    // Focus moves into the new page's table, so Delete and Return act on it at once.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { page(currentKind()).table->setFocus(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        page(currentKind()).search->setFocus();
        page(currentKind()).search->selectAll();
    });

    resize(900, 560);
    refreshButtons();
    // Failures are listed once here, each text followed by a line break; buildPage disables their
    // pages.
    if (!read_.failures.empty()) {
        QString text;
        for (const FileMessage& f : read_.failures)
            text += QString::fromStdString(f.text) + QStringLiteral("\r");
        ui_.showMessage(text + tr("Taj katalog se ne moze menjati dok se fajl ne popravi."), MessageKind::Error);
    }
}

CatalogueWindow::~CatalogueWindow() = default;

void CatalogueWindow::buildPage(CatalogueKind kind, const QString& title)
{
    // p refers into pages_, so the pointers set here are the ones table(), searchField(),
    // selectedRows() and the slots use later.
    Page& p = page(kind);
    auto* widget = new QWidget(tabs_);
    auto* layout = new QVBoxLayout(widget);
    auto* searchRow = new QHBoxLayout;
    auto* label = new QLabel(tr("Trazi:"), widget);
    p.search = new QLineEdit(widget);
    p.search->setObjectName(QStringLiteral("Trazi%1").arg(static_cast<int>(kind)));
    p.search->setPlaceholderText(tr("sifra, naziv ili bilo koja vrednost (Ctrl+F)"));
    p.search->setClearButtonEnabled(true);
    label->setBuddy(p.search);
    searchRow->addWidget(label);
    searchRow->addWidget(p.search);
    layout->addLayout(searchRow);

    p.model = new CatalogueTableModel(*this, kind, rules_);
    p.proxy = new QSortFilterProxyModel(this);
    p.proxy->setSourceModel(p.model);
    // Sorting uses the UserRole values from data(), so numbers sort as numbers.
    p.proxy->setSortRole(Qt::UserRole);
    // Column −1 filters on every column, so the search matches any value in a row, ignoring case.
    p.proxy->setFilterKeyColumn(-1);
    p.proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    p.table = new QTableView(widget);
    p.table->setObjectName(QStringLiteral("Katalog%1").arg(static_cast<int>(kind)));
    p.table->setModel(p.proxy);
    p.table->setSortingEnabled(true);
    // Sorting by column −1 starts unsorted, keeping file order until a header is clicked.
    p.table->sortByColumn(-1, Qt::AscendingOrder);
    p.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    p.table->horizontalHeader()->setStretchLastSection(kind == CatalogueKind::Recommended);
    p.table->verticalHeader()->setDefaultSectionSize(p.table->fontMetrics().height() + 6);
    layout->addWidget(p.table);
    connect(p.search, &QLineEdit::textChanged, p.proxy, &QSortFilterProxyModel::setFilterFixedString);
    tabs_->addTab(widget, title);
    p.table->resizeColumnsToContents();
    // After fitting to contents, column 1 is made at least 260 pixels wide, on every page but
    // recommended bands.
    if (kind != CatalogueKind::Recommended)
        p.table->setColumnWidth(1, std::max(p.table->columnWidth(1), 260));
    // The page stays visible but disabled; addRow, duplicateRows, deleteRows and importCsv also
    // check isReadable, since shortcuts and Insert do not go through the page.
    if (!read_.isReadable(kind))
        widget->setEnabled(false);
}

CatalogueKind CatalogueWindow::currentKind() const
{
    // A tab index of −1, when no tab is current, is taken as the first kind.
    return kKinds[static_cast<std::size_t>(std::max(0, tabs_->currentIndex()))];
}

void CatalogueWindow::showKind(CatalogueKind kind)
{
    tabs_->setCurrentIndex(static_cast<int>(kind));
}

QTableView* CatalogueWindow::table(CatalogueKind kind) const
{
    return pages_[static_cast<std::size_t>(kind)].table;
}

QLineEdit* CatalogueWindow::searchField(CatalogueKind kind) const
{
    return pages_[static_cast<std::size_t>(kind)].search;
}

bool CatalogueWindow::isModified() const
{
    // Each list is compared with base_ record by record in order, so reordering rows alone counts
    // as a change, while an edit typed back by hand does not.
    bool same = true;
    for (const CatalogueKind kind : kKinds)
        withList(current_, kind, [&](const auto& list) {
            using R = typename std::decay_t<decltype(list)>::value_type;
            const auto& before = catalogueOf<R>(base_);
            same = same && list.size() == before.size() &&
                   std::equal(list.begin(), list.end(), before.begin(),
                              [](const R& a, const R& b) { return sameCatalogueRecord(a, b); });
        });
    return !same;
}

void CatalogueWindow::remember()
{
    // A new change after an undo drops the redo history.
    undo_.push_back(current_);
    redo_.clear();
}

void CatalogueWindow::showState(const CatalogueSet& set)
{
    // Every page's model is reset, not just the current one, since undo and redo can restore
    // changes on any page.
    current_ = set;
    for (Page& p : pages_)
        p.model->reset();
    refreshButtons();
}

void CatalogueWindow::refreshButtons()
{
    undoButton_->setEnabled(!undo_.empty());
    redoButton_->setEnabled(!redo_.empty());
    setWindowTitle(tr("Katalozi") + (isModified() ? QStringLiteral(" *") : QString()));
}

void CatalogueWindow::undo()
{
    // The current set goes onto redo before the previous one is shown; redo mirrors this. Neither
    // touches the files.
    if (undo_.empty()) {
        ui_.beep();
        return;
    }
    redo_.push_back(current_);
    CatalogueSet previous = std::move(undo_.back());
    undo_.pop_back();
    showState(previous);
}

void CatalogueWindow::redo()
{
    if (redo_.empty()) {
        ui_.beep();
        return;
    }
    undo_.push_back(current_);
    CatalogueSet next = std::move(redo_.back());
    redo_.pop_back();
    showState(next);
}

bool CatalogueWindow::editCell(CatalogueKind kind, int row, int column, const QString& text)
{
    const CatalogueField& field = catalogueFields(kind)[static_cast<std::size_t>(column)];
    std::optional<std::string> why;
    bool changed = false;
    // before is copied ahead of the edit so one undo step restores the cell, but it is pushed only
    // when the record really changed.
    CatalogueSet before = current_;
    withList(current_, kind, [&](auto& list) {
        auto& record = list[static_cast<std::size_t>(row)];
        const auto old = record;
        why = setCatalogueField(record, field.id, stored(text), rules_);
        changed = !why && !sameCatalogueRecord(old, record);
        // A changed code is checked against the whole list and base_; the problem reported for
        // this row (problems count rows from 1) becomes the reason, and the record goes back to
        // old.
        if (changed && field.id == CatalogueFieldId::Code) {
            const auto problems = checkCatalogue(list, catalogueOf<std::decay_t<decltype(record)>>(base_));
            for (const CatalogueProblem& p : problems)
                if (p.row == static_cast<std::size_t>(row) + 1)
                    why = p.what;
            if (why)
                record = old;
        }
    });
    // Refusals are reported as row + 1, the same numbering as the vertical header.
    if (why) {
        ui_.showMessage(tr("Red %1, %2: %3")
                            .arg(row + 1)
                            .arg(QCoreApplication::translate("CatalogueWindow", field.title), shown(*why)),
                        MessageKind::Warning);
        return false;
    }
    // An accepted edit that leaves the record equal returns true without an undo step.
    if (!changed)
        return true;
    undo_.push_back(std::move(before));
    redo_.clear();
    page(kind).model->rowChanged(row);
    refreshButtons();
    return true;
}

std::vector<int> CatalogueWindow::selectedRows() const
{
    // Proxy indexes are mapped back to model rows; the set drops the duplicates from several cells
    // of one row and sorts rows ascending. With no selection the current cell's row is used.
    const Page& p = pages_[static_cast<std::size_t>(currentKind())];
    std::set<int> rows;
    for (const QModelIndex& index : p.table->selectionModel()->selectedIndexes())
        rows.insert(p.proxy->mapToSource(index).row());
    if (rows.empty() && p.table->currentIndex().isValid())
        rows.insert(p.proxy->mapToSource(p.table->currentIndex()).row());
    return {rows.begin(), rows.end()};
}

void CatalogueWindow::addRow()
{
    const CatalogueKind kind = currentKind();
    if (!read_.isReadable(kind))
        return;
    const std::optional<QString> code = ui_.inputBox(tr("Dodaj"), tr("Sifra novog reda:"), QString());
    if (!code || code->trimmed().isEmpty())
        return;
    std::optional<std::string> why;
    int row = 0;
    CatalogueSet after = current_;
    // The new record goes into the copy after even when its code is refused; after is then
    // dropped, so current_ stays as it was.
    withList(after, kind, [&](auto& list) {
        using R = typename std::decay_t<decltype(list)>::value_type;
        R record = newCatalogueRecord<R>("");
        why = setCatalogueField(record, CatalogueFieldId::Code, stored(*code), rules_);
        // Codes are compared ignoring case, so "ab1" is refused when "AB1" is already present.
        if (!why && std::any_of(list.begin(), list.end(),
                                [&](const R& r) { return equalsIgnoringCase(r.codeView(), record.codeView()); }))
            why = "\"" + std::string(record.codeView()) + "\" is already in the catalogue";
        list.push_back(record);
        row = static_cast<int>(list.size()) - 1;
    });
    if (why) {
        ui_.showMessage(tr("Sifra: %1").arg(shown(*why)), MessageKind::Warning);
        return;
    }
    // remember() pushes current_ before showState replaces it, making the add one undo step.
    remember();
    showState(after);
    Page& p = page(kind);
    // The search is cleared so the new last row is not filtered out, then its column 1 is found
    // through the proxy and made current.
    p.search->clear();
    const QModelIndex at = p.proxy->mapFromSource(p.model->index(row, 1));
    p.table->setCurrentIndex(at);
    p.table->scrollTo(at);
    p.table->setFocus();
}

void CatalogueWindow::duplicateRows()
{
    const CatalogueKind kind = currentKind();
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !read_.isReadable(kind)) {
        ui_.beep();
        return;
    }
    remember();
    CatalogueSet after = current_;
    withList(after, kind, [&](auto& list) {
        for (const int row : rows) {
            auto copy = list[static_cast<std::size_t>(row)];
            // unusedCatalogueCode sees the list with the copies already appended, and copies go to
            // the end; a refusal of the code is ignored.
            const std::string code = unusedCatalogueCode(list, copy.codeView());
            (void)setCatalogueField(copy, CatalogueFieldId::Code, code, rules_);
            list.push_back(copy);
        }
    });
    showState(after);
}

void CatalogueWindow::deleteRows()
{
    const CatalogueKind kind = currentKind();
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !read_.isReadable(kind)) {
        ui_.beep();
        return;
    }
    const QString question = rows.size() == 1 ? tr("Obrisati izabrani red iz kataloga?")
                                              : tr("Obrisati %1 izabranih redova iz kataloga?").arg(rows.size());
    // remember() comes only after the user confirms, so a cancelled delete leaves no undo step.
    if (ui_.ask(question, MessageKind::Confirmation, QuestionButtons::YesNoDefaultNo) != Answer::Yes)
        return;
    remember();
    CatalogueSet after = current_;
    withList(after, kind, [&](auto& list) {
        // Rows are erased from the highest down, using the ascending order from selectedRows, so
        // each erase leaves the indexes still to come valid.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            list.erase(list.begin() + *it);
    });
    showState(after);
}

bool CatalogueWindow::changePricesOf(CatalogueKind kind, const std::vector<int>& rows, const QString& typed)
{
    QString text = typed.trimmed();
    // A trailing % makes a percent change allowed from −100 to 1000; without it the number is a
    // new price from 0 to kMaxCataloguePrice. A leading + is dropped, so "+5 %" becomes a percent
    // of 5.
    const bool percent = text.endsWith(QLatin1Char('%'));
    if (percent)
        text = text.chopped(1).trimmed();
    if (text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    const std::optional<double> value =
        typedDecimalNumber(text.toStdString(), percent ? -100.0 : 0.0, percent ? 1000.0 : kMaxCataloguePrice);
    if (!value || kind == CatalogueKind::Recommended) {
        ui_.showMessage(tr("Unesite procenat (npr. 5% ili -3%) ili novu cenu (npr. 12,50)."), MessageKind::Warning);
        return false;
    }
    CatalogueSet after = current_;
    std::optional<std::string> why;
    withList(after, kind, [&](auto& list) {
        for (const int row : rows) {
            auto& record = list[static_cast<std::size_t>(row)];
            // For a percent, changedPrice starts from the record's current price; when it gives no
            // value the text "-1" is stored. priceDecimals below 0 counts as 0.
            std::optional<double> price = *value;
            if (percent)
                price = changedPrice(cataloguePrice(record), *value, rules_);
            const std::string priceText =
                price ? FormatDecimal(0, std::max(rules_.priceDecimals, 0), *price) : std::string("-1");
            // Only the first refusal is kept, prefixed with the record's code; any refusal drops
            // the whole change, because after is never shown.
            if (auto refused = setCatalogueField(record, CatalogueFieldId::Price, priceText, rules_); refused && !why)
                why = std::string(record.codeView()) + ": " + *refused;
        }
    });
    if (why) {
        ui_.showMessage(tr("Cena: %1").arg(shown(*why)), MessageKind::Warning);
        return false;
    }
    remember();
    showState(after);
    return true;
}

void CatalogueWindow::changePrices()
{
    const CatalogueKind kind = currentKind();
    const std::vector<int> rows = selectedRows();
    // Recommended bands have no price, so that page only beeps; the input box proposes 5%.
    if (rows.empty() || kind == CatalogueKind::Recommended) {
        ui_.beep();
        return;
    }
    const std::optional<QString> typed =
        ui_.inputBox(tr("Promena cene"),
                     tr("Izabranih redova: %1. Procenat (npr. 5% ili -3%) ili nova cena (npr. 12,50):").arg(rows.size()),
                     QStringLiteral("5%"));
    if (typed)
        (void)changePricesOf(kind, rows, *typed);
}

template <typename R> void CatalogueWindow::replaceList(const std::vector<R>& list)
{
    // A whole imported list becomes one undo step.
    remember();
    CatalogueSet after = current_;
    catalogueOf<R>(after) = list;
    showState(after);
}

void CatalogueWindow::importCsv()
{
    // Reads at most kMaxPriceListSize bytes, asks whether the file replaces the catalogue or
    // updates it by code, then plans the import without touching current_.
    const CatalogueKind kind = currentKind();
    if (kind == CatalogueKind::Recommended || !read_.isReadable(kind)) {
        ui_.beep();
        return;
    }
    FileDialogRequest request;
    request.title = tr("Uvoz cenovnika");
    request.filters = {tr("CSV (*.csv *.txt)"), tr("Svi fajlovi (*)")};
    const QString path = ui_.openFileName(request);
    if (path.isEmpty())
        return;
    std::string bytes;
    if (const ReadRefusal refusal = readWholeFile(path.toStdString(), kMaxPriceListSize, bytes);
        refusal != ReadRefusal::None) {
        ShowResultMessage(ui_, tr("Greska pri citanju fajla [%1]").arg(path), readRefusalCode(refusal));
        return;
    }
    const Answer replace = ui_.ask(tr("Da li cenovnik zamenjuje ceo katalog?\r\r"
                                      "Da: katalog ce biti tacno ono sto je u fajlu.\r"
                                      "Ne: postojece sifre dobijaju nove vrednosti, nove se dodaju."),
                                   MessageKind::Confirmation, QuestionButtons::YesNoDefaultNo);
    withList(current_, kind, [&](const auto& list) {
        using R = typename std::decay_t<decltype(list)>::value_type;
        // withList also instantiates this for RecommendedBands, which has no import, hence if
        // constexpr.
        if constexpr (!std::same_as<R, RecommendedBands>) {
            CatalogueImportOptions options{replace == Answer::Yes, std::nullopt};
            CatalogueImportPlan<R> plan = planCatalogueImport(list, bytes, options, rules_);
            // Titles the program does not know: the columns are named by hand, as in the parts import.
            while (!plan.ok() && std::any_of(plan.columns.begin(), plan.columns.end(), [](const auto& c) {
                       return !c.has_value();
                   }) && std::none_of(plan.columns.begin(), plan.columns.end(), [](const auto& c) {
                       return c == CatalogueFieldId::Code;
                   })) {
                QStringList titles;
                for (const std::string& h : plan.headers)
                    titles << QString::fromStdString(h);
                const std::optional<QString> named = ui_.inputBox(
                    tr("Kolone cenovnika"),
                    tr("Kolone fajla: %1\rSta je u kojoj koloni, po redu (npr. sifra,naziv,ignore,cena):")
                        .arg(titles.join(QStringLiteral("; "))),
                    QString());
                if (!named)
                    return;
                std::string error;
                options.columns = parseCatalogueColumns(kind, named->toStdString(), &error);
                if (!options.columns) {
                    ui_.showMessage(QString::fromStdString(error), MessageKind::Warning);
                    continue;
                }
                plan = planCatalogueImport(list, bytes, options, rules_);
            }
            QString report;
            int lines = 0;
            // The report is cut after 40 lines, with "..." in place of the rest.
            for (const std::string& line : catalogueImportReport(plan, rules_)) {
                if (++lines > 40) {
                    report += tr("...\r");
                    break;
                }
                report += QString::fromStdString(line) + QStringLiteral("\r");
            }
            if (!plan.ok()) {
                ui_.showMessage(tr("Cenovnik nije uvezen, nista nije promenjeno:\r\r") + report, MessageKind::Error);
                return;
            }
            if (!plan.changesAnything()) {
                ui_.showMessage(tr("Cenovnik ne menja nista u katalogu."));
                return;
            }
            const QString summary = tr("Dodaje se: %1, menja se: %2, brise se: %3.\r\r")
                                        .arg(plan.added.size())
                                        .arg(plan.changed.size())
                                        .arg(plan.removed.size());
            // Nothing changes until the user accepts the counts and the report; replaceList then
            // records one undo step.
            if (ui_.ask(summary + report + tr("\rPrimeniti cenovnik?"), MessageKind::Confirmation,
                        QuestionButtons::YesNo) == Answer::Yes)
                replaceList(plan.result);
        }
    });
}

void CatalogueWindow::exportCsv()
{
    const CatalogueKind kind = currentKind();
    if (kind == CatalogueKind::Recommended) {
        ui_.beep();
        return;
    }
    FileDialogRequest request;
    request.title = tr("Izvoz kataloga");
    request.filters = {tr("CSV (*.csv)")};
    request.defaultExtension = QStringLiteral("csv");
    const QString path = ui_.saveFileName(request);
    if (path.isEmpty())
        return;
    std::string text;
    // Exports current_, unsaved edits included; the file is written atomically and any error is
    // shown.
    withList(current_, kind, [&](const auto& list) {
        using R = typename std::decay_t<decltype(list)>::value_type;
        if constexpr (!std::same_as<R, RecommendedBands>)
            text = exportCatalogueCsv(list, rules_);
    });
    const ResultCode code = writeFileAtomically(
        path.toStdString(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (code != rc::Ok)
        ShowResultMessage(ui_, tr("Greska pri snimanju fajla [%1]").arg(path), code);
}

bool CatalogueWindow::save()
{
    QString problems;
    // Every list is checked against base_ first; a problem in any of them stops the whole save.
    // The tab title without '&' names the page in the report.
    for (const CatalogueKind kind : kKinds)
        withList(current_, kind, [&](const auto& list) {
            using R = typename std::decay_t<decltype(list)>::value_type;
            for (const CatalogueProblem& p : checkCatalogue(list, catalogueOf<R>(base_)))
                problems += tabs_->tabText(static_cast<int>(kind)).remove(QLatin1Char('&')) + QStringLiteral(", ") + shown(p.text()) +
                            QStringLiteral("\r");
        });
    if (!problems.isEmpty()) {
        ui_.showMessage(tr("Katalog nije snimljen:\r\r") + problems, MessageKind::Warning);
        return false;
    }
    // Nothing to write returns true, which lets closeEvent close.
    if (!isModified())
        return true;
    // result.written becomes the new base_, since it is what the files now hold, changes merged
    // from another program included.
    const CatalogueSave result = saveCatalogueChanges(folder_, base_, current_);
    QString told;
    for (const FileMessage& f : result.failures)
        told += QString::fromStdString(f.text) + QStringLiteral("\r");
    if (!result.mergedWithOthers.empty())
        told += tr("Drugi program je u medjuvremenu menjao katalog; njegove izmene su spojene sa vasim.\r");
    for (const CatalogueConflict& c : result.conflicts)
        told += shown(c.text()) + QStringLiteral("\r");
    base_ = result.written;
    // The undo history is cleared after every write, even a partial one.
    undo_.clear();
    redo_.clear();
    // What could not be written stays in the window, to be saved again.
    CatalogueSet shownSet = result.written;
    if (!result.ok()) {
        // For each kind missing from result.saved, the edited list from current_ is put back, so
        // isModified() is true again and the title keeps its star.
        for (const CatalogueKind kind : kKinds) {
            if (std::find(result.saved.begin(), result.saved.end(), kind) != result.saved.end())
                continue;
            withList(shownSet, kind, [&](auto& list) {
                using R = typename std::decay_t<decltype(list)>::value_type;
                list = catalogueOf<R>(current_);
            });
        }
    }
    showState(shownSet);
    // saved_ runs when any catalogue was written, even if others failed.
    if (!result.saved.empty() && saved_)
        saved_();
    if (!told.isEmpty())
        ui_.showMessage(told, result.ok() ? MessageKind::Information : MessageKind::Error);
    // True only with no failures and no conflicts; closeEvent closes only then.
    return result.ok() && result.conflicts.empty();
}

void CatalogueWindow::closeEvent(QCloseEvent* event)
{
    // Answering No closes without saving; Yes closes only when save() returns true.
    if (isModified()) {
        const Answer answer = ui_.ask(tr("Katalozi su promenjeni. Snimiti izmene?"), MessageKind::Confirmation,
                                      QuestionButtons::YesNo);
        if (answer == Answer::Yes && !save()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QDialog::closeEvent(event);
}

void CatalogueWindow::keyPressEvent(QKeyEvent* event)
{
    // Insert adds a row from anywhere; Delete acts only while a table has focus, so in a search
    // field it still deletes text; Return outside a table moves focus into it instead of reaching
    // the dialog's default handling.
    const bool inTable = qobject_cast<QTableView*>(focusWidget()) != nullptr;
    if (event->key() == Qt::Key_Insert) {
        addRow();
        return;
    }
    if (event->key() == Qt::Key_Delete && inTable) {
        deleteRows();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !inTable) {
        page(currentKind()).table->setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace korvadel
