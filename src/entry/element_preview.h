#pragma once
// The small drawing of the element being entered: the board, the element in it anchored at the
// bottom-left, the side being entered in red and the dimensions.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace korvadel {

// Which entry control has the focus, as the drawing marks it.
enum class PreviewFocus { None, Length, Width, Top, Bottom, Left, Right, TextureUnticked };

struct PreviewInput {
    QString lengthText;
    QString widthText;
    int lengthUnit = 1;
    int boardLength = 0; // usable board size in mm
    int boardWidth = 0;
    PreviewFocus focus = PreviewFocus::None;
    const QImage* texture = nullptr;
};

// Draws onto `surface` (which keeps its size).
void drawElementPreview(QImage& surface, const PreviewInput& input);

// Copies the surface to the screen while drawing is on.
class ElementPreview final : public QWidget {
    Q_OBJECT
  public:
    ElementPreview(std::function<bool()> drawingOn, QWidget* parent = nullptr);
    [[nodiscard]] QImage& surface() { return surface_; }
    [[nodiscard]] QSize sizeHint() const override { return {250, 180}; }

  signals:
    void resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::function<bool()> drawingOn_;
    QImage surface_;
};

} // namespace korvadel
