#pragma once
// Shows the current length unit ("mm", "cm" or "m") at the right edge of the element
// page's bottom bar. A double click asks for the next unit.

#include <QColor>
#include <QWidget>

#include <functional>

namespace korvadel {

class UnitIndicator final : public QWidget {
    Q_OBJECT
  public:
    UnitIndicator(std::function<int()> lengthUnit, std::function<QColor()> textColour, QWidget* parent = nullptr);

    [[nodiscard]] static QString unitText(int lengthUnit);
    // The point size the text is drawn with in a box of the given size.
    [[nodiscard]] static int fittedPointSize(const QString& text, const QFont& base, const QSize& box);

    [[nodiscard]] QSize sizeHint() const override { return {56, 24}; }

  signals:
    void doubleClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    std::function<int()> lengthUnit_;
    std::function<QColor()> textColour_;
};

} // namespace korvadel
