#pragma once
// UI services for the window benchmarks: show nothing and wait for nothing, so the figures are
// the work alone. Questions get `questionAnswer`, input boxes `inputAnswer`.

#include "platform/ui_services.h"

namespace korvadel::bench {

class SilentUiServices final : public UiServices {
  public:
    Answer questionAnswer = Answer::No;
    std::optional<QString> inputAnswer;

    void beep() override {}
    void pause(int) override {}
    void processEvents() override {}
    void showMessage(const QString&, MessageKind) override {}
    Answer ask(const QString&, MessageKind, QuestionButtons) override { return questionAnswer; }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override { return inputAnswer; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString folderName(const FileDialogRequest&) override { return {}; }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    void setClipboardText(const QString&) override {}
    QString clipboardText() override { return {}; }
    bool openWithShell(const QString&) override { return false; }
};

} // namespace korvadel::bench
