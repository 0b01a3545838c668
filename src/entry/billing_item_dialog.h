#pragma once
// "Stavka za naplatu": corrects one open billing item. The caller fills the four fields,
// shows the dialog modally and reads them back after "OK".

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace korvadel {

class UiServices;

class BillingItemDialog final : public QDialog {
    Q_OBJECT
  public:
    explicit BillingItemDialog(UiServices& ui, QWidget* parent = nullptr);

    void setFields(const QString& label, const QString& code, const QString& quantity, const QString& price);
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString code() const;
    [[nodiscard]] QString quantity() const;
    [[nodiscard]] QString price() const;

    // The answer to a quantity or price too large for the item's record.
    [[nodiscard]] static QString tooLargeText();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void confirm();

    UiServices& ui_;
    QLineEdit* labelField_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    QLineEdit* quantityField_ = nullptr;
    QLineEdit* priceField_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

} // namespace korvadel
