#pragma once
// Everything a window needs from the desktop beyond its own widgets: beeps, waits that keep the
// window alive, message boxes and questions, input boxes, file and colour dialogs, the clipboard
// and the web browser. Windows receive one UiServices and never call these Qt facilities
// directly, so every flow (beeps included) can run headless against a scripted double.

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

#include "util/result_code.h"

namespace korvadel {

enum class MessageKind { Information, Warning, Error, Confirmation };

enum class Answer { Yes, No, YesToAll, NoToAll };

enum class QuestionButtons {
    YesNo,                // Yes, No
    YesNoNoToAllYesToAll, // Yes, No, No to All, Yes to All
    YesNoDefaultNo,       // Yes, No, where Yes deletes or overwrites something: Enter answers No
};

// One file dialog, described the way the program's commands phrase it. `filters` are the
// dialog's choices ("Korvadel elements (*.tab)"), `patterns` the matching extensions ("*.TAB").
struct FileDialogRequest {
    QString title;
    QStringList filters;
    int filterIndex = 1;      // 1-based, as the commands count it
    QString defaultExtension; // without the dot
    QString initialFolder;
    QString initialName;
    // A save dialog asks before it returns an existing file; off where the caller asks itself.
    bool confirmOverwrite = true;
};

class UiServices {
  public:
    virtual ~UiServices() = default;

    virtual void beep() = 0;
    // Waits about `ms` milliseconds while pending window events keep being processed.
    virtual void pause(int ms) = 0;
    virtual void processEvents() = 0;

    // "\r" in a text is a line break.
    virtual void showMessage(const QString& text, MessageKind kind = MessageKind::Information) = 0;
    [[nodiscard]] virtual Answer ask(const QString& text, MessageKind kind, QuestionButtons buttons) = 0;
    // nullopt when cancelled.
    [[nodiscard]] virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                                          const QString& defaultText) = 0;

    // The chosen file's full path, or an empty text when cancelled.
    [[nodiscard]] virtual QString openFileName(const FileDialogRequest& request) = 0;
    [[nodiscard]] virtual QString saveFileName(const FileDialogRequest& request) = 0;
    // A folder to write into (its `title` and `initialFolder`); empty when cancelled.
    [[nodiscard]] virtual QString folderName(const FileDialogRequest& request) = 0;
    [[nodiscard]] virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    [[nodiscard]] virtual QString clipboardText() = 0;

    // Opens a web address or document with the desktop's default handler; false when that failed.
    [[nodiscard]] virtual bool openWithShell(const QString& target) = 0;
};

// Shows `message` and, for a result code, the code's text on a second line.
void ShowResultMessage(UiServices& ui, const QString& message, ResultCode code);

// Beeps three times 50 ms apart: the signal of a refused entry.
void tripleBeep(UiServices& ui);

} // namespace korvadel
