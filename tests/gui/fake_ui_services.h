#pragma once
// A scripted UiServices: answers, file names and input texts come from queues the test fills;
// every beep, pause, message and question is recorded in order.

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

#include "platform/ui_services.h"

namespace korvadel::testing {

class FakeUiServices final : public UiServices {
  public:
    // What happened, in order: "beep", "pause 50", "message <text>", "ask <text>", "open", "save", "folder",
    // "input <caption>", "colour", "shell <target>".
    QStringList events;
    std::vector<QString> messages;
    std::vector<QString> questions;
    std::vector<QuestionButtons> questionButtons; // each question's buttons, in order
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<QColor> colourDialogs; // the colour each one was preset with

    std::deque<Answer> answers;    // an empty queue fails the test
    std::deque<QString> fileNames; // empty text = cancelled
    std::deque<QString> inputs;    // a null text cancels; empty queue: the default
    // With an empty queue, how many more input boxes are answered with their default before
    // the rest are cancelled (an operator who presses Enter once on what a box offers, then
    // gives up); -1: every one.
    int defaultInputs = -1;
    std::deque<QColor> colours; // chosen colours; empty queue: cancelled
    bool shellSucceeds = true;
    // For a session that does not script every box (the randomized operator): a question with an
    // empty queue gets this answer and a file dialog is cancelled, neither failing the test.
    std::optional<Answer> unscriptedAnswer;
    QString clipboard;
    int modalLoops = 0; // message boxes, questions, input boxes and file dialogs run, each with its own loop
    static constexpr const char* kModalBoxName = "FakeModalBox";

    void beep() override;
    void pause(int ms) override;
    void processEvents() override;
    void showMessage(const QString& text, MessageKind kind) override;
    [[nodiscard]] Answer ask(const QString& text, MessageKind kind, QuestionButtons buttons) override;
    [[nodiscard]] std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                                  const QString& defaultText) override;
    [[nodiscard]] QString openFileName(const FileDialogRequest& request) override;
    [[nodiscard]] QString saveFileName(const FileDialogRequest& request) override;
    // From `fileNames` too.
    [[nodiscard]] QString folderName(const FileDialogRequest& request) override;
    [[nodiscard]] std::optional<QColor> chooseColour(const QColor& initial) override;
    void setClipboardText(const QString& text) override { clipboard = text; }
    [[nodiscard]] QString clipboardText() override { return clipboard; }
    [[nodiscard]] bool openWithShell(const QString& target) override;

    [[nodiscard]] int beeps() const { return static_cast<int>(events.count(QStringLiteral("beep"))); }

  private:
    void runModal();
};

} // namespace korvadel::testing
