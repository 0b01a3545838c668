#pragma once
// The two material choice lists (the catalogue choice and the job's material choice): one line
// per material in a fixed-pitch font; a line may carry its own colours (a low stock); the closed
// box shows its selected line in the selected-text colours. The box tells before it drops down,
// and when Enter was released in it.

#include <QComboBox>
#include <QStyledItemDelegate>

#include <memory>

#include "widgets/grid_delegate.h"

namespace korvadel {

class MaterialChoiceBox final : public QComboBox {
    Q_OBJECT
  public:
    MaterialChoiceBox(std::shared_ptr<const GridColours> colours, QWidget* parent = nullptr);

    // Replaces the lines; `colours` gives a line's background and text, or invalid colours for
    // the box's own. The box selects nothing afterwards.
    struct Line {
        QString text;
        QColor background;
        QColor textColour;
    };
    void setLines(const QVector<Line>& lines);

    void showPopup() override;

  signals:
    void aboutToDropDown();
    void enterReleased();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    std::shared_ptr<const GridColours> colours_;
};

} // namespace korvadel
