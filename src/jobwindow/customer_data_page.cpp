/*
 * Builds the customer page as a vertical splitter: the upper panel holds captions and fields at
 * fixed positions, and the lower panel holds the note editor beside a read-only counter of the
 * characters left. Typed changes come from the fields' textEdited signals and the note's
 * textChanged, and go into fieldEdited. fieldEdited gathers every field into a CustomerData and,
 * when that differs from the job, runs an EditCustomerDataCommand through the window. showJob
 * fills the widgets with showing_ set and the note's signals blocked, so that filling is not an
 * edit. A resize filter on the upper panel keeps the wide fields stretched to its right edge.
 */
#include "jobwindow/customer_data_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "jobwindow/job_window.h"
#include "model/commands/customer_commands.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

namespace {

// The note's limit in characters. noteChanged cuts the text to this length, and the counter shows
// what is left, so 200 typed characters show 55.
constexpr int kNoteCapacity = 255;

} // namespace

CustomerDataPage::CustomerDataPage(JobWindow& window, JobWindowHost& host, QWidget* parent)
    : QWidget(parent), window_(window), host_(host)
{
    setObjectName(QStringLiteral("TabSheet4"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter_ = named(new QSplitter(Qt::Vertical, this), "Splitter1");
    splitter_->setHandleWidth(5);
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_);

    // Fixed positions: fitFields stretches the fields from where they start.
    fields_ = named(new QWidget(splitter_), "Panel4");
    // The x at which the fields begin. Captions start at x 8 and are fieldLeft - 12 = 68 pixels
    // wide, so they end 4 pixels before the fields.
    const int fieldLeft = 80;
    const int rowHeight = 30;
    // Captions share the height of the fields so that both sit on one line.
    const int lineHeight = QLineEdit().sizeHint().height();
    // Each widget sits at y = 8 + row * 30, so rows 0, 1 and 2 land at 8, 38 and 68.
    auto place = [&](QWidget* w, int x, int row, int width) {
        w->setGeometry(x, 8 + row * rowHeight, width, lineHeight);
    };
    place(named(new QLabel(tr("Kupac:"), fields_), "Label8"), 8, 0, fieldLeft - 12);
    place(named(new QLabel(tr("Adresa:"), fields_), "Label9"), 8, 1, fieldLeft - 12);
    place(named(new QLabel(tr("Telefon:"), fields_), "Label10"), 8, 2, fieldLeft - 12);
    numberField_ = named(new QLineEdit(fields_), "Edit8");
    nameField_ = named(new QLineEdit(fields_), "Edit2");
    nameField_->setMaxLength(50);
    addressField_ = named(new QLineEdit(fields_), "Edit3");
    addressField_->setMaxLength(50);
    phoneField_ = named(new QLineEdit(fields_), "Edit4");
    phoneField_->setMaxLength(20);
    // The number field spans x 80 to 150. The wide fields start at 156, which leaves a 6-pixel
    // gap.
    place(numberField_, fieldLeft, 0, 70);
    place(nameField_, fieldLeft + 76, 0, 300);
    place(addressField_, fieldLeft + 76, 1, 300);
    place(phoneField_, fieldLeft + 76, 2, 300);
    // 8 + 3 * 30 + 4 = 102 pixels. With collapsing disabled, the splitter cannot squeeze the panel
    // over the phone row.
    fields_->setMinimumHeight(8 + 3 * rowHeight + 4);
    // Resize events of the panel reach eventFilter, which calls fitFields.
    fields_->installEventFilter(this);

    auto* notePanel = named(new QWidget(splitter_), "Panel5");
    auto* note = new QHBoxLayout(notePanel);
    note->setContentsMargins(8, 6, 4, 4);
    auto* noteLeft = new QVBoxLayout;
    noteLeft->addWidget(named(boldLabel(tr("NAPOMENA:"), notePanel), "Label11"));
    noteCounter_ = named(new QLineEdit(notePanel), "Edit7");
    noteCounter_->setReadOnly(true);
    // A counter the operator never types into: Tab goes past it, from the phone to the note.
    noteCounter_->setFocusPolicy(Qt::NoFocus);
    noteCounter_->setFixedWidth(50);
    noteCounter_->setAlignment(Qt::AlignRight);
    noteLeft->addWidget(noteCounter_);
    noteLeft->addStretch(1);
    note->addLayout(noteLeft);
    noteEditor_ = named(new QPlainTextEdit(notePanel), "Memo1");
    QFont bold = noteEditor_->font();
    bold.setBold(true);
    noteEditor_->setFont(bold);
    note->addWidget(noteEditor_, 1);
    connect(noteEditor_, &QPlainTextEdit::textChanged, this, &CustomerDataPage::noteChanged);
    // Only what the user types is a change, not the fields filled from a loaded job.
    for (QLineEdit* field : {numberField_, nameField_, addressField_, phoneField_})
        connect(field, &QLineEdit::textEdited, this, [this, field] { fieldEdited(field); });

    // Extra height goes to the note; the fields panel keeps its height.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    // Sets the counter to 255 for the empty note. The document is not marked modified, so this
    // records no edit.
    noteChanged();
}

QList<QWidget*> CustomerDataPage::colouredControls() const
{
    return {numberField_, nameField_, addressField_, phoneField_, noteEditor_, noteCounter_};
}

void CustomerDataPage::setSplitterColour(const QColor& colour)
{
    QPalette p = splitter_->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    // Handle 1 is the one between the two panels. Without auto-fill, the palette colour would not
    // be painted.
    splitter_->handle(1)->setPalette(p);
    splitter_->handle(1)->setAutoFillBackground(true);
}

void CustomerDataPage::focusFirstField()
{
    nameField_->setFocus();
    nameField_->selectAll();
}

void CustomerDataPage::fieldEdited(QObject* field)
{
    // Changes made while showJob fills the widgets are not edits.
    if (showing_)
        return;
    Job& job = window_.job();
    CustomerData typed;
    // Starts from the job's number, so an edit to another field keeps it. Only an edit of the
    // number field parses the typed text.
    typed.number = job.customerNumber;
    if (field == numberField_) {
        const std::optional<std::int32_t> number = typedCustomerNumber(toStored(numberField_->text()));
        if (!number) {
            // Refused: the field shows the number the job keeps.
            host_.ui().beep();
            // A number of 0 is shown as an empty field.
            numberField_->setText(job.customerNumber != 0 ? QString::number(job.customerNumber) : QString());
            return;
        }
        typed.number = *number;
    }
    typed.name = toStored(nameField_->text());
    typed.address = toStored(addressField_->text());
    typed.phone = toStored(phoneField_->text());
    const QString note = noteEditor_->toPlainText();
    // An empty note gives no lines rather than one empty line. Otherwise each newline starts a
    // line, so "a\n\nb" gives three lines with an empty one in the middle.
    if (!note.isEmpty())
        for (const QString& line : note.split(QLatin1Char('\n')))
            typed.noteLines.push_back(toStored(line));
    // Nothing is recorded when the values already equal the job's, for example when a character is
    // typed and then erased.
    if (typed == customerDataOf(job))
        return;
    // Typing on in the same field extends the same undo step.
    const int step = window_.editSession(field, field != window_.editSessionOwner());
    // The command is applied straight to the job and always reports success. The step ties it to
    // the field's undo session.
    window_.runCommand(
        std::make_unique<EditCustomerDataCommand>(job, std::move(typed)),
        [&job](JobCommand& command) {
            command.apply(job);
            return true;
        },
        step);
}

void CustomerDataPage::showJob(bool numberAlways)
{
    const Job& job = window_.job();
    const QSignalBlocker noteSignals(noteEditor_);
    showing_ = true;
    numberField_->setText(job.customerNumber != 0 || numberAlways ? QString::number(job.customerNumber) : QString());
    nameField_->setText(fromStored(job.customerName));
    addressField_->setText(fromStored(job.customerAddress));
    phoneField_->setText(fromStored(job.customerPhone));
    QStringList lines;
    for (const std::string& line : job.noteLines)
        lines << fromStored(line);
    // setPlainText resets the editor's cursor and its own undo history, so it runs only when the
    // text really differs.
    if (noteEditor_->toPlainText() != lines.join(QLatin1Char('\n')))
        noteEditor_->setPlainText(lines.join(QLatin1Char('\n')));
    // Clears the mark so that the noteChanged call below does not count the filled text as typed.
    noteEditor_->document()->setModified(false);
    showing_ = false;
    noteChanged();
}

void CustomerDataPage::markSaved()
{
    noteEditor_->document()->setModified(false);
}

void CustomerDataPage::noteChanged()
{
    // Typed or pasted, not filled in by showJob; cutting the text below resets the mark.
    const bool typed = noteEditor_->document()->isModified();
    QString text = noteEditor_->toPlainText();
    if (text.size() > kNoteCapacity) {
        // Typing or pasting past the note's capacity keeps the first 255 characters.
        QSignalBlocker block(noteEditor_);
        text.truncate(kNoteCapacity);
        noteEditor_->setPlainText(text);
        QTextCursor cursor = noteEditor_->textCursor();
        // setPlainText leaves the cursor at the start; moving it to the end lets typing continue
        // where it stopped.
        cursor.movePosition(QTextCursor::End);
        noteEditor_->setTextCursor(cursor);
    }
    // A paste of 300 characters is cut to 255, so the counter shows 0.
    noteCounter_->setText(QString::number(kNoteCapacity - text.size()));
    if (typed)
        fieldEdited(noteEditor_);
}

bool CustomerDataPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fields_ && event->type() == QEvent::Resize)
        fitFields();
    return QWidget::eventFilter(watched, event);
}

void CustomerDataPage::fitFields()
{
    const int width = fields_->width();
    // The field reaches 5 pixels short of the panel's right edge and is never narrower than 10. In
    // a panel 500 pixels wide, the name field at 156 gets 339.
    nameField_->resize(std::max(10, width - nameField_->x() - 5), nameField_->height());
    addressField_->resize(std::max(10, width - addressField_->x() - 5), addressField_->height());
    // The phone field shares the address field's x, so it takes the same width.
    phoneField_->resize(addressField_->width(), phoneField_->height());
}

} // namespace korvadel
