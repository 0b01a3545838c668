/*
 * Builds the dialog's two pages and wires them to its handlers. The basic page holds the entry
 * fields, four toggle buttons, entry-order radios, OK and the preview in a grid on the left, and
 * on the right the band list with its picker button and popup menu. The information page is a
 * two-column table whose cells get their items later from clearInfoCells. Events on the entry
 * widgets, the list's viewport and the table reach the dialog's own event filter. Information text
 * is capped at kFieldCapacity both while typed, by InfoDelegate, and when set, by the itemChanged
 * handler.
 */
#include "entry/entry_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/element_preview.h"
#include "model/commands/band_list_commands.h"
#include "model/commands/element_entry.h"
#include "model/settings/settings_block.h"
#include "model/lists/side_lists.h"
#include "model/settings/user_interface_block.h"
#include "platform/colours.h"
#include "platform/hints.h"
#include "platform/ui_services.h"
#include "util/numeric.h"
#include "util/paths.h"
#include "widgets/job_window_host.h"
#include "widgets/widget_helpers.h"

namespace korvadel {

// Building the two pages: the entry fields, toggles and band list, and the information grid.

namespace {

// Must match the constant in entry_dialog_lists.cpp: the table is made with this many rows, and
// those methods read row f as field f.
constexpr int kInfoRows = AddInfoRecord::kFieldCount + 1; // the empty row, then fields 1..20

// A maxLength of 0 or less leaves the editor's own limit, and an empty hint sets none;
// infoIdField_ uses both.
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
    // The checked state carries the toggle's on/off. The handlers connected in buildBasicPage run
    // on clicked, which comes after the state has flipped.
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

// Field editors of the information grid keep at most 50 characters, with a beep for the rest.
class InfoDelegate final : public QStyledItemDelegate {
  public:
    // ui is held by reference for beeps and must outlive the delegate. filter is installed on
    // every line editor the delegate creates, so the dialog also sees keys typed inside an open
    // cell.
    InfoDelegate(UiServices& ui, QObject* filter, QObject* parent)
        : QStyledItemDelegate(parent), ui_(ui), filter_(filter)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Only line editors get the filter and the cap; other editors are returned as made.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->installEventFilter(filter_);
            // textEdited fires only for user edits, so the truncating setText does not trigger it
            // again. Pasting more than kFieldCapacity characters keeps the first kFieldCapacity
            // with one beep. The connection's context is the editor, so it ends when the editor is
            // destroyed.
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

void EntryDialog::buildBasicPage(QWidget* page)
{
    // Left half layout: headings in row 0, length and width with their two band fields in rows
    // 1-2, quantity and the texture box in row 3, and label plus hidden info id in row 4. Toggles
    // are in rows 5-6, radios in 7, OK in 8, and the preview in row 9, the only row that
    // stretches.
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QWidget(page);
    auto* grid = new QGridLayout(left);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    // Dimensions and quantity take six characters, the label 25.
    lengthField_ = lineEdit("Edit1", 6, QStringLiteral("Polje za unos duzine elementa"), left);
    widthField_ = lineEdit("Edit5", 6, QStringLiteral("Polje za unos sirine elementa"), left);
    // Band ids go up to 255.
    topBandField_ = lineEdit("Edit2", 3, QStringLiteral("Gornje kantovanje duzine"), left);
    bottomBandField_ = lineEdit("Edit3", 3, QStringLiteral("Donje kantovanje duzine"), left);
    leftBandField_ = lineEdit("Edit4", 3, QStringLiteral("Levo kantovanje sirine"), left);
    rightBandField_ = lineEdit("Edit6", 3, QStringLiteral("Desno kantovanje sirine"), left);
    quantityField_ = lineEdit("Edit7", 6, QStringLiteral("Polje za unos broja komada"), left);
    labelField_ = lineEdit("Edit8", 25, QStringLiteral("Polje za unos oznake elementa"), left);
    // No length limit and no hint are set. Though read-only, never focused and hidden, it still
    // occupies grid cell 4,3.
    infoIdField_ = lineEdit("Edit9", 0, QString(), left);
    infoIdField_->setFocusPolicy(Qt::NoFocus);
    infoIdField_->setReadOnly(true);
    infoIdField_->setFixedWidth(26);
    infoIdField_->hide();
    for (QLineEdit* e : {topBandField_, bottomBandField_, leftBandField_, rightBandField_})
        e->setFixedWidth(std::max(36, e->fontMetrics().horizontalAdvance(QStringLiteral("2555")) + 10));
    textureBox_ = named(new QCheckBox(QStringLiteral("TEXTURA"), left), "CheckBox1");
    setHint(textureBox_, QStringLiteral("Da li element prati teksturu (ne sme da se rotira) ?"));

    bandCaption_ = boldLabel(QStringLiteral("KANTOVANJE"), left);
    bandCaption_->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(boldLabel(QStringLiteral("DIM"), left), 0, 1);
    grid->addWidget(bandCaption_, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Duzina:"), left), 1, 0);
    grid->addWidget(lengthField_, 1, 1);
    grid->addWidget(topBandField_, 1, 2);
    grid->addWidget(bottomBandField_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Sirina:"), left), 2, 0);
    grid->addWidget(widthField_, 2, 1);
    grid->addWidget(leftBandField_, 2, 2);
    grid->addWidget(rightBandField_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Komada:"), left), 3, 0);
    grid->addWidget(quantityField_, 3, 1);
    grid->addWidget(textureBox_, 3, 2, 1, 2);
    labelCaption_ = new QLabel(QStringLiteral("Oznaka:"), left);
    labelCaption_->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(labelCaption_, 4, 0);
    grid->addWidget(labelField_, 4, 1, 1, 2);
    grid->addWidget(infoIdField_, 4, 3);

    bandingToggle_ = toggle("SpeedButton1", QStringLiteral("KANTOVANJE"),
                            QStringLiteral("Ukljucivanje / Iskljucivanje kantovanja"), left);
    labelsToggle_ = toggle("SpeedButton3", QStringLiteral("OZNAKE ELEM."),
                           QStringLiteral("Ukljucivanje / Iskljucivanje unosa oznaka elemenata"), left);
    textureToggle_ = toggle("SpeedButton2", QStringLiteral("TEKSTURA"),
                            QStringLiteral("Ukljucivanje / Iskljucivanje pracenja teksture"), left);
    drawingToggle_ =
        toggle("SpeedButton4", QStringLiteral("CRTANJE SLIKE"),
               QStringLiteral("Ukljucivanje / Iskljucivanje crtanja slicice elementa koji se unosi"), left);
    // The drawing toggle starts on. The preview holds a callback to drawingOn() rather than a copy
    // of the state.
    drawingToggle_->setChecked(true);
    grid->addWidget(bandingToggle_, 5, 0, 1, 2);
    grid->addWidget(labelsToggle_, 5, 2, 1, 2);
    grid->addWidget(textureToggle_, 6, 0, 1, 2);
    grid->addWidget(drawingToggle_, 6, 2, 1, 2);

    entryOrder1Button_ = named(new QRadioButton(QStringLiteral("UNOS 1"), left), "RadioButton1");
    entryOrder2Button_ = named(new QRadioButton(QStringLiteral("UNOS 2"), left), "RadioButton2");
    for (QRadioButton* r : {entryOrder1Button_, entryOrder2Button_}) {
        setHint(r, QStringLiteral("Izbor redosleda unosa informacija"));
        r->setFocusPolicy(Qt::TabFocus);
    }
    okButton_ = named(new QPushButton(QStringLiteral("OK    "), left), "BitBtn1");
    okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    okButton_->setLayoutDirection(Qt::RightToLeft); // the glyph on the right
    okButton_->setFocusPolicy(Qt::TabFocus);
    // With autoDefault off, the button does not become the dialog's default button when it takes
    // focus.
    okButton_->setAutoDefault(false);
    grid->addWidget(entryOrder1Button_, 7, 0, 1, 2);
    grid->addWidget(entryOrder2Button_, 7, 2, 1, 2);
    grid->addWidget(okButton_, 8, 0, 1, 4);

    preview_ = named(new ElementPreview([this] { return drawingOn(); }, left), "PaintBox1");
    setHint(preview_, QStringLiteral("Mini prikaz elementa koji se unosi"));
    preview_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->addWidget(preview_, 9, 0, 1, 4);
    grid->setRowStretch(9, 1);
    row->addWidget(left, 1);

    auto* right = new QWidget(page);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(boldLabel(QStringLiteral("IZABRANE KANT TRAKE"), right));
    bandList_ = named(new QListWidget(right), "ListBox1");
    setHint(bandList_, QStringLiteral("Spisak koriscenih vrsta kant traka u ovom poslu"));
    // Right-clicks emit customContextMenuRequested, handled below by opening the menu at the click
    // point; showBandMenu instead places it under the current line.
    bandList_->setContextMenuPolicy(Qt::CustomContextMenu);
    rightLayout->addWidget(bandList_, 1);
    bandPickerButton_ = named(new QToolButton(right), "SpeedButton5");
    bandPickerButton_->setText(QStringLiteral("I Z B O R  K T"));
    setHint(bandPickerButton_, QStringLiteral("Pozivanje magacina kant traka"));
    bandPickerButton_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bandPickerButton_->setFocusPolicy(Qt::TabFocus);
    bandPickerButton_->setCheckable(false);
    connect(bandPickerButton_, &QToolButton::clicked, this, [this] { toggleBandPicker(); });
    rightLayout->addWidget(bandPickerButton_);
    row->addWidget(right, 1);

    bandMenu_ = named(new QMenu(this), "PM1");
    QAction* save = bandMenu_->addAction(QStringLiteral("Zapamti kao podrazumevani spisak kant traka"));
    QAction* del = bandMenu_->addAction(QStringLiteral("Obrisi selektovanu kant traku sa spiska"));
    del->setShortcut(QKeySequence(Qt::Key_Delete));
    QAction* delAll = bandMenu_->addAction(QStringLiteral("Obrisi ceo spisak kant traka"));
    delAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    QAction* changeId = bandMenu_->addAction(QStringLiteral("Promeni ID selektovane trake (oprez sa ovom funkcijom!)"));
    connect(save, &QAction::triggered, this, [this] { saveDefaultBands(); });
    connect(del, &QAction::triggered, this, [this] { deleteSelectedBand(); });
    connect(delAll, &QAction::triggered, this, [this] { deleteAllBands(); });
    connect(changeId, &QAction::triggered, this, [this] { changeSelectedBandId(); });
    connect(bandList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { bandMenu_->popup(bandList_->viewport()->mapToGlobal(at)); });

    // Signals and the key preview.
    connect(bandingToggle_, &QToolButton::clicked, this, [this] { bandingToggled(); });
    connect(textureToggle_, &QToolButton::clicked, this, [this] { textureToggled(); });
    // The drawing toggle runs the texture handler too, then repaints the preview.
    connect(drawingToggle_, &QToolButton::clicked, this, [this] {
        textureToggled();
        redraw();
    });
    connect(labelsToggle_, &QToolButton::clicked, this, [this] { labelsToggled(); });
    connect(entryOrder1Button_, &QRadioButton::clicked, this, [this] { applyEntryOrder(1); });
    connect(entryOrder2Button_, &QRadioButton::clicked, this, [this] { applyEntryOrder(2); });
    connect(okButton_, &QPushButton::clicked, this, [this] { confirmEntry(); });
    connect(textureBox_, &QCheckBox::clicked, this, [this] { redraw(); });
    // The preview repaints on resize as well as on toggle and texture-box clicks.
    connect(preview_, &ElementPreview::resized, this, [this] { redraw(); });
    // Events on these widgets pass through the dialog's eventFilter first. The list's viewport is
    // included because mouse events on list rows arrive there, not at the list itself.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lengthField_, topBandField_, bottomBandField_, leftBandField_, widthField_, rightBandField_,
             quantityField_, labelField_, textureBox_, bandList_, bandList_->viewport(), bandingToggle_, textureToggle_,
             labelsToggle_, drawingToggle_, bandPickerButton_, entryOrder1Button_, entryOrder2Button_, okButton_})
        w->installEventFilter(this);

    for (QLineEdit* e : {topBandField_, bottomBandField_, leftBandField_, rightBandField_})
        e->setAcceptDrops(true);
    // A row dragged from the band catalogue picker adds that band.
    bandList_->setAcceptDrops(true);
    // Both the list and its viewport take drops, since drag events on a scroll area arrive at its
    // viewport.
    bandList_->viewport()->setAcceptDrops(true);
}

void EntryDialog::buildInfoPage(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    // The table starts with no items; clearInfoCells must fill it before any method reads
    // item(row, 1).
    infoGrid_ = named(new QTableWidget(kInfoRows, 2, page), "SG1");
    infoGrid_->setHorizontalHeaderLabels({QStringLiteral("RB"), QStringLiteral("DODATNE INFORMACIJE")});
    QFont bold = infoGrid_->horizontalHeader()->font();
    bold.setBold(true);
    infoGrid_->horizontalHeader()->setFont(bold);
    // The vertical header is hidden because column 0 already shows each field's number. Rows are a
    // fixed 16 pixels and the RB column 23, with the text column taking the rest.
    infoGrid_->verticalHeader()->hide();
    infoGrid_->verticalHeader()->setDefaultSectionSize(16);
    infoGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    infoGrid_->setColumnWidth(0, 23);
    infoGrid_->horizontalHeader()->setStretchLastSection(true);
    infoGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a selected cell starts editing it, as do a double click and the platform edit key.
    infoGrid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    // The dialog is the delegate's event filter. The table is the delegate's parent and so owns
    // and deletes it.
    infoGrid_->setItemDelegate(new InfoDelegate(host_.ui(), this, infoGrid_));
    // The table itself is filtered too, so keys pressed on it with no editor open reach the
    // dialog's eventFilter.
    infoGrid_->installEventFilter(this);
    connect(infoGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int limit = static_cast<int>(AddInfoRecord::kFieldCapacity);
        // Catches over-long text set by code rather than typed, such as an open editor's text
        // copied into the cell by infoCommandKeyPress. The truncating setText fires itemChanged
        // again, but that pass is within the limit and stops; column 0 is skipped.
        if (item->column() == 1 && item->text().size() > limit) {
            item->setText(item->text().left(limit));
            host_.ui().beep();
        }
    });
    QPalette p = infoGrid_->palette();
    // The selection colours come from the program settings, with the dialog's palette passed to
    // colourFromSetting alongside each setting.
    p.setColor(QPalette::Highlight, colourFromSetting(host_.settings().selectedTextBackgroundColour(), palette()));
    p.setColor(QPalette::HighlightedText, colourFromSetting(host_.settings().selectedTextColour(), palette()));
    infoGrid_->setPalette(p);
    layout->addWidget(infoGrid_);
}

} // namespace korvadel
