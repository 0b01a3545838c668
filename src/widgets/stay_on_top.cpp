/*
 * Clears a window's stay-on-top flag when a modal widget that the window does not own blocks it,
 * and sets the flag again when the window is unblocked. yielded_ records that the flag was cleared
 * here, so only a change made by this object is undone.
 */
#include "widgets/stay_on_top.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace korvadel {

namespace {

bool ownedBy(const QWidget* widget, const QWidget* owner)
{
    // Walks the parent chain upward, so a widget counts as owned by itself and by each of its
    // ancestors.
    for (; widget != nullptr; widget = widget->parentWidget())
        if (widget == owner)
            return true;
    return false;
}

} // namespace

void StayOnTopYield::handle(QWidget* window, const QEvent* event)
{
    QWindow* handle = window->windowHandle();
    // A window without a native window yet has no flags to change.
    if (handle == nullptr)
        return;
    if (event->type() == QEvent::WindowBlocked && !yielded_) {
        const QWidget* modal = QApplication::activeModalWidget();
        // A window that was not staying on top is left alone, and yielded_ stays false, so the
        // unblock that follows sets nothing.
        if (modal == nullptr || ownedBy(modal, window) || !handle->flags().testFlag(Qt::WindowStaysOnTopHint))
            return;
        handle->setFlags(handle->flags() & ~Qt::WindowStaysOnTopHint);
        yielded_ = true;
    } else if (event->type() == QEvent::WindowUnblocked && yielded_) {
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
        yielded_ = false;
    }
}

} // namespace korvadel
