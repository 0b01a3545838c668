#pragma once
// TForm27 "Stavka za naplatu": corrects one open billing item. The caller fills the four fields,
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
    void Button1Click();

    UiServices& ui_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QLineEdit* edit4_ = nullptr;
    QPushButton* button1_ = nullptr;
};

} // namespace korvadel
