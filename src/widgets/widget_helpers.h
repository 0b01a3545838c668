#pragma once
// Small helpers for building the job window's pages.

#include <QApplication>
#include <QBoxLayout>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QString>

namespace korvadel {

// Gives a control its component name, by which the program and its tests find it.
template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A button of a window's button row: named, with its hint, never taking Enter from the table
// above it, and running `slot` when clicked.
template <typename Slot>
QPushButton* rowButton(QBoxLayout* row, QWidget* owner, const char* name, const QString& caption, const QString& hint,
                       Slot slot)
{
    auto* b = named(new QPushButton(caption, owner), name);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, owner, slot);
    row->addWidget(b);
    return b;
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
