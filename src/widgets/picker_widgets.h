#pragma once
// What the catalogue pickers share: upper-case entry fields, the look of an active filter, the
// colours of an entry running low on stock, and the Enter key.

#include <QColor>
#include <QString>
#include <QValidator>

#include <initializer_list>

class QWidget;

namespace korvadel {

inline const QColor kLowStockBackground(252, 220, 215);
inline const QColor kLowStockText(105, 105, 105);

// The text in capitals, with the letter case of the stored text's code page.
[[nodiscard]] QString upperCased(const QString& text);

// Shows what is typed in capitals.
class UpperCaseValidator final : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override;
};

// Bold red while a filter is active, regular black otherwise.
void setFilterLook(std::initializer_list<QWidget*> widgets, bool active);

[[nodiscard]] inline bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace korvadel
