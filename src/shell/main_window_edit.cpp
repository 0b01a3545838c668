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

QString stepText(const QString& command, const QString& step)
{
    return step.isEmpty() ? command : command + QStringLiteral(": ") + step;
}

} // namespace

void MainWindow::createEditMenu()
{
    undoGroup_ = new QUndoGroup(this);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Uredi"));
    edit->setObjectName(QStringLiteral("Uredi1"));
    opozovi_ = edit->addAction(QStringLiteral("Opozovi"));
    opozovi_->setObjectName(QStringLiteral("Opozovi1"));
    opozovi_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    opozovi_->setEnabled(false);
    ponovi_ = edit->addAction(QStringLiteral("Ponovi"));
    ponovi_->setObjectName(QStringLiteral("Ponovi1"));
    ponovi_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ponovi_->setEnabled(false);
    // Through the window, so that a step typed into a cell or field ends there.
    const auto activeStackWindow = [this]() -> JobWindow* {
        for (JobWindow* w : jobWindows())
            if (w->undoStack() == undoGroup_->activeStack())
                return w;
        return nullptr;
    };
    connect(opozovi_, &QAction::triggered, this, [activeStackWindow] {
        if (JobWindow* window = activeStackWindow())
            window->undo();
    });
    connect(ponovi_, &QAction::triggered, this, [activeStackWindow] {
        if (JobWindow* window = activeStackWindow())
            window->redo();
    });
    connect(undoGroup_, &QUndoGroup::canUndoChanged, opozovi_, &QAction::setEnabled);
    connect(undoGroup_, &QUndoGroup::canRedoChanged, ponovi_, &QAction::setEnabled);
    connect(undoGroup_, &QUndoGroup::undoTextChanged, opozovi_,
            [this](const QString& step) { opozovi_->setText(stepText(QStringLiteral("Opozovi"), step)); });
    connect(undoGroup_, &QUndoGroup::redoTextChanged, ponovi_,
            [this](const QString& step) { ponovi_->setText(stepText(QStringLiteral("Ponovi"), step)); });
}

void MainWindow::addUndoStack(JobWindow* window)
{
    undoGroup_->addStack(window->undoStack());
}

void MainWindow::activateUndoStack(JobWindow* window)
{
    undoGroup_->setActiveStack(window != nullptr ? window->undoStack() : nullptr);
}

} // namespace korvadel
