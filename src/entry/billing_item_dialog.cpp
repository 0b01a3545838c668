/*
 * A modal form with four line edits (label, code, quantity, price) and an OK button, for one
 * billing item. The caller fills the fields with setFields, runs the dialog and, once it is
 * accepted, reads the texts back through the getters. Pressing OK runs confirm(), which parses the
 * quantity and the price. The dialog accepts only when both read cleanly and the quantity is not
 * zero; otherwise it warns or beeps and puts the cursor back in the refused field. An event filter
 * on the four fields turns Enter into a move to the next field.
 */
#include "entry/billing_item_dialog.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/commands/billing_commands.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"

namespace korvadel {

namespace {

// A maxLength of 0 or less keeps the line edit's own limit, so the quantity and price fields get
// no limit of their own.
QLineEdit* field(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

BillingItemDialog::BillingItemDialog(UiServices& ui, QWidget* parent) : QDialog(parent), ui_(ui)
{
    setObjectName(QStringLiteral("TForm27"));
    setWindowTitle(tr("Stavka za naplatu"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    labelField_ = field(this, "Edit1", 40);
    codeField_ = field(this, "Edit2", 15);
    quantityField_ = field(this, "Edit3", 0);
    priceField_ = field(this, "Edit4", 0);
    labelField_->setMinimumWidth(260);
    form->addRow(tr("OZNAKA:"), labelField_);
    form->addRow(tr("SIFRA:"), codeField_);
    form->addRow(tr("KOLICINA:"), quantityField_);
    form->addRow(tr("JED. CENA:"), priceField_);
    layout->addLayout(form);
    okButton_ = new QPushButton(tr("OK"), this);
    okButton_->setObjectName(QStringLiteral("Button1"));
    // Enter in a field moves on (the fields consume it); Enter on the button presses it.
    okButton_->setAutoDefault(true);
    layout->addWidget(okButton_, 0, Qt::AlignRight);
    connect(okButton_, &QPushButton::clicked, this, [this] { confirm(); });
    // The dialog filters the fields' key presses so that eventFilter sees Enter before the field
    // does.
    for (QLineEdit* e : {labelField_, codeField_, quantityField_, priceField_})
        e->installEventFilter(this);
}

void BillingItemDialog::setFields(const QString& label, const QString& code, const QString& quantity,
                                  const QString& price)
{
    labelField_->setText(label);
    codeField_->setText(code);
    quantityField_->setText(quantity);
    priceField_->setText(price);
}

QString BillingItemDialog::label() const
{
    return labelField_->text();
}

QString BillingItemDialog::code() const
{
    return codeField_->text();
}

QString BillingItemDialog::quantity() const
{
    return quantityField_->text();
}

QString BillingItemDialog::price() const
{
    return priceField_->text();
}

QString BillingItemDialog::tooLargeText()
{
    // The constant is read as Latin-1 bytes with its explicit size, so it does not need a
    // terminating null.
    return QString::fromLatin1(kValueTooLargeText.data(), static_cast<qsizetype>(kValueTooLargeText.size()));
}

// The checks run in order and the first match wins. A too-large quantity or price gets the
// warning, and the quantity field is refused if it is the too-large one, otherwise the price
// field. Next, an unreadable or zero quantity gets a message. Last, an unreadable price gets only
// a beep. For example, quantity "0" with price "abc" refuses the quantity; the price is judged
// only once the quantity passes.
void BillingItemDialog::confirm()
{
    using Reading = TypedAmount::Reading;
    const TypedAmount quantity = readTypedAmount(toStored(quantityField_->text()));
    const TypedAmount price = readTypedAmount(toStored(priceField_->text()));
    QLineEdit* refused = nullptr;
    if (quantity.reading == Reading::TooLarge || price.reading == Reading::TooLarge) {
        ui_.showMessage(tooLargeText(), MessageKind::Warning);
        refused = quantity.reading == Reading::TooLarge ? quantityField_ : priceField_;
    } else if (quantity.reading != Reading::Ok || quantity.value == 0) {
        ui_.showMessage(tr("Niste ispravno popunili kolicinu materijala!"));
        refused = quantityField_;
    } else if (price.reading != Reading::Ok) {
        ui_.beep();
        refused = priceField_;
    }
    // On a refusal the dialog stays open, and the whole text is selected so the next typing
    // replaces it.
    if (refused != nullptr) {
        refused->setFocus();
        refused->selectAll();
        return;
    }
    accept();
}

bool BillingItemDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter move focus. Returning true keeps the key
        // from the field and from the dialog's own handling.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korvadel
