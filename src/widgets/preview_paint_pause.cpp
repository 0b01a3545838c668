/*
 * Installs itself as an event filter on the viewport of every graphics view under the preview, and
 * eats their paint events while it lives. On destruction it removes the filter and asks each
 * viewport that still exists for a repaint.
 */
#include "widgets/preview_paint_pause.h"

#include <QEvent>
#include <QGraphicsView>

namespace korvadel {

PreviewPaintPause::PreviewPaintPause(QWidget* preview)
{
    for (QGraphicsView* view : preview->findChildren<QGraphicsView*>()) {
        // QPointer lets the destructor skip a viewport that was deleted while the pause was held.
        viewports_.push_back(view->viewport());
        view->viewport()->installEventFilter(this);
    }
}

PreviewPaintPause::~PreviewPaintPause()
{
    for (const QPointer<QWidget>& viewport : viewports_)
        if (!viewport.isNull()) {
            viewport->removeEventFilter(this);
            viewport->update();
        }
}

bool PreviewPaintPause::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::Paint || QObject::eventFilter(watched, event);
}

} // namespace korvadel
