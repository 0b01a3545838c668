/*
 * Implements the modal picker for other-material catalogue items and the grid model behind it. The
 * dialog keeps a filtered copy of the catalogue in `choice_`, and `PickerGridModel` reads that
 * copy by reference, exposing only the first `shown_` entries so rows can be revealed gradually.
 * Key events from the grid and the editable fields all go through `eventFilter`, which sends them
 * to a handler. Typing in the code or label field searches the list. Enter moves the operator to
 * the quantity, and Enter there hands the code and quantity to the owner's `AddItem` call-back.
 * The filter fields rebuild `choice_` and refill the grid.
 */
#include "entry/other_material_picker.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

#include "model/commands/billing_commands.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "util/letter_case.h"
#include "util/numeric.h"
#include "widgets/grid_view.h"
#include "widgets/picker_widgets.h"

namespace korvadel {

// --- the grid model --------------------------------------------------------------------------------

PickerGridModel::PickerGridModel(const OtherMaterialChoice& choice, QObject* parent)
    : QAbstractTableModel(parent), choice_(choice)
{
}

int PickerGridModel::rowCount(const QModelIndex& parent) const
{
    // The empty row under the header, then the entries shown so far.
    return parent.isValid() ? 0 : shown_ + 1;
}

int PickerGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kPickerColumnCount;
}

QVariant PickerGridModel::data(const QModelIndex& index, int role) const
{
    // Row 0 and rows not yet revealed have no data. This also covers rows a view may ask for just
    // before a reset.
    if (!index.isValid() || index.row() < 1 || index.row() > shown_)
        return {};
    const OtherMaterial* entry = choice_.entry(index.row());
    if (entry == nullptr)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return fromStored(pickerCellText(*entry, index.row(), index.column()));
    case Qt::BackgroundRole:
        return lowOnStock(*entry) ? QVariant(kLowStockBackground) : QVariant();
    case Qt::ForegroundRole:
        return lowOnStock(*entry) ? QVariant(kLowStockText) : QVariant();
    default:
        return {};
    }
}

QVariant PickerGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    const std::string_view h = pickerGridHeader(section);
    return QCoreApplication::translate("Grids", std::string(h).c_str());
}

void PickerGridModel::restart()
{
    beginResetModel();
    shown_ = 0;
    endResetModel();
}

void PickerGridModel::showMore(int count)
{
    // Clamps the count to the entries still hidden. For example, with 10 entries and 7 shown,
    // showMore(5) inserts only grid rows 8 to 10. Nothing is inserted once every entry is shown.
    count = std::min(count, static_cast<int>(choice_.size()) - shown_);
    if (count <= 0)
        return;
    // Rows are inserted from shown_ + 1 because grid row 0 is the empty row.
    beginInsertRows({}, shown_ + 1, shown_ + count);
    shown_ += count;
    endInsertRows();
}

// --- the picker ----------------------------------------------------------------------------------

OtherMaterialPicker::OtherMaterialPicker(UiServices& ui, const OtherMaterialCatalogue& catalogue,
                                         std::shared_ptr<const GridColours> colours, AddItem addItem, QWidget* parent)
    : QDialog(parent), ui_(ui), catalogue_(catalogue), addItem_(std::move(addItem))
{
    setObjectName(QStringLiteral("TForm42"));
    setWindowTitle(tr("Magacin dodatnog materijala"));
    setModal(true);
    // The displayed list must be filled before the model is built on it, since the model only
    // holds a reference.
    choice_.assign(catalogue_);
    model_ = new PickerGridModel(choice_);
    grid_ = createGrid({QStringLiteral("SG0"),
                        {40, 110, 260, 80},
                        {QStringLiteral("999"), QStringLiteral("VIJAK-3.5X35"), QString(), QStringLiteral("99999.99")},
                        {kPickerLabel},
                        false,
                        true},
                       model_, std::move(colours), this);
    buildControls();
    // Moving the current row fills the detail fields from that list position. With no current row,
    // position 0 is used.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showEntry(current.isValid() ? current.row() : 0); });
    connect(grid_, &QTableView::doubleClicked, this, [this] { chooseGridRow(); });
    resize(620, 520);
}

OtherMaterialPicker::~OtherMaterialPicker()
{
    // The grid's model reads the displayed list: the grid goes first, then the list.
    delete grid_;
    grid_ = nullptr;
    choice_.clear();
}

void OtherMaterialPicker::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* details = new QGridLayout;
    auto makeField = [this](const char* name, bool readOnly) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(readOnly);
        return edit;
    };
    codeField_ = makeField("Edit1", false);
    labelField_ = makeField("Edit2", false);
    unitField_ = makeField("Edit3", true);
    priceField_ = makeField("Edit4", true);
    criticalStockField_ = makeField("Edit5", true);
    stockField_ = makeField("Edit6", true);
    quantityField_ = makeField("Edit7", false);
    // The validator upper-cases what is typed into the two search fields, matching the upper-cased
    // text that searches write back.
    for (QLineEdit* e : {codeField_, labelField_})
        e->setValidator(new UpperCaseValidator(e));
    // QT_TRANSLATE_NOOP only marks the captions for extraction. They are translated in the loop
    // below under the same context.
    const std::pair<const char*, QLineEdit*> rows[] = {{QT_TRANSLATE_NOOP("OtherMaterialPicker", "SIFRA:"), codeField_},
                                                       {QT_TRANSLATE_NOOP("OtherMaterialPicker", "OZNAKA:"), labelField_},
                                                       {QT_TRANSLATE_NOOP("OtherMaterialPicker", "JED. M.:"), unitField_},
                                                       {QT_TRANSLATE_NOOP("OtherMaterialPicker", "CENA/JM:"), priceField_},
                                                       {QT_TRANSLATE_NOOP("OtherMaterialPicker", "KRIT. ST.:"), criticalStockField_},
                                                       {QT_TRANSLATE_NOOP("OtherMaterialPicker", "STANJE:"), stockField_},
                                                       {QT_TRANSLATE_NOOP("OtherMaterialPicker", "KOLICINA"), quantityField_}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        // Lays out two caption/field pairs per grid row. For example, pair 5 (stock) goes on row 2
        // at columns 2 and 3, and pair 6 (quantity) starts row 3 at columns 0 and 1.
        details->addWidget(new QLabel(QCoreApplication::translate("OtherMaterialPicker", caption), this), row / 2, (row % 2) * 2);
        details->addWidget(edit, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    layout->addLayout(details);
    layout->addWidget(grid_, 1);

    auto* filter = new QHBoxLayout;
    filterLabel_ = new QLabel(tr("FILTER:"), this);
    filterLabel_->setObjectName(QStringLiteral("Label8"));
    codeFilterField_ = makeField("Edit8", false);
    labelFilterField_ = makeField("Edit9", false);
    codeFilterField_->setMaxLength(10);
    labelFilterField_->setMaxLength(10);
    filter->addWidget(filterLabel_);
    filter->addWidget(codeFilterField_, 1);
    filter->addWidget(labelFilterField_, 2);
    layout->addLayout(filter);

    // Every control that eventFilter handles must be listed here, or its keys bypass the picker's
    // logic.
    for (QWidget* w : {static_cast<QWidget*>(grid_), static_cast<QWidget*>(codeField_),
                       static_cast<QWidget*>(labelField_), static_cast<QWidget*>(quantityField_),
                       static_cast<QWidget*>(codeFilterField_), static_cast<QWidget*>(labelFilterField_)})
        w->installEventFilter(this);
    setFilterLook(false);
}

void OtherMaterialPicker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (filledOnce_)
        return;
    // Only the first show fills the grid. Showing the dialog again keeps the current list and
    // rows.
    filledOnce_ = true;
    // The keys start in the code search: typing finds the item.
    codeField_->setFocus();
    // After the window is up, inside its own event loop, so that the rows can be seen coming.
    QTimer::singleShot(0, this, [this] { fillGrid(kRevealAtCreationMs); });
}

void OtherMaterialPicker::fillGrid(int durationMs)
{
    // Each fill takes a new generation number. A fill that paused and finds a newer number stops,
    // and the newer fill takes over the grid.
    const int generation = ++fillGeneration_;
    model_->restart();
    const int entries = static_cast<int>(choice_.size());
    // The max(1, ...) guards the division when the header reports a zero row height.
    const int rowHeight = std::max(1, grid_->verticalHeader()->defaultSectionSize());
    const int visibleRows = grid_->height() / rowHeight;
    if (visibleRows >= 1) {
        const RevealPlan plan = revealPlan(visibleRows, durationMs);
        // One visible row is the empty row 0, so at most visibleRows - 1 entries are revealed
        // gradually. For example, a 300 px grid with 20 px rows reveals 14 entries one by one, and
        // any further entries appear at once below.
        const int revealed = std::min(visibleRows - 1, entries);
        for (int i = 1; i <= revealed; ++i) {
            model_->showMore(1);
            if (i % plan.step != 0)
                continue;
            // Events are processed during the pause, so the dialog can be closed or a new filter
            // applied while the fill is running.
            ui_.processEvents();
            ui_.pause(plan.pauseMs);
            // Closed, or filled anew, while waiting.
            if (generation != fillGeneration_ || !isVisible())
                return;
        }
    }
    // Shows all entries still hidden in one insertion. When the grid has no height yet, this is
    // the whole list.
    model_->showMore(entries - model_->shownCount());
    grid_->setCurrentIndex(model_->index(0, 0));
}

long OtherMaterialPicker::currentPosition() const
{
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void OtherMaterialPicker::showEntry(long position)
{
    const OtherMaterial* entry = choice_.entry(position);
    // Positions beyond the revealed rows are ignored, so the details never show an entry the grid
    // does not show yet.
    if (entry == nullptr || position > model_->shownCount())
        return;
    codeField_->setText(upperCased(fromStored(entry->code())));
    labelField_->setText(upperCased(fromStored(entry->label())));
    unitField_->setText(fromStored(entry->unit()));
    priceField_->setText(QString::fromStdString(FormatDecimal(0, 2, entry->pricePerUnit())));
    criticalStockField_->setText(QString::fromStdString(FormatDecimal(0, 2, entry->criticalStock())));
    stockField_->setText(QString::fromStdString(FormatDecimal(0, 2, entry->stock())));
}

void OtherMaterialPicker::clearDetails(bool includingSearchFields)
{
    if (includingSearchFields) {
        codeField_->clear();
        labelField_->clear();
    }
    for (QLineEdit* e : {unitField_, priceField_, criticalStockField_, stockField_})
        e->clear();
}

void OtherMaterialPicker::chooseGridRow()
{
    const long position = currentPosition();
    if (choice_.entry(position) == nullptr)
        return;
    showEntry(position);
    // The quantity starts at 0 and is selected, so the first digit typed replaces it.
    quantityField_->setText(QStringLiteral("0"));
    quantityField_->selectAll();
    quantityField_->setFocus();
    // Remembers where focus returns to after the item is added.
    returnTarget_ = ReturnTarget::Grid;
}

void OtherMaterialPicker::searchKeyUp(QLineEdit* field, int key)
{
    QLineEdit* other = field == codeField_ ? labelField_ : codeField_;
    switch (key) {
    case Qt::Key_Backspace:
        // Backspace clears the other search field and the details but keeps the text being edited,
        // and runs no search.
        other->clear();
        clearDetails(false);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    // Moving the caret or holding a modifier types nothing.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return;
    default:
        break;
    }
    if (isEnterKey(key)) {
        quantityField_->setText(QStringLiteral("0"));
        quantityField_->selectAll();
        quantityField_->setFocus();
        // Enter only moves the operator on to the quantity. The item is looked up by the code
        // field's text when the quantity is confirmed.
        returnTarget_ = field == codeField_ ? ReturnTarget::CodeField : ReturnTarget::LabelField;
        return;
    }
    const QString text = field->text();
    // `typed` is passed to the search as a modifiable string. Its content afterwards becomes the
    // field's new text.
    std::string typed = toStored(text);
    const int found = field == codeField_ ? choice_.searchCode(typed) : choice_.searchLabel(typed);
    if (found > 0) {
        // The grid row first: making it current shows the whole entry, the field included.
        grid_->setCurrentIndex(model_->index(found, 0));
        showEntry(found);
        const QString completed = upperCased(fromStored(typed));
        field->setText(completed);
        field->setCursorPosition(static_cast<int>(completed.size()));
        // Selects the part the search added beyond what was typed. For example, typing "AB" with a
        // completed text of "ABCDE" puts the cursor at 5 and selects back 3 characters, so the
        // next key replaces the suggestion.
        field->cursorBackward(true, static_cast<int>(completed.size() - std::min(text.size(), completed.size())));
    } else if (!text.isEmpty()) {
        other->clear();
        clearDetails(false);
    }
}

void OtherMaterialPicker::quantityEnter()
{
    // The item is taken from the code field's text, not from the grid's current row. The code
    // field must therefore hold a complete catalogue code.
    const OtherMaterial* entry = choice_.findCode(toStored(codeField_->text()));
    if (entry == nullptr) {
        ui_.showMessage(
            tr("Referenca podatka nije pronadjena u memoriji... Nije moguce dodavanje ovog materijala..."));
        return;
    }
    // A quantity that is no number, or one an item cannot hold, is not passed on.
    const TypedAmount quantity = readTypedAmount(toStored(quantityField_->text()));
    if (quantity.reading != TypedAmount::Reading::Ok) {
        // A value too large for an item gets a warning. Any other unreadable text only beeps.
        if (quantity.reading == TypedAmount::Reading::TooLarge)
            ui_.showMessage(
                QString::fromLatin1(kValueTooLargeText.data(), static_cast<qsizetype>(kValueTooLargeText.size())),
                MessageKind::Warning);
        else
            ui_.beep();
        quantityField_->setFocus();
        quantityField_->selectAll();
        return;
    }
    // A negative quantity would take its price off the customer's total without a word.
    if (quantity.value < 0) {
        ui_.showMessage(tr("Niste ispravno popunili kolicinu materijala!"), MessageKind::Warning);
        quantityField_->setFocus();
        quantityField_->selectAll();
        return;
    }
    (void)addItem_(entry->code(), quantity.value);
    grid_->setFocus();
    // Clears the search fields and details, so the next item starts from empty fields.
    clearDetails(true);
    // The quantity went with the item; the next one starts without it.
    quantityField_->clear();
    // returnTarget_ is not reset here, so it stays until the next Enter in the grid or a search
    // field.
    switch (returnTarget_) {
    case ReturnTarget::Grid:
        grid_->setFocus();
        break;
    case ReturnTarget::CodeField:
    case ReturnTarget::LabelField: {
        QLineEdit* field = returnTarget_ == ReturnTarget::CodeField ? codeField_ : labelField_;
        field->clear();
        field->setFocus();
        field->selectAll();
        break;
    }
    }
}

void OtherMaterialPicker::setFilterLook(bool active)
{
    // The namespace qualification is needed because the member function of the same name would
    // otherwise call itself.
    korvadel::setFilterLook({filterLabel_, codeFilterField_, labelFilterField_}, active);
}

void OtherMaterialPicker::applyFilter()
{
    codeFilterField_->setText(upperCased(codeFilterField_->text()));
    labelFilterField_->setText(upperCased(labelFilterField_->text()));
    setFilterLook(!codeFilterField_->text().isEmpty() || !labelFilterField_->text().isEmpty());
    // When assign fails, the operator gets three beeps and both filter fields are emptied.
    if (!choice_.assign(catalogue_, toStored(codeFilterField_->text()), toStored(labelFilterField_->text()))) {
        tripleBeep(ui_);
        codeFilterField_->clear();
        labelFilterField_->clear();
        // The whole catalogue is shown again, so the caption no longer claims a filter.
        setFilterLook(false);
    }
    // The grid is refilled in either case, with a shorter reveal than at opening.
    fillGrid(kRevealAfterFilterMs);
}

bool OtherMaterialPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    const bool released = event->type() == QEvent::KeyRelease;
    auto* field = qobject_cast<QLineEdit*>(watched);

    if (isEnterKey(key)) {
        // Enter acts when it is let go in the control where it went down, so that the focus it
        // moves does not carry the release into the next control.
        if (!released) {
            if (!keyEvent->isAutoRepeat())
                enterPressedIn_ = watched;
            return true;
        }
        // A release is ignored unless its press went down in this same control. This drops
        // releases carried over after a focus change, as well as auto-repeats.
        if (keyEvent->isAutoRepeat() || enterPressedIn_ != watched)
            return true;
        enterPressedIn_ = nullptr;
        if (watched == grid_)
            chooseGridRow();
        else if (field == codeField_ || field == labelField_)
            searchKeyUp(field, key);
        else if (field == quantityField_)
            quantityEnter();
        else if (field == codeFilterField_ || field == labelFilterField_)
            applyFilter();
        return true;
    }
    // Search runs on release, when the field's text already contains the key just typed.
    if (released && (field == codeField_ || field == labelField_))
        searchKeyUp(field, key);
    // Typed on the grid, a character starts a code search.
    if (!released && watched == grid_ && (keyEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0 &&
        !keyEvent->text().isEmpty() && keyEvent->text().at(0).isPrint() && !keyEvent->text().at(0).isSpace()) {
        codeField_->setFocus(Qt::ShortcutFocusReason);
        codeField_->clear();
        // The press is sent again to the code field, which now has focus, so the character becomes
        // its first letter. The matching release then reaches the code field and starts the
        // search. Returning true keeps the grid's own keyboard search from also using the key.
        QKeyEvent press(QEvent::KeyPress, key, keyEvent->modifiers(), keyEvent->text());
        QCoreApplication::sendEvent(codeField_, &press);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korvadel
