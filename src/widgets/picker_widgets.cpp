/*
 * Upper-cases text by converting it to the stored-text form, applying upperCase there and
 * converting back. The validator rewrites typed input through that conversion. setFilterLook
 * restyles each given widget as an active or an inactive filter.
 */
#include "widgets/picker_widgets.h"

#include <QWidget>

#include "platform/stored_text.h"
#include "util/letter_case.h"

namespace korvadel {

QString upperCased(const QString& text)
{
    return fromStored(upperCase(toStored(text)));
}

QValidator::State UpperCaseValidator::validate(QString& input, int&) const
{
    // The input is rewritten in place and Acceptable is always returned, so no keystroke is
    // refused; only its letter case changes.
    input = upperCased(input);
    return Acceptable;
}

void setFilterLook(std::initializer_list<QWidget*> widgets, bool active)
{
    for (QWidget* w : widgets) {
        QFont f = w->font();
        f.setBold(active);
        w->setFont(f);
        QPalette p = w->palette();
        const QColor colour = active ? QColor(Qt::red) : QColor(Qt::black);
        // Both roles are set so that labels, which paint WindowText, and edit fields, which paint
        // Text, take the same colour.
        p.setColor(QPalette::WindowText, colour);
        p.setColor(QPalette::Text, colour);
        w->setPalette(p);
    }
}

} // namespace korvadel
