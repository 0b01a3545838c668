#pragma once
// Small helpers for building the job window's pages.

#include <QFont>
#include <QLabel>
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

} // namespace korvadel
