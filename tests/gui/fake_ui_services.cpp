/*
 * Implements the scripted UI-services double: messages, questions, input boxes and file dialogs
 * each record an event and run runModal, so the program under test meets a real modal window and
 * nested event loop before it gets its answer. Answers come from the front of the queues the test
 * fills. When a queue is empty, the call falls back to unscriptedAnswer, defaultInputs or a
 * cancel, and otherwise reports a gtest failure. beep, pause, chooseColour and openWithShell only
 * record and answer.
 */
#include "fake_ui_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

namespace korvadel::testing {

void FakeUiServices::runModal()
{
    // As a real message box does: a window of its own takes the focus (an open cell editor
    // commits and closes) and a nested event loop runs (deferred deletions happen) before the
    // answer comes back. Afterwards the window that asked gets the focus back, as a window
    // manager gives it.
    QPointer<QWidget> asking = QApplication::activeWindow();
    // QPointer turns null if the widget is destroyed while the nested loop runs, so the restores
    // below skip a deleted window.
    QPointer<QWidget> focus = QApplication::focusWidget();
    QDialog box;
    // whenModalShows in gui_fixture.cpp skips a modal widget with this name and waits for the
    // program's own dialog.
    box.setObjectName(QLatin1String(kModalBoxName));
    box.resize(120, 60);
    // Queued on the box so it runs inside exec's loop: the box takes activation and focus first,
    // and accept is queued again so the loop makes at least one more pass before it ends.
    QTimer::singleShot(0, &box, [&box] {
        box.activateWindow();
        box.setFocus(Qt::ActiveWindowFocusReason);
        QTimer::singleShot(0, &box, &QDialog::accept);
    });
    box.exec();
    if (!asking.isNull()) {
        asking->activateWindow();
        QCoreApplication::processEvents();
    }
    if (!focus.isNull())
        focus->setFocus(Qt::ActiveWindowFocusReason);
    ++modalLoops;
}

void FakeUiServices::beep()
{
    events << QStringLiteral("beep");
}

void FakeUiServices::pause(int ms)
{
    events << QStringLiteral("pause %1").arg(ms);
    QCoreApplication::processEvents();
}

void FakeUiServices::processEvents()
{
    QCoreApplication::processEvents();
}

void FakeUiServices::showMessage(const QString& text, MessageKind)
{
    events << QStringLiteral("message ") + text;
    messages.push_back(text);
    runModal();
}

Answer FakeUiServices::ask(const QString& text, MessageKind, QuestionButtons buttons)
{
    events << QStringLiteral("ask ") + text;
    questions.push_back(text);
    questionButtons.push_back(buttons);
    runModal();
    // Scripted answers come first; unscriptedAnswer is used only once the queue is empty.
    if (answers.empty() && unscriptedAnswer)
        return *unscriptedAnswer;
    if (answers.empty()) {
        // Records the failure but lets the program go on, as if No were chosen.
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return Answer::No;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> FakeUiServices::inputBox(const QString& caption, const QString&, const QString& defaultText)
{
    events << QStringLiteral("input ") + caption;
    runModal();
    if (inputs.empty()) {
        // Example: with defaultInputs at 1 and an empty queue, the first box returns defaultText
        // and drops the count to 0, so the next returns nullopt. At -1 the count is never
        // decremented, so every box gets its default.
        if (defaultInputs == 0)
            return std::nullopt;
        if (defaultInputs > 0)
            --defaultInputs;
        return defaultText;
    }
    const QString answer = inputs.front();
    inputs.pop_front();
    // A null QString in the queue cancels; an empty but non-null one is returned as typed text.
    if (answer.isNull())
        return std::nullopt;
    return answer;
}

QString FakeUiServices::openFileName(const FileDialogRequest& request)
{
    events << QStringLiteral("open");
    fileDialogs.push_back(request);
    runModal();
    // Open, save and folder dialogs all take names from the one fileNames queue, in the order they
    // are asked.
    if (fileNames.empty() && unscriptedAnswer)
        return {};
    if (fileNames.empty()) {
        ADD_FAILURE() << "unexpected open dialog";
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString FakeUiServices::saveFileName(const FileDialogRequest& request)
{
    events << QStringLiteral("save");
    fileDialogs.push_back(request);
    runModal();
    if (fileNames.empty() && unscriptedAnswer)
        return {};
    if (fileNames.empty()) {
        ADD_FAILURE() << "unexpected save dialog";
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString FakeUiServices::folderName(const FileDialogRequest& request)
{
    events << QStringLiteral("folder");
    fileDialogs.push_back(request);
    runModal();
    if (fileNames.empty() && unscriptedAnswer)
        return {};
    if (fileNames.empty()) {
        ADD_FAILURE() << "unexpected folder dialog";
        return {};
    }
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

std::optional<QColor> FakeUiServices::chooseColour(const QColor& initial)
{
    events << QStringLiteral("colour");
    colourDialogs.push_back(initial);
    // No modal loop and no failure here: an empty queue just cancels.
    if (colours.empty())
        return std::nullopt;
    const QColor chosen = colours.front();
    colours.pop_front();
    return chosen;
}

bool FakeUiServices::openWithShell(const QString& target)
{
    events << QStringLiteral("shell ") + target;
    return shellSucceeds;
}

} // namespace korvadel::testing
