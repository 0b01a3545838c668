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
    return QString::fromLatin1(h.data(), static_cast<qsizetype>(h.size()));
}

void PickerGridModel::restart()
{
    beginResetModel();
    shown_ = 0;
    endResetModel();
}

void PickerGridModel::showMore(int count)
{
    count = std::min(count, static_cast<int>(choice_.size()) - shown_);
    if (count <= 0)
        return;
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
    setWindowTitle(QStringLiteral("Magacin dodatnog materijala"));
    setModal(true);
    choice_.assign(catalogue_);
    model_ = new PickerGridModel(choice_);
    sg0_ = createGrid({QStringLiteral("SG0"),
                       {40, 110, 260, 80},
                       {QStringLiteral("999"), QStringLiteral("VIJAK-3.5X35"), QString(), QStringLiteral("99999.99")},
                       {kPickerLabel},
                       false,
                       true},
                      model_, std::move(colours), this);
    buildControls();
    connect(sg0_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { showEntry(current.isValid() ? current.row() : 0); });
    connect(sg0_, &QTableView::doubleClicked, this, [this] { chooseGridRow(); });
    resize(620, 520);
}

OtherMaterialPicker::~OtherMaterialPicker()
{
    // The grid's model reads the displayed list: the grid goes first, then the list.
    delete sg0_;
    sg0_ = nullptr;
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
    edit1_ = makeField("Edit1", false);
    edit2_ = makeField("Edit2", false);
    edit3_ = makeField("Edit3", true);
    edit4_ = makeField("Edit4", true);
    edit5_ = makeField("Edit5", true);
    edit6_ = makeField("Edit6", true);
    edit7_ = makeField("Edit7", false);
    for (QLineEdit* e : {edit1_, edit2_})
        e->setValidator(new UpperCaseValidator(e));
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"SIFRA:", edit1_},     {"OZNAKA:", edit2_}, {"JED. M.:", edit3_}, {"CENA/JM:", edit4_},
        {"KRIT. ST.:", edit5_}, {"STANJE:", edit6_}, {"KOLICINA", edit7_}};
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        details->addWidget(new QLabel(QString::fromLatin1(caption), this), row / 2, (row % 2) * 2);
        details->addWidget(edit, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    layout->addLayout(details);
    layout->addWidget(sg0_, 1);

    auto* filter = new QHBoxLayout;
    filterLabel_ = new QLabel(QStringLiteral("FILTER:"), this);
    filterLabel_->setObjectName(QStringLiteral("Label8"));
    edit8_ = makeField("Edit8", false);
    edit9_ = makeField("Edit9", false);
    edit8_->setMaxLength(10);
    edit9_->setMaxLength(10);
    filter->addWidget(filterLabel_);
    filter->addWidget(edit8_, 1);
    filter->addWidget(edit9_, 2);
    layout->addLayout(filter);

    for (QWidget* w : {static_cast<QWidget*>(sg0_), static_cast<QWidget*>(edit1_), static_cast<QWidget*>(edit2_),
                       static_cast<QWidget*>(edit7_), static_cast<QWidget*>(edit8_), static_cast<QWidget*>(edit9_)})
        w->installEventFilter(this);
    setFilterLook(false);
}

void OtherMaterialPicker::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (filledOnce_)
        return;
    filledOnce_ = true;
    // The keys start in the code search: typing finds the item.
    edit1_->setFocus();
    // After the window is up, inside its own event loop, so that the rows can be seen coming.
    QTimer::singleShot(0, this, [this] { fillGrid(kRevealAtCreationMs); });
}

void OtherMaterialPicker::fillGrid(int durationMs)
{
    const int generation = ++fillGeneration_;
    model_->restart();
    const int entries = static_cast<int>(choice_.size());
    const int rowHeight = std::max(1, sg0_->verticalHeader()->defaultSectionSize());
    const int visibleRows = sg0_->height() / rowHeight;
    if (visibleRows >= 1) {
        const RevealPlan plan = revealPlan(visibleRows, durationMs);
        const int revealed = std::min(visibleRows - 1, entries);
        for (int i = 1; i <= revealed; ++i) {
            model_->showMore(1);
            if (i % plan.step != 0)
                continue;
            ui_.processEvents();
            ui_.pause(plan.pauseMs);
            // Closed, or filled anew, while waiting.
            if (generation != fillGeneration_ || !isVisible())
                return;
        }
    }
    model_->showMore(entries - model_->shownCount());
    sg0_->setCurrentIndex(model_->index(0, 0));
}

long OtherMaterialPicker::currentPosition() const
{
    const QModelIndex current = sg0_->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void OtherMaterialPicker::showEntry(long position)
{
    const OtherMaterial* entry = choice_.entry(position);
    if (entry == nullptr || position > model_->shownCount())
        return;
    edit1_->setText(upperCased(fromStored(entry->code())));
    edit2_->setText(upperCased(fromStored(entry->label())));
    edit3_->setText(fromStored(entry->unit()));
    edit4_->setText(QString::fromStdString(FormatDecimal(0, 2, entry->pricePerUnit())));
    edit5_->setText(QString::fromStdString(FormatDecimal(0, 2, entry->criticalStock())));
    edit6_->setText(QString::fromStdString(FormatDecimal(0, 2, entry->stock())));
}

void OtherMaterialPicker::clearDetails(bool includingSearchFields)
{
    if (includingSearchFields) {
        edit1_->clear();
        edit2_->clear();
    }
    for (QLineEdit* e : {edit3_, edit4_, edit5_, edit6_})
        e->clear();
}

void OtherMaterialPicker::chooseGridRow()
{
    const long position = currentPosition();
    if (choice_.entry(position) == nullptr)
        return;
    showEntry(position);
    edit7_->setText(QStringLiteral("0"));
    edit7_->selectAll();
    edit7_->setFocus();
    returnTarget_ = ReturnTarget::Grid;
}

void OtherMaterialPicker::searchKeyUp(QLineEdit* field, int key)
{
    QLineEdit* other = field == edit1_ ? edit2_ : edit1_;
    switch (key) {
    case Qt::Key_Backspace:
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
        edit7_->setText(QStringLiteral("0"));
        edit7_->selectAll();
        edit7_->setFocus();
        returnTarget_ = field == edit1_ ? ReturnTarget::CodeField : ReturnTarget::LabelField;
        return;
    }
    const QString text = field->text();
    std::string typed = toStored(text);
    const int found = field == edit1_ ? choice_.searchCode(typed) : choice_.searchLabel(typed);
    if (found > 0) {
        // The grid row first: making it current shows the whole entry, the field included.
        sg0_->setCurrentIndex(model_->index(found, 0));
        showEntry(found);
        const QString completed = upperCased(fromStored(typed));
        field->setText(completed);
        field->setCursorPosition(static_cast<int>(completed.size()));
        field->cursorBackward(true, static_cast<int>(completed.size() - std::min(text.size(), completed.size())));
    } else if (!text.isEmpty()) {
        other->clear();
        clearDetails(false);
    }
}

void OtherMaterialPicker::quantityEnter()
{
    const OtherMaterial* entry = choice_.findCode(toStored(edit1_->text()));
    if (entry == nullptr) {
        ui_.showMessage(
            QStringLiteral("Referenca podatka nije pronadjena u memoriji... Nije moguce dodavanje ovog materijala..."));
        return;
    }
    // A quantity that is no number, or one an item cannot hold, is not passed on.
    const TypedAmount quantity = readTypedAmount(toStored(edit7_->text()));
    if (quantity.reading != TypedAmount::Reading::Ok) {
        if (quantity.reading == TypedAmount::Reading::TooLarge)
            ui_.showMessage(
                QString::fromLatin1(kValueTooLargeText.data(), static_cast<qsizetype>(kValueTooLargeText.size())),
                MessageKind::Warning);
        else
            ui_.beep();
        edit7_->setFocus();
        edit7_->selectAll();
        return;
    }
    (void)addItem_(entry->code(), quantity.value);
    sg0_->setFocus();
    clearDetails(true);
    // The quantity went with the item; the next one starts without it.
    edit7_->clear();
    switch (returnTarget_) {
    case ReturnTarget::Grid:
        sg0_->setFocus();
        break;
    case ReturnTarget::CodeField:
    case ReturnTarget::LabelField: {
        QLineEdit* field = returnTarget_ == ReturnTarget::CodeField ? edit1_ : edit2_;
        field->clear();
        field->setFocus();
        field->selectAll();
        break;
    }
    }
}

void OtherMaterialPicker::setFilterLook(bool active)
{
    korvadel::setFilterLook({filterLabel_, edit8_, edit9_}, active);
}

void OtherMaterialPicker::applyFilter()
{
    edit8_->setText(upperCased(edit8_->text()));
    edit9_->setText(upperCased(edit9_->text()));
    setFilterLook(!edit8_->text().isEmpty() || !edit9_->text().isEmpty());
    if (!choice_.assign(catalogue_, toStored(edit8_->text()), toStored(edit9_->text()))) {
        tripleBeep(ui_);
        edit8_->clear();
        edit9_->clear();
        // The whole catalogue is shown again, so the caption no longer claims a filter.
        setFilterLook(false);
    }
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
        if (keyEvent->isAutoRepeat() || enterPressedIn_ != watched)
            return true;
        enterPressedIn_ = nullptr;
        if (watched == sg0_)
            chooseGridRow();
        else if (field == edit1_ || field == edit2_)
            searchKeyUp(field, key);
        else if (field == edit7_)
            quantityEnter();
        else if (field == edit8_ || field == edit9_)
            applyFilter();
        return true;
    }
    if (released && (field == edit1_ || field == edit2_))
        searchKeyUp(field, key);
    // Typed on the grid, a character starts a code search.
    if (!released && watched == sg0_ && (keyEvent->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0 &&
        !keyEvent->text().isEmpty() && keyEvent->text().at(0).isPrint() && !keyEvent->text().at(0).isSpace()) {
        edit1_->setFocus(Qt::ShortcutFocusReason);
        edit1_->clear();
        QKeyEvent press(QEvent::KeyPress, key, keyEvent->modifiers(), keyEvent->text());
        QCoreApplication::sendEvent(edit1_, &press);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korvadel
