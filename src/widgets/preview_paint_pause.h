#pragma once
// While a print preview's pages are drawn anew, the pages it shows are already deleted (its
// printer dropped them): the events the drawing runs meanwhile (between pages, or a progress
// window's) must not paint them. The preview's views skip their paints for the lifetime of this
// guard and are painted once the new pages are there.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace korvadel {

class PreviewPaintPause final : public QObject {
  public:
    // `preview`: the preview dialog or widget whose views are to wait.
    explicit PreviewPaintPause(QWidget* preview);
    ~PreviewPaintPause() override;
    PreviewPaintPause(const PreviewPaintPause&) = delete;
    PreviewPaintPause& operator=(const PreviewPaintPause&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<QPointer<QWidget>> viewports_;
};

} // namespace korvadel
