/*
 * Result messages and the triple beep, built only on UiServices calls.
 */
#include "platform/ui_services.h"

namespace korvadel {

void ShowResultMessage(UiServices& ui, const QString& message, ResultCode code)
{
    const std::string text = resultMessageText(message.toStdString(), code);
    // Codes at -130 or below, other than Ok, get the error icon.
    ui.showMessage(QString::fromStdString(text),
                   code <= -130 && code != rc::Ok ? MessageKind::Error : MessageKind::Information);
}

void tripleBeep(UiServices& ui)
{
    ui.beep();
    ui.pause(50);
    ui.beep();
    ui.pause(50);
    ui.beep();
}

} // namespace korvadel
