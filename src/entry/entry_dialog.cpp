#include "entry/entry_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/edge_band_picker.h"
#include "model/commands/band_list_commands.h"
#include "model/lists/entry_rules.h"
#include "model/screens/job_settings.h"
#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "model/settings/user_interface_block.h"
#include "platform/colours.h"
#include "platform/window_placement.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

// The dialog itself: its creation, the job window it works on, its placement and its toggles.
// The other entry_dialog_*.cpp files hold the pages, the field flow and keys, confirming,
// drawing, and the band list and information fields.

EntryDialog::EntryDialog(JobWindowHost& host, std::function<JobEditor*()> activeJobWindow, const QImage* texture,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), host_(host), activeJobWindow_(std::move(activeJobWindow)),
      texture_(texture)
{
    setObjectName(QStringLiteral("TForm19"));
    setWindowTitle(QStringLiteral("Unos podataka"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    pages_ = named(new QTabWidget(this), "PageControl1");
    auto* basic = named(new QWidget, "TabSheet1");
    auto* info = named(new QWidget, "TabSheet2");
    pages_->addTab(basic, QStringLiteral("Osnovni podaci"));
    pages_->addTab(info, QStringLiteral("Dodatne informacije"));
    pages_->setTabToolTip(0, QStringLiteral("Ctrl+Tab"));
    pages_->setTabToolTip(1, QStringLiteral("Ctrl+Tab"));
    layout->addWidget(pages_);
    buildBasicPage(basic);
    buildInfoPage(info);

    // Creation.
    const QColor editColour = colourFromSetting(host_.settings().controlsBackgroundColour(), palette());
    for (QLineEdit* e : {lengthField_, topBandField_, bottomBandField_, leftBandField_, widthField_, rightBandField_,
                         quantityField_, labelField_, infoIdField_}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, editColour);
        e->setPalette(p);
    }
    labelField_->setMaxLength(static_cast<int>(Element::kLabelCapacity));
    SettingsBlock& settings = host_.settings();
    bandingToggle_->setChecked(settings.edgeBandingEnabled() != 0);
    bandingToggled();
    textureToggle_->setChecked(true);
    textureToggled();
    labelsToggle_->setChecked(settings.elementLabelsEnabled() != 0);
    labelsToggled();
    int order = settings.storedEntryOrder();
    if ((order != 1 && order != 2) || !bandingToggle_->isChecked())
        order = 1;
    (order == 2 ? entryOrder2Button_ : entryOrder1Button_)->setChecked(true);
    applyEntryOrder(order);
    restorePlacement();
    clearInfoCells();
    pages_->setCurrentIndex(0);
    focusAndSelect(lengthField_);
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
        setWindowTitle(QStringLiteral("Unos podataka"));
        return;
    }
    restoredConnection_ = window->onJobRestored(this, [this](std::uint32_t parts) { jobRestored(parts); });
    // The caption follows the job window's: a job saved under a new name shows it here too.
    captionConnection_ = connect(jobWidget_, &QWidget::windowTitleChanged, this, [this] {
        if (JobEditor* attachedWindow = attached())
            setWindowTitle(QStringLiteral("Unos podataka - ") + attachedWindow->caption());
    });
    bands_ = window->job().edgeBands;
    setWindowTitle(QStringLiteral("Unos podataka - ") + window->caption());
    correctionIndex_.reset();
    correctionList_.clear();
    closeAfterCorrection_ = false;
    infoIdField_->hide();
    resetFields(false);
    refreshBandList();
    if (bandPicker_)
        bandPicker_->setMaterialCode(window->job().currentMaterialCode);
    redraw();
}

EdgeBandPicker* EntryDialog::bandPicker() const
{
    return bandPicker_.data();
}

void EntryDialog::toggleBandPicker()
{
    const std::string material = attached() != nullptr ? attached()->job().currentMaterialCode : std::string();
    if (EdgeBandPicker* picker = EdgeBandPicker::toggle(bandPicker_, host_, material, this))
        connect(picker, &EdgeBandPicker::bandChosen, this, [this](const std::string& code) { addBandByCode(code); });
    else
        activateWindow();
}

void EntryDialog::jobWindowClosed(const QWidget* window)
{
    // The pointer may already have let go of a window being destroyed.
    if (jobWidget_ != nullptr && window != jobWidget_)
        return;
    correctionIndex_.reset();
    correctionList_.clear();
    closeAfterCorrection_ = false;
    disconnect(captionConnection_);
    job_ = nullptr;
    jobWidget_ = nullptr;
    setWindowTitle(QStringLiteral("Unos podataka"));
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
        setWindowTitle(QStringLiteral("Unos podataka"));
        return;
    }
    if (window != attached())
        attachJobWindow(window);
    // Grain entry follows the current material: on for a board with grain. An element being
    // corrected keeps its own grain flag, whatever the current board has.
    textureToggle_->setChecked(window->jobSettings().grainDefault());
    textureToggled();
    bands_ = window->job().edgeBands;
    refreshBandList();
    setWindowTitle(QStringLiteral("Unos podataka - ") + window->caption());
    redraw();
}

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
    if (correctionIndex_) {
        const bool closeAfter = closeAfterCorrection_;
        endCorrection();
        focusAndSelect(lengthField_);
        // Opened for this one correction: the form goes as a confirmed correction closes it.
        if (closeAfter) {
            JobEditor* window = attached();
            close();
            if (window != nullptr)
                window->focusElementGrid();
        }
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
    if (bandPicker_)
        bandPicker_->close();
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

// --- toggles and entry order ----------------------------------------------------------------------

void EntryDialog::bandingToggled()
{
    const bool on = bandingToggle_->isChecked();
    host_.settings().setEdgeBandingEnabled(on ? 1 : 0);
    for (QLineEdit* e : {topBandField_, bottomBandField_, leftBandField_, rightBandField_}) {
        if (!on)
            e->clear();
        e->setEnabled(on);
    }
    bandCaption_->setEnabled(on);
    entryOrder1Button_->setEnabled(on);
    entryOrder2Button_->setEnabled(on);
}

void EntryDialog::textureToggled()
{
    const bool on = textureToggle_->isChecked();
    textureBox_->setEnabled(on);
    // An element being corrected keeps its own grain flag.
    if (!correctionIndex_)
        textureBox_->setChecked(on && jobSettings().grainDefault());
}

void EntryDialog::labelsToggled()
{
    const bool on = labelsToggle_->isChecked();
    labelField_->setEnabled(on);
    labelCaption_->setEnabled(on);
    host_.settings().setElementLabelsEnabled(on ? 1 : 0);
    if (!on)
        labelField_->clear();
}

std::vector<QWidget*> EntryDialog::entryOrder() const
{
    if (entryOrder2Button_->isChecked())
        return {lengthField_,  widthField_,      quantityField_, textureBox_,    labelField_,
                topBandField_, bottomBandField_, leftBandField_, rightBandField_};
    return {lengthField_,    topBandField_,  bottomBandField_, widthField_, leftBandField_,
            rightBandField_, quantityField_, textureBox_,      labelField_};
}

std::vector<QWidget*> EntryDialog::tabOrder() const
{
    std::vector<QWidget*> order = entryOrder();
    order.insert(order.end(), {bandingToggle_, labelsToggle_, textureToggle_, drawingToggle_, entryOrder1Button_,
                               entryOrder2Button_, okButton_, bandList_, bandPickerButton_});
    return order;
}

void EntryDialog::applyEntryOrder(int order)
{
    host_.settings().setEntryOrder(static_cast<std::uint8_t>(order));
    const std::vector<QWidget*> chain = entryOrder();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    focusAndSelect(lengthField_);
}

} // namespace korvadel
