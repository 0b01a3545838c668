/*
 * Builds the element entry page. On the left are the size, band, quantity and label fields, the
 * grain checkbox, four toggles, two entry-order radio buttons, OK and a preview; on the right is
 * the band list. The toggles write their state into the settings and enable or disable the
 * controls they govern, and applySettings sets them from the settings and runs their handlers
 * again. The chosen entry order sets the Enter chain (entryOrder) and the Tab chain (tabOrder).
 * The dialog is installed as event filter on every control and hands their events on to
 * controlEvent. Attaching or closing a job window drops any correction; redraw feeds the preview
 * with the typed sizes, the usable board and the focused field.
 */
#include "entry/entry_element_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "entry/element_preview.h"
#include "entry/entry_band_list.h"
#include "entry/entry_dialog.h"
#include "model/screens/job_settings.h"
#include "model/lists/entry_rules.h"
#include "model/settings/settings_block.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "util/numeric.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

// The page itself: its controls, the toggles, the entry order, the drawing and what attaching,
// activating and closing a job window do to it. entry_element_keys.cpp holds the field flow and
// the keys, entry_element_confirm.cpp confirming and correcting.

namespace {

// A maxLength of 0 or less keeps the default length, and an empty hint sets none.
QLineEdit* lineEdit(const char* name, int maxLength, const QString& hint, QWidget* parent)
{
    auto* e = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (!hint.isEmpty())
        setHint(e, hint);
    return e;
}

QToolButton* toggle(const char* name, const QString& caption, const QString& hint, QWidget* parent)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setCheckable(true);
    // Reached with Tab, not taken by a click from the field being typed in.
    b->setFocusPolicy(Qt::TabFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A toggle that is down must look down in every style.
    b->setStyleSheet(QStringLiteral(
        "QToolButton { padding: 3px; border: 1px solid #9a9a9a; border-radius: 2px; "
        "background: #ececec; } QToolButton:checked { background: #b4bccc; "
        "border: 1px solid #404858; font-weight: bold; } QToolButton:focus { border: 2px solid #2050c0; }"));
    setHint(b, hint);
    return b;
}

} // namespace

// buildFields must run before the connects and event filters below, since they use the widgets it
// creates.
EntryElementPage::EntryElementPage(EntryDialog& dialog, JobWindowHost& host, const QImage* texture, QWidget* parent)
    : QWidget(parent), dialog_(dialog), host_(host), texture_(texture)
{
    setObjectName(QStringLiteral("TabSheet1"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QWidget(this);
    buildFields(left);
    row->addWidget(left, 1);
    bandList_ = new EntryBandList(dialog_, host_, this);
    row->addWidget(bandList_, 1);

    connect(bandingToggle_, &QToolButton::clicked, this, [this] { bandingToggled(); });
    connect(textureToggle_, &QToolButton::clicked, this, [this] { textureToggled(); });
    // The drawing toggle also reapplies the grain toggle before redrawing.
    connect(drawingToggle_, &QToolButton::clicked, this, [this] {
        textureToggled();
        redraw();
    });
    connect(labelsToggle_, &QToolButton::clicked, this, [this] { labelsToggled(); });
    connect(entryOrder1Button_, &QRadioButton::clicked, this, [this] { applyEntryOrder(1); });
    connect(entryOrder2Button_, &QRadioButton::clicked, this, [this] { applyEntryOrder(2); });
    connect(okButton_, &QPushButton::clicked, this, [this] { confirmEntry(); });
    connect(textureBox_, &QCheckBox::clicked, this, [this] { redraw(); });
    connect(preview_, &ElementPreview::resized, this, [this] { redraw(); });
    QListWidget* bands = bandList_->list();
    // The band list's viewport is included because a scroll area's mouse events arrive at its
    // viewport, not at the list itself.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lengthField_, topBandField_, bottomBandField_, leftBandField_, widthField_, rightBandField_,
             quantityField_, labelField_, textureBox_, bands, bands->viewport(), bandingToggle_, textureToggle_,
             labelsToggle_, drawingToggle_, bandList_->pickerButton(), entryOrder1Button_, entryOrder2Button_,
             okButton_})
        w->installEventFilter(&dialog_);

    // Band fields accept drops of the band-id drag that controlEvent starts from band fields.
    for (QLineEdit* e : {topBandField_, bottomBandField_, leftBandField_, rightBandField_})
        e->setAcceptDrops(true);
}

void EntryElementPage::buildFields(QWidget* left)
{
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    lengthField_ = lineEdit("Edit1", 6, tr("Polje za unos duzine elementa"), left);
    widthField_ = lineEdit("Edit5", 6, tr("Polje za unos sirine elementa"), left);
    // Band ids go up to 255.
    topBandField_ = lineEdit("Edit2", 3, tr("Gornje kantovanje duzine"), left);
    bottomBandField_ = lineEdit("Edit3", 3, tr("Donje kantovanje duzine"), left);
    leftBandField_ = lineEdit("Edit4", 3, tr("Levo kantovanje sirine"), left);
    rightBandField_ = lineEdit("Edit6", 3, tr("Desno kantovanje sirine"), left);
    quantityField_ = lineEdit("Edit7", 6, tr("Polje za unos broja komada"), left);
    labelField_ = lineEdit("Edit8", 25, tr("Polje za unos oznake elementa"), left);
    infoIdField_ = lineEdit("Edit9", 0, QString(), left);
    infoIdField_->setFocusPolicy(Qt::NoFocus);
    infoIdField_->setReadOnly(true);
    infoIdField_->setFixedWidth(26);
    infoIdField_->hide();
    // Each band field is wide enough for the text "2555" plus a margin of 10, and never narrower
    // than 36 pixels.
    for (QLineEdit* e : {topBandField_, bottomBandField_, leftBandField_, rightBandField_})
        e->setFixedWidth(std::max(36, e->fontMetrics().horizontalAdvance(QStringLiteral("2555")) + 10));
    textureBox_ = named(new QCheckBox(tr("TEXTURA"), left), "CheckBox1");
    setHint(textureBox_, tr("Da li element prati teksturu (ne sme da se rotira) ?"));

    bandCaption_ = boldLabel(tr("KANTOVANJE"), left);
    bandCaption_->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(boldLabel(tr("DIM"), left), 0, 1);
    grid->addWidget(bandCaption_, 0, 2, 1, 2);
    // The unit the sizes are typed in stands beside them: "800" means 800 cm when it says cm.
    const auto sizeWithUnit = [left](QLineEdit* field, QLabel*& unit, const char* name) {
        auto* box = new QWidget(left);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(3);
        field->setParent(box);
        // Room for its six characters, whatever else the page has to show.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 10);
        row->addWidget(field, 1);
        unit = named(new QLabel(box), name);
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("mm")) + 2);
        row->addWidget(unit);
        return box;
    };
    grid->addWidget(new QLabel(tr("Duzina:"), left), 1, 0);
    grid->addWidget(sizeWithUnit(lengthField_, lengthUnitLabel_, "LengthUnit"), 1, 1);
    grid->addWidget(topBandField_, 1, 2);
    grid->addWidget(bottomBandField_, 1, 3);
    grid->addWidget(new QLabel(tr("Sirina:"), left), 2, 0);
    grid->addWidget(sizeWithUnit(widthField_, widthUnitLabel_, "WidthUnit"), 2, 1);
    grid->addWidget(leftBandField_, 2, 2);
    grid->addWidget(rightBandField_, 2, 3);
    grid->addWidget(new QLabel(tr("Komada:"), left), 3, 0);
    grid->addWidget(quantityField_, 3, 1);
    grid->addWidget(textureBox_, 3, 2, 1, 2);
    labelCaption_ = new QLabel(tr("Oznaka:"), left);
    labelCaption_->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(labelCaption_, 4, 0);
    grid->addWidget(labelField_, 4, 1, 1, 2);
    grid->addWidget(infoIdField_, 4, 3);

    bandingToggle_ = toggle("SpeedButton1", tr("KANTOVANJE"),
                            tr("Ukljucivanje / Iskljucivanje kantovanja"), left);
    labelsToggle_ = toggle("SpeedButton3", tr("OZNAKE ELEM."),
                           tr("Ukljucivanje / Iskljucivanje unosa oznaka elemenata"), left);
    textureToggle_ = toggle("SpeedButton2", tr("TEKSTURA"),
                            tr("Ukljucivanje / Iskljucivanje pracenja teksture"), left);
    drawingToggle_ =
        toggle("SpeedButton4", tr("CRTANJE SLIKE"),
               tr("Ukljucivanje / Iskljucivanje crtanja slicice elementa koji se unosi"), left);
    // The preview is drawn from the start until this toggle is turned off.
    drawingToggle_->setChecked(true);
    grid->addWidget(bandingToggle_, 5, 0, 1, 2);
    grid->addWidget(labelsToggle_, 5, 2, 1, 2);
    grid->addWidget(textureToggle_, 6, 0, 1, 2);
    grid->addWidget(drawingToggle_, 6, 2, 1, 2);

    entryOrder1Button_ = named(new QRadioButton(tr("UNOS 1"), left), "RadioButton1");
    entryOrder2Button_ = named(new QRadioButton(tr("UNOS 2"), left), "RadioButton2");
    for (QRadioButton* r : {entryOrder1Button_, entryOrder2Button_}) {
        setHint(r, tr("Izbor redosleda unosa informacija"));
        r->setFocusPolicy(Qt::TabFocus);
    }
    okButton_ = named(new QPushButton(tr("OK    "), left), "BitBtn1");
    okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    okButton_->setLayoutDirection(Qt::RightToLeft); // the glyph on the right
    okButton_->setFocusPolicy(Qt::TabFocus);
    // With autoDefault off, the button does not become the dialog's default, so Enter is left to
    // handleEnter; Enter on the focused button clicks it through controlEvent.
    okButton_->setAutoDefault(false);
    grid->addWidget(entryOrder1Button_, 7, 0, 1, 2);
    grid->addWidget(entryOrder2Button_, 7, 2, 1, 2);
    grid->addWidget(okButton_, 8, 0, 1, 4);

    // The preview asks drawingOn each time, so it follows the drawing toggle.
    preview_ = named(new ElementPreview([this] { return drawingOn(); }, left), "PaintBox1");
    setHint(preview_, tr("Mini prikaz elementa koji se unosi"));
    preview_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(preview_, 9, 0, 1, 4);
    grid->setRowStretch(9, 1);
}

void EntryElementPage::applySettings()
{
    const QColor editColour = colourFromSetting(host_.settings().controlsBackgroundColour(), dialog_.palette());
    for (QLineEdit* e : {lengthField_, topBandField_, bottomBandField_, leftBandField_, widthField_, rightBandField_,
                         quantityField_, labelField_, infoIdField_}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, editColour);
        e->setPalette(p);
    }
    // The label's length limit comes from the element's label capacity, replacing the 25 set when
    // it was built.
    labelField_->setMaxLength(static_cast<int>(Element::kLabelCapacity));
    SettingsBlock& settings = host_.settings();
    bandingToggle_->setChecked(settings.edgeBandingEnabled() != 0);
    bandingToggled();
    // Grain entry is always switched on here; windowActivated then aligns it with the current
    // board.
    textureToggle_->setChecked(true);
    textureToggled();
    labelsToggle_->setChecked(settings.elementLabelsEnabled() != 0);
    labelsToggled();
    int order = settings.storedEntryOrder();
    // Order 2 confirms from the right band field, which is disabled while banding is off, so
    // without banding the order falls back to 1. A stored value outside 1 and 2 also becomes 1.
    if ((order != 1 && order != 2) || !bandingToggle_->isChecked())
        order = 1;
    (order == 2 ? entryOrder2Button_ : entryOrder1Button_)->setChecked(true);
    applyEntryOrder(order);
    showLengthUnit();
}

void EntryElementPage::focusFirstField()
{
    focusAndSelect(lengthField_);
}

void EntryElementPage::showLengthUnit()
{
    const QString unit = QString::fromLatin1(lengthUnitName(host_.settings().lengthUnit()));
    lengthUnitLabel_->setText(unit);
    widthUnitLabel_->setText(unit);
    redraw();
}

// --- job windows ----------------------------------------------------------------------------------

void EntryElementPage::jobWindowAttached()
{
    // A newly attached window drops any correction and empties every field, since a held index
    // would refer to another job's elements.
    correctionIndex_.reset();
    correctionList_.clear();
    closeAfterCorrection_ = false;
    infoIdField_->hide();
    resetFields(false);
    redraw();
}

void EntryElementPage::jobWindowClosed()
{
    // Only the correction state is dropped; the fields keep what was typed.
    correctionIndex_.reset();
    correctionList_.clear();
    closeAfterCorrection_ = false;
}

void EntryElementPage::windowActivated()
{
    // Grain entry follows the current material: on for a board with grain. An element being
    // corrected keeps its own grain flag, whatever the current board has.
    textureToggle_->setChecked(dialog_.jobSettings().grainDefault());
    textureToggled();
    redraw();
}

// --- toggles and entry order ----------------------------------------------------------------------

void EntryElementPage::bandingToggled()
{
    // Turning banding off empties the band fields and disables both entry-order buttons as well.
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

void EntryElementPage::textureToggled()
{
    const bool on = textureToggle_->isChecked();
    textureBox_->setEnabled(on);
    // An element being corrected keeps its own grain flag.
    if (!correctionIndex_)
        textureBox_->setChecked(on && dialog_.jobSettings().grainDefault());
}

void EntryElementPage::labelsToggled()
{
    const bool on = labelsToggle_->isChecked();
    labelField_->setEnabled(on);
    labelCaption_->setEnabled(on);
    host_.settings().setElementLabelsEnabled(on ? 1 : 0);
    // Turning labels off also empties the label field, so no label is entered from hidden text.
    if (!on)
        labelField_->clear();
}

std::vector<QWidget*> EntryElementPage::entryOrder() const
{
    // Both orders hold the same nine widgets. Order 1 goes row by row, each size followed by its
    // bands; order 2 takes sizes, quantity, grain and label first and the four bands last.
    if (entryOrder2Button_->isChecked())
        return {lengthField_,  widthField_,      quantityField_, textureBox_,    labelField_,
                topBandField_, bottomBandField_, leftBandField_, rightBandField_};
    return {lengthField_,    topBandField_,  bottomBandField_, widthField_, leftBandField_,
            rightBandField_, quantityField_, textureBox_,      labelField_};
}

std::vector<QWidget*> EntryElementPage::tabOrder() const
{
    // Tab reaches the same fields first, then the toggles, order buttons, OK and the band list
    // controls.
    std::vector<QWidget*> order = entryOrder();
    order.insert(order.end(), {bandingToggle_, labelsToggle_, textureToggle_, drawingToggle_, entryOrder1Button_,
                               entryOrder2Button_, okButton_, bandList_->list(), bandList_->pickerButton()});
    return order;
}

void EntryElementPage::applyEntryOrder(int order)
{
    // The choice is stored in settings, and Qt's own tab chain is relinked to match, with the
    // focus sent back to the length field.
    host_.settings().setEntryOrder(static_cast<std::uint8_t>(order));
    const std::vector<QWidget*> chain = entryOrder();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    focusAndSelect(lengthField_);
}

// --- drawing: the element preview follows the typed sizes and the field that has the focus --------

bool EntryElementPage::drawingOn() const
{
    // Checks for null, so it works even when called before the toggle has been built.
    return drawingToggle_ != nullptr && drawingToggle_->isChecked();
}

void EntryElementPage::redraw()
{
    // Nothing is drawn while drawing is off or before the preview exists.
    if (!drawingOn() || preview_ == nullptr)
        return;
    PreviewInput input;
    input.lengthText = lengthField_->text();
    input.widthText = widthField_->text();
    input.lengthUnit = host_.settings().lengthUnit();
    const JobSettings settings = dialog_.jobSettings();
    input.boardLength = settings.usableBoardLength();
    input.boardWidth = settings.usableBoardWidth();
    input.texture = texture_;
    // The focused field tells the preview which size or side to highlight; the grain box counts
    // only while it is unticked.
    QWidget* focus = QApplication::focusWidget();
    if (focus == lengthField_)
        input.focus = PreviewFocus::Length;
    else if (focus == widthField_)
        input.focus = PreviewFocus::Width;
    else if (focus == topBandField_)
        input.focus = PreviewFocus::Top;
    else if (focus == bottomBandField_)
        input.focus = PreviewFocus::Bottom;
    else if (focus == leftBandField_)
        input.focus = PreviewFocus::Left;
    else if (focus == rightBandField_)
        input.focus = PreviewFocus::Right;
    else if (focus == textureBox_ && !textureBox_->isChecked())
        input.focus = PreviewFocus::TextureUnticked;
    drawElementPreview(preview_->surface(), input);
    preview_->update();
}

} // namespace korvadel
