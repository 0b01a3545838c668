// The customer page: customer number, name, address, phone and the note with its counter.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "jobwindow/job_window.h"
#include "model/commands/job_data_commands.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

namespace {

constexpr int kNoteCapacity = 255;

} // namespace

// Builds a vertical splitter with the fixed-position field panel on top and the note panel below.
// The event filter on the field panel passes its events to this window's eventFilter.
QWidget* JobWindow::buildCustomerPage()
{
    auto* page = named(new QWidget, "TabSheet4");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    customerSplitter_ = named(new QSplitter(Qt::Vertical, page), "Splitter1");
    customerSplitter_->setHandleWidth(5);
    customerSplitter_->setChildrenCollapsible(false);
    layout->addWidget(customerSplitter_);

    // Fixed positions: the resize rule stretches the fields from where they start.
    customerFields_ = named(new QWidget(customerSplitter_), "Panel4");
    const int fieldLeft = 80;
    const int rowHeight = 30;
    // Captions share the height of the fields so that both sit on one line.
    const int lineHeight = QLineEdit().sizeHint().height();
    // Row r sits at y = 8 + r * 30, so the phone row (row 2) starts at y 68, and every row is one
    // line-edit high.
    auto place = [&](QWidget* w, int x, int row, int width) {
        w->setGeometry(x, 8 + row * rowHeight, width, lineHeight);
    };
    place(named(new QLabel(QStringLiteral("Kupac:"), customerFields_), "Label8"), 8, 0, fieldLeft - 12);
    place(named(new QLabel(QStringLiteral("Adresa:"), customerFields_), "Label9"), 8, 1, fieldLeft - 12);
    place(named(new QLabel(QStringLiteral("Telefon:"), customerFields_), "Label10"), 8, 2, fieldLeft - 12);
    customerNumberField_ = named(new QLineEdit(customerFields_), "Edit8");
    customerNameField_ = named(new QLineEdit(customerFields_), "Edit2");
    customerNameField_->setMaxLength(50);
    customerAddressField_ = named(new QLineEdit(customerFields_), "Edit3");
    customerAddressField_->setMaxLength(50);
    customerPhoneField_ = named(new QLineEdit(customerFields_), "Edit4");
    customerPhoneField_->setMaxLength(20);
    // The number field is 70 wide at x 80, and the other three fields start at x 156 (80 + 76),
    // leaving a 6-pixel gap after the number.
    place(customerNumberField_, fieldLeft, 0, 70);
    place(customerNameField_, fieldLeft + 76, 0, 300);
    place(customerAddressField_, fieldLeft + 76, 1, 300);
    place(customerPhoneField_, fieldLeft + 76, 2, 300);
    // 8 + 3 * 30 + 4 = 102 pixels keeps all three rows visible however far the splitter is
    // dragged, since the splitter's children cannot collapse.
    customerFields_->setMinimumHeight(8 + 3 * rowHeight + 4);
    customerFields_->installEventFilter(this);

    auto* notePanel = named(new QWidget(customerSplitter_), "Panel5");
    auto* note = new QHBoxLayout(notePanel);
    note->setContentsMargins(8, 6, 4, 4);
    auto* noteLeft = new QVBoxLayout;
    noteLeft->addWidget(named(boldLabel(QStringLiteral("NAPOMENA:"), notePanel), "Label11"));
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
    // textChanged fires for programmatic fills too; noteChanged tells them apart by the document's
    // modified flag.
    connect(noteEditor_, &QPlainTextEdit::textChanged, this, &JobWindow::noteChanged);
    // Only what the user types is a change, not the fields filled from a loaded job.
    for (QLineEdit* field : {customerNumberField_, customerNameField_, customerAddressField_, customerPhoneField_})
        connect(field, &QLineEdit::textEdited, this, [this, field] { customerFieldEdited(field); });

    // Extra height goes to the note panel only; the field panel keeps its size.
    customerSplitter_->setStretchFactor(0, 0);
    customerSplitter_->setStretchFactor(1, 1);
    return page;
}

// Turns any edit into a full snapshot of the customer data (every field plus the note) and records
// it as one EditCustomerDataCommand. It does nothing while showCustomerData is filling the fields.
void JobWindow::customerFieldEdited(QObject* field)
{
    if (showingCustomer_)
        return;
    CustomerData typed;
    // Starts from the job's number, so an edit to any other field keeps it unchanged.
    typed.number = job_.customerNumber;
    if (field == customerNumberField_) {
        const std::optional<std::int32_t> number = typedCustomerNumber(toStored(customerNumberField_->text()));
        if (!number) {
            // Refused: the field shows the number the job keeps.
            host_.ui().beep();
            // A number of 0 shows as an empty field, the same as in showCustomerData.
            customerNumberField_->setText(job_.customerNumber != 0 ? QString::number(job_.customerNumber) : QString());
            return;
        }
        typed.number = *number;
    }
    typed.name = toStored(customerNameField_->text());
    typed.address = toStored(customerAddressField_->text());
    typed.phone = toStored(customerPhoneField_->text());
    const QString note = noteEditor_->toPlainText();
    // An empty note gives no lines rather than one empty line, which matches how showCustomerData
    // joins the lines back.
    if (!note.isEmpty())
        for (const QString& line : note.split(QLatin1Char('\n')))
            typed.noteLines.push_back(toStored(line));
    // An edit that leaves the data as the job already holds it adds no undo step.
    if (typed == customerDataOf(job_))
        return;
    // Typing on in the same field extends the same undo step.
    if (field != editSessionOwner_) {
        // Switching fields bumps the session number, so editing the name, then the address, then
        // the name again gives three undo steps.
        editSessionOwner_ = field;
        ++editSession_;
    }
    runCommand(
        std::make_unique<EditCustomerDataCommand>(job_, std::move(typed)),
        [this](JobCommand& command) {
            command.apply(job_);
            return true;
        },
        editSession_);
}

// Writes the fields straight into job_ without a command; an unreadable number keeps the job's
// previous one through value_or.
void JobWindow::collectCustomerData()
{
    job_.customerNumber = typedCustomerNumber(toStored(customerNumberField_->text())).value_or(job_.customerNumber);
    job_.customerName = toStored(customerNameField_->text());
    job_.customerAddress = toStored(customerAddressField_->text());
    job_.customerPhone = toStored(customerPhoneField_->text());
    job_.noteLines.clear();
    const QString note = noteEditor_->toPlainText();
    if (!note.isEmpty())
        for (const QString& line : note.split(QLatin1Char('\n')))
            job_.noteLines.push_back(toStored(line));
}

void JobWindow::showCustomerData()
{
    // Blocking the editor's signals stops textChanged during the fill; showingCustomer_ makes
    // customerFieldEdited return for anything else the fill triggers.
    const QSignalBlocker noteSignals(noteEditor_);
    showingCustomer_ = true;
    customerNumberField_->setText(job_.customerNumber != 0 ? QString::number(job_.customerNumber) : QString());
    customerNameField_->setText(fromStored(job_.customerName));
    customerAddressField_->setText(fromStored(job_.customerAddress));
    customerPhoneField_->setText(fromStored(job_.customerPhone));
    QStringList lines;
    for (const std::string& line : job_.noteLines)
        lines << fromStored(line);
    // The editor is reset only when the text differs, so an unchanged note keeps its cursor and
    // undo history.
    if (noteEditor_->toPlainText() != lines.join(QLatin1Char('\n')))
        noteEditor_->setPlainText(lines.join(QLatin1Char('\n')));
    // Clearing the modified flag lets the noteChanged call below refresh the counter without
    // counting the fill as an edit.
    noteEditor_->document()->setModified(false);
    showingCustomer_ = false;
    noteChanged();
}

void JobWindow::noteChanged()
{
    QString text = noteEditor_->toPlainText();
    if (text.size() > kNoteCapacity) {
        // Typing or pasting past the note's capacity keeps the first 255 characters.
        QSignalBlocker block(noteEditor_);
        text.truncate(kNoteCapacity);
        noteEditor_->setPlainText(text);
        QTextCursor cursor = noteEditor_->textCursor();
        cursor.movePosition(QTextCursor::End);
        noteEditor_->setTextCursor(cursor);
    }
    // The counter shows the characters left; for example, 40 characters show 215, and a
    // 300-character paste is cut to 255 and shows 0.
    noteCounter_->setText(QString::number(kNoteCapacity - text.size()));
    if (noteEditor_->document()->isModified()) // typed, not filled in by showCustomerData
        customerFieldEdited(noteEditor_);
}

// The name and address fields stretch to 5 pixels short of the panel's right edge, never narrower
// than 10. For example, a width of 600 gives 600 - 156 - 5 = 439. The phone field takes the
// address field's width.
void JobWindow::fitCustomerFields()
{
    const int width = customerFields_->width();
    customerNameField_->resize(std::max(10, width - customerNameField_->x() - 5), customerNameField_->height());
    customerAddressField_->resize(std::max(10, width - customerAddressField_->x() - 5),
                                  customerAddressField_->height());
    customerPhoneField_->resize(customerAddressField_->width(), customerPhoneField_->height());
}

} // namespace korvadel
