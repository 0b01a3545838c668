// The menu "Uredi": undo and redo of the active job window, each naming the step it takes.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoGroup>
#include <QUndoStack>

#include "jobwindow/job_window.h"
#include "shell/main_window.h"

namespace korvadel {

namespace {

// (no overview: this file's first line of code carries no number)
QString stepText(const QString& command, const QString& step)
{
    // For example, "Opozovi" with the step "X" gives "Opozovi: X", and an empty step leaves
    // "Opozovi" alone.
    return step.isEmpty() ? command : command + QStringLiteral(": ") + step;
}

} // namespace

void MainWindow::createEditMenu()
{
    // The group holds one undo stack per job window, and its active stack drives both menu
    // actions.
    undoGroup_ = new QUndoGroup(this);
    QMenu* edit = menuBar()->addMenu(tr("&Uredi"));
    edit->setObjectName(QStringLiteral("Uredi1"));
    undoAction_ = edit->addAction(tr("Opozovi"));
    undoAction_->setObjectName(QStringLiteral("Opozovi1"));
    undoAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Both actions start disabled and are enabled only by the group's canUndoChanged and
    // canRedoChanged signals.
    undoAction_->setEnabled(false);
    redoAction_ = edit->addAction(tr("Ponovi"));
    redoAction_->setObjectName(QStringLiteral("Ponovi1"));
    // Redo answers to both Ctrl+Y and Ctrl+Shift+Z.
    redoAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    redoAction_->setEnabled(false);
    // Through the window, so that a step typed into a cell or field ends there.
    const auto activeStackWindow = [this]() -> JobWindow* {
        for (JobWindow* w : jobWindows())
            if (w->undoStack() == undoGroup_->activeStack())
                return w;
        return nullptr;
    };
    connect(undoAction_, &QAction::triggered, this, [activeStackWindow] {
        if (JobWindow* window = activeStackWindow())
            window->undo();
    });
    connect(redoAction_, &QAction::triggered, this, [activeStackWindow] {
        if (JobWindow* window = activeStackWindow())
            window->redo();
    });
    // The enabled state and the text of each action follow whichever stack is active at the
    // moment.
    connect(undoGroup_, &QUndoGroup::canUndoChanged, undoAction_, &QAction::setEnabled);
    connect(undoGroup_, &QUndoGroup::canRedoChanged, redoAction_, &QAction::setEnabled);
    connect(undoGroup_, &QUndoGroup::undoTextChanged, undoAction_,
            [this](const QString& step) { undoAction_->setText(stepText(tr("Opozovi"), step)); });
    connect(undoGroup_, &QUndoGroup::redoTextChanged, redoAction_,
            [this](const QString& step) { redoAction_->setText(stepText(tr("Ponovi"), step)); });
}

void MainWindow::addUndoStack(JobWindow* window)
{
    // A stack has to be in the group before activateUndoStack can make it active, because
    // QUndoGroup ignores a stack that is not its member.
    undoGroup_->addStack(window->undoStack());
}

void MainWindow::activateUndoStack(JobWindow* window)
{
    // A null window clears the active stack, and the group's signals then disable both actions.
    undoGroup_->setActiveStack(window != nullptr ? window->undoStack() : nullptr);
}

} // namespace korvadel
