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
    setWindowTitle(QStringLiteral("Stavka za naplatu"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edit1_ = field(this, "Edit1", 40);
    edit2_ = field(this, "Edit2", 15);
    edit3_ = field(this, "Edit3", 0);
    edit4_ = field(this, "Edit4", 0);
    edit1_->setMinimumWidth(260);
    form->addRow(QStringLiteral("OZNAKA:"), edit1_);
    form->addRow(QStringLiteral("SIFRA:"), edit2_);
    form->addRow(QStringLiteral("KOLICINA:"), edit3_);
    form->addRow(QStringLiteral("JED. CENA:"), edit4_);
    layout->addLayout(form);
    button1_ = new QPushButton(QStringLiteral("OK"), this);
    button1_->setObjectName(QStringLiteral("Button1"));
    // Enter in a field moves on (the fields consume it); Enter on the button presses it.
    button1_->setAutoDefault(true);
    layout->addWidget(button1_, 0, Qt::AlignRight);
    connect(button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
    for (QLineEdit* e : {edit1_, edit2_, edit3_, edit4_})
        e->installEventFilter(this);
}

void BillingItemDialog::setFields(const QString& label, const QString& code, const QString& quantity,
                                  const QString& price)
{
    edit1_->setText(label);
    edit2_->setText(code);
    edit3_->setText(quantity);
    edit4_->setText(price);
}

QString BillingItemDialog::label() const
{
    return edit1_->text();
}

QString BillingItemDialog::code() const
{
    return edit2_->text();
}

QString BillingItemDialog::quantity() const
{
    return edit3_->text();
}

QString BillingItemDialog::price() const
{
    return edit4_->text();
}

QString BillingItemDialog::tooLargeText()
{
    return QString::fromLatin1(kValueTooLargeText.data(), static_cast<qsizetype>(kValueTooLargeText.size()));
}

void BillingItemDialog::Button1Click()
{
    using Reading = TypedAmount::Reading;
    const TypedAmount quantity = readTypedAmount(toStored(edit3_->text()));
    const TypedAmount price = readTypedAmount(toStored(edit4_->text()));
    QLineEdit* refused = nullptr;
    if (quantity.reading == Reading::TooLarge || price.reading == Reading::TooLarge) {
        ui_.showMessage(tooLargeText(), MessageKind::Warning);
        refused = quantity.reading == Reading::TooLarge ? edit3_ : edit4_;
    } else if (quantity.reading != Reading::Ok || quantity.value == 0) {
        ui_.showMessage(QStringLiteral("Niste ispravno popunili kolicinu materijala!"));
        refused = edit3_;
    } else if (price.reading != Reading::Ok) {
        ui_.beep();
        refused = edit4_;
    }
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
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace korvadel
