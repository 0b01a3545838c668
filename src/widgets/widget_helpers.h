#pragma once
// Small helpers for building the job window's pages.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QString>

namespace korvadel {

// Gives a control its component name, by which the program and its tests find it.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// Whether an open menu or drop-down list takes the key that `watched` sees: a popup that is open
// owns the keyboard, and no window or page key may act behind it.
inline bool popupOwnsKeyboard(const QObject* watched)
{
    return QApplication::activePopupWidget() != nullptr || qobject_cast<const QMenu*>(watched) != nullptr;
}

} // namespace korvadel
