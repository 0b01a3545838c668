/*
 * Builds and drives the additional-information grid: two columns, with row 0 an empty,
 * non-editable row and rows 1 to kFieldCount holding one field each, numbered in column 0. Both
 * the cell editors (through InfoDelegate) and the grid send their events to the dialog, which
 * hands the keys back through keyEvent. Text length is capped twice: while typing in an editor,
 * and whenever a field cell's item changes. The keypad-star commands are recognised on key press,
 * first copy any open editor's text into its cell, and then run on the next event-loop turn
 * through runCommand against the attached job window.
 */
#include "entry/entry_info_page.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "entry/entry_dialog.h"
#include "model/commands/band_list_commands.h"
#include "model/lists/entry_rules.h"
#include "model/settings/settings_block.h"
#include "platform/colours.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

namespace {

// Field f lives at row f because row 0 is the empty row, so 20 fields make 21 rows.
constexpr int kInfoRows = AddInfoRecord::kFieldCount + 1; // the empty row, then fields 1..20

// Field editors of the information grid keep at most 50 characters, with a beep for the rest.
class InfoDelegate final : public QStyledItemDelegate {
  public:
    // `filter` receives the events of every line editor this delegate creates; the page passes the
    // dialog.
    InfoDelegate(UiServices& ui, QObject* filter, QObject* parent)
        : QStyledItemDelegate(parent), ui_(ui), filter_(filter)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->installEventFilter(filter_);
            // textEdited fires only on the operator's edits, so the setText inside the handler
            // does not re-enter it. For example, with a capacity of 50, pasting 53 characters
            // keeps the first 50 and beeps once.
            QObject::connect(line, &QLineEdit::textEdited, line, [this, line](const QString& text) {
                if (text.size() > static_cast<int>(AddInfoRecord::kFieldCapacity)) {
                    line->setText(text.left(static_cast<int>(AddInfoRecord::kFieldCapacity)));
                    ui_.beep();
                }
            });
        }
        return editor;
    }

  private:
    UiServices& ui_;
    QObject* filter_;
};

} // namespace

EntryInfoPage::EntryInfoPage(EntryDialog& dialog, JobWindowHost& host, QWidget* parent)
    : QWidget(parent), dialog_(dialog), host_(host)
{
    setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    grid_ = named(new QTableWidget(kInfoRows, 2, this), "SG1");
    grid_->setHorizontalHeaderLabels({tr("RB"), tr("DODATNE INFORMACIJE")});
    QFont bold = grid_->horizontalHeader()->font();
    bold.setBold(true);
    grid_->horizontalHeader()->setFont(bold);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(16);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setColumnWidth(0, 23);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    grid_->setItemDelegate(new InfoDelegate(host_.ui(), &dialog_, grid_));
    grid_->installEventFilter(&dialog_);
    // This catches text that reaches a field cell without passing through the editor, such as
    // setTexts or commandKeyPress. The trimming setText emits itemChanged again, but the second
    // text is within the limit, so the handler stops there.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int limit = static_cast<int>(AddInfoRecord::kFieldCapacity);
        if (item->column() == 1 && item->text().size() > limit) {
            item->setText(item->text().left(limit));
            host_.ui().beep();
        }
    });
    QPalette p = grid_->palette();
    p.setColor(QPalette::Highlight,
               colourFromSetting(host_.settings().selectedTextBackgroundColour(), dialog_.palette()));
    p.setColor(QPalette::HighlightedText, colourFromSetting(host_.settings().selectedTextColour(), dialog_.palette()));
    grid_->setPalette(p);
    layout->addWidget(grid_);
}

// Every item is replaced rather than emptied, so the flags are reset as well: row 0 and column 0
// become enabled only, and field cells become selectable and editable. The grid is built without
// items, so this must run before texts, setTexts or the Delete key, which all dereference the
// items. Signals are blocked so that the itemChanged check does not run for each new item.
void EntryInfoPage::clear()
{
    grid_->blockSignals(true);
    for (int r = 0; r < kInfoRows; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem;
            if (r == 0 || c == 0)
                item->setFlags(Qt::ItemIsEnabled);
            else
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            if (r > 0 && c == 0) {
                item->setText(QString::number(r));
                item->setTextAlignment(Qt::AlignCenter);
            }
            grid_->setItem(r, c, item);
        }
    grid_->blockSignals(false);
    grid_->setCurrentCell(1, 1);
}

EntryInfoPage::Texts EntryInfoPage::texts() const
{
    Texts texts;
    // Field f is read from row f and stored at index f-1.
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        texts[static_cast<std::size_t>(f - 1)] = toStored(grid_->item(f, 1)->text());
    return texts;
}

void EntryInfoPage::setTexts(const Texts& texts)
{
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        grid_->item(f, 1)->setText(fromStored(texts[static_cast<std::size_t>(f - 1)]));
}

bool EntryInfoPage::ownsControl(const QObject* control) const
{
    const auto* widget = qobject_cast<const QWidget*>(control);
    return control == grid_ || (widget != nullptr && grid_->isAncestorOf(widget));
}

// On press, only the command key is consumed, and every other key goes on to normal handling. On
// release, the command key is also consumed, so its release does nothing more. Every other release
// goes to keyRelease and is still passed on.
bool EntryInfoPage::keyEvent(const QKeyEvent* event, bool press)
{
    if (press) {
        if (!isCommandKey(event))
            return false;
        commandKeyPress(event);
        return true;
    }
    if (isCommandKey(event))
        return true;
    keyRelease(event);
    return false;
}

void EntryInfoPage::keyRelease(const QKeyEvent* event)
{
    const int row = grid_->currentRow();
    auto* editor = qobject_cast<QLineEdit*>(dialog_.focusWidget());
    const bool editing = editor != nullptr && grid_->isAncestorOf(editor);
    // Delete acts only when no cell editor of the grid has the focus, so inside an editor it still
    // deletes characters. Plain Delete on row 0 does nothing.
    if (event->key() == Qt::Key_Delete && !editing) {
        if ((event->modifiers() & Qt::ShiftModifier) != 0)
            clear();
        else if (row >= 1 && row <= AddInfoRecord::kFieldCount)
            grid_->item(row, 1)->setText(QString());
    }
}

bool EntryInfoPage::isCommandKey(const QKeyEvent* event)
{
    // The keypad modifier is required, so a star typed on the main keyboard stays ordinary text.
    return event->key() == Qt::Key_Asterisk && (event->modifiers() & Qt::KeypadModifier) != 0 &&
           (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) != 0;
}

void EntryInfoPage::commandKeyPress(const QKeyEvent* event)
{
    // Ctrl+* and Shift+* are commands: the star is never typed into a field, and the command
    // runs once the key event is over, since its message box closes the open cell editor.
    const int row = grid_->currentRow();
    // Auto-repeat presses are ignored, so holding the key runs the command once. Row 0 has no
    // field, so it is ignored too.
    if (event->isAutoRepeat() || row < 1 || row > AddInfoRecord::kFieldCount)
        return;
    // What is being typed counts: the open editor's text goes into the cell first.
    auto* editor = qobject_cast<QLineEdit*>(dialog_.focusWidget());
    if (editor != nullptr && grid_->isAncestorOf(editor))
        grid_->item(row, 1)->setText(editor->text());
    // If Ctrl is held, the copy command runs, even when Shift is held as well.
    const bool copyField = (event->modifiers() & Qt::ControlModifier) != 0;
    QTimer::singleShot(0, this, [this, row, copyField] { runCommand(row, copyField); });
}

void EntryInfoPage::runCommand(int row, bool copyField)
{
    JobEditor* window = dialog_.attached();
    // With no job window attached, neither command does anything.
    if (window == nullptr)
        return;
    Job& job = window->job();
    if (copyField) {
        const std::optional<std::size_t> corrected = dialog_.correctionIndex();
        // Copying needs a correction in progress whose index still falls inside the job's element
        // list. The command receives that element's material index, the row as the field number,
        // and the cell's stored text.
        if (!corrected || *corrected >= job.elements.size())
            return;
        window->runCommand(std::make_unique<CopyInfoFieldCommand>(job.elements[*corrected].materialIndex(), row,
                                                                  toStored(grid_->item(row, 1)->text())));
        host_.ui().showMessage(QString::fromLatin1(kCopyInfoFieldMessage));
        return;
    }
    // Shift+* on any row other than the last field does nothing.
    if (row != AddInfoRecord::kFieldCount)
        return;
    AddInfoRecord record;
    const Texts fields = texts();
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        record.setField(f, fields[static_cast<std::size_t>(f - 1)]);
    window->runCommand(std::make_unique<FillAllInfoCommand>(record));
    host_.ui().showMessage(QString::fromLatin1(kFillAllInfoMessage));
}

} // namespace korvadel
