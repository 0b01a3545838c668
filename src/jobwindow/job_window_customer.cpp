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
#include "model/commands/customer_commands.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

namespace {

constexpr int kNoteCapacity = 255;

} // namespace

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
    auto place = [&](QWidget* w, int x, int row, int width) {
        w->setGeometry(x, 8 + row * rowHeight, width, lineHeight);
    };
    place(named(new QLabel(QStringLiteral("Kupac:"), customerFields_), "Label8"), 8, 0, fieldLeft - 12);
    place(named(new QLabel(QStringLiteral("Adresa:"), customerFields_), "Label9"), 8, 1, fieldLeft - 12);
    place(named(new QLabel(QStringLiteral("Telefon:"), customerFields_), "Label10"), 8, 2, fieldLeft - 12);
    edit8_ = named(new QLineEdit(customerFields_), "Edit8");
    edit2_ = named(new QLineEdit(customerFields_), "Edit2");
    edit2_->setMaxLength(50);
    edit3_ = named(new QLineEdit(customerFields_), "Edit3");
    edit3_->setMaxLength(50);
    edit4_ = named(new QLineEdit(customerFields_), "Edit4");
    edit4_->setMaxLength(20);
    place(edit8_, fieldLeft, 0, 70);
    place(edit2_, fieldLeft + 76, 0, 300);
    place(edit3_, fieldLeft + 76, 1, 300);
    place(edit4_, fieldLeft + 76, 2, 300);
    customerFields_->setMinimumHeight(8 + 3 * rowHeight + 4);
    customerFields_->installEventFilter(this);

    auto* notePanel = named(new QWidget(customerSplitter_), "Panel5");
    auto* note = new QHBoxLayout(notePanel);
    note->setContentsMargins(8, 6, 4, 4);
    auto* noteLeft = new QVBoxLayout;
    noteLeft->addWidget(named(boldLabel(QStringLiteral("NAPOMENA:"), notePanel), "Label11"));
    edit7_ = named(new QLineEdit(notePanel), "Edit7");
    edit7_->setReadOnly(true);
    // A counter the operator never types into: Tab goes past it, from the phone to the note.
    edit7_->setFocusPolicy(Qt::NoFocus);
    edit7_->setFixedWidth(50);
    edit7_->setAlignment(Qt::AlignRight);
    noteLeft->addWidget(edit7_);
    noteLeft->addStretch(1);
    note->addLayout(noteLeft);
    memo1_ = named(new QPlainTextEdit(notePanel), "Memo1");
    QFont bold = memo1_->font();
    bold.setBold(true);
    memo1_->setFont(bold);
    note->addWidget(memo1_, 1);
    connect(memo1_, &QPlainTextEdit::textChanged, this, &JobWindow::Memo1Change);
    // Only what the user types is a change, not the fields filled from a loaded job.
    for (QLineEdit* field : {edit8_, edit2_, edit3_, edit4_})
        connect(field, &QLineEdit::textEdited, this, [this, field] { customerFieldEdited(field); });

    customerSplitter_->setStretchFactor(0, 0);
    customerSplitter_->setStretchFactor(1, 1);
    return page;
}

void JobWindow::customerFieldEdited(QObject* field)
{
    if (showingCustomer_)
        return;
    CustomerData typed;
    typed.number = job_.customerNumber;
    if (field == edit8_) {
        const std::optional<std::int32_t> number = typedCustomerNumber(toStored(edit8_->text()));
        if (!number) {
            // Refused: the field shows the number the job keeps.
            host_.ui().beep();
            edit8_->setText(job_.customerNumber != 0 ? QString::number(job_.customerNumber) : QString());
            return;
        }
        typed.number = *number;
    }
    typed.name = toStored(edit2_->text());
    typed.address = toStored(edit3_->text());
    typed.phone = toStored(edit4_->text());
    const QString note = memo1_->toPlainText();
    if (!note.isEmpty())
        for (const QString& line : note.split(QLatin1Char('\n')))
            typed.noteLines.push_back(toStored(line));
    if (typed == customerDataOf(job_))
        return;
    // Typing on in the same field extends the same undo step.
    if (field != editSessionOwner_) {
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

void JobWindow::collectCustomerData()
{
    job_.customerNumber = typedCustomerNumber(toStored(edit8_->text())).value_or(job_.customerNumber);
    job_.customerName = toStored(edit2_->text());
    job_.customerAddress = toStored(edit3_->text());
    job_.customerPhone = toStored(edit4_->text());
    job_.noteLines.clear();
    const QString note = memo1_->toPlainText();
    if (!note.isEmpty())
        for (const QString& line : note.split(QLatin1Char('\n')))
            job_.noteLines.push_back(toStored(line));
}

void JobWindow::showCustomerData()
{
    const QSignalBlocker noteSignals(memo1_);
    showingCustomer_ = true;
    edit8_->setText(job_.customerNumber != 0 ? QString::number(job_.customerNumber) : QString());
    edit2_->setText(fromStored(job_.customerName));
    edit3_->setText(fromStored(job_.customerAddress));
    edit4_->setText(fromStored(job_.customerPhone));
    QStringList lines;
    for (const std::string& line : job_.noteLines)
        lines << fromStored(line);
    if (memo1_->toPlainText() != lines.join(QLatin1Char('\n')))
        memo1_->setPlainText(lines.join(QLatin1Char('\n')));
    memo1_->document()->setModified(false);
    showingCustomer_ = false;
    Memo1Change();
}

void JobWindow::Memo1Change()
{
    QString text = memo1_->toPlainText();
    if (text.size() > kNoteCapacity) {
        // Typing or pasting past the note's capacity keeps the first 255 characters.
        QSignalBlocker block(memo1_);
        text.truncate(kNoteCapacity);
        memo1_->setPlainText(text);
        QTextCursor cursor = memo1_->textCursor();
        cursor.movePosition(QTextCursor::End);
        memo1_->setTextCursor(cursor);
    }
    edit7_->setText(QString::number(kNoteCapacity - text.size()));
    if (memo1_->document()->isModified()) // typed, not filled in by showCustomerData
        customerFieldEdited(memo1_);
}

void JobWindow::TabSheet4Resize()
{
    const int width = customerFields_->width();
    edit2_->resize(std::max(10, width - edit2_->x() - 5), edit2_->height());
    edit3_->resize(std::max(10, width - edit3_->x() - 5), edit3_->height());
    edit4_->resize(edit3_->width(), edit4_->height());
}

} // namespace korvadel
