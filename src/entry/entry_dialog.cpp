#include "entry/entry_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "entry/edge_band_picker.h"
#include "entry/entry_band_list.h"
#include "entry/entry_element_page.h"
#include "entry/entry_info_page.h"
#include "model/commands/job_command.h"
#include "model/screens/job_settings.h"
#include "model/settings/user_interface_block.h"
#include "platform/window_placement.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"
#include "widgets/undo_keys.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

// The dialog itself: its creation, the job window it works on, its placement, and the events of
// every control, which it sees first. The pages are entry_element_page.h, entry_band_list.h and
// entry_info_page.h.

EntryDialog::EntryDialog(JobWindowHost& host, std::function<JobEditor*()> activeJobWindow, const QImage* texture,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), host_(host), activeJobWindow_(std::move(activeJobWindow))
{
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(tr("Unos podataka"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    pages_ = named(new QTabWidget(this), "PageControl1");
    elementPage_ = new EntryElementPage(*this, host_, texture);
    infoPage_ = new EntryInfoPage(*this, host_);
    pages_->addTab(elementPage_, tr("Osnovni podaci"));
    pages_->addTab(infoPage_, tr("Dodatne informacije"));
    pages_->setTabToolTip(0, QStringLiteral("Ctrl+Tab"));
    pages_->setTabToolTip(1, QStringLiteral("Ctrl+Tab"));
    layout->addWidget(pages_);

    // Creation.
    elementPage_->applySettings();
    restorePlacement();
    infoPage_->clear();
    pages_->setCurrentIndex(0);
    elementPage_->focusFirstField();
}

EntryDialog::~EntryDialog() = default;

// --- attaching to job windows -------------------------------------------------------------------

void EntryDialog::attachJobWindow(JobEditor* window)
{
    job_ = window;
    jobWidget_ = window != nullptr ? window->editorWidget() : nullptr;
    disconnect(restoredConnection_);
    disconnect(captionConnection_);
    if (window == nullptr) {
        setWindowTitle(tr("Unos podataka"));
        return;
    }
    restoredConnection_ = window->onJobRestored(this, [this](std::uint32_t parts) { jobRestored(parts); });
    // The caption follows the job window's: a job saved under a new name shows it here too.
    captionConnection_ = connect(jobWidget_, &QWidget::windowTitleChanged, this, [this] {
        if (JobEditor* attachedWindow = attached())
            setWindowTitle(tr("Unos podataka - ") + attachedWindow->caption());
    });
    setWindowTitle(tr("Unos podataka - ") + window->caption());
    EntryBandList* bands = elementPage_->bandList();
    bands->showBands(window->job().edgeBands);
    bands->setPickerMaterial(window->job().currentMaterialCode);
    elementPage_->jobWindowAttached();
}

void EntryDialog::jobWindowClosed(const QWidget* window)
{
    // The pointer may already have let go of a window being destroyed.
    if (jobWidget_ != nullptr && window != jobWidget_)
        return;
    elementPage_->jobWindowClosed();
    disconnect(captionConnection_);
    job_ = nullptr;
    jobWidget_ = nullptr;
    setWindowTitle(tr("Unos podataka"));
}

JobSettings EntryDialog::jobSettings() const
{
    if (JobEditor* job = attached())
        return job->jobSettings();
    return JobSettings(host_.settings(), Job{}, {});
}

void EntryDialog::windowActivated()
{
    JobEditor* window = activeJobWindow_();
    if (window == nullptr) {
        setWindowTitle(tr("Unos podataka"));
        return;
    }
    if (window != attached())
        attachJobWindow(window);
    elementPage_->windowActivated();
    elementPage_->bandList()->showBands(window->job().edgeBands);
    setWindowTitle(tr("Unos podataka - ") + window->caption());
}

void EntryDialog::jobRestored(std::uint32_t parts)
{
    elementPage_->jobRestored(parts);
    elementPage_->bandList()->jobRestored(parts);
    if (JobEditor* window = attached(); window != nullptr && (parts & JobPartCurrentMaterial) != 0)
        elementPage_->bandList()->setPickerMaterial(window->job().currentMaterialCode);
}

void EntryDialog::beginCorrection(std::size_t index, bool closeAfterCorrection)
{
    JobEditor* window = attached() != nullptr ? attached() : activeJobWindow_();
    if (window == nullptr || index >= window->job().elements.size())
        return;
    if (window != attached())
        attachJobWindow(window);
    elementPage_->beginCorrection(*window, index, closeAfterCorrection);
}

std::optional<std::size_t> EntryDialog::correctionIndex() const
{
    return elementPage_->correctionIndex();
}

void EntryDialog::lengthUnitChanged()
{
    elementPage_->showLengthUnit();
}

void EntryDialog::addBandByCode(const std::string& code)
{
    elementPage_->bandList()->addBandByCode(code);
}

EdgeBandPicker* EntryDialog::bandPicker() const
{
    return elementPage_->bandList()->picker();
}

// --- the window -----------------------------------------------------------------------------------

bool EntryDialog::event(QEvent* event)
{
    stayOnTop_.handle(this, event);
    return QWidget::event(event);
}

void EntryDialog::keyPressEvent(QKeyEvent* event)
{
    // What no control took: Escape leaves a correction, or the form.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EntryDialog::escape()
{
    if (elementPage_->correctionIndex()) {
        const bool closeAfter = elementPage_->closesAfterCorrection();
        elementPage_->endCorrection();
        elementPage_->focusFirstField();
        // Opened for this one correction: the form goes as a confirmed correction closes it.
        if (!closeAfter)
            return;
    }
    JobEditor* window = attached();
    close();
    if (window != nullptr)
        window->focusElementGrid();
}

void EntryDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        windowActivated();
    // Minimising the form minimises the program.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) != 0 &&
        parentWidget() != nullptr) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        parentWidget()->window()->showMinimized();
    }
}

void EntryDialog::closeEvent(QCloseEvent* event)
{
    // The picker belongs to the dialog; closing it keeps its placement.
    elementPage_->bandList()->closePicker();
    savePlacement();
    QWidget::closeEvent(event);
}

void EntryDialog::restorePlacement()
{
    const WindowPlacement placement = host_.userInterface().placement(PlacementSlot::EntryDialog);
    const QSize screen = primaryScreenSize();
    const QSize size(560, 400);
    if (placement.valid() == 0) {
        // First opened in the top right corner, clear of the grid's first columns and of its
        // last rows, where the elements just typed appear.
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QRect area = primary != nullptr ? primary->availableGeometry() : QRect(QPoint(0, 0), screen);
        resize(size);
        move(std::max(area.left(), area.right() - size.width() - 24), area.top() + 80);
        return;
    }
    const PlacedGeometry placed = restoredGeometry(placement, QRect(QPoint(0, 0), size), screen, screen);
    resize(placed.geometry.size());
    // The stored corner is the frame's, as move() takes it.
    move(placed.geometry.topLeft());
}

void EntryDialog::savePlacement()
{
    UserInterfaceBlock& ui = host_.userInterface();
    WindowPlacement placement = ui.placement(PlacementSlot::EntryDialog);
    storeWindowPlacement(placement, QRect(frameGeometry().topLeft(), size()), windowState());
    ui.setPlacement(PlacementSlot::EntryDialog, placement);
}

// --- the controls' events -------------------------------------------------------------------------

void EntryDialog::switchPage()
{
    pages_->setCurrentIndex(1 - pages_->currentIndex());
    // The keys go on in the page now shown: its grid, or the first field of the entry.
    if (pages_->currentIndex() == 1)
        infoPage_->grid()->setFocus(Qt::ShortcutFocusReason);
    else
        elementPage_->focusFirstField();
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Tab and Ctrl+Shift+Tab switch the two pages from every field (the main window's
    // Ctrl+Tab, the next job window, does not reach past the form).
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress ||
        event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            (key->modifiers() & Qt::ControlModifier) != 0) {
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else if (event->type() == QEvent::KeyPress)
                switchPage();
            return true;
        }
    }
    // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo in the attached job, from every field.
    if (const UndoKey undoKey = undoKeyOf(event); undoKey != UndoKey::None) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyRelease)
            return true;
        // A correction follows its element through the change (jobRestored).
        if (JobEditor* window = attached()) {
            if (undoKey == UndoKey::Undo)
                window->undo();
            else
                window->redo();
        }
        return true;
    }
    // The keys of the information grid and its cell editors are the information page's alone.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (key && infoPage_->ownsControl(watched))
        return infoPage_->keyEvent(static_cast<const QKeyEvent*>(event), event->type() == QEvent::KeyPress);
    EntryBandList* bands = elementPage_->bandList();
    if (bands->ownsControl(watched))
        return bands->controlEvent(watched, event);
    if (elementPage_->controlEvent(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace korvadel
