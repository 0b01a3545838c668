#include "entry/entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDrag>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/edge_band_picker.h"
#include "entry/element_preview.h"
#include "model/band_list_commands.h"
#include "model/element_entry.h"
#include "model/settings_block.h"
#include "model/side_lists.h"
#include "model/user_interface_block.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "platform/stored_text.h"
#include "platform/ui_services.h"
#include "platform/window_placement.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_editor.h"
#include "widgets/job_window_host.h"
#include "widgets/undo_keys.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

namespace {

constexpr int kInfoRows = AddInfoRecord::kFieldCount + 1; // the empty row, then fields 1..20
constexpr auto kBandMime = "application/x-korvadel-band";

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
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A toggle that is down must look down in every style.
    b->setStyleSheet(QStringLiteral("QToolButton { padding: 3px; border: 1px solid #9a9a9a; border-radius: 2px; "
                                    "background: #ececec; } QToolButton:checked { background: #b4bccc; "
                                    "border: 1px solid #404858; font-weight: bold; }"));
    setHint(b, hint);
    return b;
}

// Field editors of the information grid keep at most 50 characters, with a beep for the rest.
class InfoDelegate final : public QStyledItemDelegate {
  public:
    InfoDelegate(UiServices& ui, QObject* filter, QObject* parent)
        : QStyledItemDelegate(parent), ui_(ui), filter_(filter)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->installEventFilter(filter_);
            QObject::connect(line, &QLineEdit::textEdited, line, [this, line](const QString& text) {
                if (text.size() > static_cast<int>(AddInfoRecord::kFieldCapacity)) {
                    line->setText(text.left(static_cast<int>(AddInfoRecord::kFieldCapacity)));
                    ui_.beep();
                }
            });
        }
        return editor;
    }

  private:
    UiServices& ui_;
    QObject* filter_;
};

} // namespace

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
    for (QLineEdit* e : {edit1_, edit2_, edit3_, edit4_, edit5_, edit6_, edit7_, edit8_, edit9_}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, editColour);
        e->setPalette(p);
    }
    edit8_->setMaxLength(static_cast<int>(Element::kLabelCapacity));
    SettingsBlock& settings = host_.settings();
    speedButton1_->setChecked(settings.edgeBandingEnabled() != 0);
    SpeedButton1Click();
    speedButton2_->setChecked(true);
    textureAction();
    speedButton3_->setChecked(settings.elementLabelsEnabled() != 0);
    SpeedButton3Click();
    int order = settings.storedEntryOrder();
    if ((order != 1 && order != 2) || !speedButton1_->isChecked())
        order = 1;
    (order == 2 ? radioButton2_ : radioButton1_)->setChecked(true);
    applyEntryOrder(order);
    restorePlacement();
    clearInfoCells();
    pages_->setCurrentIndex(0);
    focusAndSelect(edit1_);
}

EntryDialog::~EntryDialog() = default;

void EntryDialog::buildBasicPage(QWidget* page)
{
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QWidget(page);
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    edit1_ = lineEdit("Edit1", 6, QStringLiteral("Polje za unos duzine elementa"), left);
    edit5_ = lineEdit("Edit5", 6, QStringLiteral("Polje za unos sirine elementa"), left);
    edit2_ = lineEdit("Edit2", 2, QStringLiteral("Gornje kantovanje duzine"), left);
    edit3_ = lineEdit("Edit3", 2, QStringLiteral("Donje kantovanje duzine"), left);
    edit4_ = lineEdit("Edit4", 2, QStringLiteral("Levo kantovanje sirine"), left);
    edit6_ = lineEdit("Edit6", 2, QStringLiteral("Desno kantovanje sirine"), left);
    edit7_ = lineEdit("Edit7", 6, QStringLiteral("Polje za unos broja komada"), left);
    edit8_ = lineEdit("Edit8", 25, QStringLiteral("Polje za unos oznake elementa"), left);
    edit9_ = lineEdit("Edit9", 0, QString(), left);
    edit9_->setFocusPolicy(Qt::NoFocus);
    edit9_->setReadOnly(true);
    edit9_->setFixedWidth(26);
    edit9_->hide();
    for (QLineEdit* e : {edit2_, edit3_, edit4_, edit6_})
        e->setFixedWidth(32);
    checkBox1_ = named(new QCheckBox(QStringLiteral("TEXTURA"), left), "CheckBox1");
    setHint(checkBox1_, QStringLiteral("Da li element prati teksturu (ne sme da se rotira) ?"));

    bandCaption_ = boldLabel(QStringLiteral("KANTOVANJE"), left);
    bandCaption_->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(boldLabel(QStringLiteral("DIM"), left), 0, 1);
    grid->addWidget(bandCaption_, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Duzina:"), left), 1, 0);
    grid->addWidget(edit1_, 1, 1);
    grid->addWidget(edit2_, 1, 2);
    grid->addWidget(edit3_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Sirina:"), left), 2, 0);
    grid->addWidget(edit5_, 2, 1);
    grid->addWidget(edit4_, 2, 2);
    grid->addWidget(edit6_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Komada:"), left), 3, 0);
    grid->addWidget(edit7_, 3, 1);
    grid->addWidget(checkBox1_, 3, 2, 1, 2);
    labelCaption_ = new QLabel(QStringLiteral("Oznaka:"), left);
    labelCaption_->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(labelCaption_, 4, 0);
    grid->addWidget(edit8_, 4, 1, 1, 2);
    grid->addWidget(edit9_, 4, 3);

    speedButton1_ = toggle("SpeedButton1", QStringLiteral("KANTOVANJE"),
                           QStringLiteral("Ukljucivanje / Iskljucivanje kantovanja"), left);
    speedButton3_ = toggle("SpeedButton3", QStringLiteral("OZNAKE ELEM."),
                           QStringLiteral("Ukljucivanje / Iskljucivanje unosa oznaka elemenata"), left);
    speedButton2_ = toggle("SpeedButton2", QStringLiteral("TEKSTURA"),
                           QStringLiteral("Ukljucivanje / Iskljucivanje pracenja teksture"), left);
    speedButton4_ = toggle("SpeedButton4", QStringLiteral("CRTANJE SLIKE"),
                           QStringLiteral("Ukljucivanje / Iskljucivanje crtanja slicice elementa koji se unosi"), left);
    speedButton4_->setChecked(true);
    grid->addWidget(speedButton1_, 5, 0, 1, 2);
    grid->addWidget(speedButton3_, 5, 2, 1, 2);
    grid->addWidget(speedButton2_, 6, 0, 1, 2);
    grid->addWidget(speedButton4_, 6, 2, 1, 2);

    radioButton1_ = named(new QRadioButton(QStringLiteral("UNOS 1"), left), "RadioButton1");
    radioButton2_ = named(new QRadioButton(QStringLiteral("UNOS 2"), left), "RadioButton2");
    for (QRadioButton* r : {radioButton1_, radioButton2_}) {
        setHint(r, QStringLiteral("Izbor redosleda unosa informacija"));
        r->setFocusPolicy(Qt::NoFocus);
    }
    bitBtn1_ = named(new QPushButton(QStringLiteral("OK    "), left), "BitBtn1");
    bitBtn1_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    bitBtn1_->setLayoutDirection(Qt::RightToLeft); // the glyph on the right
    bitBtn1_->setFocusPolicy(Qt::NoFocus);
    bitBtn1_->setAutoDefault(false);
    grid->addWidget(radioButton1_, 7, 0, 1, 2);
    grid->addWidget(radioButton2_, 7, 2, 1, 2);
    grid->addWidget(bitBtn1_, 8, 0, 1, 4);

    paintBox1_ = named(new ElementPreview([this] { return drawingOn(); }, left), "PaintBox1");
    setHint(paintBox1_, QStringLiteral("Mini prikaz elementa koji se unosi"));
    paintBox1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(paintBox1_, 9, 0, 1, 4);
    grid->setRowStretch(9, 1);
    row->addWidget(left, 1);

    auto* right = new QWidget(page);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(boldLabel(QStringLiteral("IZABRANE KANT TRAKE"), right));
    listBox1_ = named(new QListWidget(right), "ListBox1");
    setHint(listBox1_, QStringLiteral("Spisak koriscenih vrsta kant traka u ovom poslu"));
    listBox1_->setContextMenuPolicy(Qt::CustomContextMenu);
    rightLayout->addWidget(listBox1_, 1);
    speedButton5_ = named(new QToolButton(right), "SpeedButton5");
    speedButton5_->setText(QStringLiteral("I Z B O R  K T"));
    setHint(speedButton5_, QStringLiteral("Pozivanje magacina kant traka"));
    speedButton5_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    speedButton5_->setFocusPolicy(Qt::NoFocus);
    speedButton5_->setCheckable(false);
    connect(speedButton5_, &QToolButton::clicked, this, [this] { toggleBandPicker(); });
    rightLayout->addWidget(speedButton5_);
    row->addWidget(right, 1);

    pm1_ = named(new QMenu(this), "PM1");
    QAction* save = pm1_->addAction(QStringLiteral("Zapamti kao podrazumevani spisak kant traka"));
    QAction* del = pm1_->addAction(QStringLiteral("Obrisi selektovanu kant traku sa spiska"));
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    QAction* delAll = pm1_->addAction(QStringLiteral("Obrisi ceo spisak kant traka"));
    delAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* changeId = pm1_->addAction(QStringLiteral("Promeni ID selektovane trake (oprez sa ovom funkcijom!)"));
    connect(save, &QAction::triggered, this, [this] { saveDefaultBands(); });
    connect(del, &QAction::triggered, this, [this] { deleteSelectedBand(); });
    connect(delAll, &QAction::triggered, this, [this] { deleteAllBands(); });
    connect(changeId, &QAction::triggered, this, [this] { changeSelectedBandId(); });
    connect(listBox1_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm1_->popup(listBox1_->viewport()->mapToGlobal(at)); });

    // Signals and the key preview.
    connect(speedButton1_, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(speedButton2_, &QToolButton::clicked, this, [this] { textureAction(); });
    connect(speedButton4_, &QToolButton::clicked, this, [this] {
        textureAction();
        redraw();
    });
    connect(speedButton3_, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(radioButton1_, &QRadioButton::clicked, this, [this] { applyEntryOrder(1); });
    connect(radioButton2_, &QRadioButton::clicked, this, [this] { applyEntryOrder(2); });
    connect(bitBtn1_, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(checkBox1_, &QCheckBox::clicked, this, [this] { redraw(); });
    connect(paintBox1_, &ElementPreview::resized, this, [this] { redraw(); });
    for (QWidget* w : std::initializer_list<QWidget*>{edit1_, edit2_, edit3_, edit4_, edit5_, edit6_, edit7_, edit8_,
                                                      checkBox1_, listBox1_, listBox1_->viewport()})
        w->installEventFilter(this);
    for (QLineEdit* e : {edit2_, edit3_, edit4_, edit6_})
        e->setAcceptDrops(true);
    // A row dragged from the band catalogue picker adds that band.
    listBox1_->setAcceptDrops(true);
    listBox1_->viewport()->setAcceptDrops(true);
}

void EntryDialog::buildInfoPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    sg1_ = named(new QTableWidget(kInfoRows, 2, page), "SG1");
    sg1_->setHorizontalHeaderLabels({QStringLiteral("RB"), QStringLiteral("DODATNE INFORMACIJE")});
    QFont bold = sg1_->horizontalHeader()->font();
    bold.setBold(true);
    sg1_->horizontalHeader()->setFont(bold);
    sg1_->verticalHeader()->hide();
    sg1_->verticalHeader()->setDefaultSectionSize(16);
    sg1_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sg1_->setColumnWidth(0, 23);
    sg1_->horizontalHeader()->setStretchLastSection(true);
    sg1_->setSelectionMode(QAbstractItemView::SingleSelection);
    sg1_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    sg1_->setItemDelegate(new InfoDelegate(host_.ui(), this, sg1_));
    sg1_->installEventFilter(this);
    connect(sg1_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int limit = static_cast<int>(AddInfoRecord::kFieldCapacity);
        if (item->column() == 1 && item->text().size() > limit) {
            item->setText(item->text().left(limit));
            host_.ui().beep();
        }
    });
    QPalette p = sg1_->palette();
    p.setColor(QPalette::Highlight, colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()));
    p.setColor(QPalette::HighlightedText, colourFromSetting(host_.settings().selectedTextColour(), palette()));
    sg1_->setPalette(p);
    layout->addWidget(sg1_);
}

// --- attaching to job windows -------------------------------------------------------------------

void EntryDialog::attachJobWindow(JobEditor* window)
{
    job_ = window;
    jobWidget_ = window != nullptr ? window->editorWidget() : nullptr;
    disconnect(restoredConnection_);
    if (window == nullptr) {
        setWindowTitle(QStringLiteral("Unos podataka"));
        return;
    }
    restoredConnection_ = window->onJobRestored(this, [this](std::uint32_t parts) { jobRestored(parts); });
    bands_ = window->job().edgeBands;
    setWindowTitle(QStringLiteral("Unos podataka - ") + window->caption());
    correctionIndex_.reset();
    closeAfterCorrection_ = false;
    edit9_->hide();
    ResetFields(false);
    RefreshBandList();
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
        connect(picker, &EdgeBandPicker::bandChosen, this, [this](const std::string& code) { AddBandByCode(code); });
}

void EntryDialog::jobWindowClosed(const QWidget* window)
{
    // The pointer may already have let go of a window being destroyed.
    if (jobWidget_ != nullptr && window != jobWidget_)
        return;
    correctionIndex_.reset();
    closeAfterCorrection_ = false;
    job_ = nullptr;
    jobWidget_ = nullptr;
    setWindowTitle(QStringLiteral("Unos podataka"));
}

void EntryDialog::FormActivate()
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
    speedButton2_->setChecked(host_.settings().grainDefault() != 0);
    textureAction();
    bands_ = window->job().edgeBands;
    RefreshBandList();
    setWindowTitle(QStringLiteral("Unos podataka - ") + window->caption());
    redraw();
}

void EntryDialog::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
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

void EntryDialog::SpeedButton1Click()
{
    const bool on = speedButton1_->isChecked();
    host_.settings().setEdgeBandingEnabled(on ? 1 : 0);
    for (QLineEdit* e : {edit2_, edit3_, edit4_, edit6_}) {
        if (!on)
            e->clear();
        e->setEnabled(on);
    }
    bandCaption_->setEnabled(on);
    radioButton1_->setEnabled(on);
    radioButton2_->setEnabled(on);
}

void EntryDialog::textureAction()
{
    const bool on = speedButton2_->isChecked();
    checkBox1_->setEnabled(on);
    // An element being corrected keeps its own grain flag.
    if (!correctionIndex_)
        checkBox1_->setChecked(on && host_.settings().grainDefault() != 0);
}

void EntryDialog::SpeedButton3Click()
{
    const bool on = speedButton3_->isChecked();
    edit8_->setEnabled(on);
    labelCaption_->setEnabled(on);
    host_.settings().setElementLabelsEnabled(on ? 1 : 0);
    if (!on)
        edit8_->clear();
}

std::vector<QWidget*> EntryDialog::entryOrder() const
{
    if (radioButton2_->isChecked())
        return {edit1_, edit5_, edit7_, checkBox1_, edit8_, edit2_, edit3_, edit4_, edit6_};
    return {edit1_, edit2_, edit3_, edit5_, edit4_, edit6_, edit7_, checkBox1_, edit8_};
}

void EntryDialog::applyEntryOrder(int order)
{
    host_.settings().setEntryOrder(static_cast<std::uint8_t>(order));
    const std::vector<QWidget*> chain = entryOrder();
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
    focusAndSelect(edit1_);
}

void EntryDialog::focusAndSelect(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

void EntryDialog::moveFocusOn(QWidget* from)
{
    const std::vector<QWidget*> chain = entryOrder();
    const auto at = std::find(chain.begin(), chain.end(), from);
    const std::size_t start = at == chain.end() ? chain.size() - 1 : static_cast<std::size_t>(at - chain.begin());
    for (std::size_t step = 1; step <= chain.size(); ++step) {
        QWidget* next = chain[(start + step) % chain.size()];
        if (next->isEnabled()) {
            focusAndSelect(next);
            return;
        }
    }
}

bool EntryDialog::isBandField(const QObject* o) const
{
    return bandSide(o) >= 0;
}

int EntryDialog::bandSide(const QObject* o) const
{
    if (o == edit2_)
        return 0;
    if (o == edit3_)
        return 1;
    if (o == edit4_)
        return 2;
    if (o == edit6_)
        return 3;
    return -1;
}

bool EntryDialog::handleEnter(QWidget* focus)
{
    if (focus == nullptr || focus == sg1_ || sg1_->isAncestorOf(focus))
        return false;
    const bool labelOn = edit8_->isEnabled();
    const bool textureOn = checkBox1_->isEnabled();
    bool confirms = false;
    if (radioButton2_->isChecked())
        confirms = focus == edit6_;
    else
        confirms = (focus == edit8_ && labelOn) || (focus == checkBox1_ && !labelOn) ||
                   (focus == edit7_ && !labelOn && !textureOn);
    if (confirms) {
        BitBtn1Click();
        return true;
    }
    leaveField(focus);
    return true;
}

void EntryDialog::leaveField(QWidget* focus)
{
    if (auto* field = qobject_cast<QLineEdit*>(focus); field != nullptr && isBandField(field)) {
        bool refused = false;
        QWidget* target = leaveBandField(field, refused);
        if (refused)
            return;
        justChecked_ = field;
        if (target != nullptr) {
            focusAndSelect(target);
            return;
        }
    }
    moveFocusOn(focus);
}

QWidget* EntryDialog::leaveBandField(QLineEdit* field, bool& refused)
{
    refused = false;
    const QString text = field->text();
    if (text.isEmpty())
        return nullptr;
    const bool order2 = radioButton2_->isChecked();
    const auto refuse = [&] {
        host_.ui().beep();
        field->selectAll();
        field->setFocus(Qt::OtherFocusReason);
        refused = true;
        return nullptr;
    };
    if (bands_.size() <= 9 && text.size() > 1 && (field == edit2_ || field == edit4_)) {
        QLineEdit* opposite = field == edit2_ ? edit3_ : edit6_;
        const int first = text.at(0).isDigit() ? text.at(0).digitValue() : -1;
        const int second = text.at(1).isDigit() ? text.at(1).digitValue() : -1;
        if (first < 0 || !isUsableBandNumber(first, bands_))
            return refuse();
        field->setText(QString::number(first));
        if (second < 0 || !isUsableBandNumber(second, bands_)) {
            opposite->setText(text.mid(1, 1));
            return opposite;
        }
        opposite->setText(QString::number(second));
        if (field == edit2_)
            return order2 ? static_cast<QWidget*>(edit4_) : edit5_;
        return order2 ? static_cast<QWidget*>(edit6_) : edit7_;
    }
    const std::int32_t number = ParseInteger(toStored(text));
    if (!isUsableBandNumber(number, bands_))
        return refuse();
    field->setText(QString::number(number));
    return nullptr;
}

void EntryDialog::liveFilter(QLineEdit* field)
{
    if (host_.settings().liveFilterOff() != 0)
        return;
    const int unit = host_.settings().lengthUnit();
    const std::string before = toStored(field->text());
    const std::string cleaned = CleanNumericText(before, field == edit7_ ? 0 : -1, unit);
    if (cleaned != before) {
        field->setText(fromStored(cleaned));
        host_.ui().beep();
    } else if (field->hasSelectedText()) {
        return; // what the operator selected is replaced by what is typed next
    }
    field->setCursorPosition(static_cast<int>(field->text().size()));
}

// --- events -------------------------------------------------------------------------------------

void EntryDialog::switchPage()
{
    pages_->setCurrentIndex(1 - pages_->currentIndex());
    // The keys go on in the page now shown: its grid, or the first field of the entry.
    if (pages_->currentIndex() == 1)
        sg1_->setFocus(Qt::ShortcutFocusReason);
    else
        focusAndSelect(entryOrder().front());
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
        if (JobEditor* window = attached()) {
            correctionIndex_.reset();
            edit9_->hide();
            if (undoKey == UndoKey::Undo)
                window->undo();
            else
                window->redo();
        }
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == sg1_ || (widget != nullptr && sg1_->isAncestorOf(widget))) {
            if (!isInfoCommandKey(key))
                break;
            infoCommandKeyPress(key);
            return true;
        }
        if (watched == listBox1_) {
            if (key->key() == Qt::Key_Delete) {
                if ((key->modifiers() & Qt::ShiftModifier) != 0)
                    deleteAllBands();
                else
                    deleteSelectedBand();
                return true;
            }
            break;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return handleEnter(widget);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            leaveField(widget);
            return true;
        }
        if (watched == edit8_ && key->text() == QStringLiteral(","))
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == sg1_ || (widget != nullptr && sg1_->isAncestorOf(widget))) {
            if (isInfoCommandKey(key))
                return true;
            infoKeyRelease(key);
            break;
        }
        const int k = key->key();
        if ((watched == edit1_ || watched == edit5_ || watched == edit7_) && k != Qt::Key_Tab && k != Qt::Key_Return &&
            k != Qt::Key_Enter && k != Qt::Key_Shift && k != Qt::Key_Backtab)
            liveFilter(static_cast<QLineEdit*>(watched));
        break;
    }
    case QEvent::FocusIn:
        // Coming back to a field starts a new visit, whose leaving is checked again.
        if (watched == justChecked_)
            justChecked_ = nullptr;
        if (watched != listBox1_ && watched != listBox1_->viewport())
            redraw();
        break;
    case QEvent::FocusOut: {
        auto* focus = static_cast<QFocusEvent*>(event);
        if (watched == edit1_ || watched == edit5_)
            QTimer::singleShot(0, this, [this] { redraw(); });
        if (!isBandField(watched))
            break;
        auto* field = static_cast<QLineEdit*>(watched);
        if (justChecked_ == field) {
            justChecked_ = nullptr;
            break;
        }
        if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason)
            break;
        // Left by the mouse or a shortcut: checked once the focus has settled.
        QPointer<QLineEdit> guarded(field);
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded.isNull())
                return;
            bool refused = false;
            if (QWidget* target = leaveBandField(guarded, refused); target != nullptr)
                focusAndSelect(target);
        });
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (watched == listBox1_->viewport()) {
            dragSource_ = listBox1_;
            dragStart_ = mouse->position().toPoint();
        } else if (isBandField(watched) && !static_cast<QLineEdit*>(watched)->text().isEmpty()) {
            dragSource_ = widget;
            dragStart_ = mouse->position().toPoint();
        } else {
            dragSource_ = nullptr;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool fromList = watched == listBox1_->viewport() && dragSource_ == listBox1_;
        const bool fromField = dragSource_ == widget && isBandField(watched);
        if (!(mouse->buttons() & Qt::LeftButton) || !(fromList || fromField))
            break;
        if ((mouse->position().toPoint() - dragStart_).manhattanLength() < 5)
            break;
        QString payload;
        if (fromList) {
            const int line = listBox1_->currentRow();
            const JobEdgeBand* band = nthRecord(bands_, line + 1);
            if (band == nullptr)
                break;
            payload = QString::number(band->id());
        } else {
            payload = static_cast<QLineEdit*>(watched)->text();
        }
        dragSource_ = nullptr;
        auto* drag = new QDrag(widget);
        auto* mime = new QMimeData;
        mime->setData(QString::fromLatin1(kBandMime), payload.toUtf8());
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
        return fromField;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (watched == listBox1_->viewport()) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (EdgeBandPicker::bandCodeFromMime(drag->mimeData()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (!isBandField(watched))
            break;
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasFormat(QString::fromLatin1(kBandMime)) && drag->source() != watched) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        if (watched == listBox1_->viewport()) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (const auto code = EdgeBandPicker::bandCodeFromMime(drop->mimeData())) {
                drop->acceptProposedAction();
                AddBandByCode(*code);
            }
            return true;
        }
        if (!isBandField(watched))
            break;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(QString::fromLatin1(kBandMime)))
            return true;
        auto* field = static_cast<QLineEdit*>(watched);
        field->setText(QString::fromUtf8(drop->mimeData()->data(QString::fromLatin1(kBandMime))));
        drop->acceptProposedAction();
        activateWindow();
        focusAndSelect(field);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// --- confirming --------------------------------------------------------------------------------

void EntryDialog::BitBtn1Click()
{
    JobEditor* window = attached();
    if (window == nullptr) {
        host_.ui().beep();
        return;
    }
    Job& job = window->job();
    SettingsBlock& settings = host_.settings();

    EntryFields fields;
    fields.length = toStored(edit1_->text());
    fields.width = toStored(edit5_->text());
    fields.quantity = toStored(edit7_->text());
    fields.bands = {toStored(edit2_->text()), toStored(edit3_->text()), toStored(edit4_->text()),
                    toStored(edit6_->text())};
    fields.label = toStored(edit8_->text());
    fields.texture = checkBox1_->isChecked();
    fields.info = infoTexts();
    const auto materialIndex = static_cast<std::uint16_t>(std::max(0, job.currentMaterialPosition));
    PreparedEntry entry = prepareEntry(fields, settings.lengthUnit(), bands_, materialIndex);

    edit7_->setText(QString::number(entry.quantityRead));
    switch (entry.check) {
    case EntryCheck::QuantityTooLarge:
        // More pieces than an element can hold: a refused entry, not a silent one.
        tripleBeep(host_.ui());
        focusAndSelect(edit7_);
        return;
    case EntryCheck::QuantityNotPositive:
        focusAndSelect(edit7_);
        return;
    case EntryCheck::ZeroDimension:
        host_.ui().beep();
        return;
    case EntryCheck::BadBand: {
        tripleBeep(host_.ui());
        const std::array<QLineEdit*, 4> sides = {edit2_, edit3_, edit4_, edit6_};
        justChecked_ = nullptr;
        focusAndSelect(sides[static_cast<std::size_t>(entry.badBand)]);
        return;
    }
    case EntryCheck::Ok:
        break;
    }

    const bool sortAfterEntry = settings.sortAfterEntry() != 0;
    int currentRow = 0;
    if (correctionIndex_) {
        const std::size_t index = *correctionIndex_;
        if (index >= job.elements.size()) {
            correctionIndex_.reset();
            host_.ui().beep();
            return;
        }
        auto owned =
            std::make_unique<CorrectElementCommand>(index, entry.element, entry.info, entry.anyInfo, sortAfterEntry);
        CorrectElementCommand& command = *owned;
        window->runCommand(std::move(owned), [&](JobCommand&) {
            command.apply(job);
            if (command.resorted())
                window->RefreshElementGrid();
            else
                window->elementChanged(index);
            return true;
        });
        if (command.infoRecreated())
            host_.ui().showMessage(QString::fromLatin1(kMissingInfoOnCorrectionMessage));
        currentRow = static_cast<int>(index) + 1;
    } else {
        if (!entryFits(job.elements, entry.element, entry.anyInfo, settings.mergeEqualElements() != 0)) {
            tripleBeep(host_.ui());
            return;
        }
        if (settings.autoOversize() != 0 && !applyAutomaticOversize(entry.element, bands_, host_.edgeBandCatalogue()))
            host_.ui().showMessage(QString::fromLatin1(kOversizeFailedMessage));
        window->enterElement(std::make_unique<AddElementCommand>(
            entry.element, entry.info, entry.anyInfo,
            EntryOptions{.mergeEqual = settings.mergeEqualElements() != 0, .sortAfterEntry = sortAfterEntry}));
        currentRow = static_cast<int>(job.elements.size());
    }
    window->RefreshStatistics();
    ResetFields(true);
    focusAndSelect(edit1_);
    window->showElementRow(currentRow);

    if (correctionIndex_) {
        correctionIndex_.reset();
        edit9_->hide();
        if (closeAfterCorrection_) {
            closeAfterCorrection_ = false;
            close();
            window->focusElementGrid();
        }
    }
}

void EntryDialog::BeginCorrection(std::size_t index, bool closeAfterCorrection)
{
    JobEditor* window = attached() != nullptr ? attached() : activeJobWindow_();
    if (window == nullptr || index >= window->job().elements.size())
        return;
    if (window != attached())
        attachJobWindow(window);
    correctionIndex_ = index;
    closeAfterCorrection_ = closeAfterCorrection;
    const Element& e = window->job().elements[index];

    bool missing = false;
    const auto texts = infoTextsOf(e, window->job().addInfo, missing);
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        sg1_->item(f, 1)->setText(fromStored(texts[static_cast<std::size_t>(f - 1)]));
    if (missing)
        host_.ui().showMessage(QString::fromLatin1(kMissingInfoOnFillMessage));
    const int unit = host_.settings().lengthUnit();
    const auto shown = [unit, this](std::int32_t mm) {
        if (unit == length_unit::Centimetres)
            return fromStored(FormatDecimal(3, 1, mm * host_.settings().unitFactor()));
        if (unit == length_unit::Metres)
            return fromStored(FormatDecimal(1, 3, mm * host_.settings().unitFactor()));
        return QString::number(mm);
    };
    edit1_->setText(shown(e.length()).trimmed());
    edit5_->setText(shown(e.width()).trimmed());
    const std::array<QLineEdit*, 4> sides = {edit2_, edit3_, edit4_, edit6_};
    const auto edges = e.edges();
    for (std::size_t s = 0; s < 4; ++s)
        sides[s]->setText(edges[s] == 0 ? QString() : QString::number(edges[s]));
    edit7_->setText(QString::number(e.quantity()));
    edit8_->setText(fromStored(e.label()));
    checkBox1_->setChecked(e.texture() != 0);
    if (e.addInfoId() != 0) {
        edit9_->setText(QString::fromStdString(PadNumber(2, e.addInfoId())));
        edit9_->show();
    } else {
        edit9_->hide();
    }
    pages_->setCurrentIndex(0);
    focusAndSelect(edit1_);
    redraw();
}

void EntryDialog::ResetFields(bool afterEntry)
{
    if (checkBox1_->isEnabled())
        checkBox1_->setChecked(host_.settings().grainDefault() != 0);
    const SettingsBlock& s = host_.settings();
    if (!afterEntry || s.clearLengthAfterEntry() != 0)
        edit1_->clear();
    if (!afterEntry || s.clearWidthAfterEntry() != 0)
        edit5_->clear();
    if (!afterEntry)
        edit7_->clear();
    else if (s.clearQuantityAfterEntry() != 0)
        edit7_->setText(QStringLiteral("1"));
    if (!afterEntry || s.clearLabelAfterEntry() != 0)
        edit8_->clear();
    if (!afterEntry || s.clearBandsAfterEntry() != 0)
        for (QLineEdit* e : {edit2_, edit3_, edit4_, edit6_})
            e->clear();
    for (int f = 1; f <= AddInfoRecord::kFieldCount; ++f)
        sg1_->item(f, 1)->setText(QString());
}

// --- drawing --------------------------------------------------------------------------------------

bool EntryDialog::drawingOn() const
{
    return speedButton4_ != nullptr && speedButton4_->isChecked();
}

void EntryDialog::redraw()
{
    if (!drawingOn() || paintBox1_ == nullptr)
        return;
    PreviewInput input;
    input.lengthText = edit1_->text();
    input.widthText = edit5_->text();
    input.lengthUnit = host_.settings().lengthUnit();
    input.boardLength = host_.settings().usableBoardLength();
    input.boardWidth = host_.settings().usableBoardWidth();
    input.texture = texture_;
    QWidget* focus = QApplication::focusWidget();
    if (focus == edit1_)
        input.focus = PreviewFocus::Length;
    else if (focus == edit5_)
        input.focus = PreviewFocus::Width;
    else if (focus == edit2_)
        input.focus = PreviewFocus::Top;
    else if (focus == edit3_)
        input.focus = PreviewFocus::Bottom;
    else if (focus == edit4_)
        input.focus = PreviewFocus::Left;
    else if (focus == edit6_)
        input.focus = PreviewFocus::Right;
    else if (focus == checkBox1_ && !checkBox1_->isChecked())
        input.focus = PreviewFocus::TextureUnticked;
    drawElementPreview(paintBox1_->surface(), input);
    paintBox1_->update();
}

} // namespace korvadel
